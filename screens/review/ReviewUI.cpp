/*
 * Runs a star prompt whose state is the chosen star and a lock. A click shows the matching face
 * and lights the stars up to the chosen one; the full score also sets the lock and starts a
 * delayed submit, while a lower score leaves the window open for another choice. The delayed
 * submit and the close button both end in CloseUI, which spends the opener's action. The template
 * fills the face and star vectors in ascending order, and the click handler's index arithmetic
 * relies on that.
 */
#include "screens/review/ReviewUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "services/sdk/ZelmoSdk.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

namespace {

constexpr const char* kAtlas = "Atlas/Account";

// The handle is passed by value so that it lives in the coroutine across the wait. It is tested
// afterwards because the window may be gone by then.
engine::Task<> SubmitAfter(engine::Ref<ReviewUI> window, int milliseconds) {
  co_await engine::Delay(milliseconds);
  if (window) window->OnClickSubmitBtn();
}

}  // namespace

void ReviewUI::InitWithData(std::function<void()> action) {
  closeAction = std::move(action);
  OnShow();
}

void ReviewUI::Init() {
  UI_WindowBase::Init();
  OnShow();
  isLock = false;
}

void ReviewUI::OnShow() {
  UI_WindowBase::OnShow();
  ScriptsCode::Manager::GameUIHelper::Instance()->PLayOpenUISound();
  // OnShow runs from Init and again from InitWithData, and Add appends a handler. Without this
  // flag one click would run its handler several times.
  if (!bound_) {
    bound_ = true;
    engine::Ref<ReviewUI> self(this);
    const engine::Ref<ScriptsCode::UI::UIButton> stars[] = {starBtn1, starBtn2, starBtn3, starBtn4, starBtn5};
    for (int i = 0; i < 5; ++i) {
      if (!stars[i]) continue;
      stars[i]->onClick.Add([self, i] {
        if (self) self->OnClickStarBtn(i + 1);
      });
    }
    if (Btn_Close) {
      Btn_Close->onClick.Add([self] {
        if (self) self->CloseUI();
      });
    }
  }
  RefreshUI();
}

void ReviewUI::RefreshUI() {
  for (const auto& star : starImages) {
    if (star) star->SetActive(false);
  }
}

void ReviewUI::OnClickStarBtn(int star) {
  // Once the full score is in, further clicks are dropped; otherwise each would start another
  // delayed submit.
  if (isLock) return;
  if (auto& root = ScriptsCode::StoreDataControl::Instance; root && root->userStoreData) {
    root->userStoreData->IsReviewed = true;  // saved at the next save point
  }
  for (std::size_t i = 0; i < emoImages.size(); ++i) {
    if (emoImages[i]) emoImages[i]->SetActive(static_cast<int>(i) + 1 == star);
  }
  selectStar = star;
  // Faces match one index, stars a range: for star 3 the face at index 2 shows, and the stars at
  // 0, 1 and 2 light up.
  for (std::size_t i = 0; i < starImages.size(); ++i) {
    if (starImages[i]) starImages[i]->SetActive(static_cast<int>(i) < star);
  }
  // The full score is the number of lit images, five in the template: star 4 leaves the window
  // usable, star 5 locks it and submits after 0.6 * 1000 = 600 ms.
  isLock = star >= static_cast<int>(starImages.size());
  if (isLock) SubmitAfter(engine::Ref<ReviewUI>(this), static_cast<int>(delayTime_Close * 1000)).Forget();
}

void ReviewUI::OnClickSubmitBtn() {
  // Tested again here, so a call with a lower score just closes the window.
  if (selectStar >= static_cast<int>(starImages.size())) com::zelmo::sdk::ZelmoSdk::Instance().Rate();
  CloseUI();
}

void ReviewUI::CloseUI() {
  // Cleared before it runs: a second close never leads the result queue on twice.
  auto action = std::move(closeAction);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  closeAction = nullptr;
  if (action) action();
  Close(true);
}

void ReviewUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<ReviewUI>();
        auto* card = art::Card(&root, screendata::Text("review_title"), {880, 1000});
        for (int face = 1; face <= 5; ++face) {
          auto* image = art::Picture(card, "Face" + std::to_string(face),
                                     art::AtlasSprite(kAtlas, "face_" + std::to_string(face)), {0, 200}, {300, 300});
          image->SetPreserveAspect(true);
          image->gameObject()->SetActive(face == 5);  // a smile to greet the player
          ui->emoImages.emplace_back(image->gameObject());
        }
        art::FitLabel(card, "Txt_Ask", screendata::Text("review_ask"), 46, art::kInk, {0, -40}, {780, 130});
        // Addresses of the five separate fields, so that the loop can fill them by index.
        engine::Ref<ScriptsCode::UI::UIButton>* buttons[] = {&ui->starBtn1, &ui->starBtn2, &ui->starBtn3, &ui->starBtn4,
                                                             &ui->starBtn5};
        for (int i = 0; i < 5; ++i) {
          // The slots stand 150 apart around the card's centre: x runs -300, -150, 0, 150, 300.
          auto* slot = art::Picture(card, "starBtn" + std::to_string(i + 1), art::AtlasSprite(kAtlas, "star_empty"),
                                    {-300.f + 150.f * static_cast<float>(i), -230}, {140, 140}, art::kWhite, true);
          auto* button = slot->gameObject()->AddComponent<ScriptsCode::UI::UIButton>();
          button->clickGapTime = 0.2f;
          *buttons[i] = button;
          // The lit star covers the empty one at the same size, so a score is shown by switching
          // this child while the button below stays active.
          auto* lit = art::Picture(slot->gameObject(), "Lit", art::AtlasSprite(kAtlas, "star_lit"), {0, 0}, {140, 140});
          lit->gameObject()->SetActive(false);
          ui->starImages.emplace_back(lit->gameObject());
        }
        art::FitLabel(card, "Txt_Hint", screendata::Text("review_hint"), 36, {0.4f, 0.45f, 0.55f, 1}, {0, -380},
                      {760, 70});
        ui->Btn_Close = art::CloseButton(card, {384, 444});
      },
      true);
}

}  // namespace Zelmo
