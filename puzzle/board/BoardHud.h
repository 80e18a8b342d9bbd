#pragma once
// What the board's goods fly to on the level's HUD: the coin-level counter,
// the potion-key counter and the limited-time score bar; and where the
// HUD's test group sits. The HUD installs it through the board's links;
// without one (no such counter on this HUD) a collected coin or key is
// counted and simply hidden, and a score is paid at once.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace ScriptsCode::Pipe {

class IBoardCoinCounter {
public:
  virtual ~IBoardCoinCounter() = default;
  // The counter a flying coin is parented to, and where it lands (world).
  virtual engine::Transform* Parent() = 0;
  virtual engine::Vector3 GoldCoinImagePosition() = 0;
  // A coin landed: the counter counts up by gain over duration seconds.
  virtual void PlayGoldAnimationEnd(int gain, std::function<void()> onComplete, float duration) = 0;
};

class IBoardPotionCounter {
public:
  virtual ~IBoardPotionCounter() = default;
  virtual void PlayCollectionEffect(int beforeCount, int nowCount, std::function<void()> onExpandComplete) = 0;
  virtual engine::Vector3 GetTargetPosition() = 0;
  virtual void OnCollectionArrive() = 0;
};

class IBoardLimitedTimePanel {
public:
  virtual ~IBoardLimitedTimePanel() = default;
  // Where score tokens live while they fly (closing the HUD takes them along).
  virtual engine::Transform* poolRoot() = 0;
  // The score bar's icon the tokens fly to; none without the bar.
  virtual engine::Transform* GetTargetIcon_LimitedTimeLevelUI() = 0;
  virtual void AddLimitedTimeLevelScore(int score) = 0;
};

class IBoardHud {
public:
  virtual ~IBoardHud() = default;
  virtual IBoardCoinCounter* SpecialCoinCounter() { return nullptr; }
  virtual IBoardPotionCounter* Collection() { return nullptr; }
  virtual IBoardLimitedTimePanel* LimitedTimePanel() { return nullptr; }
  // The HUD window's root: the test runner's field is found under it.
  virtual engine::Transform* HudTransform() { return nullptr; }
};

}  // namespace ScriptsCode::Pipe
