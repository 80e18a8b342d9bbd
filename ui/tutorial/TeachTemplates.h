#pragma once
// Registers the tutorial's templates (the finger, the three windows).
// Called once by the start-up (and by tests) before a level starts, with
// the screens' TeachHooks::Install; a second call changes nothing.
namespace Zelmo {

class TeachTemplates {
public:
  static void Register();
};

}  // namespace Zelmo
