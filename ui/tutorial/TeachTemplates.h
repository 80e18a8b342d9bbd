#pragma once
// Registers the tutorial's templates (the finger, the three windows) and
// hands the level screen its tutorial hooks. Called once by the start-up
// (and by tests) before a level starts; a second call changes nothing.
namespace Zelmo {

class TeachTemplates {
public:
  static void Register();
  // The level screen's hooks alone: the lesson texts, the first lesson's
  // text, the preview record and the preview's page.
  static void InstallGameUIHooks();
};

}  // namespace Zelmo
