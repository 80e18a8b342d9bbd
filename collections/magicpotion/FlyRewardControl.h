#pragma once
// Inside the potion window's flying reward: the mid-flight sound, an event
// of its "PotionGetReward" clip.
#include "engine/object/Component.h"

class FlyRewardControl : public engine::Component {
public:
  void PlaySound();
  // Lets the clip's event reach PlaySound by its name.
  static void RegisterMethods();
};
