/*
 * Saves linked GL programs to disk and restores them, one file per name and key. Store asks the
 * driver for the binary and writes magic, key length, key, binary format and binary; Load reads
 * them back in that order and hands the binary to the driver. When a check fails, Load returns 0
 * and the program has to be built from source. While m_enabled is false, both return before
 * touching the disk or GL.
 */
#include "engine/render/GLProgramCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Ink {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[8] = {'I', 'N', 'K', 'P', 'R', 'O', 'G', '1'};

// A null from glGetString becomes an empty string, because building a std::string from null is
// undefined.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Take(const std::vector<char>& in, size_t& at, T& value) {
    // The subtraction is unsigned, so at must not lie past the end; Load checks the size against
    // the magic before the first call.
    if (in.size() - at < sizeof value) return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

}  // namespace

GLProgramCache::GLProgramCache(std::string folder) : m_folder(std::move(folder)) {
#if !INK_GLES  // WebGL keeps no program binaries
    if (m_folder.empty() || !(epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))) return;
    // A driver can support the calls and still offer no formats, so the count decides.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    m_enabled = formats > 0;
#endif
}

std::string GLProgramCache::Key(const std::string& name, const std::string& sources) {
    return name + '\n' + GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n' + sources;
}

std::string GLProgramCache::File(const std::string& name, const std::string& key) const {
    // The hash only spreads the files; the whole key inside each file decides a match.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(key));
    return (fs::path(m_folder) / (name + "-" + hash + ".bin")).string();
}

GLuint GLProgramCache::Load(const std::string& name, const std::string& key) const {
#if INK_GLES
    (void)name;
    (void)key;
    return 0;
#else
    if (!m_enabled) return 0;
    std::ifstream in(File(name, key), std::ios::binary);
    if (!in) return 0;
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = sizeof MAGIC;
    uint32_t keyLength = 0, format = 0;
    // Each test makes the next one valid: the size covers the magic, the magic vouches for the
    // layout, and the length is checked before the key bytes are compared.
    if (data.size() < at || std::memcmp(data.data(), MAGIC, sizeof MAGIC) != 0 || !Take(data, at, keyLength) ||
        data.size() - at < keyLength || key.compare(0, std::string::npos, data.data() + at, keyLength) != 0)
        return 0;
    at += keyLength;
    // A file that ends right after the format has no binary and is refused.
    if (!Take(data, at, format) || at == data.size()) return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, data.data() + at, static_cast<GLsizei>(data.size() - at));
    GLint ok = GL_FALSE;
    // The driver reports a refused binary through the link status.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
#endif
}

void GLProgramCache::Store(const std::string& name, const std::string& key, GLuint program) const {
#if INK_GLES
    (void)name;
    (void)key;
    (void)program;
#else
    if (!m_enabled) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    std::string out(MAGIC, sizeof MAGIC);
    Put(out, static_cast<uint32_t>(key.size()));
    out += key;
    Put(out, static_cast<uint32_t>(format));
    out.append(binary.data(), static_cast<size_t>(written));
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    // Written aside and renamed over: a start that reads meanwhile sees a whole file or none.
    const std::string file = File(name, key);
    // The process id keeps two running processes from writing the same temporary file.
    const std::string temp = file + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        // A folder that could not be created shows up here, as a write to a stream that never
        // opened.
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size())) || !f.flush()) {
            f.close();
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
#endif
}

}  // namespace Ink
