#include "flow/CloudSyncLinks.h"

#include "collections/card/CardManager.h"
#include "collections/profile/ProfileNameText.h"
#include "collections/rank/RankManager.h"
#include "economy/PropManager.h"
#include "engine/text/Json.h"
#include "game/save/CardLocalData.h"
#include "game/save/DailyChallengeLocalData.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "game/sync/CloudLinks.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "modes/journey/JourneyManager.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "screens/GameUIHelper.h"
#include "screens/gameui/GameUI.h"
#include "services/account/LoginManager.h"
#include "services/ads/AdManager.h"
#include "ui/framework/UI_Manager.h"

namespace Brantle::Game {

namespace {

using engine::json::Json;

// A feature record of the live save as a document member.
template <class T>
std::optional<Json> WriteRecord(std::optional<T> ScriptsCode::StoreDataControl::*member) {
  auto& root = GameManager::Instance()->StoreDataControl;
  if (!root || !((*root).*member)) return std::nullopt;
  return Json(engine::json::ToJson(*((*root).*member), engine::json::WriteOptions::KeepNulls));
}

// A cloud copy read strictly into a record; false, with the reason, when
// there is no save to put it in or it is not such a record.
template <class T>
bool ReadRecord(const Json& copy, T& record, std::string* why, const char* notARecord) {
  if (!GameManager::Instance()->StoreDataControl) {
    if (why) *why = "no save record";
    return false;
  }
  if (!copy.is_object() || !engine::json::FromJson(copy, record, why)) {
    if (why && why->empty()) *why = notARecord;
    return false;
  }
  return true;
}

// The card record of the save in the "CardData" document. A copy that
// differs only in the upload stamp sets the stamp in place: the record stays
// the one the card collection counted from.
CloudRecordLink CardRecordLink() {
  CloudRecordLink link;
  link.Write = [] { return WriteRecord(&ScriptsCode::StoreDataControl::CardLocalData); };
  link.Replace = [](const Json& copy, std::string* why) {
    auto& root = GameManager::Instance()->StoreDataControl;
    Card::Data::CardLocalData record;
    if (!ReadRecord(copy, record, why, "not a card record")) return false;
    if (root->CardLocalData) {
      Card::Data::CardLocalData same = *root->CardLocalData;
      same.LastCloudUpdateTime = record.LastCloudUpdateTime;
      if (engine::json::ToJson(same) == engine::json::ToJson(record)) {
        root->CardLocalData->LastCloudUpdateTime = record.LastCloudUpdateTime;
        return true;
      }
    }
    root->CardLocalData = std::move(record);
    return true;
  };
  return link;
}

// The owner's profile in the "PlayerData" document. A taken name is cleaned
// as a typed one is; a name that cleans to nothing keeps the local one.
CloudRecordLink ProfileRecordLink() {
  CloudRecordLink link;
  link.Write = [] { return WriteRecord(&ScriptsCode::StoreDataControl::profileLocalData); };
  link.Replace = [](const Json& copy, std::string* why) {
    auto& root = GameManager::Instance()->StoreDataControl;
    Zelmo::ProfileLocalData record;
    if (!ReadRecord(copy, record, why, "not a profile record")) return false;
    record.name = UI::Window::Profile::ProfileNameText::Clean(record.name);
    if (record.name.empty() && root->profileLocalData) record.name = root->profileLocalData->name;
    root->profileLocalData = std::move(record);
    return true;
  };
  return link;
}

// The daily-challenge record is the "DailyChallengeData" document's body. A
// copy that does not read as the record keeps the local one.
CloudRecordLink DailyChallengeRecordLink() {
  CloudRecordLink link;
  link.Write = [] { return WriteRecord(&ScriptsCode::StoreDataControl::dailyChallenge); };
  link.Replace = [](const Json& copy, std::string* why) {
    Zelmo::DailyChallengeLocalData record;
    if (!ReadRecord(copy, record, why, "not a daily challenge record")) return false;
    GameManager::Instance()->StoreDataControl->dailyChallenge = std::move(record);
    Zelmo::DailyChallengeManager::Instance()->UpdateLocalData();
    return true;
  };
  return link;
}

}  // namespace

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
  links.Card = CardRecordLink();
  links.Profile = ProfileRecordLink();
  links.UpdateRankOnServerData = [] {
    if (auto& ranks = GameManager::Instance()->RankManager) ranks->TryUpdateRankData_OnGetDataServerData();
  };
  links.RefreshJourneyItems = [] { Zelmo::JourneyManager::Instance()->RefreshItemsData(); };
  links.DailyChallenge = DailyChallengeRecordLink();
  links.ClearLimitedTimeLevel = [] { ::LimitedTimeLevelManager::Instance()->ClearData(); };
  links.ClearGoldLevel = [] { ::GoldLevelManager::Instance()->ClearData_SpecialLevel(); };
  links.ReloadCards = [] {
    if (auto& cards = GameManager::Instance()->CardManager) cards->LoadLocalData();
  };
  CloudLinks::Get() = std::move(links);
}

}  // namespace Brantle::Game
