#include "flow/CloudSyncLinks.h"

#include "economy/PropManager.h"
#include "game/state/GameManager.h"
#include "game/sync/CloudLinks.h"
#include "screens/GameUIHelper.h"
#include "screens/gameui/GameUI.h"
#include "services/account/LoginManager.h"
#include "services/ads/AdManager.h"
#include "ui/framework/UI_Manager.h"

namespace Brantle::Game {

void InstallCloudSyncLinks() {
  using ScriptsCode::PropType;
  using ScriptsCode::Manager::GameUIHelper;
  CloudLinks links;
  links.CurLoginedType = [] {
    auto& login = GameManager::Instance()->LoginManager;
    return login ? login->CurLoginedType() : Zelmo::EPlatform::None;
  };
  links.SaveCloudData = [](const std::string& collection, const std::string& data) {
    if (auto& login = GameManager::Instance()->LoginManager) login->SaveCloudData(collection, data);
  };
  links.GetPropCount = [](PropType type) {
    auto& props = GameManager::Instance()->PropManager;
    return props ? props->GetPropCount(type) : 0;
  };
  links.UpdatePropCount = [](PropType type, int count) {
    if (auto& props = GameManager::Instance()->PropManager) props->UpdatePropCount(type, count);
  };
  links.IsNoAD = [] { return AdManager::Instance()->IsNoAD(); };
  links.SetNoAd = [](bool on) { AdManager::Instance()->SetNoAd(on); };
  links.CloseGameUI = [] { GameUIHelper::Instance()->CloseGameUI(); };
  links.CloseMainUI = [] { GameUIHelper::Instance()->CloseMainUI(); };
  links.OpenMainUI = [] { GameUIHelper::Instance()->OpenMainUI(); };
  links.OnGetServerDataFinish_InGame = [] {
    if (auto* hud = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::GameUI>("GameUI")) {
      hud->OnGetServerDataFinish_InGame();
    }
  };
  CloudLinks::Get() = std::move(links);
}

}  // namespace Brantle::Game
