/*
 * Drives one audio source and runs everything that takes time as coroutines. The end callback, the
 * volume change and the pause fade each have a task handle: a new request halts the task its
 * handle holds, and a task that finishes clears the handle itself. The source made by Init is what
 * they all work on, so Init has to come first.
 */
#include "audio/AudioChannel.h"

#include <cassert>
#include <cmath>

#include "audio/AudioClipBank.h"
#include "engine/base/Math.h"
#include "engine/core/Time.h"

namespace TamAudio {

void AudioChannel::Init(Ink::AudioMixer& mixer, int group) {
    assert(!m_audioSource && "AudioChannel::Init: a channel is set up once; create another channel instead");
    m_audioMixerGroup = group;
    m_audioSource = std::make_unique<AudioSource>(mixer, group);
}

void AudioChannel::SetLooping(bool looping) {
    if (m_audioSource) m_audioSource->SetLoop(looping);
}

void AudioChannel::Halt(Ink::TaskHandle& task) {
    StopCoroutine(task);
    task = {};
}

void AudioChannel::Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        Action callback, float pitch) {
    Ink::AudioClipPtr clip = AudioClipBank::Find(clipRef.audioClip);
    // An unknown clip, or a busy channel without force, leaves the current play and its callback
    // untouched; the new callback is dropped without being called.
    if (!clip || !m_audioSource) return;
    if (m_audioSource->isPlaying() && !force) return;
    AudioSource& source = *m_audioSource;
    source.SetClip(clip);
    source.SetPitch(pitch);
    source.SetVolume(clipRef.volume * m_baseVolume);
    source.SetLoop(looping);
    // The previous play's callback belongs to a clip that no longer plays.
    Halt(m_endFn);
    m_callback = std::move(callback);
    const float delaySeconds = static_cast<float>(delay) / 1000.f;
    const float speed = source.pitch() > 0.f ? source.pitch() : 1.f;
    // The pitch shortens or stretches the clip but not the delay: 500 ms before a 3 s clip at
    // pitch 1.5 gives 0.5 + 3 / 1.5 = 2.5 s. A pitch of 0 or below counts as 1, which avoids
    // dividing by zero.
    const float end = delaySeconds + static_cast<float>(clip->LengthSeconds()) / speed;
    if (m_callback) m_endFn = StartCoroutine(EndOfClip(end));
    source.Play(delaySeconds);
}

Ink::Task AudioChannel::EndOfClip(float seconds) {
    co_await Ink::WaitForSeconds{seconds};
    // Cleared before the callback runs: a Play made inside it must not halt this coroutine, nor
    // have its own new handle wiped afterwards.
    m_endFn = {};
    // Moved out first: the callback may start the next play on this channel.
    Action callback = std::move(m_callback);
    m_callback = {};
    if (callback) callback();
}

void AudioChannel::PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch) {
    Ink::AudioClipPtr clip = AudioClipBank::Find(clipRef.audioClip);
    if (!clip || !m_audioSource) return;
    m_audioSource->PlayOneShot(clip, clipRef.volume * volume);
    m_audioSource->SetPitch(pitch);
}

void AudioChannel::Stop() {
    // Only the end task is halted; a volume change or pause fade goes on, and a paused channel
    // stays marked as paused.
    Halt(m_endFn);
    m_callback = {};
    if (m_audioSource) m_audioSource->Stop();
}

void AudioChannel::SetVolumeInTime(float volume, float time) {
    assert(m_audioSource && "AudioChannel::SetVolumeInTime: call Init first");
    if (!m_audioSource) return;
    Halt(m_volumeFn);
    if (time <= 0.f) {
        m_audioSource->SetVolume(volume);
        return;
    }
    m_volumeFn = StartCoroutine(VolumeOverTime(volume, time));
}

Ink::Task AudioChannel::VolumeOverTime(float target, float time) {
    const float start = m_audioSource->volume();
    // Measured from the call, so the fade is halfway after half the time has passed.
    const float begin = Ink::Time::time();
    for (;;) {
        const float elapsed = Ink::Time::time() - begin;
        if (elapsed >= time) break;
        // Going from 1 to 0.2 over 2 s, after 0.5 s the factor is 0.25 and the volume 1 - 0.8 *
        // 0.25 = 0.8.
        m_audioSource->SetVolume(start + (target - start) * std::fmin(1.f, elapsed / time));
        co_await Ink::NextFrame{};
    }
    // The loop leaves before it has written the final value, so the exact target is set here.
    m_audioSource->SetVolume(target);
    m_volumeFn = {};
}

void AudioChannel::Pause(float time) {
    if (!m_audioSource) return;
    // Only the first of several pauses saves the volume; a second one during the fade-out would
    // otherwise save a half-faded value for Unpause to return to.
    if (!m_channelPaused) m_volumeBeforePause = m_audioSource->volume();
    m_channelPaused = true;
    Halt(m_pauseFn);
    if (Ink::Mathf::Approximately(time, 0.f)) {
        m_audioSource->Pause();
        return;
    }
    m_pauseFn = StartCoroutine(Fade(0.f, time));
}

void AudioChannel::Unpause(float time) {
    if (!m_audioSource || !m_channelPaused) return;
    m_channelPaused = false;
    Halt(m_pauseFn);
    m_audioSource->UnPause();
    if (Ink::Mathf::Approximately(time, 0.f)) {
        m_audioSource->SetVolume(m_volumeBeforePause);
        return;
    }
    m_pauseFn = StartCoroutine(Fade(m_volumeBeforePause, time));
}

Ink::Task AudioChannel::Fade(float target, float time) {
    AudioSource& source = *m_audioSource;
    const float start = source.volume();
    if (start <= 0.f && target > 0.f) source.UnPause();
    // Volume per second: from 0.8 to 0 over 2 s the rate is 0.4, so a frame of 0.05 s moves it by
    // 0.02.
    const float rate = std::fabs(target - start) / time;
    // Checked before each move, so the target is reached, and a fade-out pauses, once time has passed.
    while (!Ink::Mathf::Approximately(source.volume(), target)) {
        co_await Ink::NextFrame{};
        source.SetVolume(Ink::Mathf::MoveTowards(source.volume(), target, rate * Ink::Time::deltaTime()));
    }
    source.SetVolume(target);
    if (target <= 0.f) source.Pause();
    m_pauseFn = {};
}

}  // namespace TamAudio

using TamAudio::AudioChannel;
INK_REGISTER_TYPE(AudioChannel);
