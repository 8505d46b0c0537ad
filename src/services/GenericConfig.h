#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace TamGameplay {

/// Program-wide, lazily loaded instance of the configuration asset type T (T derives from
/// GenericConfig<T> and is registered). The asset is looked up by T's full type name at the asset
/// root ("ConfigParams", "TamGameplay.X"), then under "Configs/". Main thread only.
template <class T>
class GenericConfig : public Ink::Asset {
public:
    static constexpr const char* CONFIG_LOCATION_OLD = "Configs";

    /// The shared asset: loaded on first use; if there is none, T::CreateConfig decides (none by default).
    /// Valid for the current call; read it again rather than keeping the pointer.
    static T* Instance() {
        if (!s_instance) T::Load();
        if (!s_instance) T::CreateConfig();
        return s_instance.Get();
    }
    /// Replaces the shared asset (null: the next Instance loads again).
    static void SetInstance(T* config) { s_instance = Ink::Ref<T>(config); }
    /// Loads the asset by full type name, then by "Configs/" + that name.
    static void Load() {
        const std::string name = ConfigName();
        T* found = Ink::Resources::Exists(name) ? Ink::Resources::Load<T>(name) : nullptr;
        if (!found) found = Ink::Resources::Load<T>(std::string(CONFIG_LOCATION_OLD) + "/" + name);
        s_instance = Ink::Ref<T>(found);
    }
    /// Authoring tools create the asset; at run time nothing happens.
    static void CreateConfig() {}
    /// Creates directory (relative to the asset root) when missing; false with one error when it cannot.
    static bool ValidateDirectory(const std::string& directory) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(Ink::Resources::Root()) / directory, ec);
        if (ec) Ink::Log::Error("Cannot create the config folder '" + directory + "': " + ec.message());
        return !ec;
    }
    /// T's namespace-qualified name with "." between the parts.
    static std::string ConfigName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                         std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
            name.replace(at, 2, ".");
        return name;
    }

protected:
    static inline Ink::Ref<T> s_instance;
};

}  // namespace TamGameplay
