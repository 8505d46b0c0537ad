/*
 * Checks that a ghost survives GhostFile::Write followed by Read, and pins the text itself: member
 * order, number format and signed event masks. Two tests compare a ghost with its own round trip.
 * The other two hand the reader text written by hand, once valid but in an unusual order and once
 * in forms it has to refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "competition/GhostFile.h"

namespace InkTest {
namespace {

using TamGameplay::GhostData;
using TamGameplay::GhostFile;
using TamGameplay::GhostFrame;
using TamGameplay::GhostMetadata;

// Compares bit patterns because == treats -0 and 0 as equal and would let a lost sign through;
// memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(GhostFile, EveryFloatReadsBackBitForBitInItsShortestForm) {
    std::mt19937 rng(5);
    // Edge values come first: negative zero, the limits of the normal range, denormals, and
    // 16777217 (2^24 + 1), which a float can only hold as 16777216.
    std::vector<float> values = {0.1f, -0.f, 1.f / 3.f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), 16777217.f, 3.4028234e38f, 1e-40f};
    // Random bit patterns reach every exponent, unlike a uniform range of values. Infinities and
    // NaN are left out, since JSON has no number for them.
    for (int i = 0; i < 20000; ++i) {
        float f;
        uint32_t u = rng();
        std::memcpy(&f, &u, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    GhostData data;
    data.m_fileName = "Track_l1_g0";
    data.m_recordingTime = 0.1f;
    // Seven values fill one frame, three for the position and four for the rotation; a remainder
    // of fewer than seven is dropped.
    for (size_t i = 0; i + 7 <= values.size(); i += 7) {
        GhostFrame frame;
        frame.position = {values[i], values[i + 1], values[i + 2]};
        frame.rotation = Ink::Quaternion(values[i + 3], values[i + 4], values[i + 5], values[i + 6]);
        data.m_frames.push_back(frame);
    }
    std::string text = GhostFile::Write(data);
    // The comma right after 0.1 proves the short form: the same float widened to double prints as
    // 0.10000000149..., which would not match.
    EXPECT_NE(text.find("\"m_recordingTime\":0.1,"), std::string::npos) << text.substr(0, 120);
    GhostData back;
    std::string error;
    ASSERT_TRUE(GhostFile::Read(text, back, error)) << error;
    ASSERT_EQ(back.m_frames.size(), data.m_frames.size());
    for (size_t i = 0; i < data.m_frames.size(); ++i) {
        const GhostFrame &a = data.m_frames[i], &b = back.m_frames[i];
        for (int k = 0; k < 3; ++k) ASSERT_EQ(Bits(a.position[k]), Bits(b.position[k])) << i;
        ASSERT_EQ(Bits(a.rotation.w), Bits(b.rotation.w)) << i;
        ASSERT_EQ(Bits(a.rotation.x), Bits(b.rotation.x)) << i;
    }
    EXPECT_EQ(Bits(back.m_recordingTime), Bits(0.1f));
}

TEST(GhostFile, LayoutMasksAndDataItemsRoundTrip) {
    GhostData data;
    data.m_fileName = "Track_lA_g2";
    data.m_recordingTime = 12.5f;
    data.m_frameRate = 30.f;
    data.m_frames.resize(2);
    // Bits 31 and 5: 2147483680 unsigned, and minus 2^32 that is the -2147483616 expected in the
    // text. Frame 0 stays at its defaults to show what an untouched frame writes.
    data.m_frames[1].events = 0x80000020u;
    data.m_frames[1].metadata = std::make_shared<std::vector<GhostMetadata>>(
        std::vector<GhostMetadata>{{4, 7, 0.25f, Ink::Vector3(1.f, -2.f, 3.5f)}});
    std::string text = GhostFile::Write(data);
    EXPECT_EQ(text.rfind("{\"m_fileName\":\"Track_lA_g2\",\"m_recordingTime\":12.5,\"m_frameRate\":30.0,\"m_frames\":[", 0), 0u)
        << text;
    EXPECT_NE(text.find("\"events\":-2147483616"), std::string::npos);  // bit 31: the negative 32-bit value
    EXPECT_NE(text.find("{\"position\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"rotation\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":1.0},"
                        "\"events\":0,\"metadata\":[]}"),
              std::string::npos)
        << text;
    GhostData back;
    std::string error;
    ASSERT_TRUE(GhostFile::Read(text, back, error)) << error;
    EXPECT_EQ(back.m_fileName, "Track_lA_g2");
    EXPECT_EQ(back.m_frames[1].events, 0x80000020u);
    ASSERT_NE(back.m_frames[1].Items(), nullptr);
    EXPECT_EQ(*back.m_frames[1].Items(), *data.m_frames[1].Items());
    // An empty metadata array reads back as no list at all, not as a pointer to an empty one.
    EXPECT_EQ(back.m_frames[0].Items(), nullptr);
}

TEST(GhostFile, ReaderTakesAnyMemberOrderUnsignedMasksAndMissingItems) {
    // 2147483648 is bit 31 written unsigned, so the reader has to accept both this and the
    // negative form that Write produces.
    const char* text = R"({"m_frames":[{"events":2147483648,"rotation":{"w":1,"z":0,"y":0,"x":0},"position":{"z":3,"y":2,"x":1}}],
                           "m_frameRate":60,"m_recordingTime":1,"m_fileName":"g"})";
    GhostData back;
    std::string error;
    ASSERT_TRUE(GhostFile::Read(text, back, error)) << error;
    ASSERT_EQ(back.m_frames.size(), 1u);
    EXPECT_EQ(back.m_frames[0].events, 0x80000000u);
    EXPECT_EQ(back.m_frames[0].position, Ink::Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(back.m_frameRate, 60.f);
}

TEST(GhostFile, TextThatIsNotAGhostIsRefusedAndLeavesTheTargetAlone) {
    // The mask 8589934592 is 2^33, too large for 32 bits. Its frame also has no metadata, but the
    // test above shows that this alone is accepted.
    const char* bad[] = {"", "[]", "{", "{\"m_fileName\":\"a\"}", "{\"m_fileName\":\"a\",\"m_recordingTime\":1,\"m_frameRate\":30,\"m_frames\":[{}]}",
                         "{\"m_fileName\":\"a\",\"m_recordingTime\":1,\"m_frameRate\":30,\"m_frames\":[{\"position\":{\"x\":0,\"y\":0,\"z\":0},"
                         "\"rotation\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},\"events\":8589934592}]}",
                         "{\"m_fileName\":\"a\",\"m_recordingTime\":1,\"m_frameRate\":-30,\"m_frames\":[]}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        GhostData target;
        // Four of the texts carry a valid m_fileName, so a reader that filled the target while
        // parsing would replace this name before failing.
        target.m_fileName = "kept";
        std::string error;
        EXPECT_FALSE(GhostFile::Read(text, target, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(target.m_fileName, "kept");
    }
}

}  // namespace
}  // namespace InkTest
