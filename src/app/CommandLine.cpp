/*
 * Turns the program's arguments into the fields of CommandLine, or into one error message. Declare
 * describes the options once, and both Parse and Usage build a parser from it, so the help and the
 * accepted options stay in step. Validators check the form of single values while the parser runs;
 * Parse then collects the sub-command words and refuses combinations that do not belong together.
 * Scene names reach the help text through a mark in the footer that Usage replaces.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

namespace InkApp {

namespace {

// Whole decimal numbers in [min, max]. The library's own conversion also reads "010" as octal and
// "0x10" as hex, so the text is checked here and handed on in its plain decimal form.
template <class T>
CLI::Validator Whole(T min, std::optional<T> max = {}) {
    // Works as a transform, because it rewrites the text that the library converts afterwards:
    // "010" is handed on as "10" and so cannot be read as octal 8.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            T value{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The end check refuses trailing characters such as "12x", and ec covers empty text as
            // well as numbers too large for T. For an unsigned T, from_chars does not accept a
            // minus sign, so "-1" fails here and cannot wrap round to a large value.
            if (ec != std::errc() || end != text.data() + text.size() || value < min || (max && value > *max)) {
                std::string range = "from " + std::to_string(min);
                if (max) range += " to " + std::to_string(*max);
                return "takes a whole number " + range + ", not '" + text + "'";
            }
            text = std::to_string(value);
            return {};
        },
        "");
}

// Adapts a read-only test to the library's validator form. The test returns an empty string to
// accept the value and otherwise the message to show.
CLI::Validator Check(std::string (*test)(const std::string&)) {
    return CLI::Validator([test](std::string& text) { return test(text); }, "");
}

std::string TapProblem(const std::string& text) {
    // Searching from the right lets a name contain '@' itself: "a@b@3" means the name "a@b" at
    // frame 3.
    const size_t at = text.rfind('@');
    int64_t frame = 0;
    // Without an '@' the offset is 0, so the pointer stays inside the text; adding 1 to npos is
    // avoided, and the missing mark is refused below.
    const char* digits = text.data() + (at == std::string::npos ? 0 : at + 1);
    auto [end, ec] = std::from_chars(digits, text.data() + text.size(), frame);
    if (at == std::string::npos || at == 0 || ec != std::errc() || end != text.data() + text.size() || frame < 1)
        return "takes NAME@FRAME with a frame from 1, not '" + text + "'";
    return {};
}

// NAME@A-B with frames 1 <= A < B.
bool ParseHold(const std::string& text, CommandLine::Hold& hold) {
    const size_t at = text.rfind('@');
    // The dash is looked for only after the '@', so dashes in the name do no harm: "left-pad@3-10"
    // gives the name "left-pad" and frames 3 to 10.
    const size_t dash = at == std::string::npos ? std::string::npos : text.find('-', at);
    if (at == std::string::npos || at == 0 || dash == std::string::npos) return false;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    auto [mid, ec1] = std::from_chars(first, text.data() + dash, hold.from);
    auto [end, ec2] = std::from_chars(text.data() + dash + 1, last, hold.to);
    // Both numbers must fill their part completely. "x@-3-5" fails because the first dash directly
    // follows the '@' and leaves nothing to read for the start frame.
    if (ec1 != std::errc() || mid != text.data() + dash || ec2 != std::errc() || end != last) return false;
    hold.name = text.substr(0, at);
    // The range is tested last, after hold has been written, so its contents mean something only
    // when the result is true. Equal frames such as "5-5" are refused, since the release must come
    // after the press.
    return hold.from >= 1 && hold.to > hold.from;
}

std::string HoldProblem(const std::string& text) {
    // A throwaway value: the check only needs the verdict, and the --hold callback parses the text
    // again to store it.
    CommandLine::Hold hold;
    return ParseHold(text, hold) ? std::string() : "takes NAME@A-B with frames 1 <= A < B, not '" + text + "'";
}

std::string PngProblem(const std::string& path) {
    // Five characters are the least that leave a name before ".png". The comparison is
    // case-sensitive, so "shot.PNG" is refused.
    if (path.size() < 5 || path.substr(path.size() - 4) != ".png") return "writes a PNG: give a file name ending in .png";
    return {};
}

std::string FolderProblem(const std::string& path) { return path.empty() ? "needs a folder path" : std::string(); }

// The whole command line, bound to the fields of o. A new option is one line here.
void Declare(CLI::App& app, CommandLine& o, std::vector<std::string>& tapTexts, std::vector<std::string>& commandArgs) {
    app.description("Ink Convoy: draw a vehicle, send its crew and win the fight.");
    // As before: an option given twice keeps its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.get_formatter()->column_width(24);
    app.set_help_flag("-h,--help", "show this help and exit");
    app.set_version_flag("--version", CommandLine::Version(), "show the version and exit");

    app.add_flag("--headless", o.headless, "no window, null renderer; fixed 0.02 s frames as fast as the CPU allows");
    app.add_option_function<int64_t>("--frames", [&o](int64_t n) { o.frames = n; }, "stop after N frames")
        ->type_name("N")->transform(Whole<int64_t>(0));
    // A callback is used so that seedGiven can be set too, which tells an explicit "--seed 1" from
    // no --seed at all.
    app.add_option_function<uint32_t>("--seed", [&o](uint32_t s) {
        o.seed = s;
        o.seedGiven = true;
    },
                                      "seed of the shared random generator (default 1)")
        ->type_name("S")->transform(Whole<uint32_t>(0, std::numeric_limits<uint32_t>::max()));
    app.add_option("--data-dir", o.dataDir, "folder for settings and saves (default $XDG_DATA_HOME/inkconvoy)")
        ->type_name("DIR")->check(Check(FolderProblem));
    app.add_option("--assets", o.assetDir,
                   "content folder (default: ../share/inkconvoy/assets beside the program, else\n"
                   "$XDG_DATA_DIRS/inkconvoy/assets; from a build folder, the source tree's assets/)")->type_name("DIR");
    app.add_option("--scene", o.scene,
                   "a stage scene of the level list: start at its level and stage (the\n"
                   "progress is overridden); any other scene: open it instead of the game")
        ->type_name("NAME");
    app.add_option_function<int>("--level", [&o](int n) { o.level = n; },
                                 "start at level L (0-based; stored like a developer override)")
        ->type_name("L")->transform(Whole<int>(0));
    app.add_option_function<int>("--stage", [&o](int n) { o.stage = n; },
                                 "start at stage S of that level (0-based; refused past its last stage)")
        ->type_name("S")->transform(Whole<int>(0));
    app.add_option("--screenshot", o.screenshot,
                   "write the frame after --frames N (default 1) as a PNG and exit;\n"
                   "with --headless it renders offscreen")
        ->type_name("FILE")->check(Check(PngProblem));
    // TakeAll overrides the keep-the-last default set above, so repeated taps add up. Because
    // extra arguments are off, one --tap takes one value and does not swallow the words after it.
    // The texts are split into name and frame in Parse.
    app.add_option("--tap", tapTexts, "tap the UI element NAME at that frame (repeatable; screenshots, demos)")
        ->type_name("NAME@FRAME")->check(Check(TapProblem))->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // The texts have passed HoldProblem before they arrive here, so the parse is expected to
    // succeed; the condition merely keeps a half-filled hold out of the list.
    app.add_option_function<std::vector<std::string>>("--hold", [&o](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            CommandLine::Hold hold;
            if (ParseHold(text, hold)) o.holds.push_back(hold);
        }
    },
                                                      "press the UI element NAME at frame A, release it at frame B (repeatable)")
        ->type_name("NAME@A-B")->check(Check(HoldProblem))->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--list-taps", o.listTaps,
                 "print the names --tap accepts (the start-up screens', or --scene's) after\n"
                 "--frames N (default 60) headless frames, one a line, and exit");
    app.add_flag("--watch", o.watch,
                 "watch the content folder: a changed scene, template or config of the\n"
                 "current stage reloads it in place; a file that does not read is shown on screen");
    app.add_flag("--autoplay", o.autoplay,
                 "a bot plays through the real input path (in the window at real speed,\n"
                 "or headless as fast as the CPU allows)");
    app.add_option("--fights", o.fights, "autoplay: how many fights (default 1)")->type_name("N")->transform(Whole<int>(1));
    app.add_flag("--campaign", o.campaign, "autoplay: play the campaign on from the stored progress, spending coins between fights");
    app.add_option("--report", o.report, "autoplay: write the JSON report to FILE ('-': standard output)")->type_name("FILE");
    // The folder may be left out, so an empty unitTestsDir does not mean that the option was
    // absent. Parse therefore counts the option to find out.
    app.add_option("--unit-tests", o.unitTestsDir,
                   "run the built-in unit tests headless, write their results under\n"
                   "DIR/TamTools/tmp (default: the data folder) and exit (1 if any failed)")->type_name("[DIR]")->expected(0, 1);
    app.add_flag("--yes", o.yes, "save reset: delete without asking");
    // The names are matched exactly, so "Debug" is refused. The empty description keeps the
    // library from adding its own list of the names to the help.
    app.add_option("--log-level", o.logLevel,
                   "error, warning, info or debug (default: $INK_LOG_LEVEL, else warning)")
        ->type_name("LEVEL")->check(CLI::IsMember({"error", "warning", "info", "debug"}).description(""));

    // Allowing zero sub-commands lets a bare "save" through, so that Parse can answer it with its
    // own message. Fallthrough lets the game's options follow the sub-command, as in "save dump
    // --data-dir DIR". The empty group hides the entry from the generated help, where the footer
    // describes it instead.
    CLI::App* save = app.add_subcommand("save", "the save store")->require_subcommand(0, 1)->fallthrough()->group("");
    save->add_subcommand("dump", "print the save store as JSON")->fallthrough();
    save->add_subcommand("reset", "delete the save store")->fallthrough();
    // SECONDS goes into the same list as the DIR of schema. The two cannot mix, because at most
    // one top-level sub-command is accepted.
    save->add_subcommand("away", "move the saved away stamp back")->fallthrough()->add_option("SECONDS", commandArgs)->required();
    app.add_subcommand("schema", "write JSON Schema for every kind of content file")->fallthrough()->group("")
        ->add_option("DIR", commandArgs)->required();
    app.add_subcommand("check", "load every scene, template and config and list every error")->fallthrough()->group("");
    app.require_subcommand(0, 1);

    // The text holds the mark that Usage searches for; if either spelling changes alone, the scene
    // list no longer appears and the mark shows up in the help.
    app.footer(
        "Sub-commands:\n"
        "  save dump [--data-dir DIR]          print every save bucket as JSON; reads only\n"
        "  save reset [--data-dir DIR] [--yes] delete the save store after a y/N answer\n"
        "  check [--assets DIR]                load every scene, template and config; list every\n"
        "                                      error (exit 1 when there is any)\n"
        "  schema DIR                          write JSON Schema for scenes, templates and every\n"
        "                                      configuration asset type into DIR (for editors)\n"
        "  save away SECONDS [--data-dir DIR]  developer: move the saved away stamp SECONDS back,\n"
        "                                      so the next start offers offline earnings\n"
        "\n"
        "%SCENES%"
        "Environment:\n"
        "  INK_LOG_LEVEL     the log level when --log-level is not given\n"
        "\n"
        "Logs go to standard error; standard output carries only what was asked for.\n"
        "Exit codes: 0 done, 1 failed (unreadable content, a failed write), 2 bad command line.");
}

}  // namespace

// Builds a second parser bound to throwaway variables, because only its help text is wanted and
// nothing is parsed.
std::string CommandLine::Usage(const std::vector<std::pair<std::string, std::string>>& scenes) {
    CommandLine unused;
    std::vector<std::string> taps, args;
    CLI::App app("", "inkconvoy");
    Declare(app, unused, taps, args);
    std::string list;
    if (!scenes.empty()) {
        size_t width = 0;
        for (const auto& [name, line] : scenes) width = std::max(width, name.size());
        list = "Scenes (--scene NAME):\n";
        // Pads the names into one column two blanks past the longest. With names of 4 and 7
        // characters the width is 7, so they are followed by 5 and 2 blanks.
        for (const auto& [name, line] : scenes) list += "  " + name + std::string(width + 2 - name.size(), ' ') + line + "\n";
        list += "\n";
    }
    std::string help = app.help();
    const std::string mark = "%SCENES%";
    // With no scenes the list is empty and the mark simply disappears.
    if (size_t at = help.find(mark); at != std::string::npos) help.replace(at, mark.size(), list);
    return help;
}

std::string CommandLine::Version() { return std::string("inkconvoy ") + INK_VERSION; }

// Expects a fresh object and an empty error: taps, holds and command are appended to, and a
// message left in error would skip the later checks and make the result false. Options write
// straight into the fields while parsing, so after a failure some of them may already be set.
bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> tapTexts, commandArgs;
    CLI::App app("", "inkconvoy");
    Declare(app, *this, tapTexts, commandArgs);
    // "--" ends the options; nothing takes plain words, so nothing may follow it.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--") {
            if (i + 1 < argc) {
                error = std::string("unexpected '") + argv[i + 1] + "' after '--'; see --help";
                return false;
            }
            // Cuts the arguments off before "--", so the parser does not see it, and ends the loop
            // as well.
            argc = i;
        }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Not a failure: the result is true with only the flag set, and the mode checks below are
        // skipped.
        help = true;
        return true;
    } catch (const CLI::CallForVersion&) {
        version = true;
        return true;
    } catch (const CLI::ParseError& e) {
        error = std::string(e.what()) + "; see --help";
        return false;
    }
    // Follows the chosen sub-commands downwards and collects their names. Each step has at most
    // one choice, so the front is enough. With the arguments appended afterwards, "save away 60"
    // becomes the words save, away and 60.
    for (const CLI::App* sub = &app; !sub->get_subcommands().empty();) {
        sub = sub->get_subcommands().front();
        command.push_back(sub->get_name());
    }
    command.insert(command.end(), commandArgs.begin(), commandArgs.end());
    if (IsCommand({"save"})) {
        error = "the save command is 'save dump', 'save reset' or 'save away SECONDS'; see --help";
        return false;
    }
    unitTests = app.count("--unit-tests") > 0;
    for (const std::string& text : tapTexts) {
        const size_t at = text.rfind('@');
        // TapProblem has already checked these digits and their range, so std::stoll does not
        // throw here. Splitting at the last '@' must match that check.
        taps.emplace_back(text.substr(0, at), std::stoll(text.substr(at + 1)));
    }

    // Options that mean something in one mode only are refused elsewhere, not ignored.
    auto only = [&](const char* option, bool inMode, const char* mode) {
        // Only the first complaint is kept, so the order of the calls below decides which one is
        // reported.
        if (error.empty() && app.count(option) > 0 && !inMode) error = std::string(option) + " only applies " + mode;
    };
    only("--report", autoplay, "with --autoplay");
    only("--fights", autoplay, "with --autoplay");
    only("--campaign", autoplay, "with --autoplay");
    only("--yes", IsCommand({"save", "reset"}), "to 'save reset'");
    // The first option given outside allowed, for a mode that takes only those.
    auto foreignOption = [&app](std::initializer_list<std::string_view> allowed) -> std::string {
        // Looks at the options of the top-level parser only. The SECONDS and DIR values belong to
        // sub-commands, so they are not taken for foreign options.
        for (const CLI::Option* opt : app.get_options())
            if (opt->count() > 0 && std::find(allowed.begin(), allowed.end(), opt->get_name()) == allowed.end())
                return opt->get_name();
        return {};
    };
    // The save commands only read or delete the store: the game's options mean nothing to them.
    if (error.empty() && !command.empty() && command.front() == "save") {
        // "--yes" is allowed here although it suits only one of these commands, because the check
        // above has already refused it for the others.
        if (const std::string name = foreignOption({"--data-dir", "--log-level", "--yes"}); !name.empty()) {
            std::string words;
            // Joins the words with single blanks, so the message names the whole command, such as
            // 'save away 60'.
            for (const std::string& w : command) words += (words.empty() ? "" : " ") + w;
            error = name + " does not apply to '" + words + "'";
        }
    }
    // The schema comes from the registered types alone: nothing to play, no content to read.
    if (error.empty() && !command.empty() && command.front() == "schema") {
        if (const std::string name = foreignOption({"--log-level"}); !name.empty()) error = name + " does not apply to 'schema'";
    }
    // The unit tests run on their own: no scene, no game options.
    if (error.empty() && unitTests) {
        // The option that selects this mode has to be in its own list, or it would be reported as
        // foreign to itself.
        if (const std::string name = foreignOption({"--unit-tests", "--data-dir", "--log-level"}); !name.empty())
            error = name + " does not apply to --unit-tests";
    }
    // The checks since the parse report through error alone, so an empty text is what marks
    // success.
    return error.empty();
}

}  // namespace InkApp
