#pragma once
#include <initializer_list>
#include <string>

namespace Ink {

/// A system library opened at run time, so that a program pays for loading it (and everything it
/// links) only when a feature that needs it is first used. Closed on destruction.
class SharedLibrary {
public:
    /// Opens the first of names (sonames, searched as the dynamic loader does) that loads.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    /// Why the library did not open, or which symbol was missing; empty while all went well.
    const std::string& Error() const { return m_error; }

    /// Sets out to the function named symbol; false (and Error() names it) when it is missing.
    template <class F>
    bool Bind(F*& out, const char* symbol) {
        out = reinterpret_cast<F*>(Find(symbol));
        return out != nullptr;
    }

private:
    void* Find(const char* symbol);

    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace Ink
