#pragma once
#include "services/SaveValue.h"

#include <string>
#include <string_view>

namespace TamCore::SaveData {

/// The device form of one bucket: {"version":"0.0.1.0","compressed":true,"data":<Base64 of the gzip
/// of the table's JSON text>}. Reading also takes the older form, the table object itself.
class BucketText {
public:
    static constexpr const char* VERSION = "0.0.1.0";

    /// The device text of table.
    static std::string Write(const SaveTable& table);
    /// Decodes a device text into table (members later in the text win over earlier ones). False,
    /// with a reason in error when given and table left empty, when the text or its data is damaged.
    static bool Read(std::string_view text, SaveTable& table, std::string* error = nullptr);
};

}  // namespace TamCore::SaveData
