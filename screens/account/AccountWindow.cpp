/*
 * Builds the common card frame of the account windows and runs their opening and closing.
 * MakeFrame stores the Animation and CanvasGroup it creates in the window's fields; PlayShow and
 * CloseUI pick them up later and cope when they are absent. PlatformStates adds one hidden group
 * per platform to the caller's lists, and SetShown then switches such a list on or off. The
 * isClosing flag lets only the first CloseUI call take effect.
 */
#include "screens/account/AccountWindow.h"

#include <memory>

#include "core/util/GameUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenData.h"
#include "screens/GameUIHelper.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

using ScriptsCode::Common::GameUtil;

void AccountWindow::SetShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& go : objects) {
    if (go) go->SetActive(shown);
  }
}

void AccountWindow::PlayShow() {
  ScriptsCode::Manager::GameUIHelper::Instance()->PLayOpenUISound();
  if (uiAnimation) GameUtil::PlayInAnimation(*uiAnimation, {});
}

void AccountWindow::CloseUI(std::function<void()> before) {
  // A second click while the card is shrinking ends here, so neither before nor the close runs
  // twice.
  if (isClosing) return;
  isClosing = true;
  // Runs at once rather than after the animation, so a window can drop its subscriptions while it
  // is still on screen.
  if (before) before();
  if (inputGroup) inputGroup->SetInteractable(false);
  // The animation may end after the window is gone, so the callback tests a Ref instead of using
  // this.
  engine::Ref<AccountWindow> self(this);
  auto close = [self] {
    if (self) self->Close(true);
  };
  // With no animation there is nothing to call close later, so it is called directly.
  if (!uiAnimation) {
    close();
    return;
  }
  GameUtil::PlayOutAnimation(*uiAnimation, close);
}

AccountWindow::Frame AccountWindow::MakeFrame(engine::GameObject& root, AccountWindow& window, const std::string& title,
                                              engine::Vector2 size) {
  art::WindowRoot(root, 0.6f, "TopUI");
  window.inputGroup = root.AddComponent<engine::CanvasGroup>();
  Frame frame;
  frame.card = art::Card(&root, title, size);
  // Shown by its entry clip: the card pops up from nothing and shrinks away.
  frame.card->transform()->SetLocalScale({0, 0, 1});
  auto* animation = frame.card->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto in = std::make_shared<engine::AnimationClip>("UIopen");
  // Scale starts at 0.2, overshoots to 1.06 at 0.18 s and settles at 1 at 0.3 s. The x and y
  // curves must match or the card is distorted on the way.
  in->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 0.2f}, {0.18f, 1.06f}, {0.3f, 1}}));
  in->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 0.2f}, {0.18f, 1.06f}, {0.3f, 1}}));
  auto out = std::make_shared<engine::AnimationClip>("UIcolse");
  // Swells to 1.05 at 0.08 s, then reaches 0 at 0.25 s, so nothing of the card is left when the
  // clip ends.
  out->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 1}, {0.08f, 1.05f}, {0.25f, 0}}));
  out->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.08f, 1.05f}, {0.25f, 0}}));
  animation->AddClip(in, "UIopen");
  animation->AddClip(out, "UIcolse");
  window.uiAnimation = animation;
  // Offsets count from the card's centre: a card of 880 by 1060 puts the button at (384, 474), 56
  // in from the right and top edges.
  frame.close = art::CloseButton(frame.card, {size.x / 2 - 56, size.y / 2 - 56});
  return frame;
}

engine::GameObject* AccountWindow::Badge(engine::GameObject* parent, EPlatform platform, engine::Vector2 pos,
                                         float size) {
  const char* sprite = platform == EPlatform::FaceBook ? "icon_facebook" : "icon_playgames";
  auto* image = art::Picture(parent, platform == EPlatform::FaceBook ? "FacebookMark" : "PlayGamesMark",
                             art::AtlasSprite(kAtlas, sprite), pos, {size, size});
  image->SetPreserveAspect(true);
  return image->gameObject();
}

void AccountWindow::PlatformStates(engine::GameObject* card, float y, const char* facebookTerm,
                                   const char* playGamesTerm, bool tick,
                                   std::vector<engine::Ref<engine::GameObject>>& faceBook,
                                   std::vector<engine::Ref<engine::GameObject>>& google) {
  for (EPlatform platform : {EPlatform::FaceBook, EPlatform::PlayGames}) {
    const bool facebook = platform == EPlatform::FaceBook;
    auto* group = art::Node(card, facebook ? "FacebookState" : "GoogleState", {0, y}, {740, 300});
    Badge(group, platform, {0, 55}, 176);
    if (tick) art::Picture(group, "Check", art::AtlasSprite(kAtlas, "badge_check"), {70, -5}, {80, 80});
    art::FitLabel(group, "Text", screendata::Text(facebook ? facebookTerm : playGamesTerm), 46, art::kInk, {0, -105},
             {720, 80});
    // Both groups sit at the same place, so they start hidden until SetShown picks one.
    group->SetActive(false);
    (facebook ? faceBook : google).emplace_back(group);
  }
}

}  // namespace Zelmo
