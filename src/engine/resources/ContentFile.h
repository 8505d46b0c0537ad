#pragma once
#include <filesystem>
#include <string>

namespace Ink {

/// Reads one content file whole. Never blocks: a FIFO, device, folder or socket in a file's place
/// is refused by kind, before anything is read.
class ContentFile {
public:
    enum class Result { Ok, Missing, Refused };
    /// Ok with the bytes in text; Missing when nothing is there; Refused with the reason in problem
    /// ("is a folder, not a file", "is a FIFO, not a file", an open or read error, ...).
    static Result Read(const std::filesystem::path& file, std::string& text, std::string& problem);
};

}  // namespace Ink
