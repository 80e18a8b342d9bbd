#pragma once
// The profile's windows: ProfileUI (the owner's profile, or a leaderboard
// opponent's, with one row per achievement), EditProfileUI (the head
// picker; Save stores the head and uploads the profile) and ChangeNameUI
// (the name input), and PlayerNameView, the name style beside a name text.
#include <functional>
#include <string>
#include <vector>

#include "collections/profile/ProfileManager.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "game/save/ProfileLocalData.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Outline;
class UIGradient;
class Shadow;
class Text;
}  // namespace engine

namespace Zelmo {

enum class EProfileType { None = -1, Owner = 0, NPC = 1 };

struct ProfileUIParameter {
  ProfileLocalData profileData;
  std::function<void()> closeAction;
  EProfileType type = EProfileType::None;
};

}  // namespace Zelmo

namespace UI::Window::ProfileUI {

class AchievementItem : public engine::Component {
public:
  engine::Ref<engine::Text> Txt_AchievementDesc;
  engine::Ref<engine::Text> Txt_AchievemetCount;
  engine::Ref<engine::Image> Img_Achievement;
  AchievementData data;

  void Init(const AchievementData& achievementData);
};

class ProfileUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "ProfileUI";

  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Head;
  engine::Ref<engine::Image> Img_Head;
  engine::Ref<engine::GameObject> Img_HeadEditer;
  engine::Ref<engine::Text> Txt_Name;
  engine::Ref<engine::Text> Txt_RegisterData;
  engine::Ref<engine::Text> Txt_CurLevel;
  engine::Ref<AchievementItem> AchievementItemTemplate;
  std::vector<engine::Ref<AchievementItem>> achievementItems;
  float rowPitch = 150;
  Zelmo::ProfileUIParameter profileUIParameter;

  // Opens the window over the open ones and hands it the parameter; null when it cannot be made.
  static ProfileUI* Open(Zelmo::ProfileUIParameter parameter);
  void InitUIWithData(Zelmo::ProfileUIParameter parameter);

  std::string GetWindowName() override { return NAME; }
  void OnDestroy() override;
  void ClearUIComponents() override;
  static void RegisterTemplate();

private:
  void OnHeadChange();
  void OnNameChange();
  void OnClickClose();
  void OnClickHead();
  bool subscribed_ = false;
};

}  // namespace UI::Window::ProfileUI

namespace UI::Window::Profile {

class HeadItem : public engine::Component {
public:
  HeadData headData;
  std::function<void(HeadItem*)> OnClickAction;
  engine::Ref<engine::Button> Btn_Head;
  engine::Ref<engine::Image> Img_Head;
  engine::Ref<engine::GameObject> Frame;
  engine::Ref<engine::GameObject> Select;

  void Init(const HeadData& data, std::function<void(HeadItem*)> onClickAction);
  void RefreshHeadItemState(EHeadState state);
};

class EditProfileUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "EditProfileUI";

  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Save;
  engine::Ref<engine::Button> Btn_ChangeName;
  engine::Ref<engine::Image> Img_Head;
  engine::Ref<engine::Text> Txt_Name;
  engine::Ref<HeadItem> HeadItemTemplate;
  std::vector<engine::Ref<HeadItem>> headItems;
  int tempHeadId = -1;
  int columns = 4;
  engine::Vector2 pitch{190, 190};

  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void OnDestroy() override;
  void ClearUIComponents() override;
  static void RegisterTemplate();

  void OnClickHeadItem(HeadItem* item);
  void OnClickSave();

private:
  void OnNameChange();
  bool subscribed_ = false;
};

class ChangeNameUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "ChangeNameUI";
  static constexpr int kNameLimit = 16;

  engine::Ref<engine::InputField> InputField_InputName;
  engine::Ref<engine::Text> Txt_Placeholder;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Continue;      // the inactive look
  engine::Ref<engine::Button> Btn_Continuesure;  // the active button

  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  static void RegisterTemplate();

  void OnInputValueChanged(const std::string& curText);
  void OnClickContinue();
};

}  // namespace UI::Window::Profile

namespace Zelmo {

// Name styles: 1 is the plain look with the two default colours; higher
// styles add the shine, outline and shadow.
class PlayerNameView : public engine::Component {
public:
  engine::Ref<engine::Text> userName;
  engine::Ref<engine::Outline> outline;
  engine::Ref<engine::Shadow> shadowEffect;
  engine::Ref<engine::Component> shine;
  engine::Ref<engine::UIGradient> gradient;
  engine::Color defaultColorTop{1, 1, 1, 1};
  engine::Color defaultColorLow{1, 1, 1, 1};

  void Awake() override;
  void SetPlayerName(int playerNameColorId, const std::string& nameText);
  void SetText(const std::string& name);
};

}  // namespace Zelmo
