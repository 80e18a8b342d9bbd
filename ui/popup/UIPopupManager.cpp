/*
 * Opens reward and completion windows one by one, either from a queue that callers fill or from
 * chains built out of a list of props. Enqueue only stores a step; ShowNext starts the run. The
 * chains sort props into records, open a window for the first and pass the rest to a continuation
 * that calls the same method again, until no records are left and the end callback runs. The
 * single openers create one window, hand it its data and leave any follow-up to the callbacks in
 * that data.
 */
#include "ui/popup/UIPopupManager.h"

#include "engine/core/StateReset.h"
#include "engine/object/GameObject.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"
#include "ui/popup/PopupContinuation.h"

namespace ScriptsCode::Manager {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::UI::EUILayer;
using ScriptsCode::UI::LayerName;

namespace {

// Runs during static initialization, so a state reset also puts the static flag back to false.
const bool kRegistered = [] {
  engine::StateReset::Add("UIPopupManager.isHavedReward", [] { UIPopupManager::isHavedReward = false; });
  return true;
}();

// A function-local static is built on first use, so the source can be plugged in whatever the
// order of static initialization. It starts empty.
UIPopupManager::CardRewardSource& CardSource() {
  static UIPopupManager::CardRewardSource source;
  return source;
}

void RunIfSet(const std::function<void()>& fn) {
  if (fn) fn();
}

// One record per non-empty group, in the order given.
template <class Record>
std::vector<Record> RecordsOf(const std::vector<std::vector<PropData>>& groups) {
  // Two gold props, no others and one unlimited prop give two records, the first with two rewards;
  // the empty group leaves no blank window behind.
  std::vector<Record> records;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    Record record;
    record.rewards = group;
    records.push_back(std::move(record));
  }
  return records;
}

// One chain step for either kind of reward window: the first record opens
// with a close callback (and destroy hook) that runs the rest once.
template <class Record, class Again>
void ChainStep(const char* windowName, std::vector<Record> records, std::function<void()> endCallback,
               bool isShowDoubleAD, Again again, engine::GameObject* (*open)(const char*, Record, const std::function<void()>&)) {
  // The end of the chain, and also the path for a call that had no props to begin with: the
  // caller's callback runs here, without a window.
  if (records.empty()) {
    RunIfSet(endCallback);
    return;
  }
  Record record = std::move(records.front());
  records.erase(records.begin());
  // Built after the erase, so it holds just the remaining records: with three to show, the first
  // window's continuation carries two. RunOnce matters because the close callback and the destroy
  // hook both receive it, and a window that closes and is then destroyed would otherwise open the
  // following one twice.
  std::function<void()> next = RunOnce([records = std::move(records), endCallback, isShowDoubleAD, again] {
    again(records, endCallback, isShowDoubleAD);
  });
  record.closeAction = [next](bool) { next(); };
  record.isShowDoubleAD = isShowDoubleAD;
  // When the window cannot be created, next runs inside this call, so the following records may
  // already be open, or the chain finished, when it returns.
  open(windowName, std::move(record), next);
}

// The record goes in straight after creation, before the window's first frame. After a failed
// creation go is null, and Apply then does nothing.
template <class Record>
engine::GameObject* OpenOnTop(const char* windowName, Record record, const std::function<void()>& next) {
  engine::GameObject* go = OpenStepWindow(windowName, LayerName(EUILayer::TopUI), next);
  WindowParamSetter<Record>::Apply(go, record);
  return go;
}

}  // namespace

// ---- home queue -------------------------------------------------------------------

void UIPopupManager::Enqueue(std::function<void()> openAction) {
  (void)kRegistered;
  popupQueue.Push(std::move(openAction));
}

void UIPopupManager::Enqueue(PopupStepQueue::Step openAction) { popupQueue.Push(std::move(openAction)); }

// Starts the run as well as continuing it. Each call retires older continuations: if a step's
// popup calls ShowNext and its continuation fires later, the serial has moved from 1 to 2 and the
// late call does not skip a step.
void UIPopupManager::ShowNext() { popupQueue.Advance(); }

// ---- single openers ------------------------------------------------------------------

template <class P>
engine::GameObject* UIPopupManager::OpenWithParam(const char* windowName, P param, EUILayer layer,
                                                  const Continuation& next) {
  using ZelmoCoreEx::UI_Manager;
  // With an empty next, a failed creation just returns null and runs nothing. With one set,
  // OpenStepWindow has already run it by the time null comes back.
  engine::GameObject* go = next ? OpenStepWindow(windowName, LayerName(layer), next)
                                : UI_Manager::GetInstance()->CreateAndAddWindowObject(
                                      windowName, LayerName(layer), UI_Manager::UIAddType::eSuperposition, "");
  WindowParamSetter<P>::Apply(go, param);
  return go;
}

engine::GameObject* UIPopupManager::OpenPropBoxUI(Zelmo::PropBoxUIParameter parameter, EUILayer layer) {
  return OpenWithParam("PropBoxUI", std::move(parameter), layer, nullptr);
}

engine::GameObject* UIPopupManager::OpenPropPointerUI(Zelmo::PropBox_PointerUIParameter param, EUILayer layer) {
  return OpenWithParam("PropBox_PointerUI", std::move(param), layer, nullptr);
}

engine::GameObject* UIPopupManager::OpenPlayerReturnUI(Zelmo::PlayerReturnUIParameter parameter, EUILayer layer) {
  return OpenWithParam("PlayerReturnUI", std::move(parameter), layer, nullptr);
}

engine::GameObject* UIPopupManager::OpenGiveGiftUI(Zelmo::GiveGiftUIParameter parameter, EUILayer layer) {
  return OpenWithParam("GiveGiftUI", std::move(parameter), layer, nullptr);
}

engine::GameObject* UIPopupManager::OpenCardPackOpenUI(EUILayer layer, const std::vector<PropData>& cardPacks,
                                                      std::function<void()> closeAction,
                                                      std::function<void()> openAction,
                                                      engine::GameObject* translateCardPackGO) {
  using ZelmoCoreEx::UI_Manager;
  engine::GameObject* go = UI_Manager::GetInstance()->CreateAndAddWindowObject(
      "CardPackOpenUI", LayerName(layer), UI_Manager::UIAddType::eSuperposition, "");
  // Neither action has run or been tied to a window at this point, so a caller that gets null must
  // carry on by itself.
  if (!go) return nullptr;
  // It lists itself where it was opened (the box opens it on top, the dust exchange among the popups).
  if (auto* settings = go->GetComponent<ZelmoCoreEx::UI_Window>()) settings->registerLayerName_ = LayerName(layer);
  for (const auto& c : go->components()) {
    if (auto* window = dynamic_cast<ICardPackOpenWindow*>(c.get())) {
      window->InitWithData(cardPacks, std::move(closeAction), std::move(openAction), translateCardPackGO);
      return go;
    }
  }
  // A template without the window class could never close.
  UI_Manager::GetInstance()->RemoveWindowByObj(go, true);
  return nullptr;
}

// ---- chains -----------------------------------------------------------------------------

void UIPopupManager::OpenPropBoxUIs(const std::vector<PropData>& propDatas, std::function<void()> endCallback,
                                    bool isShowDoubleAD) {
  // Fixes the order of the boxes whatever the order of the props: no-ad, gold, everything else,
  // unlimited power, then packages. Gold, package, gold, package, no-ad becomes four boxes: no-ad,
  // both golds together, and one for each package.
  std::vector<PropData> noAd, gold, other, unlimited, packages;
  for (const PropData& prop : propDatas) {
    switch (prop.Type) {
      case PropType::NoAd: noAd.push_back(prop); break;
      case PropType::Gold: gold.push_back(prop); break;
      case PropType::UnlimitPower: unlimited.push_back(prop); break;
      case PropType::CardPackage: packages.push_back(prop); break;
      default: other.push_back(prop); break;
    }
  }
  std::vector<Zelmo::PropBoxUIParameter> records =
      RecordsOf<Zelmo::PropBoxUIParameter>({noAd, gold, other, unlimited});
  // Card packages are never merged: one box each.
  for (const PropData& package : packages) {
    // A single group holding one prop yields exactly one record, so front() is valid.
    std::vector<Zelmo::PropBoxUIParameter> one = RecordsOf<Zelmo::PropBoxUIParameter>({{package}});
    records.push_back(std::move(one.front()));
  }
  TryOpenPropBoxUI(std::move(records), std::move(endCallback), isShowDoubleAD);
}

void UIPopupManager::TryOpenPropBoxUI(std::vector<Zelmo::PropBoxUIParameter> records,
                                      std::function<void()> endCallback, bool isShowDoubleAD) {
  // Called from a window's close or destruction, possibly long after this method returned, so it
  // looks the manager up through Instance() instead of capturing this. Each round has one record
  // fewer, which is what ends the chain.
  auto again = [](std::vector<Zelmo::PropBoxUIParameter> rest, std::function<void()> end, bool doubleAd) {
    Instance()->TryOpenPropBoxUI(std::move(rest), std::move(end), doubleAd);
  };
  ChainStep<Zelmo::PropBoxUIParameter>("PropBoxUI", std::move(records), std::move(endCallback), isShowDoubleAD,
                                       again, &OpenOnTop<Zelmo::PropBoxUIParameter>);
}

void UIPopupManager::OpenPlayerReturnUIs(const std::vector<PropData>& propDatas, std::function<void()> endCallback,
                                         bool isShowDoubleAD) {
  // Three groups here, not five: no-ad props and card packages fall into other and share its
  // window.
  std::vector<PropData> gold, other, unlimited;
  for (const PropData& prop : propDatas) {
    if (prop.Type == PropType::Gold) {
      gold.push_back(prop);
    } else if (prop.Type == PropType::UnlimitPower) {
      unlimited.push_back(prop);
    } else {
      other.push_back(prop);
    }
  }
  TryOpenPlayerReturnUI(RecordsOf<Zelmo::PlayerReturnUIParameter>({gold, other, unlimited}), std::move(endCallback),
                        isShowDoubleAD);
}

void UIPopupManager::TryOpenPlayerReturnUI(std::vector<Zelmo::PlayerReturnUIParameter> records,
                                           std::function<void()> endCallback, bool isShowDoubleAD) {
  auto again = [](std::vector<Zelmo::PlayerReturnUIParameter> rest, std::function<void()> end, bool doubleAd) {
    Instance()->TryOpenPlayerReturnUI(std::move(rest), std::move(end), doubleAd);
  };
  ChainStep<Zelmo::PlayerReturnUIParameter>("PlayerReturnUI", std::move(records), std::move(endCallback),
                                            isShowDoubleAD, again, &OpenOnTop<Zelmo::PlayerReturnUIParameter>);
}

void UIPopupManager::OpenCardCompletePopUIs(std::function<void()> closeAction) {
  // The source is asked again after every window, and the chain ends only when it returns null or
  // is unset. It therefore has to run dry; closeAction waits until then.
  const CardRewardSource& source = CardSource();
  std::shared_ptr<Card::Logic::CardCompleteRewardInfo> info = source ? source() : nullptr;
  if (!info) {
    RunIfSet(closeAction);
    return;
  }
  std::function<void()> next = RunOnce([closeAction] { Instance()->OpenCardCompletePopUIs(closeAction); });
  engine::GameObject* go = OpenStepWindow("CardComplete", LayerName(EUILayer::PopupUI), next);
  // OpenStepWindow has already run next in this case, so running closeAction here as well could
  // call it twice.
  if (!go) return;
  for (const auto& c : go->components()) {
    if (auto* window = dynamic_cast<ICardCompleteWindow*>(c.get())) {
      // The window's close action and its destroy hook share the same run-once next, so whichever
      // comes first asks for the next completion.
      window->InitWithData(info, next);
      return;
    }
  }
}

// Replaces any earlier source; an empty one makes the completion chain go straight to its close
// action.
void UIPopupManager::SetCardCompleteRewardSource(CardRewardSource source) { CardSource() = std::move(source); }

// The result points into the hub's own configuration, so it is borrowed and must not outlive it.
const Zelmo::PlayerReturnRewardConfig* UIPopupManager::playerReturnRewardConfig() const {
  GameResourceManager* hub = GameResourceManager::I();
  if (!hub || !hub->GameCommonConfigs) return nullptr;
  return &hub->GameCommonConfigs->PlayerReturnRewardConfig;
}

}  // namespace ScriptsCode::Manager
