#include "flow/script/ClosePopups.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeManager.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace pourwell::replay {

namespace {

using engine::GameObject;
using engine::ScriptContext;
using engine::ScriptLine;
using ZelmoCoreEx::UI_Manager;

constexpr double kDefaultSeconds = 60;
// How long the board or the home page must stay up with nothing to pass:
// the level screen opens a lesson card 0.4 s after it comes in.
constexpr double kSettleSeconds = 1.0;
// A window still open a second after its button was tapped gets another tap,
// as a player would give it: the result screen's Next, for one, ignores taps
// while its own queue of rewards is still running.
constexpr double kRetapSeconds = 1.0;
// Newest on top: the layers above everything else, topmost first.
constexpr const char* kPopupLayers[] = {"TopUI", "PopupUI"};
constexpr const char* kLevelScreen = "GameUI";
constexpr const char* kHomePages = "CanvasPanel_Main";
constexpr const char* kLoading = "LoadingUI";
constexpr const char* kSpecialLevelOffer = "SpecialSkipPopUI";
constexpr const char* kToOffer = "to-offer";

// The first active descendant of root with that name, depth first.
GameObject* FindActive(GameObject* root, const std::string& name) {
  for (size_t i = 0; i < root->childCount(); ++i) {
    GameObject* child = root->GetChild(i);
    if (!child || !child->activeInHierarchy()) continue;
    if (child->name() == name) return child;
    if (GameObject* found = FindActive(child, name)) return found;
  }
  return nullptr;
}

GameObject* WayOn(GameObject* window) {
  // The one choice: a script that does not play an offered special level skips it.
  auto* base = window->GetComponent<ZelmoCoreEx::UI_WindowBase>();
  if (base && base->GetWindowName() == kSpecialLevelOffer) {
    if (GameObject* skip = FindActive(window, "Btn_Skip")) return skip;
  }
  for (const std::string& name : WayOnButtonNames())
    if (GameObject* button = FindActive(window, name)) return button;
  return nullptr;
}

// The open popups, topmost first.
std::vector<GameObject*> OpenPopups() {
  std::vector<GameObject*> out;
  UI_Manager* ui = UI_Manager::GetInstance();
  for (const char* layer : kPopupLayers) {
    const UI_Manager::WindowList* list = ui->GetAllWindowByLayerName(layer);
    if (!list) continue;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if (GameObject* window = it->get(); window && window->activeInHierarchy()) out.push_back(window);
  }
  return out;
}

bool CanTap(GameObject* button) {
  if (auto* selectable = button->GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
    return false;
  return engine::testing::TapProblem(button).empty();
}

// A board being played, ready for a pour, or the home page, with nothing loading.
bool Arrived() {
  UI_Manager* ui = UI_Manager::GetInstance();
  if (ui->IsWindowExist(kLoading)) return false;
  GameManager* game = GameManager::Instance();
  if (game->GameState == GameStatus::Playing) {
    auto* board = dynamic_cast<ScriptsCode::Pipe::PipeManager*>(GameManager::FindBoard().get());
    return board && board->IsInteractive() && !board->model().IsWon() && ui->IsWindowExist(kLevelScreen);
  }
  return game->GameState != GameStatus::Start && game->GameState != GameStatus::Won && ui->IsWindowExist(kHomePages);
}

std::string Describe(const std::vector<GameObject*>& windows) {
  if (windows.empty()) return "no popup is open";
  std::string text = "open:";
  for (GameObject* w : windows) {
    text += " " + w->name();
    if (GameObject* button = WayOn(w); !button) {
      text += " (no way on)";
    } else if (auto* selectable = button->GetComponent<engine::Selectable>();
               selectable && !selectable->IsInteractable()) {
      text += " (" + button->name() + " not interactable)";
    } else if (std::string problem = engine::testing::TapProblem(button); !problem.empty()) {
      text += " (" + button->name() + ": " + problem + ")";
    }
  }
  return text;
}

// "to-offer": stop once the special-level offer is up, for the script to choose.
bool StopsAtOffer(const ScriptLine& line) { return !line.args.empty() && line.args.back() == kToOffer; }

std::string RunClosePopups(const ScriptLine& line, ScriptContext& context) {
  const bool toOffer = StopsAtOffer(line);
  const size_t timed = line.args.size() - (toOffer ? 1 : 0);
  const double seconds = timed == 0 ? kDefaultSeconds : *engine::script::ParseSeconds(line.args[0]);
  const int limit = engine::script::FramesFor(seconds, context.frameStep());
  const int settle = engine::script::FramesFor(kSettleSeconds, context.frameStep());
  const int retap = engine::script::FramesFor(kRetapSeconds, context.frameStep());
  struct Tapped {
    engine::Ref<GameObject> window;
    int frame;
  };
  std::vector<Tapped> tapped;
  int calm = 0;
  for (int frame = 0; frame <= limit; ++frame) {
    if (toOffer && UI_Manager::GetInstance()->IsWindowExist(kSpecialLevelOffer)) return "";
    GameObject* next = nullptr;
    GameObject* window = nullptr;
    for (GameObject* w : OpenPopups()) {
      if (GameObject* button = WayOn(w)) {
        next = button;
        window = w;
        break;
      }
    }
    if (next) {
      calm = 0;
      auto last =
          std::find_if(tapped.begin(), tapped.end(), [window](const Tapped& t) { return t.window.get() == window; });
      const bool due = last == tapped.end() || frame - last->frame >= retap;
      if (due && CanTap(next)) {
        if (last == tapped.end()) {
          tapped.push_back({engine::Ref<GameObject>(window), frame});
        } else {
          last->frame = frame;
        }
        engine::testing::TapAt(*engine::testing::ScreenCenterOf(next), [&context](int n) { context.StepFrames(n); });
        frame += 2;  // the tap's own two frames
        continue;
      }
    } else if (Arrived()) {
      if (++calm > settle) return "";
    } else {
      calm = 0;
    }
    context.StepFrames(1);
  }
  return engine::Format("close-popups: neither a board nor the home page came up within {0} s ({1})",
                        timed == 0 ? std::string("60") : line.args[0], Describe(OpenPopups()));
}

}  // namespace

const std::vector<std::string>& WayOnButtonNames() {
  static const std::vector<std::string> names = {"NextLevelButton", "NextLevelButton_Special", "Btn_GetReward",
                                                 "Btn_Claim", "Btn_Continue", "Btn_Get", "Btn_Close"};
  return names;
}

void RegisterClosePopups() {
  if (engine::Script::HasCommand("close-popups")) return;
  engine::Script::RegisterCommand(
      "close-popups", {[](const ScriptLine& line) -> std::string {
                         const size_t timed = line.args.size() - (StopsAtOffer(line) ? 1 : 0);
                         const bool bad = timed > 1 || (timed == 1 && !engine::script::ParseSeconds(line.args[0]));
                         if (bad)
                           return "close-popups takes [SECONDS] [to-offer] (0 to 86400)";
                         return "";
                       },
                       RunClosePopups});
}

}  // namespace pourwell::replay
