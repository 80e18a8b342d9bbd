#pragma once
// Registers the templates of the main screens, the methods their timelines
// call, and the screens' localisation table. Called once by the start-up (and
// by tests) before any of these windows opens; a second call changes nothing.
namespace Zelmo {

class ScreenTemplates {
public:
  static constexpr const char* kLocalizationTable = "Localization/en";
  static void Register();
  // The screens' texts ("en", which "en-US" falls back to), when not loaded yet.
  static void LoadLocalization();
};

}  // namespace Zelmo
