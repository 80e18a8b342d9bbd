#pragma once
// What the three account windows share: the open sound and "UIopen" clip
// when shown, a close that runs once (input off, "UIcolse", then closed),
// the look of their cards and the platform badges.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/sdk/EPlatform.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo {

class AccountWindow : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* kAtlas = "Atlas/Account";

  engine::Ref<engine::Animation> uiAnimation;
  engine::Ref<engine::CanvasGroup> inputGroup;
  bool isClosing = false;

  // The open sound and the in-animation.
  void PlayShow();
  // Once: input off, the out-animation, then the window closes. before runs
  // first (once), after the input is off.
  void CloseUI(std::function<void()> before = {});

  static void SetShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown);

  // The template's parts: a root on TopUI with its input group, a card that
  // pops in and out, its title and the close button at its corner.
  struct Frame {
    engine::GameObject* card = nullptr;
    ScriptsCode::UI::UIButton* close = nullptr;
  };
  static Frame MakeFrame(engine::GameObject& root, AccountWindow& window, const std::string& title,
                         engine::Vector2 size);
  // The round mark of a platform.
  static engine::GameObject* Badge(engine::GameObject* parent, EPlatform platform, engine::Vector2 pos, float size);
  // One group per platform, shown while that platform is meant: its mark
  // (with the connected tick when asked) above the term's text.
  static void PlatformStates(engine::GameObject* card, float y, const char* facebookTerm, const char* playGamesTerm,
                             bool tick, std::vector<engine::Ref<engine::GameObject>>& faceBook,
                             std::vector<engine::Ref<engine::GameObject>>& google);
};

}  // namespace Zelmo
