/*
 * Drives check boxes and their groups by calling their handlers and setters directly, then
 * compares the value-change events raised with the state left behind. Box builds each one under
 * the shared root and subscribes a recorder that appends the box's name and new state to one list,
 * so a test sees both which boxes changed and in what order. The list keeps growing within a test,
 * so later expectations include earlier events unless the test clears it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "ui/framework/UI_CheckBox.h"

namespace ui_test {
namespace {

using engine::GameObject;
using ZelmoCoreEx::UI::UI_CheckBox;
using ZelmoCoreEx::UI::UI_CheckBoxGroup;

class CheckBoxTest : public UiTest {
protected:
  std::vector<std::string> events;

  // The object is inactive while the state, the group and the recorder are put in place, so waking
  // it already finds all three. An event raised by the waking itself would therefore be recorded
  // too. Without a group the reference is empty and the box stands alone.
  UI_CheckBox* Box(const std::string& name, bool on, UI_CheckBoxGroup* group = nullptr) {
    GameObject* go = GameObject::CreateUI(name, root);
    go->SetActive(false);  // set up as a template would, then wake
    go->AddComponent<engine::Image>();
    auto* box = go->AddComponent<UI_CheckBox>();
    box->m_IsChecked = on;
    box->m_Group = engine::Ref<UI_CheckBoxGroup>(group);
    // The name is captured by copy because the handler outlives this call, while the parameter is
    // only a reference.
    box->onValueChanged.Add([this, name](bool v) { events.push_back(name + (v ? " on" : " off")); });
    go->SetActive(true);
    return box;
  }
  // Calls the handler without an event system in between, so ignoring a wrong button or a box that
  // can't be used is up to the box itself.
  static void Click(UI_CheckBox* box, engine::PointerEventData::InputButton button =
                                          engine::PointerEventData::InputButton::Left) {
    engine::PointerEventData e;
    e.button = button;
    box->OnPointerClick(e);
  }

  void SetUp() override {
    UiTest::SetUp();
    root = GameObject::CreateUI("boxes");
  }

  GameObject* root = nullptr;
};

TEST_F(CheckBoxTest, AGroupKeepsOneBoxOnUnlessItAllowsSwitchingOff) {
  for (bool allowOff : {false, true}) {
    // Both rounds run in one fixture, and the first leaves "A off" and "B on" behind.
    events.clear();
    auto* group = GameObject::CreateUI("group", root)->AddComponent<UI_CheckBoxGroup>();
    group->m_AllowSwitchOff = allowOff;
    UI_CheckBox* a = Box("A", true, group);
    UI_CheckBox* b = Box("B", false, group);
    EXPECT_TRUE(events.empty()) << "creation shows the state without an event";
    b->SetIsChecked(true);
    // Allowing switch-off also lifts the one-box limit: turning B on leaves A on, giving two
    // active boxes and one event. Without it A is turned off first, and its event comes before
    // B's.
    if (allowOff) {
      EXPECT_EQ(events, (std::vector<std::string>{"B on"}));
      EXPECT_EQ(group->ActiveToggles().size(), 2u);
    } else {
      EXPECT_EQ(events, (std::vector<std::string>{"A off", "B on"}));
      EXPECT_EQ(group->ActiveToggles(), (std::vector<UI_CheckBox*>{b}));
    }
    EXPECT_TRUE(a->group() == group && b->group() == group);
  }
}

TEST_F(CheckBoxTest, ClicksAndSubmitsToggleByTheirRules) {
  auto* group = GameObject::CreateUI("group", root)->AddComponent<UI_CheckBoxGroup>();
  UI_CheckBox* a = Box("A", true, group);
  UI_CheckBox* lone = Box("Lone", false);

  Click(a);  // on and in a group: ignored
  Click(lone, engine::PointerEventData::InputButton::Right);  // not the primary button
  EXPECT_TRUE(events.empty());
  engine::BaseEventData submit;
  // A is the group's only member, so this leaves the group with no box on, which a click would not
  // do.
  a->OnSubmit(submit);  // a submit turns it off even so
  Click(lone);
  EXPECT_EQ(events, (std::vector<std::string>{"A off", "Lone on"}));

  lone->SetInteractable(false);
  // The box is on at this point, so a click that got through would turn it off.
  Click(lone);
  EXPECT_TRUE(lone->isChecked());
}

// The second argument of Set says whether to raise the event, the third whether to skip a value
// that is already set. Setting true on a box that is on is silent at first, raises "Box on" once
// the check is off, and the last call changes the state without an event.
TEST_F(CheckBoxTest, SetRaisesOnlyOnAChangeUnlessToldNotToCheck) {
  UI_CheckBox* box = Box("Box", true);
  box->Set(true);
  EXPECT_TRUE(events.empty());
  box->Set(true, true, false);
  box->Set(false, false);
  EXPECT_EQ(events, (std::vector<std::string>{"Box on"}));
  EXPECT_FALSE(box->isChecked());
}

TEST_F(CheckBoxTest, ADisabledBoxLeavesItsGroupButRemembersIt) {
  auto* group = GameObject::CreateUI("group", root)->AddComponent<UI_CheckBoxGroup>();
  UI_CheckBox* a = Box("A", false, group);
  UI_CheckBox* b = Box("B", true, group);
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(group->IsCheckBoxRegisted(a));
  EXPECT_EQ(a->group(), group);
  a->gameObject()->SetActive(true);
  EXPECT_TRUE(group->ValidateToggleIsInGroup(a));
  // A comes back switched off, so rejoining does not disturb B, and neither box reports a change.
  EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(events.empty());

  group->SetAllTogglesOff();  // switching off allowed for the duration
  EXPECT_EQ(events, (std::vector<std::string>{"B off"}));
  EXPECT_FALSE(group->AnyTogglesOn());
  // The permission has been withdrawn again, so later changes fall under the one-box rule as
  // before.
  EXPECT_FALSE(group->allowSwitchOff());
}

TEST_F(CheckBoxTest, ShowsItsStateAsSpritesOrObjects) {
  auto on = engine::Sprite::Create(engine::Texture2D::whiteTexture(), {0, 0, 2, 2});
  auto off = engine::Sprite::Create(engine::Texture2D::whiteTexture(), {0, 0, 1, 1});
  UI_CheckBox* box = Box("Sprite", true);
  box->m_checkedSprite = on;
  box->m_unCheckedSprite = off;
  // The sprites are assigned after the box has woken, so the current state has to be drawn again
  // with them.
  box->Refresh();
  auto* image = box->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite(), on);
  box->SetIsChecked(false);
  EXPECT_EQ(image->sprite(), off);

  UI_CheckBox* objects = Box("Objects", false);
  objects->m_CheckBoxShowType = UI_CheckBox::CheckBoxShowType::eObject;
  GameObject* tick = GameObject::CreateUI("tick", objects->gameObject());
  GameObject* cross = GameObject::CreateUI("cross", objects->gameObject());
  objects->mCheckedGameObject = engine::Ref<engine::Transform>(tick->transform());
  objects->mUnCheckedGameObject = engine::Ref<engine::Transform>(cross->transform());
  // The box starts off, so this is a real change, and it must switch both objects: one shown, the
  // other hidden.
  objects->SetIsChecked(true);
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_FALSE(cross->activeSelf());

  // The editor's generator makes the named display child.
  box->GenerateByShowType();
  ASSERT_NE(box->prototypeObjectTransform(), nullptr);
  EXPECT_EQ(box->prototypeObjectTransform()->gameObject()->name(), "CheckBoxSprite");
}

}  // namespace
}  // namespace ui_test
