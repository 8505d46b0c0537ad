#pragma once
// What pop-ups need from the studio services: the canvas they are shown on, the shown / closed /
// count notifications, the back button, the button sounds, the analytics close, and the sound and
// haptics settings of the settings pop-up. The default host serves a game without the services.
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

namespace Ink {
class Canvas;
}

namespace TamCore::UI {

class PopUpBase;

/// Sound-list clips the pop-ups play.
enum class PopupSound { ButtonPositive, ButtonNegative };

class IPopupHost {
public:
    virtual ~IPopupHost() = default;

    /// The canvas pop-ups are parented to (drawn above the game's), or null when there is none.
    virtual Ink::Canvas* StudioCanvas() = 0;
    /// Called with a pop-up after it is shown, and when it is destroyed.
    virtual void PopupShown(PopUpBase* /*popup*/) {}
    virtual void PopupClosed(PopUpBase* /*popup*/) {}
    /// Called with the number of active pop-ups after every change.
    virtual void PopupCountChanged(int /*count*/) {}
    /// The system back-button notification (raised once per press).
    virtual Ink::CallbackList<void()>& BackButton() = 0;
    /// Plays the clip on the effects channel: forced, not looping, pitch 1.
    virtual void PlaySound(PopupSound /*sound*/) {}
    /// Closes the pop-up's open analytics event (key >= 0) with the close type it recorded.
    virtual void CloseAnalyticsEvent(int /*key*/, const std::string& /*closeType*/) {}

    /// Effects on (music has its own flag).
    virtual bool SfxEnabled() const = 0;
    virtual void SetSfxEnabled(bool enabled) = 0;
    /// Music on (a host without music control reports it on and ignores the switch).
    virtual bool MusicEnabled() const { return true; }
    virtual void SetMusicEnabled(bool /*enabled*/) {}
    virtual bool HapticsSupported() const = 0;
    virtual bool HapticsEnabled() const = 0;
    virtual void SetHapticsEnabled(bool enabled) = 0;
    virtual bool HasNetworkConnection() const { return true; }
    /// Shows the studio's information pop-up (no connection).
    virtual void ShowInfoPopup() {}
};

/// Without the studio services: the studio canvas is the canvas on the root object named
/// "StudioCanvas", the back button is the canvas system's Escape, sounds play nothing, and the
/// settings live in memory (effects, music and haptics on, haptics supported).
class DefaultPopupHost : public IPopupHost {
public:
    static constexpr const char* STUDIO_CANVAS_NAME = "StudioCanvas";

    Ink::Canvas* StudioCanvas() override;
    Ink::CallbackList<void()>& BackButton() override;
    bool SfxEnabled() const override { return m_sfx; }
    void SetSfxEnabled(bool enabled) override { m_sfx = enabled; }
    bool MusicEnabled() const override { return m_music; }
    void SetMusicEnabled(bool enabled) override { m_music = enabled; }
    bool HapticsSupported() const override { return true; }
    bool HapticsEnabled() const override { return m_haptics; }
    void SetHapticsEnabled(bool enabled) override { m_haptics = enabled; }

private:
    Ink::Ref<Ink::Canvas> m_canvas;
    bool m_sfx = true;
    bool m_music = true;
    bool m_haptics = true;
};

/// The host in use: the installed one, else a default host.
class PopupHost {
public:
    static IPopupHost& Get();
    /// Installs a host (null restores the default). Main thread only.
    static void Set(std::shared_ptr<IPopupHost> host);
};

}  // namespace TamCore::UI
