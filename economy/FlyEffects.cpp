/*
 * Turns template paths into running effects: each play call loads an object through
 * GameResourceManager, places it and hands over to its component, which plays and later removes
 * it. If loading yields nothing, the effect is skipped.
 */
#include "economy/FlyEffects.h"

#include "economy/FlyItemParticleControl.h"
#include "economy/FlyTextControl.h"
#include "economy/RewardFeedback.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "runtime/assets/GameResourceManager.h"

namespace ScriptsCode::Manager {

std::string FlyEffects::GetUnlimiteTimeText(int UnlimiteTimeCount) {
  // The built-in default applies until the resource manager and its common configs are available.
  float hoursPerUnit = ::GameConstConfigs().UnlimiteTime;
  if (auto* resources = GameResourceManager::I(); resources && resources->GameCommonConfigs) {
    hoursPerUnit = resources->GameCommonConfigs->GameConstConfigs->UnlimiteTime;
  }
  // With 0.5 hours per unit, a count of 1 gives "30m" and 3 gives "1.5h".
  if (UnlimiteTimeCount < 2) return engine::Format("{0}m", hoursPerUnit * 60);
  return engine::Format("{0}h", hoursPerUnit * static_cast<float>(UnlimiteTimeCount));
}

void FlyEffects::PlayFlyText(const std::string& txt, engine::Vector3 position, engine::Transform* parent) {
  auto* text = GameResourceManager::I()->Load<Zelmo::FlyTextControl>(kFlyTextPath);
  if (!text) return;
  text->transform()->SetLocalScale({1, 1, 1});
  text->SetData(txt, position, parent);
}

Zelmo::FlyItemParticleControl* FlyEffects::PlayFlyEndParticle(engine::Transform* parent, engine::Vector3 position,
                                                               bool isPlayOne, bool isPlaySound, int siblingIndex,
                                                               bool isVibrate) {
  auto* burst =
      GameResourceManager::I()->Load<Zelmo::FlyItemParticleControl>(isPlayOne ? kFlyItemOnePath : kFlyItemEndPath,
                                                                    parent);
  if (!burst) return nullptr;
  burst->transform()->SetPosition(position);
  // Other index values leave the burst where loading put it.
  if (siblingIndex == -1) burst->transform()->SetAsLastSibling();
  // This also schedules the burst's removal, so callers should not keep the returned pointer.
  burst->PlayParticle(isPlaySound);
  if (isVibrate) Zelmo::RewardFeedback::PlayVibrateReward();
  return burst;
}

}  // namespace ScriptsCode::Manager
