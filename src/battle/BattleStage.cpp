/*
 * Lays a stage's enemy values over the shared config in Awake and takes them off in OnDestroy. One
 * static Overlay, shared by all stages, holds the config's own values and the token of the stage
 * that may restore them.
 */
#include "battle/BattleStage.h"

INK_REGISTER_TYPE(BattleStage);

namespace {
// The config's own values while a stage's are laid over them.
struct Overlay {
    const ConfigParams* config = nullptr;  // the instance they were taken from; another one holds none of ours
    int owner = 0;
    int lastToken = 0;
    VehicleType enemyVehicle = VehicleType::Type1;
    int enemyHits = 0;
    float enemyForce = 0.f;
};
Overlay& Saved() {
    static Overlay overlay;
    return overlay;
}
}  // namespace

void BattleStage::Awake() {
    ConfigParams* cfg = ConfigParams::Instance();
    if (!cfg) return;
    Overlay& saved = Saved();
    // Saved only when no stage owns the overlay or the config is a new instance; otherwise an
    // earlier stage's values would be kept as the config's own. If stage 2 wakes before stage 1
    // goes, stage 1 finds owner 2 and restores nothing.
    if (saved.owner == 0 || saved.config != cfg) {
        saved.config = cfg;
        saved.enemyVehicle = cfg->EnemyVehicle;
        saved.enemyHits = cfg->enmyhit;
        saved.enemyForce = cfg->EnemyForce;
    }
    m_token = ++saved.lastToken;
    saved.owner = m_token;
    cfg->EnemyVehicle = m_enemyVehicle;
    cfg->enmyhit = m_enemyHits >= 0 ? m_enemyHits : saved.enemyHits;
    cfg->EnemyForce = m_enemyForce >= 0.f ? m_enemyForce : saved.enemyForce;
}

void BattleStage::OnDestroy() {
    Overlay& saved = Saved();
    if (m_token == 0 || saved.owner != m_token) return;
    saved.owner = 0;
    ConfigParams* cfg = ConfigParams::Instance();
    if (!cfg || cfg != saved.config) return;
    cfg->EnemyVehicle = saved.enemyVehicle;
    cfg->enmyhit = saved.enemyHits;
    cfg->EnemyForce = saved.enemyForce;
}
