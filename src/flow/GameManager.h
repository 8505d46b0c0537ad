#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/MonoSingleton.h"

class PlatFormContainer;

namespace Ink {
class Canvas;
}

namespace TamGameplay {
class FadeWidget;
}

namespace TamGameplay {

/// The spine of a play-through: shows the start screen, keeps the current stage loaded, starts
/// the battle on a tap and restarts the stage when the fight is over. Also the directory through
/// which the battle finds the player's and enemy's vehicles and the platform container.
class GameManager : public TamCore::Utils::MonoSingleton<GameManager> {
public:
    Ink::Ref<Ink::Canvas> m_canvas;
    /// Optional full-screen cover: shown from boot and from each restart until the stage has
    /// loaded, so no frame shows an empty world or the start screen over the finished fight.
    Ink::Ref<FadeWidget> m_stageCover;
    int m_uncoverTimeMs = 350;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_canvas", &GameManager::m_canvas)
            .Field("m_stageCover", &GameManager::m_stageCover)
            .Field("m_uncoverTimeMs", &GameManager::m_uncoverTimeMs);
    }

    /// The platform container of the current stage (written by the container before its first frame).
    template <class T = PlatFormContainer>
    T* PLatform() const { return m_platform.As<T>().Get(); }
    void SetPLatform(Ink::Component* container) { m_platform = Ink::Ref<Ink::Component>(container); }
    /// First tyre of the player's driving vehicle.
    Ink::Transform* Player() const { return m_player.Get(); }
    void SetPlayer(Ink::Transform* t) { m_player = Ink::Ref<Ink::Transform>(t); }
    /// First tyre of the enemy vehicle.
    Ink::Transform* Enemy() const { return m_enemy.Get(); }
    void SetEnemy(Ink::Transform* t) { m_enemy = Ink::Ref<Ink::Transform>(t); }

    void Start() override;
    void StartGame();
    void StageComplete();
    void GameOver();
    /// Unloads the stage, shows the start screen, raises RestartedGame, then reloads the stage.
    /// Ignored while a restart is already under way.
    void Restart();
    void OnStageUnloaded();
    void OnStageLoaded();
    bool IsRestarting() const { return m_restarting; }

protected:
    void Init() override;

private:
    Ink::Ref<Ink::Component> m_platform;
    Ink::Ref<Ink::Transform> m_player;
    Ink::Ref<Ink::Transform> m_enemy;
    bool m_restarting = false;
};

}  // namespace TamGameplay
