/*
 * Turns a snapshot name into its index on the mixer, or -1 while no mixer is set.
 */
#include "audio/AudioInterface.h"

#include "engine/audio/AudioMixer.h"

namespace TamAudio::Interface {

int AudioInterface::Find(const std::string& snapshot) const {
    return m_audioMixer ? m_audioMixer->FindSnapshot(snapshot) : -1;
}

}  // namespace TamAudio::Interface

using TamAudio::Interface::AudioInterface;
INK_REGISTER_TYPE(AudioInterface);
