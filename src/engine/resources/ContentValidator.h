#pragma once
#include <optional>
#include <string>

namespace Ink {

/// Where a content file stops reading: the file, its line and column (1-based, 0 when unknown),
/// the place in the object tree ("object 'Tray' > component 'Image' > field 'm_color'") and why.
struct ContentProblem {
    std::string file;  // relative to the content folder, with its extension
    int line = 0;
    int column = 0;
    std::string where;
    std::string message;
    /// "Prefabs/X.json:12:5: object 'A' > component 'B' > field 'c': expected a number, got "x""
    std::string Text() const;
};

/// Reads a scene, template or configuration file from disk (never from the cache) with the
/// loaders' own field readers and reports the first thing they would refuse or skip (a syntax
/// error, a wrong value, an unknown type, field or object key, a missing template). Builds no
/// scene object and touches no cache. Main thread only.
class ContentValidator {
public:
    /// The first problem of the file at the asset path ("Prefabs/Battle/Puff"), or none.
    static std::optional<ContentProblem> Check(const std::string& path);
};

}  // namespace Ink
