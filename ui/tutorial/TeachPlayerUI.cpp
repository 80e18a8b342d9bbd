/*
 * Runs the guide window as coroutines over two independent animations, the cat's skeleton and the
 * panel's scale clips. Opening saves the seen flag, then starts the cat sequence (enter, then loop
 * idle) beside the delayed panel entry. Closing sets _isPlayCloseFlow, which keeps the cat
 * sequence from going on to idle, and the window closes when the cat's leaving clip ends.
 * RegisterTemplate builds the object tree and fills in the references the coroutines use; a
 * missing cat or clip shortens the flow instead of stalling it.
 */
#include "ui/tutorial/TeachPlayerUI.h"

#include <memory>

#include "core/rig/RigUtil.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "game/state/GameManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/tutorial/TeachHelper.h"

namespace Zelmo {

using ScriptsCode::UI::RigUtil;

void TeachPlayerUI::Init() {
  if (Btn_Close) {
    // The handler holds a Ref and tests it, so a click that comes after the window is gone does
    // nothing.
    engine::Ref<TeachPlayerUI> self(this);
    Btn_Close->onClick.Add([self] {
      if (self) self->CloseFlow();
    });
  }
  OnShow();
}

void TeachPlayerUI::OnShow() {
  // Remembered at once: leaving the level before closing still counts.
  if (auto* user = TeachHelper::Instance()->userStoreData()) user->isShowedCleanMarkBtnGuide = true;
  // Both routines start together: the cat moves at once while the panel waits _aniDelay, 0.5 s by
  // default, so with its 0.3 s clip the panel stands at full size after about 0.8 s.
  StartCoroutine(GuideSequence());
  StartCoroutine(ShowAni());
}

// Drops the references without destroying their objects; the routines test CatRig and MainGroup
// before use, so they tolerate the cleared state.
void TeachPlayerUI::ClearUIComponents() {
  MainGroup = {};
  MainGroup2 = {};
  Btn_Close = {};
  CatRig = {};
}

void TeachPlayerUI::PlaySound(const std::string& path) {
  auto* sound = GameManager::Instance()->GameSoundManager.get();
  if (sound && !path.empty()) sound->PlaySound(path, 0);
}

engine::Routine TeachPlayerUI::ShowAni() {
  co_await engine::WaitSeconds(_aniDelay);
  if (MainGroup) MainGroup->Play(_aniName);
}

// The entry clip plays once to its end, then the idle clip loops until LeaveRoutine replaces it.
engine::Routine TeachPlayerUI::GuideSequence() {
  if (auto* sounds = GameManager::SoundResourcesConfigs()) PlaySound(sounds->Sound_CleanMarkGuideCatShow);
  co_await PlayAndWait(_rigName1);
  engine::SkeletonGraphic* cat = CatRig.get();
  // Checked again after the wait, because the close flow may have begun meanwhile; starting idle
  // then would wipe the leaving clip off the tracks.
  if (!cat || !cat->state() || _isPlayCloseFlow) co_return;
  cat->state()->ClearTracks();
  // Clearing the tracks leaves the bones where the last clip put them, so the setup pose is
  // restored before the next clip.
  cat->skeleton()->SetToSetupPose();
  RigUtil::PlayRig(cat, 0, _rigName2, true);
  cat->Update(0);  // the first idle frame shows in this frame
}

void TeachPlayerUI::CloseFlow() {
  // A second press during the leaving clip is ignored; otherwise the cat would start leaving again
  // and Close would run twice.
  if (_isPlayCloseFlow) return;
  _isPlayCloseFlow = true;
  if (MainGroup) MainGroup->Play(_aniClose);
  StartCoroutine(LeaveRoutine());
}

// The window stays open until the cat has left. Without a usable cat PlayAndWait returns at once
// and the window closes straight away.
engine::Routine TeachPlayerUI::LeaveRoutine() {
  if (auto* sounds = GameManager::SoundResourcesConfigs()) PlaySound(sounds->Sound_CleanMarkGuideCatDisappear);
  co_await PlayAndWait(_rigName3);
  Close(true);
}

// Plays a clip once on track 0 and resumes the caller when it completes. The name is taken by
// value because the coroutine keeps its own copy across the suspension.
engine::Routine TeachPlayerUI::PlayAndWait(std::string name) {
  engine::SkeletonGraphic* cat = CatRig.get();
  if (!cat || !cat->state()) co_return;
  cat->state()->ClearTracks();
  cat->skeleton()->SetToSetupPose();
  engine::TrackEntry* entry = RigUtil::PlayRig(cat, 0, name, false);
  if (!entry) co_return;  // the skeleton lacks it: no wait
  // The flag is shared by the completion callback and the waiting condition, so it stays valid for
  // whichever of them lives longer.
  auto done = std::make_shared<bool>(false);
  RigUtil::OnComplete(entry, engine::Delegate<>([done] { *done = true; }));
  std::function<bool()> ended = [done] { return *done; };
  co_await engine::WaitUntil(ended);
}

namespace {

// The panel's entry and leaving: it pops in from nothing and shrinks away.
void AddPanelClips(engine::Animation& animation, const std::string& enter, const std::string& leave) {
  auto in = std::make_shared<engine::AnimationClip>(enter);
  // Keys are time and scale: 0 at the start, a slight overshoot to 1.06 at 0.18 s, then 1 at 0.3
  // s. X and y carry equal keys so the panel keeps its proportions.
  in->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 0}, {0.18f, 1.06f}, {0.3f, 1}}));
  in->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 0}, {0.18f, 1.06f}, {0.3f, 1}}));
  auto out = std::make_shared<engine::AnimationClip>(leave);
  out->SetCurve("", "m_LocalScale.x", engine::AnimationCurve({{0, 1}, {0.1f, 1.05f}, {0.3f, 0}}));
  out->SetCurve("", "m_LocalScale.y", engine::AnimationCurve({{0, 1}, {0.1f, 1.05f}, {0.3f, 0}}));
  // Without this the entry could start by itself instead of after the delay in ShowAni.
  animation.playAutomatically = false;
  animation.AddClip(in, enter);
  animation.AddClip(out, leave);
}

}  // namespace

void TeachPlayerUI::RegisterTemplate() {
  // Comes before the template so that the skeleton kind is known when the builder loads the cat.
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0, "PopupUI");
        auto* ui = root.AddComponent<TeachPlayerUI>();
        auto* dim = art::Picture(&root, "Dim", nullptr, {0, 0}, {0, 0}, {0.05f, 0.08f, 0.16f, 0.7f}, true);
        dim->rectTransform()->StretchToParent();

        auto* group = art::Node(&root, "MainGroup", {0, 120}, {900, 900});
        group->transform()->SetLocalScale({0, 0, 1});  // hidden until its entry clip
        auto* animation = group->AddComponent<engine::Animation>();
        // The clips are registered under the component's own name fields, the same ones ShowAni
        // and CloseFlow play, so the two sides agree as long as the fields keep their defaults.
        AddPanelClips(*animation, ui->_aniName, ui->_aniClose);
        ui->MainGroup = animation;
        auto* panel = art::Picture(group, "Panel", art::Sprite("panel"), {0, 0}, {900, 760});
        art::Label(panel->gameObject(), "Title", engine::Localization::Get("teach_hidden_title"), 60,
                        {0.22f, 0.25f, 0.36f, 1}, {0, 300}, {820, 100});
        art::Picture(panel->gameObject(), "Picture", art::TeachSprite("teach_page_hidden"), {0, 40},
                          {600, 400});
        art::Label(panel->gameObject(), "Text", engine::Localization::Get("teach_hidden_text"), 42,
                        {0.22f, 0.25f, 0.36f, 1}, {0, -250}, {800, 180});
        ui->MainGroup2 = panel->gameObject();
        ui->Btn_Close = art::CloseButton(panel->gameObject(), {400, 340});

        auto* cat = art::Node(&root, "CatRig", {-250, -620}, {400, 400});
        auto* rig = cat->AddComponent<engine::SkeletonGraphic>();
        rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kCatSkeletonPath));
        ui->CatRig = rig;
      },
      true);
}

}  // namespace Zelmo
