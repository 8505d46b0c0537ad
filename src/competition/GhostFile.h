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

    /// What one recording can hold: an hour of frames at 30 per second, a few hundred data items in
    /// a frame, and the bytes such a recording takes. Files beyond these are refused, not read.
    static constexpr size_t MAX_FRAMES = 30 * 60 * 60;
    static constexpr size_t MAX_ITEMS_PER_FRAME = 256;
    static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

    static std::string Write(const GhostData& data);
    /// Parses text into data. Members may come in any order; a missing "metadata" is empty.
    /// False, with the reason in error and data untouched, for text that is not a ghost or holds
    /// more than the caps above.
    static bool Read(std::string_view text, GhostData& data, std::string& error);
    /// The value written for f: the shortest decimal that reads back as f (non-finite values as 0).
    static double ShortestFloat(float f);
};

}  // namespace TamGameplay
