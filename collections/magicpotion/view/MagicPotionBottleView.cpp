/*
 * Drives two skeletons, the bottle and its splash, from one potion type. InitBottle turns the type
 * into a skin and a target colour and comes first, since until then the liquid is tinted white.
 * Between OnEnable and OnDisable the UpdateLocal callbacks write that colour into the liquid slots
 * at each update. Taps go from the button through OnClick to the shared ClickHandler.
 */
#include "collections/magicpotion/view/MagicPotionBottleView.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "puzzle/config/ColorList.h"
#include "runtime/assets/GameResourceManager.h"

namespace MagicPotion {

using ScriptsCode::UI::RigUtil;

void MagicPotionBottleView::Awake() {
  if (_bottleRig && !_rigReady) {
    RigUtil::InitRig(_bottleRig.get(), false);
    _rigReady = true;
  }
}

void MagicPotionBottleView::OnEnable() {
  // The flag pairs each Add with one Remove, so a repeated call does not hook the callbacks twice.
  if (_hooked) return;
  if (_bottleRig) _bottleRig->UpdateLocal.Add(this, &MagicPotionBottleView::OnBottleUpdateLocal);
  if (_potionRig) _potionRig->UpdateLocal.Add(this, &MagicPotionBottleView::OnPotionUpdateLocal);
  _hooked = true;
}

void MagicPotionBottleView::OnDisable() {
  if (!_hooked) return;
  if (_bottleRig) _bottleRig->UpdateLocal.Remove(this, &MagicPotionBottleView::OnBottleUpdateLocal);
  if (_potionRig) _potionRig->UpdateLocal.Remove(this, &MagicPotionBottleView::OnPotionUpdateLocal);
  _hooked = false;
}

void MagicPotionBottleView::OnDestroy() { RemoveBottleBtnListener(); }

void MagicPotionBottleView::OnBottleUpdateLocal(engine::SkeletonComponent* rig) {
  TintSlots(rig, {WaterLink, WaterBody, WaterLine, WaterLeftDrop, WaterRightDrop});
}

void MagicPotionBottleView::OnPotionUpdateLocal(engine::SkeletonComponent* rig) { TintSlots(rig, {WaterBreak1, WaterBreak2}); }

void MagicPotionBottleView::TintSlots(engine::SkeletonComponent* rig, std::initializer_list<const char*> slots) {
  engine::Skeleton* skeleton = rig ? rig->skeleton() : nullptr;
  if (!skeleton) return;
  for (const char* name : slots) {
    engine::Slot* slot = skeleton->FindSlot(name);
    if (!slot) continue;
    // The animation keeps its fades: only the colour is ours.
    const float alpha = slot->color.a;
    slot->color = _targetBodyColor;
    // With a fade at 0.5 and an opaque target the slot ends at alpha 0.5, so the pour can still
    // empty the bottle.
    slot->color.a = alpha * _targetBodyColor.a;
  }
}

// A type without a case keeps the skin and colour id from the last call. The skin is changed
// before the setup pose and the animation are applied, so that those work on the new skin.
void MagicPotionBottleView::InitBottle(EPotionType type, int slotId) {
  BottleId = slotId;
  CurBottleType = type;
  struct Look {
    const char* skin;
    int id;
  };
  Look look{nullptr, _curColorId};
  switch (type) {
    case EPotionType::PinkPotion: look = {"meihong", _pinkId}; break;
    case EPotionType::YellowPotion: look = {"huang", _yellowId}; break;
    case EPotionType::PurplePotion: look = {"zi", _purpleId}; break;
    case EPotionType::BluePotion: look = {"shenlan", _blueId}; break;
    case EPotionType::GreenPotion: look = {"lv", _greenId}; break;
    case EPotionType::OrangePotion: look = {"ju", _orangeId}; break;
    case EPotionType::RedPotion: look = {"hong", _redId}; break;
    case EPotionType::SkyBlue: look = {"lan", _skyBludId}; break;
    default: break;
  }
  if (look.skin) _skinName = look.skin;
  _curColorId = look.id;
  if (!_skinName.empty() && _bottleRig) RigUtil::ChangeSkin(_bottleRig.get(), _skinName);
  auto* resources = GameResourceManager::I();
  const auto* colors = resources ? resources->colorList.get() : nullptr;
  // Ids count from 1, the list from 0: yellow's default 4 reads entry 3. An id out of range keeps
  // the previous colour.
  if (colors && _curColorId >= 1 && _curColorId <= colors->Count())
    _targetBodyColor = colors->colorList[static_cast<size_t>(_curColorId - 1)].color;
  if (_bottleRig) {
    // Drops slot colours, alpha included, that an earlier fade left behind.
    if (engine::Skeleton* skeleton = _bottleRig->skeleton()) skeleton->SetToSetupPose();
    _bottleRig->ApplyAnimation();
  }
  if (_potionRig) _potionRig->gameObject()->SetActive(false);
}

void MagicPotionBottleView::PlayBottleAni(const std::string& name, EBottleAniType aniType, std::function<void()> onComplete,
                                          bool loop) {
  // Any type but BottleAni, None included, plays on the splash. If the chosen skeleton is missing,
  // the call returns and onComplete is not called.
  engine::SkeletonGraphic* rig = aniType == EBottleAniType::BottleAni ? _bottleRig.get() : _potionRig.get();
  if (!rig) return;
  rig->gameObject()->SetActive(true);
  RigUtil::ClearRig(rig, 0);
  engine::Delegate<> done;
  // An empty onComplete leaves the delegate empty, as calling an empty std::function would throw.
  if (onComplete) done = engine::Delegate<>([onComplete] { onComplete(); });
  RigUtil::PlayRig(rig, name, 0, loop, done);
  rig->ApplyAnimation();
}

void MagicPotionBottleView::PlayBottleLight() {
  if (!_bottleLightEffect) return;
  _bottleLightEffect->Stop();
  _bottleLightEffect->Play();
}

// Takes the part that stays, not the one to hide: PotionOnTheWall switches the bottle off, other
// values switch it on. The splash is left as it is.
void MagicPotionBottleView::HideRig(EBottleAniType aniType) {
  // A broken history bottle shows only its splash, a kept one only its bottle.
  if (_bottleRig) _bottleRig->gameObject()->SetActive(aniType != EBottleAniType::PotionOnTheWall);
}

void MagicPotionBottleView::AddButtonListener() {
  if (isSet || !_bottleBtn) return;
  _bottleBtn->onClick.Add(this, &MagicPotionBottleView::OnClick);
  isSet = true;
}

void MagicPotionBottleView::RemoveBottleBtnListener() {
  if (!isSet || !_bottleBtn) return;
  _bottleBtn->onClick.Remove(this, &MagicPotionBottleView::OnClick);
  isSet = false;
}

void MagicPotionBottleView::OnClick() {
  // One handler serves all bottles, so the bottle passes itself; with none installed the tap does
  // nothing.
  if (ClickHandler) ClickHandler(*this);
}

void MagicPotionBottleView::ForceUpdatePotionColor() {
  if (_potionRig) OnPotionUpdateLocal(_potionRig.get());
}

void MagicPotionBottleView::FreezeBottleAni() {
  engine::Debug::LogError("now freeze!!");
  if (_bottleRig) RigUtil::StopRig(_bottleRig.get());
}

void MagicPotionBottleView::SetSlotColor(const std::string& slotName, engine::Color color) {
  engine::Skeleton* skeleton = _bottleRig ? _bottleRig->skeleton() : nullptr;
  // On a slot that TintSlots covers, the next bottle update replaces this colour and keeps only
  // its alpha as a factor.
  if (engine::Slot* slot = skeleton ? skeleton->FindSlot(slotName) : nullptr) slot->color = color;
}

}  // namespace MagicPotion
