#pragma once
#include <string>

#include "engine/resources/Resources.h"

namespace TamGameplay {

/// Author-set reference to a configuration asset of type T or any registered subclass: the file's
/// "type" decides the class (Ink::AssetRef<T> would build a plain T). None when the file is
/// missing or holds no T.
template <class T>
struct DerivedAssetRef {
    std::string path;
    T* Get() const { return path.empty() ? nullptr : dynamic_cast<T*>(Ink::Resources::LoadAsset(path, nullptr)); }
    explicit operator bool() const { return !path.empty(); }
};

}  // namespace TamGameplay

template <class T>
struct Ink::Serializer<TamGameplay::DerivedAssetRef<T>> {
    static void Read(const nlohmann::json& j, TamGameplay::DerivedAssetRef<T>& v, LoadContext& ctx) {
        detail::ReadPath(j, v.path, ctx, "an asset path such as \"Configs/Name\"");
    }
    static void Write(const TamGameplay::DerivedAssetRef<T>& v, nlohmann::json& out, SaveContext&) {
        detail::WriteText(v.path, out);
    }
};
