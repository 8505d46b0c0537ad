/*
 * Resolves extensionless paths to text files on disk; Load and Exists both go through Find, so
 * they agree on which file a path means.
 */
#include "engine/resources/TextResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/Resources.h"

namespace Ink {

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& Roots() {
    static std::vector<std::string> roots;
    return roots;
}

bool InsideRoot(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

void TextResources::AddRoot(const std::string& folder) {
    auto& roots = Roots();
    if (std::find(roots.begin(), roots.end(), folder) == roots.end()) roots.push_back(folder);
}

void TextResources::ClearRoots() { Roots().clear(); }

std::string TextResources::Find(const std::string& path) {
    if (!InsideRoot(path)) return {};
    // The asset folder is read afresh on each call, so a changed Resources root takes effect at
    // once.
    std::vector<std::string> roots{Resources::Root()};
    roots.insert(roots.end(), Roots().begin(), Roots().end());
    std::error_code ec;
    // Folders are the outer loop, so a .json in the asset folder wins over a .bytes in an added
    // one.
    for (const std::string& root : roots)
        for (const char* extension : EXTENSIONS) {
            fs::path file = fs::path(root) / (path + extension);
            // With an error code, a failed query counts as not found instead of throwing.
            if (fs::is_regular_file(file, ec)) return file.string();
        }
    return {};
}

bool TextResources::Exists(const std::string& path) { return !Find(path).empty(); }

std::optional<std::string> TextResources::Load(const std::string& path) {
    std::string file = Find(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, which differs from nullopt.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Ink
