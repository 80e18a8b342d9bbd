#pragma once
// The player profile. Stand-in until the feature lands: nothing is counted.
#include "core/singletons/Singleton.h"

namespace UI::Window::Profile {

class ProfileManager : public Singleton<ProfileManager> {
public:
  void Init() {}
  void AddOneLifePassCount() {}
};

}  // namespace UI::Window::Profile
