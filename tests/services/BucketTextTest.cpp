/*
 * Checks the text form of a save bucket: a JSON envelope whose data member is gzip-compressed JSON
 * in Base64, next to the older form with the values directly in the outer object. Writing is
 * checked by taking the envelope apart layer by layer, and reading with texts in both forms.
 * Damaged texts must leave an empty table and an error message. The Base64 codec is also tested by
 * itself, including the malformed inputs it has to refuse.
 */
#include "services/Base64.h"
#include "services/BucketText.h"
#include "services/Gzip.h"

#include <gtest/gtest.h>

using namespace TamCore::SaveData;

namespace {

TEST(BucketText, DeviceTextIsVersionedGzipInBase64) {
    const std::string text = BucketText::Write({{"simple_bank_money", SaveValue::Int(250)}});
    const std::string prefix = R"({"version":"0.0.1.0","compressed":true,"data":")";
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    ASSERT_EQ(text.substr(text.size() - 2), "\"}");
    std::string gz, json;
    // What lies between the prefix and the two closing characters is the Base64 data.
    ASSERT_TRUE(Base64::Decode(text.substr(prefix.size(), text.size() - prefix.size() - 2), gz));
    ASSERT_GE(gz.size(), 2u);
    // A gzip stream starts with the bytes 0x1f 0x8b.
    EXPECT_EQ(static_cast<uint8_t>(gz[0]), 0x1f);
    EXPECT_EQ(static_cast<uint8_t>(gz[1]), 0x8b);
    ASSERT_TRUE(Gzip::Decompress(gz, json));
    EXPECT_EQ(json, R"({"simple_bank_money":250})");
}

TEST(BucketText, ReadsCompressedTextsFromOtherWritersAndTheOlderPlainForm) {
    // Every row must give the same three values. The last one shows that a compressed member alone
    // does not make an envelope; it has to be true. The letter é appears both escaped and as raw
    // UTF-8.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"compressed by another gzip",
         R"({"version":"0.0.1.0","compressed":true,"data":"H4sIAAAAAAACAwXBQQqAIBAF0Lv8tYQJLvIswZDDgFJqOLqI6O6990JzuS+heNSTSqvyIDhvDaLoIOXWBWF1izfg2bvUQdy0yMiMgLRPa2XD9wOhi0M9SAAAAA=="})"},
        {"older plain form", R"({"simple_bank_money":250,"best_score":12.5,"current_cosmetic":"h\u00e9"})"},
        {"plain form whose compressed member is not true",
         R"( { "compressed" : false, "simple_bank_money" : 250, "best_score" : 12.5, "current_cosmetic" : "hé" } )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTable table;
        std::string error;
        ASSERT_TRUE(BucketText::Read(c.text, table, &error)) << error;
        EXPECT_EQ(table["simple_bank_money"], SaveValue::Int(250));
        EXPECT_EQ(table["best_score"], SaveValue::Float(12.5f));
        EXPECT_EQ(table["current_cosmetic"], SaveValue::String("h\xc3\xa9"));
    }
}

TEST(BucketText, DamagedTextsAreRefusedWithAnEmptyTable) {
    const std::string notGzip = Base64::Encode("plain bytes");
    const std::string gzArray = Base64::Encode(Gzip::Compress("[1,2]"));
    const std::string gzBroken = Base64::Encode(Gzip::Compress("{\"a\":"));
    std::string truncated = Gzip::Compress("{\"a\":1}");
    // A gzip stream ends with a 4-byte checksum and a 4-byte length. Dropping the last 4 bytes
    // removes just the length, so the compressed data itself is still whole and the missing end
    // has to be noticed.
    truncated.resize(truncated.size() - 4);
    const auto envelope = [](const std::string& data) {
        return R"({"version":"0.0.1.0","compressed":true,"data":")" + data + "\"}";
    };
    // The rows fail at successive stages of reading: the outer JSON, its data member, Base64,
    // gzip, and finally the JSON inside.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"simple_bank_money\":250"},
        {"not an object", "[1]"},
        {"data missing", R"({"compressed":true})"},
        {"data not a text", R"({"compressed":true,"data":5})"},
        {"data not Base64", envelope("***")},
        {"data badly padded", envelope("H4sI=AAA")},
        {"data not gzip", envelope(notGzip)},
        {"data cut short", envelope(Base64::Encode(truncated))},
        {"data not JSON", envelope(gzBroken)},
        {"data not an object", envelope(gzArray)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry put in beforehand proves that a failed read clears the table and does not
        // merely leave it untouched.
        SaveTable table = {{"stale", SaveValue::Int(1)}};
        std::string error;
        EXPECT_FALSE(BucketText::Read(c.text, table, &error));
        EXPECT_TRUE(table.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(BucketText, Base64MatchesKnownVectors) {
    // Lengths of one, two and three bytes cover each padding: "f" needs two '=' signs, "fo" one,
    // and "foo" none.
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded);
        std::string back;
        ASSERT_TRUE(Base64::Decode(c.encoded, back));
        EXPECT_EQ(back, c.plain);
    }
    std::string out;
    // Line breaks within the encoded text are skipped.
    EXPECT_TRUE(Base64::Decode("Zm9v\r\nYmFy", out));
    EXPECT_EQ(out, "foobar");
    // In order: incomplete padding, data after padding, too much padding, no padding, and a
    // character outside the alphabet.
    for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9", "Zm9v!"}) EXPECT_FALSE(Base64::Decode(bad, out)) << bad;
}

}  // namespace
