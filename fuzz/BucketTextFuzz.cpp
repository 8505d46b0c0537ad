// Any stored bucket text must decode or be refused cleanly, and whatever decodes must write back to
// a text that decodes to the same table.
#include "services/Base64.h"
#include "services/BucketText.h"
#include "services/Gzip.h"
#include "services/SaveJsonWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace TamCore::SaveData;

namespace {

void CheckRoundTrip(const SaveTable& table) {
    const std::string json = SaveJsonWriter::WriteTable(table);
    SaveTable again;
    if (!BucketText::Read(BucketText::Write(table), again)) {
        std::fprintf(stderr, "written bucket text does not read back\n");
        std::abort();
    }
    // Writing normalises (non-finite floats, invalid UTF-8), so compare the written forms.
    if (SaveJsonWriter::WriteTable(again) != json) {
        std::fprintf(stderr, "bucket text changed on a round trip\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the path: the raw device text, or the rest wrapped as compressed data so
    // the table reader behind Base64 and gzip is reached too.
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = rest;
    if (data[0] & 1)
        text = R"({"version":"0.0.1.0","compressed":true,"data":")" + Base64::Encode(Gzip::Compress(rest)) + "\"}";
    SaveTable table;
    std::string error;
    if (BucketText::Read(text, table, &error)) CheckRoundTrip(table);
    return 0;
}
