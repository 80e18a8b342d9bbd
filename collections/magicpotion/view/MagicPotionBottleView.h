#pragma once
// One potion bottle of the wall: its bottle skeleton in the colour's skin
// with the liquid tinted in the colour, the splash it leaves when it breaks
// on the wall, the light of a right bottle and the tap that the potion
// window answers.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/features/MagicPotionConfig.h"

namespace engine {
class Button;
class ParticleSystem;
class SkeletonComponent;
class SkeletonGraphic;
}  // namespace engine

namespace MagicPotion {

using UI::Window::MagicPotion::EPotionType;

enum class EBottleAniType : int { None = 0, BottleAni = 1, PotionOnTheWall = 2 };

struct MagicPotionBottleAniName {
  static constexpr const char* zoomAni = "fangda";
  static constexpr const char* waveAni = "huangdong";
  static constexpr const char* breakStandAni = "yaoshui_stand";
  static constexpr const char* breakOnTheWallAni = "yaoshui_show";
  static constexpr const char* pullLeftAni = "qingdao_zuo";
  static constexpr const char* pullRightAni = "qingdao_you";
  static constexpr const char* jumpAni = "tiao";
  static constexpr const char* standAni = "stand";
  static constexpr const char* breakAni = "posui";
  static constexpr const char* shakeAni = "dou";
};

class MagicPotionBottleView : public engine::Component {
public:
  static constexpr const char* WaterLink = "mian";
  static constexpr const char* WaterBody = "ye";
  static constexpr const char* WaterLeftDrop = "shuidi_you";
  static constexpr const char* WaterRightDrop = "shuidi_zuo";
  static constexpr const char* WaterLine = "shuizhu";
  static constexpr const char* WaterBreak1 = "shui";
  static constexpr const char* WaterBreak2 = "shui2";

  // Where a tap goes: the potion window installs it while it is open.
  static inline std::function<void(MagicPotionBottleView&)> ClickHandler;

  engine::Ref<engine::SkeletonGraphic> _bottleRig;
  engine::Ref<engine::SkeletonGraphic> _potionRig;
  engine::Ref<engine::ParticleSystem> _bottleLightEffect;
  // 1-based entries of the game's colour list.
  int _pinkId = 13, _yellowId = 4, _purpleId = 5, _blueId = 2, _greenId = 3, _orangeId = 6, _redId = 1,
      _skyBludId = 8;
  engine::Ref<engine::Button> _bottleBtn;

  int BottleId = 0;
  EPotionType CurBottleType = EPotionType::None;
  bool IsOnTheWall = false;

  void InitBottle(EPotionType type, int slotId);
  void PlayBottleAni(const std::string& name, EBottleAniType aniType, std::function<void()> onComplete = {},
                     bool loop = false);
  void PlayBottleLight();
  void HideRig(EBottleAniType aniType);
  void AddButtonListener();
  void RemoveBottleBtnListener();
  void ForceUpdatePotionColor();
  void FreezeBottleAni();
  void SetSlotColor(const std::string& slot, engine::Color color);

  int CurColorId() const { return _curColorId; }
  engine::Color TargetBodyColor() const { return _targetBodyColor; }
  const std::string& SkinName() const { return _skinName; }
  bool HasTapListener() const { return isSet; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void OnBottleUpdateLocal(engine::SkeletonComponent* rig);
  void OnPotionUpdateLocal(engine::SkeletonComponent* rig);
  void TintSlots(engine::SkeletonComponent* rig, std::initializer_list<const char*> slots);
  void OnClick();

  int _curColorId = 0;
  engine::Color _targetBodyColor = engine::Color::white();
  std::string _skinName;
  bool isSet = false;
  bool _rigReady = false;
  bool _hooked = false;
};

}  // namespace MagicPotion
