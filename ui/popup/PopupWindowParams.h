#pragma once
// The records the popup openers hand to reward windows before their first
// frame, and how an opener reaches a window's `param` without knowing the
// window's class (the windows belong to their features). The reward box's
// record is the economy's own; the other two live here until their windows do.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/popup/PropBoxUIParameter.h"
#include "engine/object/GameObject.h"
#include "engine/text/Delegate.h"
#include "runtime/config/PropData.h"
#include "runtime/config/RewardAdPosition.h"

namespace Card::Logic {
struct CardCompleteRewardInfo;
}

namespace Zelmo {

struct PlayerReturnUIParameter {
  std::vector<ScriptsCode::PropData> rewards;
  engine::Action<bool> closeAction;
  engine::Action<> openBoxAction;
  ScriptsCode::UI::EBoxType boxType = ScriptsCode::UI::EBoxType::None;
  bool isShowDoubleAD = true;
};

// The one-time gift's record: the same fields for the same window class
// under its other name; a type of its own so the window knows its opener.
struct GiveGiftUIParameter : PlayerReturnUIParameter {};

// The pointer box: rewards already granted; the multiple shown until the
// pointer reports a cell; the placement of its advertisement and the A/B
// layout variant (1 or 2).
struct PropBox_PointerUIParameter {
  std::vector<ScriptsCode::PropData> rewards;
  engine::Action<bool> closeAction;
  engine::Action<> openBoxAction;
  ScriptsCode::UI::EBoxType boxType = ScriptsCode::UI::EBoxType::None;
  int adRewardRate = 2;
  Brantle::RewardAdPosition RewardAdPosition = Brantle::RewardAdPosition::LevelFinishPointerReward;
  int ui_gameend_box_type = 1;
};

// The limited-time result: the props of the reward step reached (none for a
// level played without score) and that step, its box level.
struct LimitedTimeLevelResultUIParameter {
  std::optional<std::vector<ScriptsCode::PropData>> propData;
  int boxLevel = 0;
};

}  // namespace Zelmo

namespace ScriptsCode::Manager {

// A window that takes a parameter record P in its `param` field derives
// from this beside its window base.
template <class P>
class WindowParamHolder {
public:
  virtual ~WindowParamHolder() = default;
  P param;
};

template <class P>
WindowParamHolder<P>* FindParamHolder(engine::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components()) {
    if (auto* holder = dynamic_cast<WindowParamHolder<P>*>(c.get())) return holder;
  }
  return nullptr;
}

// How a window class that keeps its own `param` takes a record of type P:
// the feature registers it beside its template.
template <class P>
class WindowParamSetter {
public:
  using Setter = std::function<void(engine::GameObject*, const P&)>;
  static void Set(Setter setter) { Slot() = std::move(setter); }
  // Through the window's holder, else the registered setter. False when neither takes it.
  static bool Apply(engine::GameObject* go, const P& param) {
    if (!go) return false;
    if (auto* holder = FindParamHolder<P>(go)) {
      holder->param = param;
      return true;
    }
    if (!Slot()) return false;
    Slot()(go, param);
    return true;
  }

private:
  static Setter& Slot() {
    static Setter setter;
    return setter;
  }
};

// The pack-opening window's entry point: one card-pack entry (its count the
// packs, its grade theirs), a close action run once when the window and its
// completion popups are done, an open action run when it shows, and the
// opener's pack icon for the window to take over (or none).
class ICardPackOpenWindow {
public:
  virtual ~ICardPackOpenWindow() = default;
  virtual void InitWithData(const std::vector<ScriptsCode::PropData>& cardPacks, std::function<void()> closeAction,
                            std::function<void()> openAction, engine::GameObject* translateCardPackGO) = 0;
};

// The card-completion window's entry point.
class ICardCompleteWindow {
public:
  virtual ~ICardCompleteWindow() = default;
  virtual void InitWithData(std::shared_ptr<Card::Logic::CardCompleteRewardInfo> data,
                            std::function<void()> closeAction) = 0;
};

}  // namespace ScriptsCode::Manager
