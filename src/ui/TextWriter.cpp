/*
 * Types a message into a label step by step. SetText stores the message and starts the Type
 * coroutine, which asks StepLength how many bytes to append next and waits m_typeSpeed seconds
 * between steps. FinishMessage cuts this short and shows the whole text. m_typing holds the
 * running coroutine, so at most one types into the label.
 */
#include "ui/TextWriter.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/AuthorEvent.h"
#include "services/AudioSoundList.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"
#include "engine/base/Utf8.h"

namespace TamGameplay {

void TextWriter::Awake() {
    if (!m_textComp) m_textComp = Ink::Ref<Ink::Text>(GetComponent<Ink::Text>());
    if (Ink::Text* text = m_textComp.Get()) text->SetText({});
}

void TextWriter::Start() {
    if (m_playOnStart) Replay();
}

void TextWriter::SetText(const std::string& text, float typeSpeed, const Action& callback) {
    // Stopped before m_message changes, because the running coroutine reads it at every step.
    StopCoroutine(m_typing);
    m_typing = {};
    if (Ink::Text* label = m_textComp.Get()) label->SetText({});
    m_message = text;
    m_typeSpeed = typeSpeed;
    // Each message starts its own sound rhythm on its first character.
    m_soundPhase = true;
    m_typing = StartCoroutine(Type(callback));
}

bool TextWriter::IsTyping() const { return Ink::TaskScheduler::IsRunning(m_typing); }

// Returns bytes, not characters. Example: in "<b>Hi</b> you" at index 0, the closing "</b" is
// found at 5, so the step is 5 + 4 - 0 = 9 bytes, the whole "<b>Hi</b>". A tag without its closing
// part is typed character by character.
size_t TextWriter::StepLength(size_t index) const {
    const std::string& msg = m_message;
    const Ink::Text* label = m_textComp.Get();
    const bool rich = label && label->supportRichText();
    // "<x>" opens a one-letter tag; its run up to the closing "</x?" goes in one step.
    if (rich && msg[index] == '<' && index + 2 < msg.size() &&
        std::isalpha(static_cast<unsigned char>(msg[index + 1])) && msg[index + 2] == '>') {
        const std::string closing = std::string("</") + msg[index + 1];
        const size_t close = msg.find(closing, index + 3);
        if (close != std::string::npos && close + 3 < msg.size()) return close + 4 - index;
    }
    return Ink::Utf8::Decode(msg, index).length;
}

Ink::Task TextWriter::Type(Action callback) {
    size_t index = 0;
    while (true) {
        if (index >= m_message.size()) {
            // Cleared before the callback, so that IsTyping is false inside it and the callback
            // can start a new message without stopping the coroutine it runs in.
            m_typing = {};
            if (callback) callback();
            co_return;
        }
        const size_t length = StepLength(index);
        if (Ink::Text* label = m_textComp.Get()) label->SetText(label->text() + m_message.substr(index, length));
        index += length;
        if (m_sound && m_soundPhase) {
            ++m_talkCount;
            if (const auto* sounds = TamCore::Canopy::Audio().AudioSoundList())
                Tamsel::PlaySFX(&sounds->Talk, 0, true, false, {}, 2, 1.f);
        }
        // Flips on every step, so sound falls on the first, third and fifth step and so on.
        m_soundPhase = !m_soundPhase;
        co_await Ink::WaitForSeconds{m_typeSpeed};
    }
}

// The callback given to SetText is not called when typing is cut short here.
void TextWriter::FinishMessage() {
    StopCoroutine(m_typing);
    m_typing = {};
    if (Ink::Text* label = m_textComp.Get()) label->SetText(m_message);
}

// Empties only the label; m_message is kept, so FinishMessage can still show it.
void TextWriter::ClearMessage() {
    if (Ink::Text* label = m_textComp.Get()) label->SetText({});
}

}  // namespace TamGameplay

using TamGameplay::TextWriter;
INK_REGISTER_TYPE(TextWriter);
INK_REGISTER_METHOD(TextWriter, Replay);
INK_REGISTER_METHOD(TextWriter, FinishMessage);
