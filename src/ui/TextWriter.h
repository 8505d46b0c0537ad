#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Types a message into a label one character at a time (a one-letter rich-text tag and its
/// text at once), with the Talk sound on every second character when m_sound is set.
class TextWriter : public TamCore::BaseBehaviour {
public:
    using Action = Ink::Callback<void()>;

    void Awake() override;
    /// Replaces a running message: clears the label and types text at typeSpeed game seconds per step.
    void SetText(const std::string& text, float typeSpeed, const Action& callback = {});
    /// Types m_message again at m_typeSpeed (bound to buttons and used by m_playOnStart).
    void Replay() { SetText(m_message, m_typeSpeed); }
    /// Stops typing and shows the whole message; the callback is not called.
    void FinishMessage();
    /// Empties the label (a running message goes on typing).
    void ClearMessage();
    bool IsTyping() const;
    /// Talk sounds this writer has started.
    int TalkSoundsPlayed() const { return m_talkCount; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_textComp", &TextWriter::m_textComp)
            .Field("m_sound", &TextWriter::m_sound)
            .Field("m_message", &TextWriter::m_message)
            .Field("m_typeSpeed", &TextWriter::m_typeSpeed)
            .Field("m_playOnStart", &TextWriter::m_playOnStart);
    }

    void Start() override;

private:
    Ink::Task Type(Action callback);
    /// Bytes of the step at index: a whole one-letter tag run, else one UTF-8 character.
    size_t StepLength(size_t index) const;

    Ink::Ref<Ink::Text> m_textComp;
    bool m_sound = true;
    std::string m_message;
    float m_typeSpeed = 0.015f;
    /// Types m_message once before the first frame (authored labels).
    bool m_playOnStart = false;
    bool m_soundPhase = true;
    Ink::TaskHandle m_typing;
    int m_talkCount = 0;
};

}  // namespace TamGameplay
