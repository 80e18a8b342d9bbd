/*
 * Moves a check box between its two states and keeps the boxes of a group in step. Clicks, submits
 * and property writes end in the three-argument Set, which stores the value, lets the group turn
 * the others off, redraws through Show and then raises the event. The group calls back into the
 * other boxes through SetIsChecked, which ends there because a box turned off notifies no group.
 * Boxes join the group's list when enabled and leave it when disabled.
 */
#include "ui/framework/UI_CheckBox.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

namespace ZelmoCoreEx::UI {

void UI_CheckBox::SetGroup(UI_CheckBoxGroup* value) {
  m_Group = engine::Ref<UI_CheckBoxGroup>(value);
  SetToggleGroup(value, true);
}

engine::Transform* UI_CheckBox::prototypeObjectTransform() {
  // Looked up on first use and kept; a box without children skips the search.
  if (!m_PrototypeObjectTransform && transform()->childCount() > 0) RefreshPrototypeObjectTransform();
  return m_PrototypeObjectTransform.get();
}

void UI_CheckBox::Awake() {
  Selectable::Awake();
  if (m_Group) SetToggleGroup(m_Group.get(), false);
  // Draws the initial state without an event. The value hasn't changed, so the change check has to
  // be off.
  Set(m_IsChecked, false, false);
}

void UI_CheckBox::OnEnable() {
  Selectable::OnEnable();
  SetToggleGroup(m_Group.get(), false);
}

void UI_CheckBox::OnDisable() {
  // Leaves the group's list but keeps m_Group, so that OnEnable can join the same group again.
  SetToggleGroup(nullptr, false);
  Selectable::OnDisable();
}

void UI_CheckBox::SetToggleGroup(UI_CheckBoxGroup* newGroup, bool setMemberValue) {
  UI_CheckBoxGroup* old = m_Group.get();
  if (old && newGroup != old) old->UnregisterToggle(this);
  if (setMemberValue) m_Group = engine::Ref<UI_CheckBoxGroup>(newGroup);
  if (newGroup && IsActive()) newGroup->RegisterToggle(this);
  // A checked box that joins a different group turns that group's other boxes off. Joining its
  // current group again only registers it.
  if (newGroup && newGroup != old && m_IsChecked && IsActive()) newGroup->NotifyToggleOn(this);
}

void UI_CheckBox::Set(bool value, bool sendCallback, bool checkValueChange) {
  if (checkValueChange && value == m_IsChecked) return;
  m_IsChecked = value;
  // The others go off before this box redraws and reports. With A on and B being set, listeners
  // hear A's false first, then B's true.
  if (UI_CheckBoxGroup* g = m_Group.get(); g && gameObject()->activeSelf() && m_IsChecked && !g->allowSwitchOff()) {
    g->NotifyToggleOn(this);
  }
  Show();
  if (sendCallback) onValueChanged.Invoke(m_IsChecked);
}

void UI_CheckBox::Show() {
  const bool on = m_IsChecked;
  switch (m_CheckBoxShowType) {
    case CheckBoxShowType::eObject: {
      engine::Transform* shown = on ? mCheckedGameObject.get() : mUnCheckedGameObject.get();
      engine::Transform* hidden = on ? mUnCheckedGameObject.get() : mCheckedGameObject.get();
      if (shown) shown->gameObject()->SetActive(true);
      if (hidden) hidden->gameObject()->SetActive(false);
      break;
    }
    case CheckBoxShowType::eRig: {
      engine::SkeletonGraphic* rig = m_RigGraphic.get();
      if (!rig || !m_RigDataAsset) break;
      // New skeleton data forces a rebuild; with the same data the graphic is initialized only if
      // it isn't valid yet.
      if (rig->skeletonDataAsset != m_RigDataAsset) {
        rig->skeletonDataAsset = m_RigDataAsset;
        rig->Initialize(true);
      } else if (!rig->IsValid()) {
        rig->Initialize(false);
      }
      if (!rig->IsValid()) break;
      // Skin, then setup pose, then animation: the animation starts from a pose reset under the
      // new skin.
      rig->skeleton()->SetSkin(on ? m_RigCheckedSkinName : m_RigUnCheckedSkinName);
      rig->skeleton()->SetToSetupPose();
      // With the advanced options off, default values are applied, replacing the graphic's own
      // time scale, color and freeze. The sprite branch differs: there the image keeps its
      // settings.
      RigOptions defaults;
      const RigOptions& options =
          m_useRigAdvanceOptions ? (on ? m_CheckedRigOptions : m_UnCheckedRigOptions) : defaults;
      rig->state()->SetAnimation(0, on ? m_RigCheckedAnimationName : m_RigUnCheckedAnimationName, options.m_Loop);
      rig->timeScale = options.m_TimeScale;
      rig->unscaledTime = options.m_UnScaleTime;
      rig->color = options.m_Color;
      rig->freeze = options.m_Freeze;
      break;
    }
    case CheckBoxShowType::eSprite: {
      auto* image = dynamic_cast<engine::Image*>(targetGraphic());
      // The sprite can be shown only if the target graphic is an image; otherwise the state
      // changes without a visible sign here.
      if (!image) break;
      image->SetSprite(on ? m_checkedSprite : m_unCheckedSprite);
      if (m_useSpriteAdvanceOptions) (on ? m_CheckSpriteOptions : m_UnCheckSpriteOptions).SynchronousToImage(image);
      break;
    }
  }
}

void UI_CheckBox::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  Set(!m_IsChecked, true, true);
}

void UI_CheckBox::OnPointerClick(engine::PointerEventData& e) {
  if (e.button != engine::PointerEventData::InputButton::Left) return;
  // A click doesn't turn off a checked box that has a group.
  if (m_IsChecked && m_Group) return;
  InternalToggle();
}

void UI_CheckBox::OnSubmit(engine::BaseEventData&) { InternalToggle(); }

// Finds the child by the name GenerateByShowType gave it. Null for eObject, which has no generated
// child.
engine::GameObject* UI_CheckBox::DisplayChild() const {
  const char* name = m_CheckBoxShowType == CheckBoxShowType::eSprite ? CheckBoxSpriteNodeName
                     : m_CheckBoxShowType == CheckBoxShowType::eRig  ? CheckBoxRigNodeName
                                                                      : nullptr;
  if (!name) return nullptr;
  engine::Transform* child = transform()->Find(name);
  return child ? child->gameObject() : nullptr;
}

void UI_CheckBox::RemovePreAddedChild() {
  for (const char* name : {CheckBoxSpriteNodeName, CheckBoxRigNodeName}) {
    // Removed at once, so that a later search by name can't find the old child instead of a new
    // one.
    if (engine::Transform* child = transform()->Find(name)) DestroyImmediate(child->gameObject());
  }
  m_RigGraphic = {};
  m_PrototypeObjectTransform = {};
}

void UI_CheckBox::GenerateByShowType() {
  RemovePreAddedChild();
  if (m_CheckBoxShowType == CheckBoxShowType::eObject) return;
  const bool sprite = m_CheckBoxShowType == CheckBoxShowType::eSprite;
  engine::GameObject* child = engine::GameObject::CreateUI(sprite ? CheckBoxSpriteNodeName : CheckBoxRigNodeName);
  child->transform()->SetParent(transform(), false);
  if (sprite) {
    child->AddComponent<engine::CanvasRenderer>();
    // Show draws sprites through the target graphic, so the new image has to become it.
    SetTargetGraphic(child->AddComponent<engine::Image>());
  } else {
    child->rectTransform()->SetSizeDelta({100, 30});
    // The skeleton draws itself; it is no toolkit graphic, so the target stays.
    m_RigGraphic = engine::Ref<engine::SkeletonGraphic>(child->AddComponent<engine::SkeletonGraphic>());
  }
  child->rectTransform()->SetAnchoredPosition({0, 0});
}

void UI_CheckBox::RefreshPrototypeObjectTransform() {
  if (m_CheckBoxShowType == CheckBoxShowType::eObject) return;
  engine::GameObject* child = DisplayChild();
  m_PrototypeObjectTransform = engine::Ref<engine::Transform>(child ? child->transform() : nullptr);
}

void UI_CheckBox::SynchronousRectTransformToChild() {
  engine::GameObject* child = DisplayChild();
  engine::RectTransform* own = rectTransform();
  if (!child || !own || !child->rectTransform()) return;
  child->rectTransform()->SetSizeDelta(own->sizeDelta());
  child->rectTransform()->SetAnchoredPosition({0, 0});
}

void UI_CheckBoxGroup::NotifyToggleOn(UI_CheckBox* cb) {
  // A box that reports before it was registered joins here. A null cb adds nothing and turns every
  // listed box off.
  if (cb && !IsCheckBoxRegisted(cb)) m_CheckBoxes.emplace_back(cb);
  // Works on a copy, since listeners of the events raised below may register or unregister boxes.
  auto boxes = m_CheckBoxes;
  for (auto& ref : boxes) {
    if (UI_CheckBox* other = ref.get(); other && other != cb) other->SetIsChecked(false);
  }
}

void UI_CheckBoxGroup::RegisterToggle(UI_CheckBox* cb) {
  if (cb && !IsCheckBoxRegisted(cb)) m_CheckBoxes.emplace_back(cb);
}

void UI_CheckBoxGroup::UnregisterToggle(UI_CheckBox* cb) {
  std::erase_if(m_CheckBoxes, [cb](const engine::Ref<UI_CheckBox>& r) { return r.get() == cb; });
}

bool UI_CheckBoxGroup::IsCheckBoxRegisted(const UI_CheckBox* cb) const {
  return std::any_of(m_CheckBoxes.begin(), m_CheckBoxes.end(), [cb](const auto& r) { return r.get() == cb; });
}

bool UI_CheckBoxGroup::ValidateToggleIsInGroup(const UI_CheckBox* cb) const { return cb && IsCheckBoxRegisted(cb); }

bool UI_CheckBoxGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<UI_CheckBox*> UI_CheckBoxGroup::ActiveToggles() const {
  std::vector<UI_CheckBox*> out;
  for (const auto& ref : m_CheckBoxes) {
    // Disabled boxes have left the list, so a checked one among them doesn't count.
    if (UI_CheckBox* cb = ref.get(); cb && cb->isChecked()) out.push_back(cb);
  }
  return out;
}

void UI_CheckBoxGroup::SetAllTogglesOff() {
  const bool old = m_AllowSwitchOff;
  // While this is raised, a box that a listener checks doesn't call NotifyToggleOn from Set. The
  // old setting returns after the loop.
  m_AllowSwitchOff = true;
  auto boxes = m_CheckBoxes;
  for (auto& ref : boxes) {
    if (UI_CheckBox* cb = ref.get()) cb->SetIsChecked(false);
  }
  m_AllowSwitchOff = old;
}

}  // namespace ZelmoCoreEx::UI
