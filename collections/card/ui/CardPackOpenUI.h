#pragma once
// The pack opening: packs of one grade, one after another. The pack, in its
// grade's skin, drops in, tears open and deals its cards face down; they turn
// over, and on claim they fly into the collection. The draws were made when
// the packs were granted; this window only shows the queued results.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "runtime/config/PropData.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Text;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine
namespace Card::View {
class CardBackItemView;
class CardItemView;
class CardSideItemView;
}  // namespace Card::View

namespace Zelmo {

class CardPackOpenUI : public ZelmoCoreEx::UI_WindowBase, public ScriptsCode::Manager::ICardPackOpenWindow {
public:
  static constexpr const char* NAME = "CardPackOpenUI";
  static constexpr const char* kPackSkeleton = "Spine/CardPack";
  static constexpr const char* kTitleSkeleton = "Spine/CardTitle";

  // designer parts
  engine::Ref<engine::Animation> openUIAnimation;
  engine::Ref<engine::SkeletonGraphic> cardPackRig;
  engine::Ref<engine::SkeletonGraphic> _titleRig;
  engine::Ref<engine::Animation> _btnClaimAni;
  engine::Ref<engine::Animation> _collectionAin;
  engine::Ref<engine::ParticleSystem> _arriveEffect;
  std::vector<engine::Ref<Card::View::CardItemView>> _cardItemViews;
  std::vector<engine::Ref<Card::View::CardBackItemView>> _cardBackItemViews;
  std::vector<engine::Ref<Card::View::CardSideItemView>> _cardSideItemViews;
  engine::Ref<engine::Image> Img_Collection;
  engine::Ref<engine::Button> Btn_Claim;
  engine::Ref<engine::GameObject> translateCardPackRoot;
  float _cardPackRigDelay = 0.2f;
  float _openCardInterval = 0.4f;

  // names
  std::string openUIAnimationName = "CardPackOpenUIOpenAnimation";
  std::string _collectionInAimName = "Cardopen2_in";
  std::string _collectionOutAimName = "Cardopen2_out";
  std::string _btnClaimAniName = "Cardopen1";
  std::string _titleRigAniName = "YourCards";
  std::string openCardPackAniPrefix = "open";
  std::string showCardPackAniName = "show";
  std::string showCardPackStandAniPrefix = "stand";

  // state
  std::optional<ScriptsCode::PropData> _cardPackData;
  int _packCount = 0;
  std::vector<std::shared_ptr<Card::Logic::PackageDrawResult>> _preFetchedResults;
  std::shared_ptr<Card::Logic::PackageDrawResult> _curPackageResult;
  std::function<void()> _closeAction;
  std::function<void()> openAction;
  engine::Ref<engine::GameObject> translateCardPackGO;

  void InitWithData(const std::vector<ScriptsCode::PropData>& cardPacks, std::function<void()> closeAction,
                    std::function<void()> openAction, engine::GameObject* translateCardPackGO) override;

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void OnDestroy() override;

  // The skin of a grade ("lv", "lan", "zi", "ju"; empty for any other).
  static std::string SkinOf(Card::Data::ECardPackageQuality quality);

  static void RegisterTemplate();

private:
  void StartPackFlow();
  void StartClaimFlow();
  engine::Routine PackFlow();
  engine::Routine ClaimFlow();
  // Sets the animation once on track 0, updates the skeleton at once and
  // waits for that entry to complete (no entry: no wait).
  engine::Routine PlayAndWait(engine::SkeletonGraphic* rig, std::string name);
  engine::TrackEntry* PlayRig(engine::SkeletonGraphic* rig, const std::string& name, bool loop);
  void LayOutCards();
  void DealCard(int index);
  void TurnCards();
  void OnPackEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& event);
  int CardsInResult() const;

  engine::RoutineHandle packFlow_;
  engine::RoutineHandle claimFlow_;
  size_t nextResult_ = 0;
  int dealt_ = 0;
  bool handled_ = false;
  bool subscribed_ = false;
};

}  // namespace Zelmo
