/*
 * Turns the board model's notifications into view objects and passes input back to the model.
 * Awake wires host, model and canvas; a level then goes through Init, one of the two build calls
 * and AfterBuild, with pipe controls and blocker items made under boardRoot_. Views are held as
 * Refs that can go empty, so lookups filter them; a missing view skips its animation, but a step
 * given a Done still calls it so the rules can go on. Sibling order under the board root is the
 * draw order, and it is repaired when pipes are reordered.
 */
#include "puzzle/board/PipeManager.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/BoardCommands.h"
#include "core/util/PathString.h"
#include "puzzle/board/BoardTemplates.h"
#include "puzzle/board/DragSystem.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeGoodsViews.h"
#include "puzzle/board/PipeCurtainKeyControl.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeScrollItem.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"
#include "puzzle/board/SkeletonDrawer.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/board/SmallAnimalControl.h"
#include "puzzle/board/SpecialPipeControl.h"
#include "puzzle/board/WaterLineControl.h"
#include "puzzle/level/LevelData.h"

namespace ScriptsCode::Pipe {

namespace {

// A part whose origin (its pivot) sits on its parent's origin: a pipe's
// parts are drawn from the pipe's own top centre, where the board's layout
// puts it.
engine::GameObject* UiChild(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                            engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  auto* rt = o->rectTransform();
  rt->SetSizeDelta(size);
  rt->SetPivot(pivot);
  // The parent's origin and this part's pivot now coincide. With pivot (0.5, 1) the part hangs
  // down from that point, and with (0.5, 0) it stands on it.
  rt->SetLocalPosition({0, 0, 0});
  return o;
}

engine::Image* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 size, engine::Vector3 pos,
                   engine::Color color) {
  engine::GameObject* o = UiChild(name, parent, size);
  o->transform()->SetLocalPosition(pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetColor(color);
  // Decoration must not take the pointer from the tap area.
  image->SetRaycastTarget(false);
  return image;
}

// The order of the tests decides: a short or special pipe keeps its own rig on a big-pipe board
// too, and only the remaining pipes switch between Small and Common.
PipeRigKind RigKindOf(const PipeModel& pipe, bool bigPipeBoard) {
  if (pipe.IsShortPipe()) return PipeRigKind::Short;
  if (pipe.IsSpecialPipe()) return PipeRigKind::Special;
  return bigPipeBoard ? PipeRigKind::Small : PipeRigKind::Common;
}

// A function-local static is built on first use, so the links can be set before any board exists.
PipeManager::Links& TheLinks() {
  static PipeManager::Links links;
  return links;
}

}  // namespace

// makeHost and onAwake are read in Awake, so they must be set before the board wakes. hud is asked
// anew at each lookup.
void PipeManager::SetLinks(Links links) { TheLinks() = std::move(links); }

PipeManager::PipeManager() = default;
PipeManager::~PipeManager() = default;

void PipeManager::Awake() {
  BehaviourSingleton<PipeManager>::Awake();
  const Links& links = TheLinks();
  // Without a factory the plain IBoardHost serves, so host_ isn't left null by a missing link. The
  // model gets only a raw pointer; the manager owns the host.
  host_ = links.makeHost ? links.makeHost() : std::make_unique<IBoardHost>();
  model_.SetHost(host_.get());
  model_.SetView(this);
  BoardAssets& assets = BoardAssets::Get();
  model_.pipeCommonConfigs = assets.layout;
  model_.colorListCount = assets.colors.Count();
  // The layout and the colour count are handed over first, so the standard pipe is made with them
  // in place.
  model_.CreateStandardPipe();
  dragSystem_ = std::make_unique<DragSystem>();
  BuildRoot();
  RegisterBoardCommands();
  RegisterBoardTemplates();
  InstallSkeletonDrawer();
  // The game state's locator, the prop store's checks, the tutorial.
  if (links.onAwake) links.onAwake(*this);
}

// Builds a fresh list without the emptied Refs. Callers loop over this snapshot, so a change to
// controls_ doesn't disturb their loop.
std::vector<PipeControl*> PipeManager::Controls() const {
  std::vector<PipeControl*> live;
  live.reserve(controls_.size());
  for (const auto& c : controls_)
    if (c) live.push_back(c.get());
  return live;
}

void PipeManager::OnDestroy() {
  ClearPipes();
  BehaviourSingleton<PipeManager>::OnDestroy();
}

// Work the model has put off is run here, once a frame.
void PipeManager::Update() { model_.FlushDeferred(); }

void PipeManager::BuildRoot() {
  // The board draws on its own canvas, centred on the screen.
  engine::GameObject* canvasObject = UiChild("BoardCanvas", gameObject(),
                                             {static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height())});
  canvasObject->AddComponent<engine::Canvas>();
  // Laid out for the 1080 x 1920 reference screen, like every window, so the
  // board fits a window of any size.
  engine::CanvasScaler::AddFitting(*canvasObject, {1080, 1920});
  // Without a raycaster no pointer reaches the pipes.
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  // The board takes its size from the model's play area, and its rect is what PlaceBoardRoot later
  // shifts and scales.
  engine::GameObject* board = UiChild("Board", canvasObject, {model_.PlayAreaSize.x, model_.PlayAreaSize.y});
  board->AddComponent<engine::CanvasGroup>();
  boardRoot_ = board->rectTransform();
  // The first child of the board, so pipes added after it draw over it.
  curtainBgRoot = UiChild("CurtainBgRoot", board, {0, 0});
}

// ------------------------------------------------------------------ the level

void PipeManager::ClearPipes() {
  // Board-level items go with their board; a short pipe's base waiting on
  // the board for its pipe goes back to it first, so it goes with it.
  for (const auto& item : linkItems_)
    if (item) engine::GameObject::DestroyImmediate(item->gameObject());
  for (const auto& item : scrollItems_)
    if (item) engine::GameObject::DestroyImmediate(item->gameObject());
  for (const auto& item : curtainItems_)
    if (item) engine::GameObject::DestroyImmediate(item->gameObject());
  // Opened glows still fading go too; a key still flying lands on nothing.
  if (curtainBgRoot)
    while (curtainBgRoot->transform()->childCount() > 0)
      engine::GameObject::DestroyImmediate(curtainBgRoot->transform()->GetChild(0)->gameObject());
  linkItems_.clear();
  scrollItems_.clear();
  curtainItems_.clear();
  for (const auto& c : controls_) {
    if (!c) continue;
    // Has to come before the pipe is destroyed: a base still parented to the board would outlive
    // its pipe.
    c->SetShortPipeBaseParent(false);
    engine::GameObject::DestroyImmediate(c->gameObject());
  }
  controls_.clear();
}

// Leaves an empty board ready for a build call. The views go before the model is reset, because
// each control refers to a pipe the model holds.
void PipeManager::Init() {
  ClearPipes();
  startState_.reset();
  builtNormal_.reset();
  builtBigPipe_.reset();
  model_.Init();
  usePropData_CurLevel.clear();
  interactive_ = true;
  isGC = false;
  testPipeIndex = 0;
  // A script of the last level pours nothing into this one.
  StopCoroutine(autoPour_);
  autoPourRunning_ = false;
}

void PipeManager::StartGC() {
  // The host is asked only while no clean-up has been started for this level. A refusal leaves
  // isGC false, so a later call asks again; once accepted, the flag holds until the next Init.
  if (isGC || !host_->TakeMemoryCleanUp()) return;
  isGC = true;
  StartCoroutine(host_->CleanUpMemory());
}

void PipeManager::InitNormalPipe(Data::NewLevelData& levelData) {
  // A copy of the level is kept apart from the caller's object, taken before the model gets to
  // work on that object.
  builtNormal_ = levelData;
  // Through the model's normal build, which also tells the HUD the moves left.
  if (model_.InitNormalPipe(&levelData) == EBoardBuildResult::Failed)
    engine::Debug::LogError(engine::Format("[PipeManager] level {0} cannot be built; the board stays empty", levelData.levelId));
  // Row boards are only moved down, never scaled here, since the pipes carry their own layout
  // scale. A failed build still passes through these steps, with whatever views there are.
  PlaceBoardRoot({model_.RowBoardDrop(), 1});
  AfterBuild();
}

void PipeManager::InitDailyChallengePipes(Data::DailyChallengeLevelData& levelData) {
  builtBigPipe_ = levelData;
  if (model_.InitDailyChallengePipes(&levelData) == EBoardBuildResult::Failed)
    engine::Debug::LogError(engine::Format("[PipeManager] big-pipe level {0} cannot be built; the board stays empty",
                                           levelData.levelId));
  // A big-pipe board is fitted as a whole, so here the root takes a scale as well as a drop.
  PlaceBoardRoot(model_.BigPipeBoardFit());
  AfterBuild();
}

void PipeManager::PlaceBoardRoot(BoardModel::BoardFit fit) {
  if (!boardRoot_) return;
  // The drop counts downwards: a drop of 40 puts the root at y = -40.
  boardRoot_->SetAnchoredPosition({0, -fit.drop});
  boardRoot_->SetLocalScale({fit.scale, fit.scale, 1});
}

void PipeManager::AfterBuild() {
  // Runs over views that already exist, so the pipe controls must have been made before this is
  // called.
  for (PipeControl* c : Controls()) c->InitNormalPipe();
  // Taken now: a later copy of the board is only readable against its start.
  startState_ = std::make_unique<BoardStateCodec>(model_);
  // The special pipe goes to the last of the slots held by pipes, so it draws over its neighbours.
  if (model_.specialPipe)
    if (PipeControl* special = GetControl(model_.specialPipe)) SetPipeSiblingIndex(*special, PipeSiblingCount() - 1);
}

// Builds one pipe's view tree: a root that holds its place on the board, an inner transform with
// the glass, marks and goods, and a water column beside it. The control is filled in piece by
// piece, then the blockers are built and shown, and only at the end is it placed and registered.
// boardRoot_ must exist.
PipeControl& PipeManager::CreateControl(PipeModel& pipe) {
  const bool big = IsBigPipeMode(model_.host().gameMode());
  const PipeRigKind kind = RigKindOf(pipe, big);
  BoardAssets& assets = BoardAssets::Get();
  // Each kind takes its skeleton from its own source: the special template, the challenge's small
  // pipe, or the table by kind.
  auto data = kind == PipeRigKind::Special ? assets.SpecialSkeleton(pipe.specialTemplate)
              : kind == PipeRigKind::Small  ? assets.SmallSkeleton(model_.host().GetChallengeSmallPipe())
                                            : assets.PipeSkeleton(kind);
  // A pipe without a laid-out width gets 150 x 420, so the parts below are still measured from a
  // usable size.
  const engine::Vector2 size = pipe.rectSize.x > 0 ? pipe.rectSize : engine::Vector2{150, 420};

  const bool special = kind == PipeRigKind::Special;
  engine::GameObject* root = UiChild(engine::Format("Pipe_{0}", pipe.ID), boardRoot_->gameObject(), size,
                                     {0.5f, special ? 0.99f : 1.f});
  PipeControl* control = special ? root->AddComponent<SpecialPipeControl>() : root->AddComponent<PipeControl>();
  // Binding comes first, as the parts initialised below are given this control.
  control->Bind(*this, pipe);
  control->uiGroup = root->AddComponent<engine::CanvasGroup>();
  engine::GameObject* inner = UiChild("pipeTransform", root, size, {0.5f, 1});
  control->pipeTransform = inner->transform();

  engine::GameObject* rig = UiChild("Rig", inner, size, {0.5f, 1});
  auto* graphic = rig->AddComponent<engine::SkeletonGraphic>();
  if (data) graphic->SetSkeletonDataAsset(data);
  auto* view = rig->AddComponent<SkeletonItemControl>();
  view->graphic = graphic;
  control->mainSkeletonControl = view;
  view->Init(*control);
  if (pipe.IsSpecialPipe()) {
    // The duckling sits on the big pipe's rim, to one side of its mouth.
    engine::GameObject* animal = UiChild("SmallAnimal", inner, {140, 140}, {0.5f, 0});
    animal->transform()->SetLocalPosition({size.x * 0.3f, -6, 0});
    // In this block rig and control name the animal's parts and hide the pipe's own of the same
    // name.
    auto* rig = animal->AddComponent<engine::SkeletonGraphic>();
    std::shared_ptr<const engine::SkeletonData> animalData;
    if (model_.host().gameMode() == GameMode::SpecialLevel_Gold) {
      // The coin level's own animal, when its settings name one that loads.
      if (const std::string pig = model_.host().GoldPigAsset(); !pig.empty()) {
        animalData = assets.GoldPigSkeleton(pig);
        if (!animalData) engine::Debug::LogError("[PipeManager] coin level animal " + pig + " unusable; the duckling stands in");
      }
    }
    if (!animalData) animalData = assets.BlockerSkeleton(BlockerRig::SmallAnimal);
    if (animalData) rig->SetSkeletonDataAsset(animalData);
    auto* control = animal->AddComponent<SmallAnimalControl>();
    control->skeletonAnimation = rig;
    view->smallAnimalControl = control;
    control->Init(*this);
  }
  // The pipe's tap area: an invisible image exactly where the rig draws the
  // glass (skeletons take no pointer), lifted with it when selected.
  engine::GameObject* tapArea = UiChild(PipeControl::kTapAreaName, inner, size, {0.5f, 1});
  tapArea->AddComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0});
  control->tapArea = tapArea;

  // Hidden-layer marks, one per slot from the top.
  engine::GameObject* marks = UiChild("Marks", inner, size, {0.5f, 1});
  control->marksRoot = marks;
  // At least one slot, so the layer height never divides by zero.
  const int slots = std::max(1, pipe.maxVolume);
  // The usable glass is the height less 109. For height 420 and four slots a layer is 311 / 4 =
  // 77.75.
  const float layer = (size.y - 109) / static_cast<float>(pipe.IsSpecialPipe() ? 1 : slots);
  for (int k = 0; k < slots && !pipe.IsSpecialPipe(); ++k) {
    // Centre of slot k, measured down from the top pivot. With those numbers k = 0 gives -395 +
    // 77.75 * 3.5 = -122.875 and k = 3 gives -356.125.
    const float y = -(size.y - 25) + layer * (static_cast<float>(slots - k) - 0.5f);
    // A lid over the whole slot: what lies under it is not to be guessed from its colour.
    auto* mark = Box("Mark_" + std::to_string(k), marks, {size.x - 54, std::min(layer - 4, 74.f)}, {0, y, 0},
                     engine::Color::white());
    mark->SetSprite(Zelmo::art::AtlasSprite("Atlas/Pipe", "hidden_cover"));
    mark->gameObject()->SetActive(false);
    control->marks.push_back(mark);
  }
  // Goods lie on their layers, over the water and the marks.
  control->pipeNeck = UiChild("PipeNeck", inner, {0, 0});
  control->pipeNeck->transform()->SetLocalPosition({0, 12, 0});
  // Short and special pipes get no goods anchors, so the placing methods find empty lists for
  // them.
  if (!pipe.IsSpecialPipe() && !pipe.IsShortPipe()) {
    // Goods anchors assume four layers whatever maxVolume is, unlike the marks above.
    const float slot = (size.y - 109) / 4;
    auto layerY = [&](int k) { return -(size.y - 25) + slot * (3.5f - static_cast<float>(k)); };  // k 0 = top
    for (int k = 0; k < 4; ++k) {
      control->curtainKeyLayers.push_back(UiChild("CurtainKeyLayer_" + std::to_string(k + 1), inner, {0, 0}));
      control->curtainKeyLayers.back()->transform()->SetLocalPosition({0, layerY(k), 0});
      control->magicPotionKeyLayers.push_back(UiChild("PotionKeyLayer_" + std::to_string(k + 1), inner, {0, 0}));
      control->magicPotionKeyLayers.back()->transform()->SetLocalPosition({0, layerY(k), 0});
    }
    // The top layer has no coin anchor, so index 0 here is GoldLayer_2. OnGoldPlaced subtracts 2
    // from the layer for this reason.
    for (int k = 1; k < 4; ++k) {
      control->goldLayersRoot.push_back(UiChild("GoldLayer_" + std::to_string(k + 1), inner, {0, 0}));
      control->goldLayersRoot.back()->transform()->SetLocalPosition({0, layerY(k), 0});
    }
  }
  control->tapState = Box("TapState", inner, {size.x + 10, 10}, {0, 14, 0}, engine::Color{1, 0.95f, 0.5f, 0.9f})->gameObject();
  control->tapState->SetActive(false);
  control->useTapState = Box("UseTapState", inner, {size.x - 20, size.y - 20}, {0, -size.y / 2, 0},
                             engine::Color{0.1f, 0.1f, 0.12f, 0.45f})->gameObject();
  control->useTapState->SetActive(false);
  if (pipe.PipeType == EPipeType::Normal) BuildCompletionEffects(*control, *inner, size);

  // The column pool: falling water into this pipe.
  engine::GameObject* lines = UiChild("WaterLine", root, size, {0.5f, 1});
  auto* lineControl = lines->AddComponent<UI::WaterLineControl>();
  auto column = assets.ColumnSkeleton();
  // The pool's items start inactive and know their pool, and the pool lists them in this order.
  for (int i = 1; i <= 2; ++i) {
    engine::GameObject* itemObject = UiChild("WaterLineItem_" + std::to_string(i), lines, size, {0.5f, 1});
    auto* itemGraphic = itemObject->AddComponent<engine::SkeletonGraphic>();
    if (column) itemGraphic->SetSkeletonDataAsset(column);
    auto* item = itemObject->AddComponent<UI::WaterLineItem>();
    item->graphic = itemGraphic;
    item->waterLineControl = lineControl;
    lineControl->waterLines.push_back(item);
    itemObject->SetActive(false);
  }
  control->waterLineControl_B = lineControl;

  // The blockers its level puts on it, the label every pipe has, and a short pipe's base.
  BuildPipeBlockers(*control, *root, *inner, size);
  // The slide has to exist before ShowBlockers runs, so it is built with the other parts.
  if (model_.host().gameMode() == GameMode::SpecialLevel_LimitedTime && pipe.PipeType == EPipeType::Normal)
    BuildLimitedTimeSlide(*control);
  control->ShowBlockers();

  control->PlaceAtHome();
  PipeStarted.Invoke(*control);  // tutorial: the pipe's marker, hidden
  // Joins the list last: until this line GetControl returns null for the pipe, also for a listener
  // of PipeStarted.
  controls_.push_back(engine::Ref<PipeControl>(control));
  return *control;
}

void PipeManager::OnPipeCreated(PipeModel& pipe) { CreateControl(pipe); }

void PipeManager::OnPipeAdded(PipeModel& pipe) {
  // The pipe may already have a view from the creation call, and a second one would leave two
  // controls for one model.
  if (!GetControl(&pipe)) CreateControl(pipe);
  // The rows were laid out again at the new count's scale.
  PlaceBoardRoot({model_.RowBoardDrop(), 1});
}

void PipeManager::OnPipePlaced(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->PlaceAtHome();
}

void PipeManager::OnClothFall(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->ClothDisappear();
}

void PipeManager::OnBaseUnlock(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->PlayBaseUnlock();
}

void PipeManager::OnPackageUnlock(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->PlayPackageUnlock();
}

void PipeManager::OnLabelSet(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->ShowLabel();
}

void PipeManager::OnLabelUnlock(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->PlayLabelUnlock();
}

// Moving the item to the end first keeps it out of the pipes' indices. With A, item, B, C it
// becomes A, B, C, item; if B is the topmost of its pipes, top is 1, and index 2 gives A, B, item,
// C. If none of the pipes has a view, the item stays last.
void PipeManager::PlaceAbove(engine::GameObject& item, const std::vector<PipeModel*>& pipes) {
  // Just above the topmost of its pipes, so it draws over all of them.
  item.transform()->SetAsLastSibling();
  int top = -1;
  for (const PipeModel* p : pipes)
    if (PipeControl* c = GetControl(p)) top = std::max(top, c->gameObject()->GetSiblingIndex());
  if (top >= 0) item.transform()->SetSiblingIndex(top + 1);
}

// An item placed later goes directly above its topmost pipe and pushes up what was there. Where a
// link and a curtain share that pipe, the link therefore ends above the curtain.
void PipeManager::KeepItemsAbovePipes() {
  for (PipeLinkItem* item : LinkItems()) PlaceAbove(*item->gameObject(), item->data.linkPipeControls);
  for (PipeScrollItem* item : ScrollItems())
    if (item->data) PlaceAbove(*item->gameObject(), item->data->scrollPipeControls);
  for (PipeCurtainItem* item : CurtainItems()) PlaceAbove(*item->gameObject(), item->data.curtainPipeControls);
}

void PipeManager::OnLinkCreated(const UI::PipeLinkItemData& link) {
  auto* item = GameResourceManager::I()->Load<PipeLinkItem>(Common::PathString::PipeLinkItem, boardRoot_->transform());
  if (!item) return;  // logged by the loader; the release then shows nothing
  PlaceAbove(*item->gameObject(), link.linkPipeControls);
  // Init copies the link into the item, and SetState places it from that copy, so the two can't be
  // swapped.
  item->Init(link, *this);
  item->SetState();
  linkItems_.push_back(engine::Ref<PipeLinkItem>(item));
}

// Matched by the address of the rules' record, so a link with equal contents at another address
// isn't found.
PipeLinkItem* PipeManager::FindLinkItem(const UI::PipeLinkItemData& link) const {
  for (const auto& item : linkItems_)
    if (item && item->source() == &link) return item.get();
  return nullptr;
}

void PipeManager::OnLinkMoved(const UI::PipeLinkItemData& link) {
  if (PipeLinkItem* item = FindLinkItem(link)) {
    // The base lays itself out from its own copy, so the pipes are refreshed before SetState. The
    // copy also keeps the pipe count used for logging.
    item->data.linkPipeControls = link.linkPipeControls;
    item->SetState();
  }
}

void PipeManager::OnLinkUnlock(const UI::PipeLinkItemData& link) {
  if (PipeLinkItem* item = FindLinkItem(link)) item->PlayUnlockRig();
}

void PipeManager::OnScrollCreated(const PipeScrollItemData& scroll) {
  auto* item = GameResourceManager::I()->Load<PipeScrollItem>(Common::PathString::PipeScrollItem, boardRoot_->transform());
  if (!item) return;  // logged by the loader; its steps then end at once
  PlaceAbove(*item->gameObject(), scroll.scrollPipeControls);
  item->Init(scroll, *this);
  item->SetState();
  // Registered after it is set up. FindScrollItem then matches on the pointer Init was given.
  scrollItems_.push_back(engine::Ref<PipeScrollItem>(item));
}

PipeScrollItem* PipeManager::FindScrollItem(const PipeScrollItemData& scroll) const {
  for (const auto& item : scrollItems_)
    if (item && item->data == &scroll) return item.get();
  return nullptr;
}

void PipeManager::OnScrollMoved(const PipeScrollItemData& scroll) {
  // The scroll item keeps a pointer to the record and not a copy, so there is nothing to refresh
  // before it lays itself out.
  if (PipeScrollItem* item = FindScrollItem(scroll)) item->SetState();
}

// done belongs to the step: with no view it runs before this method returns, so the caller must be
// ready for it at once; otherwise it passes to the item.
void PipeManager::PlayScrollStep(const PipeScrollItemData& scroll, int coveredBefore, PipeModel& released,
                                 bool isFirst, Done done) {
  PipeScrollItem* item = FindScrollItem(scroll);
  if (!item) {
    done();
    return;
  }
  item->PlayUnlockRig(coveredBefore, released, isFirst, std::move(done));
}

// The same contract as a scroll step: without a view done runs immediately, otherwise the control
// takes it over.
void PipeManager::PlayShortPipeRefill(PipeModel& pipe, int colorId, Done done) {
  PipeControl* c = GetControl(&pipe);
  if (!c) {
    done();
    return;
  }
  c->PlayShortPipeRefill(colorId, std::move(done));
}

void PipeManager::OnShortPipeBaseCountChanged(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe))
    if (c->shortPipeBaseControl) c->shortPipeBaseControl->ShowCount(pipe.shortPipeBaseCount);
}

void PipeManager::OnShortPipeBaseBreak(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) c->ShortPipeBaseBreak();
}

// Bases that have broken and been destroyed leave empty Refs in linkItems_ until the next
// ClearPipes; they are skipped here.
std::vector<PipeLinkItem*> PipeManager::LinkItems() const {
  std::vector<PipeLinkItem*> live;
  for (const auto& item : linkItems_)
    if (item) live.push_back(item.get());
  return live;
}

std::vector<PipeCurtainItem*> PipeManager::CurtainItems() const {
  std::vector<PipeCurtainItem*> live;
  for (const auto& item : curtainItems_)
    if (item) live.push_back(item.get());
  return live;
}

IBoardHud* PipeManager::Hud() const { return TheLinks().hud ? TheLinks().hud() : nullptr; }

// Null when no HUD is linked and when the HUD has no such counter. The result is looked up at each
// use, because the counter can come and go during a level.
IBoardCoinCounter* PipeManager::CoinCounter() const {
  IBoardHud* hud = Hud();
  return hud ? hud->SpecialCoinCounter() : nullptr;
}

IBoardPotionCounter* PipeManager::PotionCounter() const {
  IBoardHud* hud = TheLinks().hud ? TheLinks().hud() : nullptr;
  return hud ? hud->Collection() : nullptr;
}

void PipeManager::OnGoldPlaced(PipeModel& pipe, const PipeGoldData& coin) {
  PipeControl* c = GetControl(&pipe);
  if (!c) return;
  // Three anchors stand for layers 2 to 4. A pipe built without goods anchors ends here too, and
  // its coin gets no view.
  if (c->goldLayersRoot.size() != 3) {
    engine::Debug::LogError("检查预设体");
    return;
  }
  // The layer must be 2, 3 or 4: layer 2 takes index 0 and layer 4 index 2.
  engine::GameObject* anchor = c->goldLayersRoot[static_cast<size_t>(coin.waterLayer - 2)].get();
  auto* view = anchor ? GameResourceManager::I()->Load<PipeGoldControl>(Common::PathString::PipeGoldPrefab, anchor->transform())
                      : nullptr;
  if (!view) return;  // logged by the loader; the coin is counted all the same
  view->Init(coin.waterLayer, *this);
  c->pipeGoldViews.push_back(engine::Ref<PipeGoldControl>(view));
}

// Returns whether the key counts as placed. Layers start at 1 at the top, so layer 1 uses index 0,
// and a layer below the last anchor is refused. Unlike the coin, a key whose view can't be made is
// reported as not placed.
bool PipeManager::PlaceMagicPotionKey(PipeModel& pipe, const MagicPotionKeyData& key) {
  PipeControl* c = GetControl(&pipe);
  if (!c) return true;  // a board without views places it for the rules
  const auto& anchors = c->magicPotionKeyLayers;
  if (anchors.empty() || static_cast<int>(anchors.size()) < key.waterLayer) {
    engine::Debug::LogError("SetMagicPotionKey: curtainKeyLayers 挂点不够");
    return false;
  }
  engine::GameObject* anchor = anchors[static_cast<size_t>(key.waterLayer - 1)].get();
  if (!anchor) return false;
  engine::GameObject* go = GameResourceManager::I()->Load<engine::GameObject>(Common::PathString::MagicPotion_Key, anchor->transform());
  if (!go) return false;
  auto* view = go->GetComponent<MagicPotion_KeyControl>();
  if (!view) {
    engine::Debug::LogError("potionKeyControl is null!!");
    // The loaded object is already parented to the pipe, so it is removed again; otherwise a key
    // the caller is told failed would stay on show.
    engine::GameObject::Destroy(go);
    return false;
  }
  view->Init(key, *this);
  c->magicPotionKeyViews.push_back(engine::Ref<MagicPotion_KeyControl>(view));
  return true;
}

void PipeManager::PlayGoldFlight(PipeModel& pipe, const PipeGoldData& coin) {
  PipeControl* c = GetControl(&pipe);
  if (!c) return;
  auto& views = c->pipeGoldViews;
  auto it = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v && v->waterLayer == coin.waterLayer; });
  if (it == views.end()) return;
  PipeGoldControl* view = it->get();
  // The pointer is taken before the erase, which invalidates the iterator. From here the view is
  // out of the pipe's list, so a second call for the layer can't pick the same coin.
  views.erase(it);
  // Set before the flight starts, because the text and the final payment both read it.
  view->gainGoldCount = coin.gainGoldCount;
  IBoardCoinCounter* counter = CoinCounter();
  if (!counter) {
    view->gameObject()->SetActive(false);  // counted already; nowhere to fly
    return;
  }
  const engine::Vector3 neck = c->pipeNeck ? c->pipeNeck->transform()->position() : c->transform()->position();
  const engine::Vector3 end = counter->GoldCoinImagePosition();
  view->TryPlayFlyAnimation({neck.x, neck.y}, {end.x, end.y}, counter->Parent());
}

void PipeManager::PlayPotionKeyCollect(PipeModel& pipe, const MagicPotionKeyData& key, int before, int now) {
  PipeControl* c = GetControl(&pipe);
  if (!c) return;
  auto& views = c->magicPotionKeyViews;
  auto it = std::find_if(views.begin(), views.end(), [&](const auto& v) { return v && v->data.waterLayer == key.waterLayer; });
  if (it == views.end()) return;
  // A Ref is copied out before the erase destroys the one in the list; the steps below need it
  // after this method returns.
  engine::Ref<MagicPotion_KeyControl> view = *it;
  views.erase(it);
  if (!PotionCounter()) {
    view->gameObject()->SetActive(false);
    return;
  }
  // Each step asks again: the key or the counter may have gone meanwhile.
  engine::Ref<PipeManager> self(this);
  // A chain of four steps: the key swells, the counter plays its effect from before to now, the
  // key flies, and the counter is told of the arrival. If either side is gone at a step, the chain
  // stops there without an error.
  view->PlayPunch([self, view, before, now] {
    IBoardPotionCounter* counter = self && view ? self->PotionCounter() : nullptr;
    if (!counter) return;
    counter->PlayCollectionEffect(before, now, [self, view] {
      IBoardPotionCounter* opened = self && view ? self->PotionCounter() : nullptr;
      if (!opened) return;
      // The target is read only now, after the counter's effect, since its place may differ from
      // before it opened.
      view->FlyToCollection(opened->GetTargetPosition(), [self] {
        if (IBoardPotionCounter* arrived = self ? self->PotionCounter() : nullptr) arrived->OnCollectionArrive();
      });
    });
  });
}

// A normal pipe hangs from its top, so half its scaled height is subtracted: y = 300, height 420
// and scale 0.8 give 300 - 168 = 132. The first normal pipe found in the row answers for the whole
// row.
float PipeManager::RowMiddleY(const PipeModel& first) const {
  for (const auto& p : model_.Pipes)
    if (p->PipeType == EPipeType::Normal && p->PipeRow == first.PipeRow)
      return p->localPosition.y - 0.5f * p->rectSize.y * p->scale;
  const PipeControl* control = GetControl(&first);
  // For a row with no normal pipe the base's view gives the height, or the template's scaled
  // height when there is no such view. A template height of 100 at scale 0.8 gives 80 * 1.3 = 104.
  const float base = control && control->shortPipeBaseControl
                         ? control->shortPipeBaseControl->GetShortPipeBaseHeight(first.scale)
                         : model_.templates.shortPipeBaseHeight * first.scale;
  return base * 1.3f;
}

// Curtains are found by their key's id and not by record address, so a key can reach its curtain
// knowing only the number. The first match wins, which expects one curtain per id.
PipeCurtainItem* PipeManager::GetCurtainItemByKeyId(int keyId) const {
  for (PipeCurtainItem* item : CurtainItems())
    if (item->keyId() == keyId) return item;
  return nullptr;
}

void PipeManager::OnCurtainCreated(const UI::PipeCurtainItemData& curtain) {
  auto* item = GameResourceManager::I()->Load<PipeCurtainItem>(Common::PathString::PipeCurtainItem, boardRoot_->transform());
  if (!item) return;  // logged by the loader; its key's flight then opens it at once
  PlaceAbove(*item->gameObject(), curtain.curtainPipeControls);
  item->Init(curtain, *this);
  item->SetState();
  curtainItems_.push_back(engine::Ref<PipeCurtainItem>(item));
}

void PipeManager::OnCurtainMoved(const UI::PipeCurtainItemData& curtain) {
  if (PipeCurtainItem* item = GetCurtainItemByKeyId(curtain.keyId)) {
    // The curtain draws from its own copy of the pipes, so that is brought up to date before it is
    // laid out again.
    item->data.curtainPipeControls = curtain.curtainPipeControls;
    item->SetState();
  }
}

void PipeManager::OnCurtainKeySet(PipeModel& pipe, const PipeCurtainKeyData& key) {
  if (PipeControl* c = GetControl(&pipe)) c->SetCurtainKey(key);
}

void PipeManager::PlayCurtainKeyFlight(PipeModel& from, const PipeCurtainKeyData& key, Done opened) {
  PipeControl* c = GetControl(&from);
  PipeCurtain_KeyControl* view = c ? c->TakeCurtainKeyView(key) : nullptr;
  if (!view) {
    engine::Debug::LogError("[PipeManager] no view of curtain key " + key.DataString() + "; its curtain opens at once");
    // No flight will come to open this curtain, so it is cleared directly, and before opened tells
    // the rules to go on.
    if (PipeCurtainItem* item = GetCurtainItemByKeyId(key.keyId)) item->Clear();
    opened();
    return;
  }
  // The pipe's own origin stands in for the neck when there is no neck object.
  const engine::Vector3 neck = c->pipeNeck ? c->pipeNeck->transform()->position() : c->transform()->position();
  view->TryPlayFlyAnimation({neck.x, neck.y}, std::move(opened));
}

std::vector<PipeScrollItem*> PipeManager::ScrollItems() const {
  std::vector<PipeScrollItem*> live;
  for (const auto& item : scrollItems_)
    if (item) live.push_back(item.get());
  return live;
}

// Null while the resource manager or its common config is absent, so callers test it before use.
// The pointer leads into that config and isn't owned by the caller.
const SoundResourcesConfigs* PipeManager::Sounds() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->soundResourcesConfigs : nullptr;
}

// ------------------------------------------------------------------ lookups

PipeModel* PipeManager::FindPipe(int id) { return model_.GetPipeById(id); }

// Searches by the model's address. Null in gives null out, which lets callers pass the selected or
// target pipe without a test.
PipeControl* PipeManager::GetControl(const PipeModel* pipe) const {
  if (!pipe) return nullptr;
  for (PipeControl* c : Controls())
    if (&c->model() == pipe) return c;
  return nullptr;
}

PipeControl* PipeManager::GetControlById(int id) const { return GetControl(model_.GetPipeById(id)); }

const ColorAndMat* PipeManager::GetColorAndMat(int colorId) const {
  return BoardAssets::Get().colors.GetColorAndMat(colorId);
}

int PipeManager::GetHideColorId() const { return BoardAssets::Get().colors.GetHideColorId(); }

const ColorAndMat* PipeManager::GetWaterHideColor() const { return BoardAssets::Get().colors.GetHideColor(); }

void PipeManager::SetPipeSiblingIndex(PipeControl& pipe, int pipeOrder) {
  // Only the pipes reorder among themselves: the slots they hold stay
  // theirs, so blocker views and other siblings keep their places.
  std::vector<PipeControl*> order = Controls();
  // Sorted by place on the board, because controls_ is in order of creation. pipeOrder counts in
  // this order.
  std::sort(order.begin(), order.end(), [](PipeControl* a, PipeControl* b) {
    return a->gameObject()->GetSiblingIndex() < b->gameObject()->GetSiblingIndex();
  });
  std::vector<int> slots;
  for (PipeControl* c : order) slots.push_back(c->gameObject()->GetSiblingIndex());
  order.erase(std::remove(order.begin(), order.end(), &pipe), order.end());
  // Clamped after the pipe is taken out, so any number is accepted and the largest means on top.
  const int at = std::clamp(pipeOrder, 0, static_cast<int>(order.size()));
  order.insert(order.begin() + at, &pipe);
  // Assigned from the lowest slot up, so the ones already filled don't shift. Pipes A, B, C in
  // slots 1, 2, 4 with a blocker in 3: moving A to order 2 gives B 1, C 2, A 4, and the blocker is
  // in 3 again at the end.
  for (size_t i = 0; i < order.size(); ++i) order[i]->gameObject()->SetSiblingIndex(slots[i]);
  // A link's base and a scroll stay drawn over their pipes whatever moved.
  KeepItemsAbovePipes();
}

// ------------------------------------------------------------------ input

bool PipeManager::TapPipe(int id) {
  // False means only that no view has this id; what the press leads to isn't reported.
  PipeControl* c = GetControlById(id);
  if (!c) return false;
  c->OnPress();
  return true;
}

// A pipe rising after an undo isn't counted as busy here, so RefreshPipesMask tests that status
// separately.
bool PipeManager::IsPipeBusy(const PipeModel& pipe) const {
  switch (pipe.status) {
    case PipeStatusEnum::Preparing:
    case PipeStatusEnum::WaterUping:
    case PipeStatusEnum::Pouring:
    case PipeStatusEnum::Returning:
    case PipeStatusEnum::WaterFillingFull:
    case PipeStatusEnum::PlayingWaveEnd: return true;
    default: return false;
  }
}

bool PipeManager::StartPouring() {
  // Both are taken before the model's call, so the code below still addresses these pipes whatever
  // the call does to the selection.
  PipeModel* selected = model_.SelectedPipe;
  PipeModel* target = model_.TargetPipe;
  if (!selected) return false;
  if (!model_.StartPouring()) {
    // Refused by the rules (nothing to pour): the pipe goes back down.
    if (PipeControl* c = GetControl(selected)) c->PipeCanceled(true);
    return false;
  }
  if (PipeControl* c = GetControl(selected)) c->PourWater(selected->pourCount);
  if (PipeControl* t = GetControl(target)) PourStarted.Invoke(*t);  // tutorial: hide the marks
  return true;
}

// ------------------------------------------------------------------ the undo's redraw

void PipeManager::ReStartRig(PipeModel& pipe) {
  if (PipeControl* c = GetControl(&pipe)) {
    c->ReStartRig();
    // Remembers the level before the undo changes it; PipeCanceled later compares it with the new
    // one. Zero is a valid level, so -1 marks a pipe with nothing to redraw.
    c->rollbackFromCount = pipe.WaterCount();
  }
}

void PipeManager::PipeCanceled(PipeModel& pipe, bool playAnimation) {
  // The undo changed the layers of the pipes it unfroze: the source rises
  // back up from its old level, the others redraw at theirs.
  for (PipeControl* c : Controls()) {
    if (c->rollbackFromCount < 0) continue;
    const int from = c->rollbackFromCount;
    // Cleared as it is used, so the next cancel doesn't redraw this pipe again.
    c->rollbackFromCount = -1;
    PipeModel& m = c->model();
    // With 2 layers before the undo and 4 after it, the water is drawn rising from 2 to 4 in the
    // colour now on top. The layers are coloured before the rise starts.
    if (m.status == PipeStatusEnum::BackWaterUping && m.WaterCount() > from && c->mainSkeletonControl) {
      c->SetAllWaterColorBeforeFill();
      c->mainSkeletonControl->PlayWaterInAnimation(from, m.WaterCount(), m.TopWaterColorId());
    } else if (m.status == PipeStatusEnum::BackWaterUping) {
      // No rise will be played for this pipe, so its status is ended here; otherwise nothing in
      // this pass would end it.
      model_.EndBackRise(m);
      c->ResetPipeStandState(m.WaterCount(), nullptr);
    } else {
      c->ResetPipeStandState(m.WaterCount(), nullptr);
      c->UpdatePipeUIMark();
    }
  }
  if (PipeControl* c = GetControl(&pipe)) c->PipeCanceled(playAnimation);
  model_.OnBoardChanged();
}

void PipeManager::RefreshPipesMask() {
  // Gathered before the model's refresh, so a pipe completed by the refresh can be told from one
  // that was complete already, and only the former gets its completion shown.
  std::vector<PipeControl*> open;
  for (PipeControl* c : Controls())
    if (c->model().status != PipeStatusEnum::Completed) open.push_back(c);
  const bool wasWon = model_.IsWon();
  model_.RefreshPipesMask();
  if (model_.host().IsMarkWaterSettingOn()) return;  // the level restarts
  bool winShown = false;
  for (PipeControl* c : open) {
    c->ReStartRig();
    c->ResetAllWaterColor();
    c->UpdatePipeUIMark();
    if (c->model().status == PipeStatusEnum::Completed) {
      // The win is passed to one pipe only. If the refresh completes two pipes and wins the level,
      // the first in this loop gets true and the second false.
      const bool wonNow = !wasWon && model_.IsWon() && !winShown;
      winShown = winShown || wonNow;
      c->OnPipeFull(true, wonNow);
    } else if (!IsPipeBusy(c->model()) && c->model().status != PipeStatusEnum::BackWaterUping) {
      // A pipe still pouring, filling or rising stops itself when it is done;
      // freezing it now would leave it busy for the rest of the level.
      c->StopRig();
    }
  }
}

// ------------------------------------------------------------------ props

void PipeManager::TryCancelSelectedPipe() {
  // With no pipe selected GetControl returns null, and this does nothing.
  if (PipeControl* c = GetControl(model_.SelectedPipe)) c->PipeCanceled(false);
}

void PipeManager::TryCancelTargetPipe() {
  if (PipeControl* c = GetControl(model_.TargetPipe)) c->PipeCanceled(false);
}

// count is added to what is there, and a prop not used yet starts from zero.
void PipeManager::UpdateUsePropData(BoardPropType type, int count) { usePropData_CurLevel[type] += count; }

int PipeManager::GetUsePropCount_CurLevel(BoardPropType type) const {
  // Looked up with find, so asking about a prop doesn't add an entry for it.
  auto it = usePropData_CurLevel.find(type);
  return it == usePropData_CurLevel.end() ? 0 : it->second;
}

bool PipeManager::IsUseProp_CurLevel() const {
  // Tests the amounts and not just the entries, so a prop recorded with zero doesn't count as
  // used.
  return std::any_of(usePropData_CurLevel.begin(), usePropData_CurLevel.end(),
                     [](const auto& entry) { return entry.second > 0; });
}

bool PipeManager::IsMaxAddPipeCount() const { return GetUsePropCount_CurLevel(BoardPropType::AddPipe) >= maxAddPipeCount; }

// Both ends of a pour in preparation are put back before the tap takes over. The target's view is
// cancelled first, since it is found through TargetPipe, which ClearTarget then gives up.
void PipeManager::UseTapProp() {
  if (PipeControl* c = GetControl(model_.SelectedPipe)) {
    c->ShowTapAin(false);
    c->PipeCanceled(false);
  }
  TryCancelTargetPipe();
  model_.ClearTarget();
  model_.IsUseingTapProp = true;
}

bool PipeManager::IsCanUseTapProp() const {
  // A pipe with a single colour isn't enough; at least one must hold two or more.
  return std::any_of(model_.Pipes.begin(), model_.Pipes.end(), [](const auto& p) { return p->WaterColorCount() > 1; });
}

// Called with false to enter the choice and with true to leave it. Pipes the tap can't work on
// vanish, pipes with a single colour stay under a dark panel, and those with two or more colours
// are left as they are, so they stand out.
void PipeManager::SetUnUseTapPipeState(bool state) {
  for (PipeControl* c : Controls()) {
    const PipeModel& p = c->model();
    if (!p.IsCanBeSelected() || p.status == PipeStatusEnum::Completed || !p.HasWater() || p.IsSpecialPipe() ||
        p.IsShortPipe()) {
      c->gameObject()->SetActive(state);
    } else if (p.WaterColorCount() <= 1) {
      c->SetUseTapState(!state);
    }
  }
  // The bases would otherwise hang over pipes that are hidden.
  for (PipeLinkItem* item : LinkItems()) item->gameObject()->SetActive(state);
}

bool PipeManager::AddNewPiecePipe(int addVolume) {
  // Big-pipe boards are refused before the model is asked, so nothing has changed when this
  // returns false.
  if (IsBigPipeMode(model_.host().gameMode())) return false;
  PipeModel* added = model_.AddNewPiecePipe(addVolume);
  if (!added) return false;
  PipeControl* c = GetControl(added);
  // The model's own notification may have built the view already, so one is made only if it is
  // missing.
  if (!c) c = &CreateControl(*added);
  c->InitNormalPipe();
  // The new pipe pops in with its sparkles.
  engine::Transform* t = c->pipeTransform.get();
  // The pop scales the inner transform and not the root that carries the pipe's layout. It starts
  // at a fifth of its size, and the easing overshoots before settling at 1.
  t->SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens::Scale(t, 1.f, 0.3f)->SetEase(engine::Ease::OutBack);
  if (!c->addPipeEffect) c->addPipeEffect = BuildAddPipeEffect(*c);
  c->PlayAddPipeEffect();
  // Adding a pipe can move the others, so each live view is put back at its model's place.
  for (PipeControl* other : Controls()) other->PlaceAtHome();
  model_.OnBoardChanged();
  return true;
}

}  // namespace ScriptsCode::Pipe
