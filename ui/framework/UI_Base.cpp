/*
 * Decides what happens to a request for an enter or exit animation and tracks the one that runs.
 * RunEnterAction and RunOutAction pass the stored callbacks to RunAction, which drops the request,
 * calls both callbacks at once, or completes what is running and goes on to RunOne. RunOne moves
 * the object to its recorded place, starts the tween and keeps it in the slot of its direction,
 * which IsPlaying and the next request consult. Awake has to run before that, since it records the
 * place.
 */
#include "ui/framework/UI_Base.h"

#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "runtime/actions/GameActionManager.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"

namespace ZelmoCoreEx {

namespace {

// Stands in for an animation that can't play: same order, start before end, so a caller waiting
// for the end callback still gets it. Either may be empty.
void CallBoth(const UI_Base::Callback& pre, const UI_Base::Callback& end) {
  if (pre) pre();
  if (end) end();
}

void CompleteIfPlaying(const std::shared_ptr<engine::Tween>& tween) {
  // Copied first: completing runs the end handling, which clears the slot.
  std::shared_ptr<engine::Tween> running = tween;
  if (running && running->IsPlaying()) running->Complete(false);
}

}  // namespace

// The running tweens, the destroy callback and the recorded place are left out. recorded_ is false
// in the copy, so its own Awake records where the copy stands.
UI_Base::UI_Base(const UI_Base& other)
    : engine::Component(other),
      generateMember_(other.generateMember_),
      componentName_(other.componentName_),
      generateStandaloneComponent_(other.generateStandaloneComponent_),
      componentDescription_(other.componentDescription_),
      notActive_(other.notActive_),
      mEnterActionPreCallBack_(other.mEnterActionPreCallBack_),
      mEnterActionEndCallBack_(other.mEnterActionEndCallBack_),
      mOutActionPreCallBack_(other.mOutActionPreCallBack_),
      mOutActionEndCallBack_(other.mOutActionEndCallBack_),
      enterActionDescription_(other.enterActionDescription_),
      mIsEnterActionOverridable_(other.mIsEnterActionOverridable_),
      outActionDescription_(other.outActionDescription_),
      mIsOutActionOverridable_(other.mIsOutActionOverridable_) {}

void UI_Base::Awake() {
  if (!recorded_) {
    recorded_ = true;
    engine::Transform* t = transform();
    m_initPosition = t->position();
    m_initLocalPosition = t->localPosition();
    if (engine::RectTransform* rt = rectTransform()) {
      m_initAnchoredPosition3D = engine::Vector3(rt->anchoredPosition().x, rt->anchoredPosition().y, rt->anchoredZ());
    } else {
      // Without a rect transform there is no anchored position; the world position fills the
      // field.
      m_initAnchoredPosition3D = m_initPosition;
    }
  }
  // Comes last, so the place is recorded even for an object that is switched off here.
  if (notActive_) gameObject()->SetActive(false);
}

void UI_Base::OnDestroy() {
  // The test keeps teardown from requesting a manager when none exists.
  if (UI_Manager::IsInstantiated()) UI_Manager::GetInstance()->UnRegisterRefreshEvent(this);
  OnDestroyCallBack.Invoke();
}

void UI_Base::ResetToInitPosition() {
  if (engine::RectTransform* rt = rectTransform()) {
    rt->SetAnchoredPosition(m_initAnchoredPosition3D.xy());
  } else {
    transform()->SetPosition(m_initPosition);
  }
}

void UI_Base::RunEnterAction(bool recursionChildren) {
  RunAction(UIActionType::eEnter, recursionChildren, mEnterActionPreCallBack_, mEnterActionEndCallBack_);
}

void UI_Base::RunOutAction(bool recursionChildren) {
  RunAction(UIActionType::eOut, recursionChildren, mOutActionPreCallBack_, mOutActionEndCallBack_);
}

bool UI_Base::IsPlaying(UIActionType type) const {
  // Any type other than eEnter reads the exit slot.
  const auto& handle = type == UIActionType::eEnter ? enterAction_ : outAction_;
  return handle && handle->IsPlaying();
}

void UI_Base::RunAction(UIActionType type, bool recursionChildren, Callback preCallBack, Callback endCallBack) {
  if (type == UIActionType::eEnumCount) {
    CallBoth(preCallBack, endCallBack);
    return;
  }
  const bool enter = type == UIActionType::eEnter;
  // The callbacks run once for each node found: with three nodes, pre and end each run three
  // times. These tweens reach no slot, so IsPlaying doesn't report them and the overridable flags
  // don't hold them back.
  if (recursionChildren) {
    // Every component below plays its own action of that direction; the
    // handles are left alone in this form.
    for (UI_Base* node : gameObject()->GetComponentsInChildren<UI_Base>(false)) {
      ActionSequence* root = PlayableActionRoot(enter ? node->enterActionDescription_ : node->outActionDescription_);
      if (!root) {
        CallBoth(preCallBack, endCallBack);
        continue;
      }
      node->ResetToInitPosition();
      if (!root->Run(node->gameObject(), nullptr, preCallBack, endCallBack)) CallBoth(preCallBack, endCallBack);
    }
    return;
  }
  std::shared_ptr<engine::Tween>& handle = enter ? enterAction_ : outAction_;
  const bool overridable = enter ? mIsEnterActionOverridable_ : mIsOutActionOverridable_;
  // A dropped request runs neither of its callbacks.
  if (!overridable && handle && handle->IsPlaying()) return;
  ActionSequence* root = PlayableActionRoot(enter ? enterActionDescription_ : outActionDescription_);
  // Tested before anything is completed: a request with nothing to play leaves running animations
  // as they are.
  if (!root) {
    CallBoth(preCallBack, endCallBack);
    return;
  }
  // Both directions move the same object, so neither may still run when RunOne resets the place.
  // The requested direction is completed first, then the opposite one.
  CompleteIfPlaying(enter ? enterAction_ : outAction_);
  CompleteIfPlaying(enter ? outAction_ : enterAction_);
  RunOne(type, preCallBack, endCallBack);
}

void UI_Base::RunOne(UIActionType type, const Callback& pre, const Callback& end) {
  const bool enter = type == UIActionType::eEnter;
  ActionSequence* root = PlayableActionRoot(enter ? enterActionDescription_ : outActionDescription_);
  ResetToInitPosition();
  engine::Ref<UI_Base> self(this);
  // The slot is cleared only by the run that filled it.
  auto run = std::make_shared<std::weak_ptr<engine::Tween>>();
  Callback onEnd = [self, enter, end, run] {
    if (end) end();
    // The end callback may have destroyed this component or put a newer tween in the slot; the
    // first ends the work here, the second fails the comparison below and stays.
    if (!self) return;
    std::shared_ptr<engine::Tween>& slot = enter ? self->enterAction_ : self->outAction_;
    if (slot && slot == run->lock()) slot.reset();
  };
  std::shared_ptr<engine::Tween> tween = root->Run(gameObject(), nullptr, pre, onEnd);
  if (!tween) {
    CallBoth(pre, end);
    return;
  }
  *run = tween;
  (enter ? enterAction_ : outAction_) = tween;
}

bool UI_Base::IsShowGenerateStandaloneComponent() const {
  // False for an object that also carries a UI_Window, whatever the flag says.
  return GetComponent<UI_Window>() == nullptr ? generateMember_ : false;
}

std::vector<std::string> UI_Base::GetAllComponentsName() const {
  std::vector<std::string> names{engine::FullTypeName<engine::GameObject>()};
  for (const auto& c : gameObject()->components()) {
    const engine::Component& component = *c;
    // typeid on a reference to a polymorphic object gives its actual class, so derived components
    // are listed by their own names.
    names.push_back(engine::DemangledFullName(typeid(component)));
  }
  return names;
}

bool UI_Base::isEnterActionInvaild() const {
  return !enterActionDescription_.empty() &&
         GameActionManager::GetInstance()->IsActionDescriptionNotRegisted(enterActionDescription_);
}

// True in the same case as isEnterActionInvaild, for the exit side: a description is set but not
// registered. An empty one gives false.
bool UI_Base::isOutActionVaild() const {
  return !outActionDescription_.empty() &&
         GameActionManager::GetInstance()->IsActionDescriptionNotRegisted(outActionDescription_);
}

std::vector<std::string>& UI_Base::GetActionsDescription() {
  return GameActionManager::GetInstance()->GetAllActionsDescription();
}

}  // namespace ZelmoCoreEx
