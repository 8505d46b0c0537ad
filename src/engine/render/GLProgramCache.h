#pragma once
// Linked shader programs kept as the driver's own binaries between runs, so a later start skips
// compiling and linking them. A missing, stale or refused binary is simply built again; the cache
// is never needed for drawing (internal to the render library).
#include "engine/render/GLApi.h"

#include <string>

namespace Ink {

class GLProgramCache {
public:
    /// Binaries in `folder`, made on the first store; an empty folder, or a driver that keeps no
    /// binaries, keeps nothing. Made with the context current.
    explicit GLProgramCache(std::string folder);

    /// What identifies a program: its name, the driver that builds it and every source.
    static std::string Key(const std::string& name, const std::string& sources);
    /// A linked program from the binary stored under the key; 0 when there is none or the driver
    /// refuses it.
    GLuint Load(const std::string& name, const std::string& key) const;
    /// Keeps the program's binary under the key (best effort: nothing is reported when it cannot).
    void Store(const std::string& name, const std::string& key, GLuint program) const;
    bool Enabled() const { return m_enabled; }

private:
    std::string File(const std::string& name, const std::string& key) const;
    std::string m_folder;
    bool m_enabled = false;
};

}  // namespace Ink
