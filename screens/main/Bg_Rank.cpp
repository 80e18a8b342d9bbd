/*
 * Builds the leaderboard page in code and picks between its locked and unlocked looks. The
 * template makes both looks under one root and records them in lockStates and unlockStates, with
 * the unlocked one hidden. Init then asks the rank manager, shows one list and hides the other. An
 * open page goes on to set up its rank panel, a closed one its reward bubble instead. On teardown
 * the panel is told to remove its events.
 */
#include "screens/main/Bg_Rank.h"

#include "collections/bubble/BubbleControl.h"
#include "collections/profile/ProfileManager.h"
#include "collections/rank/RankManager.h"
#include "collections/rank/ui/RankViews.h"
#include "core/extensions/GameObjectExtension.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/art/Art.h"
#include "ui/framework/EUIPanelName.h"
#include "ui/framework/UI_CanvasSortingLayerOption.h"

namespace Zelmo {

using ScriptsCode::Extension::GameObjectExtension;

void Bg_Rank::Init(CanvasPanel_Main* panelMain) {
  // The first call settles the look of this page object; later calls return here, so an unlock in
  // the meantime does not change it.
  if (isInit_) return;
  isInit_ = true;
  if (canvasLayer && panelMain) canvasLayer->mSrcCanvas_ = panelMain->SourceCanvas;
  auto* game = GameManager::Instance();
  // A missing game or rank manager counts as locked.
  const bool open = game && game->RankManager && game->RankManager->IsUnlock();
  GameObjectExtension::SetActiveSafe(unlockStates, open);
  GameObjectExtension::SetActiveSafe(lockStates, !open);
  if (!open) {
    if (Bubble_Rank) Bubble_Rank->Init(ScriptsCode::UI::ENavigationType::Rank);
    return;
  }
  if (rankPanel) rankPanel->Init(this);
}

void Bg_Rank::ShowLog(const std::string& text) { engine::Debug::Log("[ Bg_Rank:]" + text); }

void Bg_Rank::OnDestroy() {
  // The template builds the panel for a locked page too, so this also runs on a panel whose Init
  // was not called from here.
  if (rankPanel) rankPanel->RemoveEvent();
}

void Bg_Rank::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        using namespace art;
        root.rectTransform()->SetSizeDelta({1080, 1920});
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        auto* page = root.AddComponent<Bg_Rank>();
        page->canvasLayer = root.AddComponent<ZelmoCoreEx::UI_CanvasSortingLayerOption>();
        root.AddComponent<engine::RectMask2D>();
        auto* bg = Stretch(&root, "Bg");
        // One plain fill: the page is drawn whole while its list scrolls, and a
        // sampled, blended layer over the whole sky would cost more than a level's frame.
        Picture(bg, "Sky", nullptr, {0, 0}, {1120, 1980}, {0.27f, 0.45f, 0.78f, 1});

        const char* atlas = UI::Window::Profile::ProfileManager::kHeadAtlas;
        auto* locked = Stretch(&root, "Locked");
        auto* title = Label(locked, "Title", engine::Localization::Get("rank_locked_title"), 80, kWhite, {0, 830},
                            {900, 120});
        title->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.12f, 0.2f, 0.42f, 1});
        Picture(locked, "Podium", AtlasSprite(atlas, "rank_podium"), {0, 270}, {400, 400});
        // Rank 1 stands in the middle at y 560; rank 2 goes to x -250 and rank 3 to x 250, both at
        // y 470, which puts the first badge 90 higher.
        for (int rank = 1; rank <= 3; ++rank) {
          const float x = rank == 1 ? 0.f : (rank == 2 ? -250.f : 250.f);
          const float y = rank == 1 ? 560.f : 470.f;
          Picture(locked, engine::Format("Badge{0}", rank), AtlasSprite(atlas, engine::Format("rank_badge_{0}", rank)),
                  {x, y}, {150, 150});
        }
        Icon(locked, "Lock", "icon_lock", {0, 30}, {130, 130});
        auto* hint = Label(locked, "Hint", engine::Localization::Get("rank_locked_hint"), 48, kWhite, {0, -180},
                           {860, 150});
        hint->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        hint->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.12f, 0.2f, 0.42f, 0.9f});
        const auto* hub = GameManager::GameCommonConfigs();
        // Without the configs the text names level 30. The number feeds this label alone: Init
        // takes the lock itself from the rank manager.
        const int openLevel = hub ? hub->functionOpenConfigs.RankOpenLevel : 30;
        auto* when = Node(locked, "OpenLevel", {0, -330}, {620, 110});
        Paint(when, "btn_gray", kWhite);
        Label(when, "Text", engine::Format(engine::Localization::Get("rank_locked_open"), openLevel), 44, kWhite, {0, 4},
              {600, 90});
        page->lockStates.emplace_back(locked);

        auto* open = Stretch(&root, "Unlocked");
        page->rankPanel = RankPanel::Build(open);
        // Hidden until Init has decided, so that the two looks do not show on top of each other.
        open->SetActive(false);
        page->unlockStates.emplace_back(open);

        // The bubble hangs on the root, so switching the looks leaves it alone. A null result
        // leaves Bubble_Rank empty, which Init checks for.
        if (auto* bubble = BubbleControl::Create(&root, {370, 560})) {
          bubble->gameObject()->set_name("Bubble_Rank");
          page->Bubble_Rank = bubble;
          page->bubble = bubble->gameObject();
        }
      },
      true);
}

}  // namespace Zelmo
