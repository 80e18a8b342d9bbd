#pragma once
// Hands the level screen and the navigation window their tutorial hooks:
// the lesson texts, the first lesson's text, the preview record and its
// page, and the guide's spotlight. The screens sit above the tutorial, so
// they fetch them from it. Called with the tutorial's templates
// (TeachTemplates::Register) by the start-up and by tests; a second call
// changes nothing.
namespace Zelmo {

class TeachHooks {
public:
  static void Install();
};

}  // namespace Zelmo
