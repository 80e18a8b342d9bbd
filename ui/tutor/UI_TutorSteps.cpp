/*
 * Implements the step kinds a tutorial is built from, and registers them for JSON and for the
 * add-step menu. OnBeginTutor does the step's work and arranges for the tutorial to go on, by a
 * timer, a fade, a tap or at once; where a step leaves objects behind, OnEndTutor takes them down.
 * Because timers and taps can arrive late or twice, they act through a TutorStepTicket taken at
 * the begin, which works only while that same step of that same run is current.
 */
#include "ui/tutor/UI_TutorSteps.h"

#include <sstream>
#include <tuple>

#include "core/extensions/TransformExtension.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteAtlas.h"
#include "runtime/actions/ActionKindRegistry.h"
#include "runtime/actions/ActionSequence.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutor/TutorStepCodec.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorManager.h"
#include "ui/tutor/UI_TutorTouch.h"

namespace engine::json {

// An action sequence field: the sequence stored as a step, null when none.
template <>
struct Codec<std::shared_ptr<ZelmoCoreEx::ActionSequence>> {
  static void Write(const std::shared_ptr<ZelmoCoreEx::ActionSequence>& seq, OrderedJson& out, WriteOptions) {
    out = seq ? ZelmoCoreEx::ActionKindRegistry::WriteStep(*seq) : OrderedJson();
  }
  static bool Read(const Json& in, std::shared_ptr<ZelmoCoreEx::ActionSequence>& seq) {
    if (in.is_null()) {
      seq.reset();
      return true;
    }
    std::unique_ptr<ZelmoCoreEx::ActionBase> step = ZelmoCoreEx::ActionKindRegistry::ReadStep(in);
    auto* asSequence = dynamic_cast<ZelmoCoreEx::ActionSequence*>(step.get());
    if (!asSequence) return false;
    // Ownership moves only once the cast has succeeded; on another kind of action the unique_ptr
    // still frees the object.
    step.release();
    seq.reset(asSequence);
    return true;
  }
};

}  // namespace engine::json

namespace ZelmoCoreEx {

namespace {

UI_TutorManager* Manager() { return UI_TutorManager::IsInstantiated() ? UI_TutorManager::GetInstance() : nullptr; }

// A configuration copy: every stored field, sequences as their own copies.
template <class T>
std::unique_ptr<UI_TutorAtomBaseData> CloneFields(const T& source) {
  auto copy = std::make_unique<T>();
  // The fold assigns each member listed in T::Fields; members outside it keep their defaults. A
  // shared_ptr is assigned by sharing, so a kind with sequences must replace them afterwards, as
  // UI_TutorTouchUIObjet::Clone does.
  std::apply([&](const auto&... f) { ((copy.get()->*(f.member) = source.*(f.member)), ...); }, T::Fields);
  return copy;
}

std::shared_ptr<ActionSequence> CloneSequence(const std::shared_ptr<ActionSequence>& seq) {
  if (!seq) return nullptr;
  std::unique_ptr<ActionBase> copy = seq->Clone();
  return std::shared_ptr<ActionSequence>(static_cast<ActionSequence*>(copy.release()));
}

engine::SpritePtr SpriteFromPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The last slash parts atlas from sprite: "ui/tutor/hand" is sprite "hand" in atlas "ui/tutor".
  // "hand", "/hand" and "ui/" lack one half and give null.
  if (slash == std::string::npos || slash == 0 || slash + 1 >= path.size()) return nullptr;
  auto atlas = engine::SpriteAtlas::Load(path.substr(0, slash));
  return atlas ? atlas->GetSprite(path.substr(slash + 1)) : nullptr;
}

// A decoration instance on top of the layer, its animations started.
engine::GameObject* ShowDecoration(UI_TutorLayer& l, const std::string& templatePath) {
  if (templatePath.empty()) return nullptr;
  engine::GameObject* show = engine::Templates::Instantiate(templatePath, l.gameObject());
  if (!show) {
    engine::Debug::LogError("[UI_Tutor] no decoration template \"" + templatePath + "\"");
    return nullptr;
  }
  show->transform()->SetAsLastSibling();
  RunShowObjectEnterActions(show);
  return show;
}

// Either destroys the decoration or leaves it to its out actions; the step forgets it in both
// cases, so a second call does nothing.
void HideDecoration(engine::Ref<engine::GameObject>& show, bool destroy) {
  if (engine::GameObject* go = show.get()) {
    if (destroy) {
      engine::GameObject::Destroy(go);
    } else {
      RunShowObjectOutActions(go);
    }
  }
  show = {};
}

// Fades from the current alpha to the given one. It knows nothing of runs, so done must check its
// own ticket.
void FadeMask(UI_TutorLayer* l, float to, float seconds, std::function<void()> done) {
  engine::Ref<UI_TutorLayer> layer(l);
  auto tween = engine::TweenManager::To<float>([layer] { return layer ? layer->MaskAlpha() : 0.f; },
                                               [layer](float a) {
                                                 if (layer) layer->SetMaskAlpha(a);
                                               },
                                               to, seconds);
  tween->SetLink(l);
  tween->OnComplete(std::move(done));
}

bool NotNegative(float v, const char* text, std::string& message) {
  if (v >= 0) return true;
  message = text;
  return false;
}

}  // namespace

// Names a step by run serial and index. Step 1 of run 4 holds {4, 1}; once a tap has moved on to
// index 2, that step's timer finds its ticket stale and does nothing, so a step with two triggers
// advances once.
TutorStepTicket TutorStepTicket::Current() {
  UI_TutorManager* m = Manager();
  return m ? TutorStepTicket{m->CurrentRun(), m->GetCurrentRunningDataIndex()} : TutorStepTicket{};
}

bool TutorStepTicket::IsCurrent() const {
  UI_TutorManager* m = Manager();
  return m && m->IsCurrentRun(run) && m->GetCurrentRunningDataIndex() == index;
}

void TutorStepTicket::Advance() const {
  if (IsCurrent()) Manager()->GoNextTutor();
}

// ---- UI_TutorStart ----------------------------------------------------------

void UI_TutorStart::OnBeginTutor(UI_TutorLayer* l) {
  if (!l) return;
  const TutorStepTicket ticket = TutorStepTicket::Current();
  l->gameObject()->SetActive(true);
  if (!KeepStartAlpha_) l->SetMaskAlpha(StartAlpha_);
  const float pause = GoNextTutorTime_;
  auto afterFade = [ticket, pause] {
    // The fade may finish after the run was ended by force; the pause must not start then.
    if (!ticket.IsCurrent()) return;
    if (pause <= 0) {
      ticket.Advance();
      return;
    }
    engine::TweenManager::DelayedCall(pause, [ticket] { ticket.Advance(); });
  };
  // At exactly 0 no tween is made; with no pause either, the next step begins before this call
  // returns.
  if (FadeInTime_ != 0) {
    FadeMask(l, EndAlpha_, FadeInTime_, afterFade);
    return;
  }
  l->SetMaskAlpha(EndAlpha_);
  afterFade();
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorStart::Clone() const { return CloneFields(*this); }

// ---- UI_TutorEnd ------------------------------------------------------------

void UI_TutorEnd::OnBeginTutor(UI_TutorLayer* l) {
  if (!l) return;
  const TutorStepTicket ticket = TutorStepTicket::Current();
  engine::Ref<UI_TutorLayer> layer(l);
  // Steps listed after this one are not begun, because EndCurrentTutor clears the run without
  // going through GoNextTutor; for the same reason this step's OnEndTutor is not called.
  FadeMask(l, EndAlpha_, FadeInTime_, [ticket, layer] {
    if (!ticket.IsCurrent()) return;
    // Hidden before the run ends: the end callback may start a tutorial that shows the layer
    // again, and that must not be undone.
    if (layer) layer->gameObject()->SetActive(false);
    Manager()->EndCurrentTutor();
  });
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorEnd::Clone() const { return CloneFields(*this); }

bool UI_TutorEnd::FadeOutTimeCheck(float v, std::string& message) {
  return NotNegative(v, "遮挡层渐隐时间不能为负数!", message);
}

// ---- UI_TutorDelayTime ------------------------------------------------------

void UI_TutorDelayTime::OnBeginTutor(UI_TutorLayer*) {
  const TutorStepTicket ticket = TutorStepTicket::Current();
  // No handle is kept. If the run ends during the wait, the call still comes but its ticket is
  // stale.
  engine::TweenManager::DelayedCall(DelayTime_, [ticket] { ticket.Advance(); });
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorDelayTime::Clone() const { return CloneFields(*this); }

bool UI_TutorDelayTime::TimeCheck(float v, std::string& message) { return NotNegative(v, "延迟时间不能为负数!", message); }

// ---- UI_TutorCreateUIWindow -------------------------------------------------

void UI_TutorCreateUIWindow::OnBeginTutor(UI_TutorLayer*) {
  if (!WindowName.empty() && !LayerName.empty() && UI_Manager::IsInstantiated()) {
    UI_Manager::GetInstance()->CreateAndAddWindowObject(WindowName, LayerName, UI_Manager::UIAddType::eNone, "");
  }
  if (UI_TutorManager* m = Manager()) m->GoNextTutor();
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorCreateUIWindow::Clone() const { return CloneFields(*this); }

// ---- UI_TutorShowTips -------------------------------------------------------

void UI_TutorShowTips::OnBeginTutor(UI_TutorLayer* l) {
  // Timer and tap may both be armed, and the first to come wins. With AutoGoNextTutorTime 5 and
  // TouchGoNextTutorDelayTime 1, a tap counts from second 1 and the step goes on at second 5
  // without one. With neither, it waits for a GoNextTutor from elsewhere.
  if (!l) return;
  const TutorStepTicket ticket = TutorStepTicket::Current();
  if (engine::GameObject* show = ShowDecoration(*l, PrefabShowObject_)) ShowObject_ = engine::Ref<engine::GameObject>(show);
  if (AutoGoNextTutorTime > 0) {
    RunningSequence_.push_back(engine::TweenManager::DelayedCall(AutoGoNextTutorTime, [ticket] { ticket.Advance(); }));
  }
  if (!CanTouchGoNextTutor) return;
  if (TouchGoNextTutorDelayTime <= 0) {
    HookTap(l, ticket);
    return;
  }
  engine::Ref<UI_TutorLayer> layer(l);
  RunningSequence_.push_back(engine::TweenManager::DelayedCall(TouchGoNextTutorDelayTime, [this, layer, ticket] {
    if (ticket.IsCurrent() && layer) HookTap(layer.get(), ticket);
  }));
}

// The detector sits on the mask, which catches touches over its whole area while the touch filter
// is off.
void UI_TutorShowTips::HookTap(UI_TutorLayer* l, TutorStepTicket ticket) {
  engine::Image* mask = l->MaskLayer_.get();
  if (!mask) return;
  UI_TutorClick* click = mask->gameObject()->GetOrAddComponent<UI_TutorClick>();
  ControlObject_ = engine::Ref<UI_TutorClick>(click);
  click->OnClick.Add(engine::Delegate<>([ticket] { ticket.Advance(); }));
}

void UI_TutorShowTips::OnEndTutor(UI_TutorLayer*) {
  HideDecoration(ShowObject_, prefabShowObjectAutoDestory_);
  for (auto& pending : RunningSequence_) {
    if (pending) pending->Kill();
  }
  RunningSequence_.clear();
  if (UI_TutorClick* click = ControlObject_.get()) engine::GameObject::Destroy(click);
  ControlObject_ = {};
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorShowTips::Clone() const { return CloneFields(*this); }

bool UI_TutorShowTips::TimeCheck(float v, std::string& message) { return NotNegative(v, "时间不能为负数!", message); }

// ---- UI_TutorTouchUIObjet ---------------------------------------------------

engine::GameObject* UI_TutorTouchUIObjet::FollowPath(engine::GameObject* root, const std::string& path) {
  // Walks one name at a time: "Panel/Btn" finds Panel from root, then Btn from Panel. A miss ends
  // the walk with null; an empty path gives root itself.
  if (!root) return nullptr;
  const engine::Transform* at = root->transform();
  std::stringstream parts(path);
  std::string name;
  while (at && std::getline(parts, name, '/')) at = TransformExtension::GetChildByName(at, name, false);
  return at ? at->gameObject() : nullptr;
}

engine::GameObject* UI_TutorTouchUIObjet::MakeCutOut(UI_TutorLayer& l, const std::string& name,
                                                     const engine::SpritePtr& sprite) const {
  engine::GameObject* cut = engine::GameObject::CreateUI(name);
  auto* image = cut->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetType(MaskImageType_);
  // The tap has to reach the control underneath, so the cut-out must not catch it.
  image->SetRaycastTarget(false);
  image->SetMaterial(engine::Material::Load("__UI__/__StencilWrite__"));
  cut->transform()->SetParent(l.transform(), false);
  return cut;
}

void UI_TutorTouchUIObjet::OnBeginTutor(UI_TutorLayer* l) {
  // Finds a control in an open window, cuts a hole in the mask over it, opens the touch filter
  // there and advances when it is tapped. What is created is kept in members, which OnEndTutor
  // needs to undo it.
  if (!l || !UI_Manager::IsInstantiated()) return;
  const TutorStepTicket ticket = TutorStepTicket::Current();
  // 1-2: the window and the control; without either the step waits under the mask.
  engine::GameObject* window = UI_Manager::GetInstance()->FindWindowObject(WindowName_, LayerName_);
  if (!window) return;
  engine::GameObject* control = nullptr;
  if (mControlFindType_ == ControlFindType::eName) {
    if (engine::Transform* t = TransformExtension::GetChildByName(window->transform(), ControlName_, true))
      control = t->gameObject();
  } else {
    control = FollowPath(window, ControlPath_);
  }
  engine::RectTransform* controlRT = control ? control->rectTransform() : nullptr;
  // Nothing has been created up to here, so an early return leaves nothing to undo.
  if (!controlRT) return;
  // 3: further images to cut out.
  std::vector<engine::Image*> subImages;
  for (const std::string& path : subMaskImages_) {
    engine::GameObject* found = FollowPath(window, path);
    engine::Image* image = found ? found->GetComponent<engine::Image>() : nullptr;
    if (image) {
      subImages.push_back(image);
    } else {
      engine::Debug::LogError("子遮罩图类型错误---：" + path);
    }
  }
  // 4: a control without a graphic gets an invisible one to take the tap.
  engine::Graphic* graphic = control->GetComponent<engine::Graphic>();
  // A graphic that is not maskable counts as none. The added image is remembered so that
  // OnEndTutor removes it but leaves a graphic the control already had.
  if (!graphic || !graphic->maskable()) {
    auto* added = control->AddComponent<engine::Image>();
    added->SetColor(engine::Color{0, 0, 0, 0});
    added->SetRaycastTarget(true);
    mPreAddMaskableGraphics_ = engine::Ref<engine::Image>(added);
  }
  // 5-7: the cut-out over the control, drawn first.
  engine::GameObject* cut = MakeCutOut(*l, "MaskObject", SpriteFromPath(MaskImage_));
  MaskObject_ = engine::Ref<engine::GameObject>(cut);
  cut->transform()->SetPosition(control->transform()->position());
  cut->rectTransform()->SetSizeDelta(controlRT->size());
  engine::Canvas* canvas = window->GetComponentInParent<engine::Canvas>();
  engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
  UI_RayIgnore* filter = l->UI_RayIgnore_();
  if (camera) {
    const TutorScreenZone zone = ProjectControl(*controlRT, *camera);
    PlaceOnLayer(*cut->transform(), *l, zone);
    // When the cut-out follows, no fixed zone is set here; the follower added below receives the
    // layer and the delay instead.
    if (!mEnableMaskObjectAlwaysFollowControl_ && filter) {
      filter->SetNotIgnoreScreenZone(zone.left, zone.right, zone.top, zone.bottom, mDelayTouchVaildTime_, nullptr);
    }
  } else if (filter) {
    // Without a camera the position is used directly as screen pixels and as the centre: at (540,
    // 960) with size 200 x 100 the zone runs from 440 to 640 across and from 910 to 1010 in
    // height.
    const engine::Vector3 p = control->transform()->position();
    const engine::Vector2 half = controlRT->size() * 0.5f;
    filter->SetNotIgnoreScreenZone(p.x - half.x, p.x + half.x, p.y + half.y, p.y - half.y, mDelayTouchVaildTime_, nullptr);
  }
  // The stencil has to be written before the mask is drawn, and earlier siblings are drawn first.
  cut->transform()->SetAsFirstSibling();
  // 8: the further cut-outs, children of the main one.
  for (engine::Image* image : subImages) {
    engine::GameObject* sub = MakeCutOut(*l, image->gameObject()->name(), image->sprite());
    engine::RectTransform* srt = image->rectTransform();
    sub->rectTransform()->SetSizeDelta(srt->size());
    const engine::Rect r = srt->rect();
    // Uses the rectangle's centre, not the pivot: with x 0 and width 200 the local x is 100, so an
    // image pivoted at its edge is still covered.
    sub->transform()->SetPosition(srt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
    sub->transform()->SetAsFirstSibling();
    sub->transform()->SetParent(cut->transform(), true);
    subMaskImg.emplace_back(sub);
  }
  // 9: the decoration over the cut-out.
  if (engine::GameObject* show = ShowDecoration(*l, prefabShowObject_)) {
    show->transform()->SetPosition(cut->transform()->position());
    ShowObject_ = engine::Ref<engine::GameObject>(show);
  }
  // 10: followers for a control that moves.
  if (camera && mEnableMaskObjectAlwaysFollowControl_) {
    cut->AddComponent<UI_TudorTouchZoneFollow>()->Init(l, controlRT, canvas, ShowObject_.get(), mDelayTouchVaildTime_,
                                                        nullptr);
    cut->AddComponent<UI_TutorAutoScaleFollow>()->Init(control->transform());
  }
  // 11-12: the cut-out's entrance, and the tap that advances.
  if (MaskImageEnterAction_) MaskImageEnterAction_->Run(cut, nullptr, nullptr, nullptr);
  CallBack_ = [ticket] { ticket.Advance(); };
  if (auto* button = control->GetComponent<engine::Button>()) {
    mBtnCom_ = engine::Ref<engine::Button>(button);
    // The second argument is the key under which OnEndTutor removes the listener, so the button's
    // other listeners stay.
    button->onClick.Add(engine::Delegate<>([ticket] { ticket.Advance(); }, this));
    return;
  }
  UI_TutorClick* click = control->GetOrAddComponent<UI_TutorClick>();
  ControlObject_ = engine::Ref<UI_TutorClick>(click);
  click->OnClick.Add(engine::Delegate<>([ticket] { ticket.Advance(); }, this));
}

void UI_TutorTouchUIObjet::OnEndTutor(UI_TutorLayer* l) {
  if (engine::Button* button = mBtnCom_.get()) button->onClick.RemoveKey(this);
  mBtnCom_ = {};
  // Closes the opening and drops a delay still pending, so the mask blocks everywhere until
  // another step opens it.
  if (l && l->UI_RayIgnore_()) l->UI_RayIgnore_()->SetEnable(false);
  if (engine::Image* added = mPreAddMaskableGraphics_.get()) engine::GameObject::Destroy(added);
  mPreAddMaskableGraphics_ = {};
  HideDecoration(ShowObject_, prefabShowObjectAutoDestory_);
  if (UI_TutorClick* click = ControlObject_.get()) engine::GameObject::Destroy(click);
  ControlObject_ = {};
  // Moved into a local, so the step's own members are empty before the out actions run and the
  // step can begin again.
  std::vector<engine::Ref<engine::GameObject>> cuts = std::move(subMaskImg);
  subMaskImg.clear();
  cuts.insert(cuts.begin(), MaskObject_);
  MaskObject_ = {};
  for (const engine::Ref<engine::GameObject>& cut : cuts) {
    engine::GameObject* go = cut.get();
    if (!go) continue;
    if (MaskImageOutAction_) {
      // The out action may end later, when the object is already gone, so the callback holds a Ref
      // and checks it.
      MaskImageOutAction_->Run(go, nullptr, nullptr, [cut] {
        if (cut) engine::GameObject::Destroy(cut.get());
      });
    } else {
      engine::GameObject::Destroy(go);
    }
  }
  CallBack_ = nullptr;
}

std::unique_ptr<UI_TutorAtomBaseData> UI_TutorTouchUIObjet::Clone() const {
  auto copy = CloneFields(*this);
  auto* step = static_cast<UI_TutorTouchUIObjet*>(copy.get());
  // CloneFields at most shares the sequences; the copy needs its own, so that changing one step's
  // sequence leaves the other alone.
  step->MaskImageEnterAction_ = CloneSequence(MaskImageEnterAction_);
  step->MaskImageOutAction_ = CloneSequence(MaskImageOutAction_);
  return copy;
}

// Returns the first problem found, as text, or an empty string. Of the control's name and path
// only the one that mControlFindType_ uses is checked.
std::string UI_TutorTouchUIObjet::CheckMember() const {
  if (WindowName_.empty()) return "窗体名称非法";
  const std::string& control = mControlFindType_ == ControlFindType::eName ? ControlName_ : ControlPath_;
  if (control.empty()) return "控件名称非法";
  if (LayerName_.empty()) return "层名称非法";
  if (MaskImage_.empty()) return "遮罩图片非法";
  return "";
}

// ---- registration -----------------------------------------------------------

namespace {

template <class T>
void RegisterKind() {
  // The class name is the key in the JSON. The reader's static_cast relies on T::Create making a
  // T.
  TutorStepCodec::Register(
      engine::FullTypeName<T>(),
      [](const engine::json::Json& in, std::string* error) -> std::unique_ptr<UI_TutorAtomBaseData> {
        std::unique_ptr<UI_TutorAtomBaseData> step = T::Create();
        if (!engine::json::FromJson(in, static_cast<T&>(*step), error)) return nullptr;
        return step;
      },
      [](const UI_TutorAtomBaseData& step, engine::json::OrderedJson& out) {
        auto* kind = dynamic_cast<const T*>(&step);
        // False tells WriteStep to try the next codec. The cast also accepts classes derived from
        // T, so a kind derived from another would have to be registered before it.
        if (!kind) return false;
        engine::json::OrderedJson own = engine::json::ToJson(*kind, engine::json::WriteOptions::KeepNulls);
        for (auto it = own.begin(); it != own.end(); ++it) out[it.key()] = it.value();
        return true;
      });
}

template <class T>
void AddToMenu(UI_TutorAtomBaseDataManager& manager) {
  manager.RegistTutorAtomBaseData(T::GetShowInMenuName(), [] { return T::Create(); });
}

}  // namespace

void RegisterTutorStepKinds() {
  static bool done = false;
  // ToJson and FromJson call this each time; the flag keeps a repeat from replacing codecs
  // registered since.
  if (done) return;
  done = true;
  RegisterKind<UI_TutorStart>();
  RegisterKind<UI_TutorEnd>();
  RegisterKind<UI_TutorTouchUIObjet>();
  RegisterKind<UI_TutorDelayTime>();
  RegisterKind<UI_TutorShowTips>();
  RegisterKind<UI_TutorCreateUIWindow>();
}

void RegisterTutorStepMenu(UI_TutorAtomBaseDataManager& manager) {
  AddToMenu<UI_TutorStart>(manager);
  AddToMenu<UI_TutorEnd>(manager);
  AddToMenu<UI_TutorTouchUIObjet>(manager);
  AddToMenu<UI_TutorDelayTime>(manager);
  AddToMenu<UI_TutorShowTips>(manager);
  AddToMenu<UI_TutorCreateUIWindow>(manager);
}

}  // namespace ZelmoCoreEx
