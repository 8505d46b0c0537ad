// Any settings file must load without a crash or hang, whatever it holds, and the store the game
// then writes must read back clean with the value it set.
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ink-prefs-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Ink::Log::SetSink([](Ink::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::filesystem::path file = Folder() / Ink::PlayerPrefs::FILE_NAME;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string problem;
    Ink::PlayerPrefs::Reset();
    Ink::PlayerPrefs::LoadReadOnly(file, problem);

    Ink::PlayerPrefs::Reset();
    Ink::PlayerPrefs::Load(file);
    Ink::PlayerPrefs::SetInt("fuzz_marker", 7);
    // A write the file system refuses (a full disk) says nothing about the reader.
    if (!Ink::PlayerPrefs::Save()) return 0;
    Ink::PlayerPrefs::Reset();
    if (!Ink::PlayerPrefs::Load(file) || Ink::PlayerPrefs::GetInt("fuzz_marker") != 7) {
        std::fprintf(stderr, "the written settings do not read back clean\n");
        std::abort();
    }
    Ink::PlayerPrefs::Reset();
    return 0;
}
