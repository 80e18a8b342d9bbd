#pragma once
// The home page's popup queue, the single reward-window openers and the
// reward-box and card-completion chains. Every step and every box is led on
// by a run-once continuation (PopupContinuation.h), so neither the queue nor
// a chain stalls on a window that was destroyed without closing or could not
// be created.
#include <functional>
#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"
#include "ui/framework/EUILayer.h"
#include "ui/popup/PopupStepQueue.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class GameObject;
}
namespace Zelmo {
struct PlayerReturnRewardConfig;
}
namespace ScriptsCode::UI {
enum class EUIPanelName : int;
}

namespace ScriptsCode::Manager {

class UIPopupManager : public Singleton<UIPopupManager> {
public:
  using Continuation = PopupStepQueue::Continuation;
  using CardRewardSource = std::function<std::shared_ptr<Card::Logic::CardCompleteRewardInfo>()>;

  static inline bool isHavedReward = false;
  std::vector<Zelmo::PropBoxUIParameter> popupDates;

  // ---- home queue -------------------------------------------------------------
  // An opener that advances the queue itself (ShowNext from its close).
  void Enqueue(std::function<void()> openAction);
  // An opener handed the step's continuation: tie it to the popup with
  // OpenStepWindow, or call it when there is nothing to show.
  void Enqueue(PopupStepQueue::Step openAction);
  void ShowNext();
  int PopupQueueCount() const { return popupQueue.Count(); }

  // ---- single openers ------------------------------------------------------------
  // The window object, or null when it could not be created.
  engine::GameObject* OpenPropBoxUI(Zelmo::PropBoxUIParameter parameter, ScriptsCode::UI::EUILayer layer);
  engine::GameObject* OpenPropPointerUI(Zelmo::PropBox_PointerUIParameter param, ScriptsCode::UI::EUILayer layer);
  engine::GameObject* OpenPlayerReturnUI(Zelmo::PlayerReturnUIParameter parameter, ScriptsCode::UI::EUILayer layer);
  engine::GameObject* OpenGiveGiftUI(Zelmo::GiveGiftUIParameter parameter, ScriptsCode::UI::EUILayer layer);
  // The pack-opening window on layer with its data (ICardPackOpenWindow).
  // Null, after running nothing, when it cannot be made.
  engine::GameObject* OpenCardPackOpenUI(ScriptsCode::UI::EUILayer layer, const std::vector<ScriptsCode::PropData>& cardPacks,
                                         std::function<void()> closeAction, std::function<void()> openAction,
                                         engine::GameObject* translateCardPackGO);

  // ---- chains --------------------------------------------------------------------
  void OpenPropBoxUIs(const std::vector<ScriptsCode::PropData>& propDatas, std::function<void()> endCallback,
                      bool isShowDoubleAD);
  void TryOpenPropBoxUI(std::vector<Zelmo::PropBoxUIParameter> popupDates, std::function<void()> endCallback,
                        bool isShowDoubleAD);
  void OpenPlayerReturnUIs(const std::vector<ScriptsCode::PropData>& propDatas, std::function<void()> endCallback,
                           bool isShowDoubleAD);
  void TryOpenPlayerReturnUI(std::vector<Zelmo::PlayerReturnUIParameter> popupDates, std::function<void()> endCallback,
                             bool isShowDoubleAD);
  void OpenCardCompletePopUIs(std::function<void()> closeAction);
  // Where the pending card-completion rewards come from; the card manager
  // plugs in here. Unset, there are none.
  static void SetCardCompleteRewardSource(CardRewardSource source);

  // ---- the economy's popup rules (defined with the gifts, economy/gift) ----------------
  // Whether the returning-player gift is due; grants it when it is.
  bool ShouldGetReturnReward();
  // Marks the gift taken for this run and grants its rewards.
  void GetReturnReward();
  // Whether the one-time gift is due; grants nothing.
  bool IsShowGiveGiftUI();
  // Whether an action that needs a life should open the lives refill window
  // instead (defined with that window, screens/lives).
  bool IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName fromUI) const;

  // Null when the configuration hub has not loaded.
  const Zelmo::PlayerReturnRewardConfig* playerReturnRewardConfig() const;
  void SetDates(std::vector<Zelmo::PropBoxUIParameter> dates) { popupDates = std::move(dates); }

private:
  friend class Singleton<UIPopupManager>;
  UIPopupManager() = default;

  // Creates windowName with param in place; next is tied to it (or run now).
  template <class P>
  engine::GameObject* OpenWithParam(const char* windowName, P param, ScriptsCode::UI::EUILayer layer,
                                    const Continuation& next);

  PopupStepQueue popupQueue;
};

}  // namespace ScriptsCode::Manager
