#pragma once
// The account window: connect the game to a Facebook or a Google Play Games
// account, switch between them, log off and delete the cloud copy of the
// progress. Every account action goes through LoginManager; the rows follow
// its state changes and the bus's login messages.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/account/AccountWindow.h"

namespace engine {
class Tween;
}

namespace Zelmo {

class LoginManager;

class LoginPanelUI : public AccountWindow {
public:
  static constexpr const char* NAME = "LoginPanelUI";
  // How long the login buttons stay locked after a click, and the delete button.
  static constexpr float kLoginLockSeconds = 2;
  static constexpr float kDeleteLockSeconds = 3;

  engine::Ref<ScriptsCode::UI::UIButton> CloseBtnBtn;
  engine::Ref<ScriptsCode::UI::UIButton> FaceBookLoginBtn;
  engine::Ref<ScriptsCode::UI::UIButton> GoogleLoginBtn;
  engine::Ref<ScriptsCode::UI::UIButton> deleteBtn;
  std::vector<engine::Ref<engine::GameObject>> faceBookLoginState;
  std::vector<engine::Ref<engine::GameObject>> GoogleLoginState;
  std::vector<engine::Ref<engine::GameObject>> faceBookOffState;
  std::vector<engine::Ref<engine::GameObject>> GoogleOffState;
  engine::Ref<engine::GameObject> firestoreId;  // never shown
  LoginManager* loginManager = nullptr;
  engine::Ref<engine::GameObject> LoadingRoot;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { LoadingRoot = {}; }

  void UpdateState();
  void SetLoadingState(bool isLoading);
  bool IsLoading() const;

  void OnFaceBookLoginBtnClick();
  void OnGoogleLoginBtnClick();
  void OnDeleteBtnClick();
  void OnCloseBtnClick();

  void OnLoginFacebookSuccess();
  void OnLoginGoogleSuccess();
  void OnFirebaseLogSuccess(std::string fbUID);
  void OnGetAllServerDallFinish();
  void OnLoginFailed(EPlatform platform);

  static void RegisterTemplate();

private:
  void OnLoginBtnClick(EPlatform platform);
  void LockButtons(const std::vector<ScriptsCode::UI::UIButton*>& buttons, float seconds);
  void KillTween();
  void RemoveEvent();

  std::shared_ptr<engine::Tween> _tween;
  bool subscribed_ = false;
};

}  // namespace Zelmo
