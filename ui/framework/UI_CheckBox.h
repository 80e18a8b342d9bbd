/*
 * Declares the check box and its group, which refer to each other: the box names its group, the
 * group lists its enabled boxes. Apart from the checked state and the group, the property setters
 * only store their value, so a new sprite, skin or option shows after Refresh or the next change
 * of state. Refresh redraws without an event, while SetIsChecked redraws and reports only if the
 * value differs. Both go through the three-argument Set.
 */
#pragma once
// The framework's two-state control. It shows its state as one of two
// sprites, two skins and animations of a skeleton, or two objects switched
// on and off, and reports changes through onValueChanged. A group keeps one
// box on unless it allows switching off.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Delegate.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/DisplayOptions.h"

namespace ZelmoCoreEx::UI {

class UI_CheckBoxGroup;

class UI_CheckBox : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
public:
  // Selects the branch in Show and the child that GenerateByShowType builds; eObject builds none.
  enum class CheckBoxShowType { eSprite = 0, eRig = 1, eObject = 2 };
  using CheckedEvent = engine::Event<bool>;

  // The display children are created and found again under these names, so a child saved under
  // another name is not found.
  static constexpr const char* CheckBoxSpriteNodeName = "CheckBoxSprite";
  static constexpr const char* CheckBoxRigNodeName = "CheckBoxRig";

  UI_CheckBox() = default;
  UI_CheckBox(const UI_CheckBox&) = default;

  // Raised after the display has changed, with the new value.
  CheckedEvent onValueChanged;
  // Boxes start checked. Writing the field directly skips group, display and event; a value set
  // before Awake is shown by it.
  bool m_IsChecked = true;
  bool m_PrototypeObjectSizeSynchronousChange = true;
  // Stays set while the box is disabled; only the place in the group's list is given up.
  engine::Ref<UI_CheckBoxGroup> m_Group;
  CheckBoxShowType m_CheckBoxShowType = CheckBoxShowType::eSprite;
  // The display child, cached by RefreshPrototypeObjectTransform or set by hand.
  engine::Ref<engine::Transform> m_PrototypeObjectTransform;
  // Used by eObject: on a change one object is switched on and the other off. Either may be empty
  // and is then skipped.
  engine::Ref<engine::Transform> mCheckedGameObject;
  engine::Ref<engine::Transform> mUnCheckedGameObject;
  engine::SpritePtr m_checkedSprite;
  engine::SpritePtr m_unCheckedSprite;
  // When false, only the sprite is swapped and the image keeps its other settings.
  bool m_useSpriteAdvanceOptions = false;
  ImageOptions m_CheckSpriteOptions;
  ImageOptions m_UnCheckSpriteOptions;
  // Without data the eRig branch leaves the graphic untouched.
  std::shared_ptr<const engine::SkeletonData> m_RigDataAsset;
  engine::MaterialPtr m_RigMaterial;  // the editor's; not used while playing
  // Skin and animation are picked by state, and the animation is set on track 0.
  std::string m_RigCheckedSkinName;
  std::string m_RigUnCheckedSkinName;
  std::string m_RigCheckedAnimationName;
  std::string m_RigUnCheckedAnimationName;
  // When false, default RigOptions apply in both states.
  bool m_useRigAdvanceOptions = false;
  RigOptions m_CheckedRigOptions;
  RigOptions m_UnCheckedRigOptions;
  // Set when the rig child is generated and emptied when the children are removed; while empty,
  // the eRig branch draws nothing.
  engine::Ref<engine::SkeletonGraphic> m_RigGraphic;

  // Properties. Setting isChecked raises the event on a change; setting the
  // group moves the box into it.
  bool isChecked() const { return m_IsChecked; }
  void SetIsChecked(bool value) { Set(value, true, true); }
  UI_CheckBoxGroup* group() const { return m_Group.get(); }
  void SetGroup(UI_CheckBoxGroup* value);
  CheckBoxShowType checkBoxShowType() const { return m_CheckBoxShowType; }
  // Doesn't build the child for the new type; GenerateByShowType does that.
  void SetCheckBoxShowType(CheckBoxShowType v) { m_CheckBoxShowType = v; }
  // Not const, because it may fill the cached reference.
  engine::Transform* prototypeObjectTransform();
  void SetPrototypeObjectTransform(engine::Transform* t) { m_PrototypeObjectTransform = engine::Ref<engine::Transform>(t); }
  engine::Transform* checkedGameObject() const { return mCheckedGameObject.get(); }
  void SetCheckedGameObject(engine::Transform* t) { mCheckedGameObject = engine::Ref<engine::Transform>(t); }
  engine::Transform* uncheckedGameObject() const { return mUnCheckedGameObject.get(); }
  void SetUncheckedGameObject(engine::Transform* t) { mUnCheckedGameObject = engine::Ref<engine::Transform>(t); }
  const engine::SpritePtr& checkedSprite() const { return m_checkedSprite; }
  void SetCheckedSprite(engine::SpritePtr s) { m_checkedSprite = std::move(s); }
  const engine::SpritePtr& unCheckedSprite() const { return m_unCheckedSprite; }
  void SetUnCheckedSprite(engine::SpritePtr s) { m_unCheckedSprite = std::move(s); }
  bool useSpriteAdvanceOptions() const { return m_useSpriteAdvanceOptions; }
  void SetUseSpriteAdvanceOptions(bool v) { m_useSpriteAdvanceOptions = v; }
  const ImageOptions& checkSpriteOptions() const { return m_CheckSpriteOptions; }
  void SetCheckSpriteOptions(const ImageOptions& o) { m_CheckSpriteOptions = o; }
  const ImageOptions& unCheckSpriteOptions() const { return m_UnCheckSpriteOptions; }
  void SetUnCheckSpriteOptions(const ImageOptions& o) { m_UnCheckSpriteOptions = o; }
  const std::shared_ptr<const engine::SkeletonData>& rigDataAsset() const { return m_RigDataAsset; }
  void SetRigDataAsset(std::shared_ptr<const engine::SkeletonData> d) { m_RigDataAsset = std::move(d); }
  const engine::MaterialPtr& rigMaterial() const { return m_RigMaterial; }
  void SetRigMaterial(engine::MaterialPtr m) { m_RigMaterial = std::move(m); }
  const std::string& rigCheckedSkinName() const { return m_RigCheckedSkinName; }
  void SetRigCheckedSkinName(std::string v) { m_RigCheckedSkinName = std::move(v); }
  const std::string& rigUnCheckedSkinName() const { return m_RigUnCheckedSkinName; }
  void SetRigUnCheckedSkinName(std::string v) { m_RigUnCheckedSkinName = std::move(v); }
  const std::string& rigCheckedAnimationName() const { return m_RigCheckedAnimationName; }
  void SetRigCheckedAnimationName(std::string v) { m_RigCheckedAnimationName = std::move(v); }
  const std::string& rigUnCheckedAnimationName() const { return m_RigUnCheckedAnimationName; }
  void SetRigUnCheckedAnimationName(std::string v) { m_RigUnCheckedAnimationName = std::move(v); }
  bool useRigAdvanceOptions() const { return m_useRigAdvanceOptions; }
  void SetUseRigAdvanceOptions(bool v) { m_useRigAdvanceOptions = v; }
  const RigOptions& checkedRigOptions() const { return m_CheckedRigOptions; }
  void SetCheckedRigOptions(const RigOptions& o) { m_CheckedRigOptions = o; }
  const RigOptions& unCheckedRigOptions() const { return m_UnCheckedRigOptions; }
  void SetUnCheckedRigOptions(const RigOptions& o) { m_UnCheckedRigOptions = o; }
  bool prototypeObjectSizeSynchronousChange() const { return m_PrototypeObjectSizeSynchronousChange; }
  void SetPrototypeObjectSizeSynchronousChange(bool v) { m_PrototypeObjectSizeSynchronousChange = v; }

  // The shorter forms ignore an unchanged value: Set(true) on a checked box neither redraws nor
  // raises the event.
  void Set(bool value) { Set(value, true, true); }
  void Set(bool value, bool sendCallback) { Set(value, sendCallback, true); }
  // Without checkValueChange the group, the display and, with sendCallback, the event are served
  // even if the value is the same.
  void Set(bool value, bool sendCallback, bool checkValueChange);
  // Shows the state again without an event.
  void Refresh() { Set(m_IsChecked, false, false); }
  // With setMemberValue false only the registration changes, which is how disabling leaves the
  // list yet remembers the group.
  void SetToggleGroup(UI_CheckBoxGroup* newGroup, bool setMemberValue);

  // Editor tools: build or find the display child for the show type.
  void GenerateByShowType();
  // Removes both kinds of child, whatever the current show type, and clears the references to
  // them.
  void RemovePreAddedChild();
  // Leaves the cached reference as it is for eObject; for the other types a missing child empties
  // it.
  void RefreshPrototypeObjectTransform();
  // Gives the child the box's size delta and a zero anchored position. Does nothing if either
  // lacks a rect transform.
  void SynchronousRectTransformToChild();

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void InternalToggle();
  void Show();
  engine::GameObject* DisplayChild() const;
};

// Holds the boxes that exclude one another. It doesn't watch them: a box reports through
// NotifyToggleOn when it comes on.
class UI_CheckBoxGroup : public engine::Component {
public:
  UI_CheckBoxGroup() = default;
  // The list is not copied, so a copied group starts empty and boxes register with it themselves.
  UI_CheckBoxGroup(const UI_CheckBoxGroup& other) : Component(other), m_AllowSwitchOff(other.m_AllowSwitchOff) {}

  // When true, Set no longer reports a checked box to the group, so several may be on together.
  bool m_AllowSwitchOff = false;
  bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }

  // Turns off every listed box but cb, each with its event if it was on.
  void NotifyToggleOn(UI_CheckBox* cb);
  void RegisterToggle(UI_CheckBox* cb);
  void UnregisterToggle(UI_CheckBox* cb);
  bool IsCheckBoxRegisted(const UI_CheckBox* cb) const;
  // False for null, otherwise the same as IsCheckBoxRegisted.
  bool ValidateToggleIsInGroup(const UI_CheckBox* cb) const;
  bool AnyTogglesOn() const;
  // The registered boxes that are on, as of this call.
  std::vector<UI_CheckBox*> ActiveToggles() const;
  // Turns every box off, with events, even where switching off is not allowed.
  void SetAllTogglesOff();

private:
  // References, not ownership: a destroyed box reads as null and the loops skip it. Both adding
  // methods check for duplicates first.
  std::vector<engine::Ref<UI_CheckBox>> m_CheckBoxes;
};

}  // namespace ZelmoCoreEx::UI
