// SDK messages and cloud names. An input is "METHOD\nPAYLOAD\nANSWER":
//  - PAYLOAD reaches the game's listener as the SDK's message METHOD (a
//    single byte picks one of the listener's methods; the
//    game's own handlers, and a subscriber on every event, take what it
//    raises);
//  - ANSWER is what the SDK answers every question of text (A/B texts,
//    remote configuration), read through the game's A/B getters and its
//    strategy record;
//  - every "|" field of PAYLOAD names a cloud collection and document,
//    whose file must stay inside the simulator's cloud directory, and
//    ANSWER is a document the simulator saves, merges into and reads back;
//  - ANSWER is also each of the four cloud documents of one read pass,
//    merged into a fresh save record that must still pass the save's
//    validity test.
#include <algorithm>
#include <iterator>
#include <memory>

#include "FuzzSupport.h"
#include "engine/text/Json.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/sync/CloudLinks.h"
#include "game/sync/ServerDataManager.h"
#include "engine/sdk/SdkBackend.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/sdk/SimulatorBackend.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/RemoteConfigHelper.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace {

using com::zelmo::sdk::ZelmoSdkListener;
using engine::sdk::ResultKind;
using engine::sdk::SimulatorBackend;
using engine::sdk::Value;

// An SDK that answers every question of text with the input's answer.
class AnsweringBackend : public engine::sdk::Backend {
public:
  std::string answer;
  std::string Name() const override { return "fuzz"; }
  bool BindClass(const std::string&) override { return true; }
  Value CallStatic(const std::string& method, const std::vector<Value>& args, ResultKind result) override {
    if (result == ResultKind::String) return Value(answer);
    return engine::sdk::EmptySdkAnswer(method, args, result);
  }
  void CallActivity(const std::string&) override {}
};

std::shared_ptr<AnsweringBackend>& Sdk() {
  static auto backend = std::make_shared<AnsweringBackend>();
  return backend;
}

const char* const kMethods[] = {
    "onLoginSuccess", "onLoginFailed", "onLogout", "onAuthPlatformsInitialized", "onFirebaseLoginResult",
    "onReloadFBLoginStatus", "onFirebaseUnlinkSuccess", "onFirebaseUnlinkFailed", "onAdLoaded", "onAdLoadFailed",
    "onAdShowSuccess", "onAdShowFailed", "onAdClicked", "onAdClosed", "onAdRewardUser", "onCDSaveSuccess",
    "onCDSaveFailed", "onCDReadSuccess", "onCDReadFailed", "onCDMergeSuccess", "onCDMergeFailed", "onCDQuerySuccess",
    "onCDQueryFailed", "onCDDeleteSuccess", "onCDDeleteFailed", "onCDUpdateSuccess", "onCDUpdateFailed",
    "onCDSnapshotSuccess", "onCDSnapshotFailed", "onCloudFunctionSuccess", "onCloudFunctionFailure",
    "onReceivedNotifyAction", "unreadHelperMsgCount", "onAbTestConfigsSynced", "onRemoteConfigSynced"};

// Takes anything an event raises, and looks at it.
template <class... Args>
void Listen(com::zelmo::sdk::ListenerEvent<Args...>& event) {
  event += engine::Delegate<Args...>([](Args... args) {
    std::size_t seen = 0;
    ((seen += sizeof(args)), ...);
    (void)seen;
  });
}

void ListenToEverything() {
  using L = ZelmoSdkListener;
  Listen(L::HelperUnreadMsgCountEvent);
  Listen(L::OnAuthPlatformInitializeEvent);
  Listen(L::OnPlayGamesLoginEvent);
  Listen(L::OnGoogleLoginEvent);
  Listen(L::OnGoogleLogoutEvent);
  Listen(L::OnFacebookLoginEvent);
  Listen(L::OnFacebookLogoutEvent);
  Listen(L::OnFirebaseLoginEvent);
  Listen(L::OnReceivedNotificationEvent);
  Listen(L::OnInterstitialAdEvent);
  Listen(L::OnRewardedAdEvent);
  Listen(L::OnBannerAdEvent);
  Listen(L::OnFirebaseUnlinkEvent);
  Listen(L::OnCloudDataSaveEvent);
  Listen(L::OnCloudDataReadEvent);
  Listen(L::OnCloudDataMergeEvent);
  Listen(L::OnCloudDataQueryEvent);
  Listen(L::OnCloudDataDeleteEvent);
  Listen(L::OnCloudDataUpdateEvent);
  Listen(L::OnCloudDataSnapshotEvent);
  Listen(L::OnFirebaseCloudFunctionEvent);
  Listen(L::OnAbTestConfigsSyncEvent);
  Listen(L::OnRemoteDataSyncEvent);
}

void AskEveryAbSwitch() {
  auto* ab = Brantle::GameABTestManager::Instance();
  ab->GetUseABLevelIndex(7);
  ab->Get_GameDifficultyLevel_Type();
  ab->GetGameABLifeSystemConfig();
  ab->IsOpen_ABLevelData_100();
  ab->IsOpen_ABLevelData_New();
  ab->GetGameAddPropPriceABConfig();
  ab->GetGameABPipeRigConfig();
  ab->GetIsOpenSpecialLevel();
  ab->GetSpecialOpenLevel();
  ab->GetABDailyChallengeOpenLevel();
  ab->GetDailyChallenge_IsOpen_EnterGame();
  ab->GetGoToShopType();
  ab->GetGiveGiftShowType();
  ab->IsOpenDailyChallengeUnlock();
  ab->GetPlayDailyChallengeTimes_PassDay();
  ab->GetGameEndBoxReward();
  ab->GetGameEndBoxReward_PointerBox();
  ab->Get_GameEnd_Box_Type();
  ab->IsGameEnd_Box_Close_BottleLimit();
  ab->GetInterstitialAdBehavior();
  ab->GetGameContentPreviewABConfig();
  ab->GetGameResultAdBtnStartShowLevel();
  ab->GetGameUIIsShowLeftStep();
  ab->IsSettingUIShowMarkWaterBtn();
  ab->IsShowGameFailCatAnim();
  ab->IsShowRestartBtnAndroid();
  ab->IsGameResultUIShowGoHomeBtn();
  ab->IsNormalLevelShowCorkEffect();
  ab->IsShowFullEffectColor();
  ab->IsShowCheerEffect();
  ab->IsVibrationEnableByDefault();
  ab->GetVibrationLevel();
  ab->IsBgmEnableByDefault();
  ab->GetBottleFullSoundIndex();
  ab->Get_VibrationType_GetReward();
  ab->IsUseSpecialLevel_Level1();
}

void CloudNames(const std::string& payload, const std::string& document) {
  std::vector<std::string> fields = ZelmoSdkListener::SplitFields(payload);
  if (fields.size() < 2) fields.resize(2);
  fields.resize(std::min<std::size_t>(fields.size(), 4));
  const std::string cloud = SimulatorBackend::Directory() + "/cloud/";
  for (const auto& name : fields) {
    const std::string escaped = SimulatorBackend::EscapeFileName(name);
    FUZZ_CHECK(!escaped.empty() && escaped.find('/') == std::string::npos && escaped != "." && escaped != "..");
  }
  const std::string path = SimulatorBackend::CloudDocumentPath(fields[0], fields[1]);
  FUZZ_CHECK(path.rfind(cloud, 0) == 0);
  FUZZ_CHECK(path.find('/', cloud.size()) == path.rfind('/'));  // one collection folder, then the file

  SimulatorBackend simulator;
  const std::vector<Value> at = {Value(fields[0]), Value(fields[1])};
  simulator.CallStatic("mergeCloudData", {at[0], at[1], Value(document)}, ResultKind::Void);
  simulator.CallStatic("readCloudData", at, ResultKind::Void);
  simulator.CallStatic("saveCloudData", {at[0], at[1], Value(document)}, ResultKind::Void);
  simulator.CallStatic("mergeCloudData", {at[0], at[1], Value(document)}, ResultKind::Void);
  simulator.CallStatic("readCloudData", at, ResultKind::Void);
  simulator.CallStatic("deleteCloudData", at, ResultKind::Void);
}

void CloudDocuments(const std::string& document) {
  auto root = std::make_shared<ScriptsCode::StoreDataControl>();
  root->OnInit();
  auto& links = CloudLinks::Get();
  links.CurLoginedType = [] { return Zelmo::EPlatform::FaceBook; };
  links.SaveCloudData = [](const std::string&, const std::string&) {};
  links.GetPropCount = [root](ScriptsCode::PropType type) {
    auto& entry = root->PropStore->PropDataDict[type];
    entry.Type = type;
    return entry.Count;
  };
  links.UpdatePropCount = [root](ScriptsCode::PropType type, int count) { root->PropStore->PropDataDict[type].Count = count; };
  ServerDataManager sync;
  sync.Init(root);
  sync.BeginRecordData();
  for (const auto& name : ServerDataManager::CollectionNames()) sync.OnGetServerDataSuccessful(name, "doc", document);
  FUZZ_CHECK(ScriptsCode::StoreDataManager::Deserialize(engine::json::ToText(*root)) != nullptr);
  links = CloudLinks{};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::App();
  engine::sdk::Backends::Install(Sdk());
  Brantle::DorvickSDK::Instance().Init(nullptr, com::zelmo::sdk::ZelmoSdk::ABChannel::Client);
  Brantle::AdManager::Instance()->Init();
  Brantle::GameABTestManager::Instance()->setGameABConfig();
  ListenToEverything();
  engine::sdk::MessageQueue::DeliverAll();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::NextInput();
  const auto [method, rest] = fuzz::SplitFirstLine(fuzz::Text(data, size));
  const auto [payload, answer] = fuzz::SplitFirstLine(rest);
  Sdk()->answer = answer;

  // A one-byte method line picks one of the listener's methods.
  const std::string name =
      method.size() == 1 ? kMethods[static_cast<unsigned char>(method[0]) % std::size(kMethods)] : method;
  ZelmoSdkListener::Instance()->ReceiveSdkMessage(name, payload);
  engine::sdk::MessageQueue::DeliverAll();

  AskEveryAbSwitch();
  Zelmo::RemoteConfigs::RemoteConfigHelper::Instance()->GetStrategyConfig();
  CloudNames(payload, answer);
  CloudDocuments(answer);
  engine::sdk::MessageQueue::DeliverAll();
  return 0;
}
