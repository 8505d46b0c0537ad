/*
 * Wraps one mixer source that carries the main clip and its one-shots. Volume, pitch and pause go
 * to the source and so reach everything on it; looping, playing state and time go to m_voice, the
 * main clip's voice. One-shot voices are not kept, so they can't be stopped singly.
 */
#include "audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"

namespace TamAudio {

AudioSource::AudioSource(Ink::AudioMixer& mixer, int group)
    : m_mixer(&mixer), m_source(mixer.CreateSource(group)), m_group(group) {}

AudioSource::~AudioSource() { m_mixer->DestroySource(m_source); }

void AudioSource::SetVolume(float volume) { m_mixer->SetVolume(m_source, volume); }
float AudioSource::volume() const { return m_mixer->GetVolume(m_source); }
void AudioSource::SetPitch(float pitch) { m_mixer->SetPitch(m_source, pitch); }
float AudioSource::pitch() const { return m_mixer->GetPitch(m_source); }

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    m_mixer->SetLoop(m_voice, loop);
}

void AudioSource::Play(float delaySeconds) {
    // Stops by voice, so one-shots keep sounding, unlike Stop, which goes through the source. The
    // source is resumed before the clip check, so Play unpauses it even with no clip set.
    m_mixer->Stop(m_voice);
    m_voice = {};
    m_mixer->Resume(m_source);
    if (!m_clip) return;
    m_voice = m_mixer->Play({.clip = m_clip, .source = m_source, .loop = m_loop, .delaySeconds = delaySeconds});
}

void AudioSource::PlayOneShot(const Ink::AudioClipPtr& clip, float volumeScale) {
    m_mixer->Play({.clip = clip, .source = m_source, .volume = volumeScale});
}

void AudioSource::Stop() {
    m_mixer->Stop(m_source);
    m_voice = {};
}

void AudioSource::Pause() { m_mixer->Pause(m_source); }
void AudioSource::UnPause() { m_mixer->Resume(m_source); }
bool AudioSource::isPlaying() const { return m_mixer->IsPlaying(m_voice); }
bool AudioSource::isPaused() const { return m_mixer->IsPaused(m_source); }
float AudioSource::time() const { return m_mixer->GetTime(m_voice); }

}  // namespace TamAudio
