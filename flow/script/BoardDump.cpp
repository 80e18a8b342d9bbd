#include "flow/script/BoardDump.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/message/MessageHandler.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/text/EnumTable.h"
#include "game/state/GameManager.h"
#include "engine/object/RectTransform.h"
#include "puzzle/board/PipeCheerItem.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeCurtainKeyControl.h"
#include "puzzle/board/PipeLabelItemControl.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/PipeScrollItem.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/board/SmallAnimalControl.h"
#include "puzzle/model/PipeScrollControl.h"

namespace pourwell::replay {

namespace {

using engine::json::OrderedJson;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::Pipe::EPipeDataState;
using ScriptsCode::Pipe::PipeControl;
using ScriptsCode::Pipe::PipeManager;
using ScriptsCode::Pipe::PipeModel;

std::optional<int>& LastLeftStep() {
  static std::optional<int> last;
  return last;
}

OrderedJson IdOrNull(const PipeModel* pipe) { return pipe ? OrderedJson(pipe->ID) : OrderedJson(nullptr); }

const char* StateName(EPipeDataState state) {
  switch (state) {
    case EPipeDataState::None: return "None";
    case EPipeDataState::Updated: return "Updated";
    case EPipeDataState::Ready: return "Ready";
  }
  return "?";
}

OrderedJson Flags(const std::vector<bool>& flags) {
  OrderedJson out = OrderedJson::array();
  for (bool f : flags) out.push_back(f);
  return out;
}

// Hundredths of a pixel: enough to see a move, short enough to read.
double Round(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

OrderedJson Point(const engine::Vector3& p) { return {{"x", Round(p.x)}, {"y", Round(p.y)}}; }

// Where the pipe's tap area (the glass as drawn, lifted with it) lies in the
// board's own pixels: x, y of its lower left corner from the board's centre, y up.
OrderedJson BoardRect(const PipeManager& board, const PipeModel& pipe) {
  const auto* control = board.GetControl(&pipe);
  const engine::RectTransform* area = control && control->tapArea ? control->tapArea->rectTransform() : nullptr;
  const engine::RectTransform* root = board.boardRoot();
  if (!area || !root) return nullptr;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const engine::Vector3& corner : area->GetWorldCorners()) {
    const engine::Vector3 p = root->InverseTransformPoint(corner);
    minX = first ? p.x : std::min(minX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    maxX = first ? p.x : std::max(maxX, p.x);
    maxY = first ? p.y : std::max(maxY, p.y);
    first = false;
  }
  return {{"x", Round(minX)}, {"y", Round(minY)}, {"width", Round(maxX - minX)}, {"height", Round(maxY - minY)}};
}

bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

bool SameColor(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

// What the pipe's blocker views show now.
OrderedJson Views(const PipeManager& board, const PipeModel& pipe) {
  const PipeControl* c = board.GetControl(&pipe);
  if (!c) return nullptr;
  OrderedJson v;
  v["cloth"] = Shown(c->clothRoot.get());
  v["base"] = Shown(c->baseRoot.get());
  v["baseIcon"] = Shown(c->BaseIcon.get());
  v["package"] = Shown(c->packageRoot.get());
  v["label"] = c->pipeLabelItemControl && Shown(c->pipeLabelItemControl->gameObject());
  if (pipe.IsShortPipe()) v["shortPipeBase"] = c->shortPipeBaseControl && Shown(c->shortPipeBaseControl->gameObject());
  v["unlocking"] = board.Test_IsPipeUnlocking(pipe);
  // Curtain keys drawn on the pipe's layers.
  OrderedJson keys = OrderedJson::array();
  for (const auto& key : c->curtainKeyViews)
    if (key) keys.push_back({{"keyId", key->data.keyId}, {"waterLayer", key->data.waterLayer}});
  v["curtainKeys"] = std::move(keys);
  v["cheering"] = c->cheerItem && c->cheerItem->IsCheering();
  if (pipe.IsSpecialPipe()) {
    const auto* animal = c->mainSkeletonControl ? c->mainSkeletonControl->smallAnimalControl.get() : nullptr;
    v["smallAnimal"] = animal && animal->gameObject()->activeInHierarchy();
    // The palette entry the big pipe's water is drawn in (its one body slot).
    const engine::Slot* body = c->mainSkeletonControl
                                   ? c->mainSkeletonControl->GetWaterSlot(ScriptsCode::UI::RigSlotName::WaterObject, 0)
                                   : nullptr;
    OrderedJson drawn = nullptr;
    for (int id = 1; body && body->color.a > 0 && id <= board.model().colorListCount; ++id) {
      const auto* entry = board.GetColorAndMat(id);
      if (entry && SameColor(entry->color, body->color)) {
        drawn = id;
        break;
      }
    }
    v["drawnColorId"] = std::move(drawn);
  }
  return v;
}

OrderedJson DumpPipe(const PipeManager& board, const PipeModel& pipe) {
  OrderedJson p;
  p["ID"] = pipe.ID;
  p["PipeType"] = ScriptsCode::Pipe::ToString(pipe.PipeType);
  p["maxVolume"] = pipe.maxVolume;
  p["status"] = ScriptsCode::Pipe::ToString(pipe.status);
  p["PipeRow"] = pipe.PipeRow;
  p["PipeIndex_Row"] = pipe.PipeIndex_Row;
  OrderedJson layers = OrderedJson::array();
  for (const auto& water : pipe.Container) {
    OrderedJson layer;
    layer["colorId"] = water.colorId;
    layer["stage"] = water.stage;
    layer["IsMark"] = water.IsMark;
    layers.push_back(std::move(layer));
  }
  p["Container"] = std::move(layers);
  p["MarkData"] = Flags(pipe.MarkData);
  p["tempMarkData"] = Flags(pipe.tempMarkData);
  p["ClothType"] = pipe.ClothType;
  p["BaseType"] = pipe.BaseType;
  p["PackageType"] = pipe.PackageType;
  p["LinkType"] = pipe.LinkType;
  p["LabelType"] = pipe.LabelType;
  p["curtainType"] = pipe.curtainType;
  p["scrollType"] = pipe.scrollType;
  if (pipe.labelData) {
    p["labelData"] = {{"row", pipe.labelData->row}, {"index", pipe.labelData->index}, {"colorId", pipe.labelData->colorId}};
  } else {
    p["labelData"] = nullptr;
  }
  OrderedJson keys = OrderedJson::array();
  for (const auto& key : pipe.curtainKeyControls) keys.push_back({{"keyId", key.keyId}, {"waterLayer", key.waterLayer}});
  p["curtainKeyControls"] = std::move(keys);
  OrderedJson potionKeys = OrderedJson::array();
  for (const auto& key : pipe.magicPotionKeyControls) potionKeys.push_back(key.waterLayer);
  p["PotionKeys"] = std::move(potionKeys);
  if (pipe.IsShortPipe()) {
    p["shortPipeData"] = pipe.GetShortBaseColors();
    p["shortPipeBaseCount"] = pipe.shortPipeBaseCount;
    p["shortPipeBaseBroken"] = pipe.shortPipeBaseBroken;
  }
  if (pipe.IsSpecialPipe()) p["specialColorId"] = pipe.specialColorId;
  p["scale"] = pipe.scale;
  p["target"] = IdOrNull(pipe.target);
  p["pourCount"] = pipe.pourCount;
  p["pipeDataState"] = StateName(pipe.pouringPipeData_A.pipeDataState);
  OrderedJson pourers = OrderedJson::array();
  for (const PipeModel* pourer : pipe.allPouringPipes) pourers.push_back(IdOrNull(pourer));
  p["allPouringPipes"] = std::move(pourers);
  p["localPosition"] = Point(pipe.localPosition);
  p["position_Origion"] = Point(pipe.position_Origion);
  p["rect"] = BoardRect(board, pipe);
  p["views"] = Views(board, pipe);
  return p;
}

OrderedJson Ids(const std::vector<PipeModel*>& pipes) {
  OrderedJson ids = OrderedJson::array();
  for (const PipeModel* p : pipes) ids.push_back(IdOrNull(p));
  return ids;
}

}  // namespace

OrderedJson DumpBoard() {
  GameManager* game = GameManager::Instance();
  OrderedJson out;
  out["mode"] = engine::EnumToString(game->gameMode);
  out["level"] = game->currentLevel;
  // Only a board that exists: asking PipeManager::I() would make one.
  auto* board = dynamic_cast<PipeManager*>(GameManager::FindBoard().get());
  if (!board) {
    out["SelectedPipe"] = nullptr;
    out["specialPipe"] = nullptr;
    out["Pipes"] = OrderedJson::array();
    return out;
  }
  auto& model = board->model();
  out["SelectedPipe"] = IdOrNull(model.SelectedPipe);
  out["specialPipe"] = IdOrNull(model.specialPipe);
  if (game->gameMode == GameMode::Normal && model.IsShowLeftStep())
    out["LeftStep"] = LastLeftStep() ? OrderedJson(*LastLeftStep()) : OrderedJson(nullptr);
  OrderedJson waits = OrderedJson::array();
  for (auto state : model.waitCheckLostStates) waits.push_back(ScriptsCode::Pipe::ToString(state));
  out["waitCheckLostStates"] = std::move(waits);
  OrderedJson pipes = OrderedJson::array();
  for (const auto& pipe : model.Pipes) pipes.push_back(DumpPipe(*board, *pipe));
  out["Pipes"] = std::move(pipes);
  OrderedJson links = OrderedJson::array();
  for (const auto* item : board->LinkItems())
    links.push_back({{"pipes", Ids(item->data.linkPipeControls)}, {"unlocking", item->IsUnlocking()}});
  out["linkItems"] = std::move(links);
  OrderedJson scrolls = OrderedJson::array();
  for (const auto* item : board->ScrollItems()) {
    OrderedJson covered = item->data ? Ids(item->data->scrollPipeControls) : OrderedJson::array();
    scrolls.push_back({{"covered", std::move(covered)}, {"stepping", item->isPlayingUnlcok}});
  }
  out["scrollItems"] = std::move(scrolls);
  OrderedJson curtains = OrderedJson::array();
  for (const auto* item : board->CurtainItems())
    curtains.push_back({{"keyId", item->keyId()}, {"pipes", Ids(item->data.curtainPipeControls)}, {"opening", item->IsOpening()}});
  out["curtainItems"] = std::move(curtains);
  return out;
}

void WatchLeftStep() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The bus is emptied by every state reset; subscribe again at each boot.
  engine::StateReset::Add("pourwell.replay.LeftStep", [] { LastLeftStep().reset(); });
  engine::App::AddBeforeFirstSceneHook([] {
    LastLeftStep().reset();
    MessageHandler::Add<int>(MessageType::UpdateLeftStep, [](int steps) { LastLeftStep() = steps; });
  });
}

}  // namespace pourwell::replay
