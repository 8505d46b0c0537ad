/*
 * Registers the sound list type under its name without the namespace.
 */
#include "services/AudioSoundList.h"

using TamAudio::AudioSoundList;
INK_REGISTER_TYPE_AS(AudioSoundList, "AudioSoundList");
