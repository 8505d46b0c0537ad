#pragma once
#include <string>
#include <string_view>

#include "competition/GhostData.h"

namespace TamGameplay {

/// The ghost file format: one JSON object in UTF-8 ("m_fileName", "m_recordingTime",
/// "m_frameRate", "m_frames"; frames with "position", "rotation", "events", "metadata").
/// Floats are written in their shortest form that reads back to the same 32-bit value; event
/// masks as signed 32-bit integers (bit 31 makes the number negative).
class GhostFile {
public:
    GhostFile() = delete;

    static std::string Write(const GhostData& data);
    /// Parses text into data. Members may come in any order; a missing "metadata" is empty.
    /// False, with the reason in error and data untouched, for text that is not a ghost.
    static bool Read(std::string_view text, GhostData& data, std::string& error);
    /// The value written for f: the shortest decimal that reads back as f (non-finite values as 0).
    static double ShortestFloat(float f);
};

}  // namespace TamGameplay
