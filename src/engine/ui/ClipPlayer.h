#pragma once
#include "engine/core/Component.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/UiClip.h"

namespace Ink {

/// Plays one keyframe clip over its object's branch with play, pause and stop; the subclasses
/// decide which clock drives it. At the end of a clip that does not loop it holds the last frame
/// and calls m_onFinished once.
class ClipPlayer : public Component {
public:
    /// Starts from the beginning when stopped or finished; resumes when paused.
    void Play();
    /// Holds the current frame; Play resumes from it.
    void Pause();
    /// Rewinds to the start (its values are written at once) and stops.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    /// Seconds into the clip.
    float time() const { return m_time; }
    UiClip& clip() { return m_clip; }
    AuthorEvent& onFinished() { return m_onFinished; }

    void Start() override;
    void Update() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_clip", &ClipPlayer::m_clip)
            .Field("m_playOnAwake", &ClipPlayer::m_playOnAwake)
            .Field("m_onFinished", &ClipPlayer::m_onFinished);
    }

protected:
    /// Seconds the clip advances this frame.
    virtual float FrameDelta() const = 0;

private:
    UiClip m_clip;
    bool m_playOnAwake = false;
    AuthorEvent m_onFinished;
    float m_time = 0.f;
    bool m_playing = false;
    bool m_finished = false;
};

}  // namespace Ink
