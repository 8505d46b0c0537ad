// The built-in opponent names: given names in Latin, Chinese, Japanese kana and Korean Hangul
// script and nickname-style handles. Some names repeat on purpose (a crowd has namesakes).
#include "competition/RandomAINameManager.h"

#include <iterator>

namespace TamGameplay {

namespace {
// Neighbouring string literals join in C++, so a comma dropped between two names still compiles
// and gives one merged name. The order matters: until ShuffleList runs, GetRandomName hands out
// names from the top, "embermax", then "echo.cat", then "Sigrid". It matters for a seeded shuffle
// too, which rearranges this starting order. Adding or removing one entry also changes the number
// of random draws this list uses by one, and so shifts the draws left for the restricted list,
// which is shuffled after it.
const char* const MAIN_NAMES[] = {
    "embermax", "echo.cat", "Sigrid", "pixelowl", "inkrider", "rustlee", "nova77", "Thea", "frost.lee",
    "Gilda", "pixel.max", "echo.77", "诗涵", "comet.3", "Idun", "ember.owl", "Odin", "Nico", "echorun",
    "ember.tank", "drifttank", "larkrun", "Lars", "Wilma", "婉清", "zip.owl", "lark.fox", "예린",
    "drifttank", "ember.run", "ember.2k", "Tove", "driftx", "frost3", "Lale", "rustrun", "larkx", "보라",
    "미래", "Noa", "ink.tank", "Basil", "Milo", "Tomas", "Lale", "ink.2k", "リコ", "れん", "lark.run",
    "briskjr", "emberrun", "雨桐", "Halvar", "玉兰", "inkmax", "drift2k", "zipx", "Rafa", "echocat",
    "思琪", "quill.x", "comet.404", "Juno", "지민", "少峰", "moss2k", "echojr", "moss.lee", "俊杰",
    "Zofia", "颖", "moss.404", "Cleo", "brisk.run", "Sela", "quill99", "ink.99", "novarun", "가은", "Ezra",
    "frost404", "Arlo", "梦瑶", "embercat", "あかり", "lark2k", "준서", "Magnus", "ゆうと",
    "雅静", "inkx", "pixelrun", "inkrider", "quillmax", "Fabio", "dune.fox", "rust77", "ink404", "zip.99",
    "quill.404", "comet.2k", "Pia", "rust.404", "comet.run", "Basil", "rust.owl", "driftcat", "zip404",
    "Nico", "嘉怡", "欣然", "Calla", "lark.3", "Emil", "Ulla", "心怡", "echoowl", "brisk.owl",
    "dunecat", "Greta", "Enzo", "Ezra", "しょう", "comet404", "Ida", "driftjr", "Gus", "drift3", "nova.x",
    "moss404", "Bea", "nova404", "ソラ", "dunelee", "larkjr", "echo77", "Elio", "Enzo", "Fabio", "pixel77",
    "Wren", "하은", "소윤", "dune.404", "Rio", "zipowl", "Zara", "Runa", "志强", "Quin", "国栋",
    "Nadia", "Ugo", "zip.max", "pixelcat", "敏", "Ragna", "dune.99", "ink404", "quilllee", "다은", "Elke",
    "Kasia", "echo.max", "Lior", "ember.fox", "Anouk", "zip2k", "inkcat", "진호", "泽宇", "Quin", "ink3",
    "霞", "そうた", "ひまり", "지우", "Pia", "우진", "rust.lee", "brisk99", "larklee", "Astrid",
    "玉兰", "rust3", "우진", "ユウキ", "一鸣", "재현", "雨桐", "quillowl", "军", "Fenna",
    "Petra", "cometrider", "Maia", "Ezra", "ember.x", "larktank", "Radek", "lark.tank", "lark3", "서윤",
    "浩然", "Otto", "Lotte", "moss.404", "dunefox", "rust.77", "nova.77", "novalee", "海洋", "Jarek",
    "Bruno", "cometcat", "주원", "ひなた", "晶", "echorider", "mosscat", "dune.cat", "volt.x",
    "comet.fox", "novax", "cometowl", "rust.owl", "volt.3", "rust.lee", "Finn", "pixelrider", "めい",
    "novafox", "pixelcat", "Vidar", "ユウキ", "一鸣", "민준", "승우", "cometx", "dune99", "zip404",
    "quill77", "pixelfox", "mossrider", "comet.rider", "rust.tank", "Jorunn", "Ivo", "pixelx", "レイ",
    "echorider", "유나", "Petra", "novacat", "涛", "embercat", "Lumi", "larkowl", "Ivar", "rustrider",
    "Elsa", "Faye", "cometlee", "준서", "volt2k", "Hugo", "mossjr", "ember.tank", "诗涵", "Milo", "Anouk",
    "Idun", "ziprider", "ケイ", "pixel.max", "quill2k", "ゆうと", "Frida", "Una", "pixelfox", "rust2k",
    "voltrider", "quillfox", "Zeno", "larktank", "pixelmax", "inkowl", "ember77", "Ilsa", "Rafa", "inkx",
    "磊", "dune.jr", "drift.tank", "ember99", "echo.x", "nova.77", "dune404", "マヤ", "지우", "frostfox",
    "Lars", "pixel2k", "novamax", "voltfox", "Remy", "みお", "若曦", "娟", "drift.77", "frostx",
    "ユウキ", "ember.99", "가은", "echox", "Nora", "dunecat", "Vidar", "Lenka", "Zara", "현우",
    "cometrun", "zip404", "Vesna", "도윤", "婷", "inkjr", "Mara", "ことは", "Dario", "pixeljr", "Sela",
    "larkmax", "Nico", "drift.cat", "Anouk", "frost.rider", "Luca", "かいと", "brisk77", "volt.rider",
    "ember.3", "moss77", "zipx", "Dara", "Eirik", "pixel.run", "Vesna", "echo77", "comet.77", "rustrun",
    "Bram", "zip.2k", "frost.max", "echojr", "Pavla", "하은", "Jade", "Cora", "pixel.77", "ケイ", "Orla",
    "하준", "Ylva", "zip99", "Gael", "echo.404", "Ola", "echo.run", "comet.tank", "静怡", "Sonja",
    "rustjr", "nova.77", "ziprider", "novatank", "dunex", "Cato", "volt3", "Lars", "cometlee", "novacat",
    "Milo", "briskcat", "echotank", "Dagny", "mosslee", "たくみ", "echo99", "cometfox", "brisklee",
    "あおい", "frostmax", "Bodil", "zip.99", "larktank", "재현", "cometmax", "春燕", "comet404",
    "ink2k", "briskrun", "comet404", "Kira", "永康", "晓薇", "Beno", "comet.77", "Oskar", "quillcat",
    "driftx", "ink.fox", "frostmax", "Jona", "volt.fox", "drift.rider", "quillcat", "volt99", "수아",
    "성민", "はると", "emberx", "volt2k", "comet.rider", "婷", "comet.cat", "brisk.jr", "comet.max",
    "Soren", "ziplee", "rustcat", "ヒロ", "国栋", "春燕", "ink.fox", "军", "larkrider", "Rosa",
    "동현", "Iris", "brisk77", "lark.77", "Idun", "建华", "めい", "Marek", "Frida", "nova.99",
    "brisk.lee", "超", "brisk.3", "zipcat", "comet.3", "Gilda", "mossfox",
};

// A table of its own, not a selection from MAIN_NAMES: "Ciro" is found only here, "Tove" only
// there and "Petra" in both, so an edit to one does not carry over to the other. The lengths may
// differ because the shared cursor is range-checked on each read. That cursor also means reading
// need not start at the top here: on a fresh, unshuffled pool, once GetRandomName has returned
// "embermax" the cursor is 1, and GetRandomNameRestricted returns "Ciro", not "Elio".
const char* const RESTRICTED_NAMES[] = {
    "Elio", "Ciro", "예준", "思琪", "宇航", "Carys", "준서", "Alba", "voltmax", "Vito", "nova.99",
    "Lotte", "立新", "quill.x", "明远", "dunecat", "inkmax", "ink.lee", "Petra", "rustrider", "진호",
    "dune77", "Arlo", "comet.404", "Bea", "天佑", "comet.lee", "Lenka", "リコ", "Flora", "mosslee",
    "volt.3", "pixel.run", "서윤", "Magnus", "心怡", "보라", "子涵", "Alma", "nova.404", "voltrider",
    "Nils", "Cora", "frostrider", "Noa", "Ida", "drift.lee", "Hana", "lark.fox", "cometfox", "伟", "comet99",
    "성민", "Enzo", "浩然", "dune.cat", "volt99", "Thea", "lark.404", "zip99", "Torben", "zip.77",
    "zip.99", "rustcat", "そうた", "Olek", "Dario", "nova.99", "briskjr", "emberrider", "Yuri",
    "comet.fox", "Orla", "zipowl", "comet.rider", "pixelmax", "Beno", "れん", "zipx", "Wren", "pixel2k",
    "frost3", "novacat", "brisk3", "アヤメ", "novaowl", "drift.jr", "larklee", "なつみ", "미래",
    "zip404", "echojr", "志强", "Bea", "Sami", "volt77", "ジン", "Quin", "雅静", "dune.404", "ink.3",
    "Edda", "rust.lee", "nova.x", "Pavla", "driftcat", "drifttank", "lark.owl", "カナ", "dune.max", "Lior",
    "Tala", "larkx", "Kai", "pixel.max", "Halvar", "frosttank", "voltx", "Xavi", "frostjr", "Ivar", "dunelee",
    "ziprun", "ナギ", "若曦", "comet.77", "Hugo", "현우", "mossowl", "Gus", "재현", "涛", "ember.x",
    "dunetank", "dunex", "moss.2k", "drift99", "다은", "채원", "鹏", "승우", "Rafa", "moss.3", "Lumi",
    "진호", "晶", "ink2k", "zipfox", "霞", "Milo", "国栋", "pixel77", "embermax", "ink.x", "comet.tank",
    "brisk.3", "dune.cat", "voltcat", "ember.tank", "quilljr", "ember404", "rust3", "comet77", "volt.99",
    "pixel.77", "建华", "은비", "Sigrid", "Yara", "Halvar", "dunemax", "mossfox", "재현", "승우",
    "Ugo", "Wilma", "voltx", "rustfox", "Leni", "ember99", "Marek", "larkjr", "태민", "larkrun", "echotank",
    "Cai", "しょう", "ink.max", "driftx", "drift2k", "Idun", "Ragna", "丽娜", "brisk77", "ショウタ",
    "quill.404", "comet.2k", "超", "nova.lee", "nova.tank", "pixel404", "Kjell", "さくら", "あかり",
    "pixeltank", "moss.99", "comet.max", "Fenna", "quilltank", "mossjr", "echoowl", "Astrid", "nova.fox",
    "Odin", "ink404", "超", "pixelx", "Emil", "海洋", "ことは", "frostmax", "echorider", "天佑",
    "echo.x", "Kira", "Cato", "永康", "quill.77", "Vera", "quill404", "지민", "driftfox", "Anouk",
    "drift.cat", "磊", "Esme", "embermax", "건우", "Runa", "voltlee", "Sonja", "ゆい", "Ines", "Basil",
    "Bram", "cometrider", "서연", "Anika", "rust99", "秋月", "Elsa", "Calla", "inkowl", "ink.99", "Soren",
    "ソラ", "けんた", "Delia", "Hedda", "文博", "たくみ", "rustmax", "dune.99", "さくら",
    "ミサキ", "moss3", "echo.99", "embercat", "emberjr", "echo3", "lark404",
};
}  // namespace

// The two iterators point at const char* elements, so the braces select the vector's range
// constructor and each entry becomes a std::string. They cannot be taken for a list of two names,
// because a pointer to a pointer does not convert to std::string. std::end comes from the array's
// size, so there is no count to update when names are added. Don't end the table with a null
// entry: constructing a std::string from a null pointer is undefined.
std::vector<std::string> RandomAINameManager::BuiltInNames() { return {std::begin(MAIN_NAMES), std::end(MAIN_NAMES)}; }

// Builds a new vector on each call, so AddName, ClearRestricted and shuffling change only the
// pool's copy, and ResetToBuiltIn can bring back the table's order. Both tables hold just pointers
// to literals and are set up before any dynamic initialisation, so a pool first used by another
// file's static initialiser still finds its names.
std::vector<std::string> RandomAINameManager::BuiltInNamesRestricted() {
    // Both ends must name the same array. Mixing the two tables would still compile, since both
    // give the same pointer type, but the range would be invalid.
    return {std::begin(RESTRICTED_NAMES), std::end(RESTRICTED_NAMES)};
}

}  // namespace TamGameplay
