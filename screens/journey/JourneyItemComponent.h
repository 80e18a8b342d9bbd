#pragma once
// One node cell of the journey list: the node's level and reward, reached or
// locked, the player's marker and the bar towards the next node. Opened from
// a win that reached this node, the cell raises its bar and then asks its
// list to hand the node's reward out.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "modes/journey/JourneyManager.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Slider;
class Text;
}  // namespace engine
class UIImageAutoSize;

namespace Zelmo {

class JourneyPanel;

class JourneyItemComponent : public engine::Component {
public:
  int id = -1;
  JourneyItemData data;
  bool hasData = false;
  engine::Ref<JourneyPanel> journeyPanel;

  engine::Ref<engine::GameObject> progress;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> txt_LevelText;
  engine::Ref<engine::Text> txt_LevelNumber;
  engine::Ref<engine::Text> txt_ThemeName;
  engine::Ref<engine::Image> img_Reward;
  engine::Ref<engine::Text> txt_RewardNumber;
  engine::Ref<UIImageAutoSize> imageAutoSize_Icon;
  std::vector<engine::Ref<engine::GameObject>> progress_Tip;  // 0 standing, 1 while the list animates
  std::vector<engine::Ref<engine::Text>> txt_Tip;
  std::vector<engine::Ref<engine::ParticleSystem>> particleUnlock;
  std::vector<engine::Ref<engine::GameObject>> itemUnlockList;
  std::vector<engine::Ref<engine::GameObject>> itemLockList;
  engine::Ref<engine::SkeletonGraphic> playUnLockAni;
  engine::Ref<engine::SkeletonGraphic> skeleton_Lock;
  engine::Ref<engine::SkeletonGraphic> skeleton_Door;
  engine::Ref<engine::Animation> animation;

  float duration = 1;
  float delay = 1;
  std::string unlockAniName = "show";
  std::string skeleton_LockStandName = "stand";
  std::string skeleton_LockShowName = "show";
  std::string skeleton_DoorOpenName = "open";
  std::string propItemCompletingAniName = "JourneyProp";
  std::string bgItemCompletedAniName = "JourneyBig";
  std::string propItemCompletedAniName = "JourneyPropCompleted";

  // Draws the node; data none logs and leaves the cell as it was.
  void Init(int id, const JourneyItemData* data, JourneyPanel* panel);
  // Clip events of the cell's animation.
  void PlayUnLockAni();
  void PropAniStart();
  // The reached node's bar rises to target, then its reward goes out.
  void PlayProgressAnimation(float target, float duration);

  bool IsBigNode() const { return hasData && data.config.jtype == EJourneyItemType::BgItem; }
  void PlayUnlockParticles();

  // Registers the clip events by name (once, from the templates).
  static void RegisterMethods();

private:
  void SetSlider(float value);
  void OnTweenDone();
  // Ends the pending tween and delayed calls of a cell that is drawn anew.
  void KillRunning();
};

}  // namespace Zelmo
