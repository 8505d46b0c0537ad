#pragma once

/// The project's own audio channels, after master (0), music (1) and effects (2). Each is a mixer
/// group of the same index, routed through the effects group so the effects switch mutes it too.
class ProjectAudioChannels {
public:
    static constexpr int CHANNEL_EXAMPLE = 3;
    static constexpr int CHANNEL_EXAMPLE2 = 4;
};
