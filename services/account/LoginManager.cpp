/*
 * Signs the player in with a platform account, then with Firebase, and moves the cloud documents
 * between the SDK and the sync object. Requests go out through the SDK and their answers come back
 * through static listener events, so InitListeners has to run before a login is started. A
 * platform answer becomes a user id, then a saved sign-in state, then a Firebase attempt, and a
 * Firebase success starts the reads. curLoginedType and firebaseUserId are shared by these steps
 * and also serve to drop read and save answers that belong to an earlier account. Deleting runs
 * one document at a time through a single callback slot and ends in a logout.
 */
#include "services/account/LoginManager.h"

#include <nlohmann/json.hpp>

#include "core/message/MessageHandler.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/text/Format.h"
#include "game/save/PlayData.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "services/sdk/PrivateText.h"
#include "services/sdk/ZelmoSdk.h"
#include "services/sdk/ZelmoSdkListener.h"

namespace Zelmo {

using Brantle::PrivateText;
using com::zelmo::sdk::ZelmoSdk;
using com::zelmo::sdk::ZelmoSdkListener;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// The bool exists to give the lambda a moment to run: initializing it registers the reset during
// static initialization, before a LoginManager is needed.
const bool kRegistered = [] {
  engine::StateReset::Add("Brantle.PrivateText", [] { Brantle::ResetPrivateTextMasked(); });
  return true;
}();

// Shortest gap between two Firebase attempts, compared in LoginFirebase. SaveCloudData asks for a
// new attempt whenever the link is down, so without the gap each upload would start another one.
constexpr double kFirebaseRetrySeconds = 30;

ZelmoSdk& Sdk() { return ZelmoSdk::Instance(); }

std::string Name(EPlatform platform) { return engine::EnumToString(platform); }

// The result can be null, so every caller tests it before use; the GameManager instance itself
// must already exist.
ServerDataManager* Sync() { return GameManager::Instance()->ServerDataManager.get(); }

}  // namespace

// The subscribed lambdas hold a raw pointer to this manager while the events are static and
// outlive it. Leaving them in place would let a late SDK answer call into a destroyed object.
LoginManager::~LoginManager() { RemoveListeners(); }

// The listeners go on before CheckLogStatus, because that call may start a login whose answer
// arrives through them. With a null record they are still subscribed, so a login started by hand
// later works but is kept in memory only.
void LoginManager::Initialize(ScriptsCode::PlayData* playData) {
  _playData = playData;
  InitListeners();
  if (!_playData) {
    engine::Debug::LogError("[LoginManager] no play record: the account stays signed out");
    return;
  }
  CheckLogStatus();
}

void LoginManager::InitListeners() {
  // Taking the old subscriptions off first makes a repeated call harmless; otherwise each SDK
  // answer would be handled twice.
  RemoveListeners();
  // Keyed by this manager, so RemoveListeners takes exactly these off again.
  ZelmoSdkListener::OnPlayGamesLoginEvent += engine::Delegate<bool>(
      [this](bool status) { ZelmoSdkListener_OnPlayGamesLoginEvent(status); }, this);
  ZelmoSdkListener::OnFacebookLoginEvent += engine::Delegate<bool>(
      [this](bool status) { ZelmoSdkListener_OnFacebookLoginEvent(status); }, this);
  ZelmoSdkListener::OnFirebaseLoginEvent += engine::Delegate<std::string, bool>(
      [this](std::string platform, bool status) { ZelmoSdkListener_OnFirebaseLoginEvent(std::move(platform), status); },
      this);
  ZelmoSdkListener::OnCloudDataReadEvent += engine::Delegate<std::string, std::string, std::optional<std::string>, bool>(
      [this](std::string collection, std::string documentId, std::optional<std::string> data, bool status) {
        OnCloudDataReadEvent(std::move(collection), std::move(documentId), std::move(data), status);
      },
      this);
  ZelmoSdkListener::OnCloudDataSaveEvent += engine::Delegate<std::string, std::string, bool>(
      [this](std::string collection, std::string documentId, bool status) {
        OnCloudDataSaveEvent(std::move(collection), std::move(documentId), status);
      },
      this);
  ZelmoSdkListener::OnCloudDataDeleteEvent += engine::Delegate<std::string, std::string, bool>(
      [this](std::string collection, std::string documentId, bool status) {
        ZelmoSdkListener_OnCloudDataDeleteEvent(std::move(collection), std::move(documentId), status);
      },
      this);
  subscribed_ = true;
}

void LoginManager::RemoveListeners() {
  // Removal goes by the key, not by the function, so one empty generic lambda can stand in for the
  // handlers of every signature. The key must be the same pointer that InitListeners passed.
  const auto none = [](auto&&...) {};
  ZelmoSdkListener::OnPlayGamesLoginEvent -= engine::Delegate<bool>(none, this);
  ZelmoSdkListener::OnFacebookLoginEvent -= engine::Delegate<bool>(none, this);
  ZelmoSdkListener::OnFirebaseLoginEvent -= engine::Delegate<std::string, bool>(none, this);
  ZelmoSdkListener::OnCloudDataReadEvent -=
      engine::Delegate<std::string, std::string, std::optional<std::string>, bool>(none, this);
  ZelmoSdkListener::OnCloudDataSaveEvent -= engine::Delegate<std::string, std::string, bool>(none, this);
  ZelmoSdkListener::OnCloudDataDeleteEvent -= engine::Delegate<std::string, std::string, bool>(none, this);
  subscribed_ = false;
}

// The saved platform is taken over before the SDK has confirmed it, so CurLoginedType can name a
// platform while the login is still running. A failed answer puts it back to None in
// OnPlatformLoginEvent. With None saved nothing is started and OnLoginStateChanged is not raised.
void LoginManager::CheckLogStatus() {
  curLoginedType = _playData ? _playData->LoginType : EPlatform::None;
  if (curLoginedType != EPlatform::None) LoginPlatform(curLoginedType);
}

void LoginManager::LoginPlatform(EPlatform loginType) {
  engine::Debug::LogWarning(engine::Format(">>>>>>尝试登录第三方账号：{0}", Name(loginType)));
  if (loginType == EPlatform::FaceBook || loginType == EPlatform::PlayGames) {
    const bool facebook = loginType == EPlatform::FaceBook;
    // Already signed in on the device: no login, the answer at once.
    if (facebook ? Sdk().IsFacebookLoggedIn() : Sdk().IsPlayGamesLoggedIn()) {
      OnPlatformLoggedEvent(loginType, true);
    } else if (facebook) {
      Sdk().LogInFacebook();
    } else {
      Sdk().LoginPlayGames();
    }
    return;
  }
  engine::Debug::LogWarning(engine::Format(">>>>>>当前尚未接入该登录渠道：{0}", Name(loginType)));
  // A platform without a login here leaves curLoginedType and the record as they were; the event
  // is raised all the same, so those waiting for an outcome are called.
  OnLoginStateChanged.Invoke();
}

void LoginManager::ZelmoSdkListener_OnPlayGamesLoginEvent(bool status) {
  engine::Debug::LogError(engine::Format(
      ">>>>>>ZelmoSdkListener_OnPlayGamesLoginEvent google登录  回调 OnFirebaseLoginEvent， 。status= {0}  ", status));
  OnPlatformLoggedEvent(EPlatform::PlayGames, status);
}

void LoginManager::ZelmoSdkListener_OnFacebookLoginEvent(bool status) {
  engine::Debug::LogWarning(engine::Format(">>>>>>OnFacebook 登录回调 OnFirebaseLoginEvent， 。status= {0}", status));
  OnPlatformLoggedEvent(EPlatform::FaceBook, status);
}

void LoginManager::ZelmoSdkListener_OnFacebookLogStatusEvent(bool status) {
  OnPlatformLoggedEvent(EPlatform::FaceBook, status);
}

// Both the immediate path of LoginPlatform and the SDK events meet here. The user id is asked for
// on success only; a failure goes on with an empty one.
void LoginManager::OnPlatformLoggedEvent(EPlatform platform, bool status) {
  engine::Debug::LogWarning(engine::Format(">>>>>> 第三方登录 回调 。platform= {0}  status= {1}", Name(platform), status));
  const std::string uid = status ? GetPlatformUID(platform) : std::string();
  OnPlatformLoginEvent(platform, status, uid);
}

void LoginManager::InitServerData() {
  if (auto* sync = Sync()) sync->Init(GameManager::Instance()->StoreDataControl);
}

// Success needs both the status and a user id: a true status whose user info gave no id takes the
// failure path below.
void LoginManager::OnPlatformLoginEvent(EPlatform platform, bool status, const std::string& uid) {
  if (status && !uid.empty()) {
    // The order matters, because LoginFirebase can run right through to the cloud reads within
    // this call when the link already exists. By then the sync must be initialised and
    // curLoginedType set, since OnCloudDataReadEvent drops answers while it is None.
    InitServerData();
    SetUserLoginState(platform, uid);
    MessageHandler::Dispatch(platform == EPlatform::PlayGames ? MessageType::OnLoginGoogleSuccess
                                                              : MessageType::OnLoginFacebookSuccess);
    LoginFirebase(platform);
    return;
  }
  // A failure also clears the platform and id in the play record, so the next launch finds None in
  // CheckLogStatus and does not try again by itself.
  SetUserLoginState(EPlatform::None, "");
  MessageHandler::Dispatch(MessageType::OnLoginFailed, platform);
  engine::Debug::LogError(engine::Format("第三方账号登录失败：{0}", Name(platform)));
}

// Returns the account id from the SDK's user-info JSON, or an empty string for another platform,
// empty or unparsable text, a root that is no object, or an id that is missing or of another type.
// {"id":"a7"} gives a7 and {"id":12345} gives 12345, while {"id":1.5} gives an empty string.
// OnPlatformLoginEvent treats the empty string as a failed login.
std::string LoginManager::GetPlatformUID(EPlatform platform) {
  std::string info;
  if (platform == EPlatform::PlayGames) {
    info = Sdk().GetPlayGamesUserInfo();
  } else if (platform == EPlatform::FaceBook) {
    info = Sdk().GetFacebookUserInfo();
  } else {
    return {};
  }
  if (info.empty()) return {};
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(info);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's message quotes the text: only its kind and place go to the log.
    engine::Debug::LogError(engine::Format("解析第三方用户信息失败：parse error {0} at byte {1}", e.id, e.byte));
    return {};
  }
  std::string id;
  if (parsed.is_object()) {
    auto it = parsed.find("id");
    if (it != parsed.end()) {
      // The type is tested before the conversion because get throws a type error on a mismatch,
      // and the catch above covers only the parse.
      if (it->is_string()) {
        id = it->get<std::string>();
      } else if (it->is_number_integer()) {
        id = it->dump();  // a numeric id stands as its decimal text
      }
    }
  }
  engine::Debug::LogWarning(">>>>>> 获取成功登录平台玩家信息 userInfo= " + PrivateText(info) + "   id=" + PrivateText(id));
  return id;
}

// The one place that changes the sign-in state. The record is written and saved only when the
// platform or the id differs, so a launch that signs in again with the same account costs no save.
// The event is raised either way.
void LoginManager::SetUserLoginState(EPlatform loginType, const std::string& uid) {
  curLoginedType = loginType;
  if (_playData && (_playData->LoginType != loginType || _playData->pUID != uid)) {
    _playData->LoginType = loginType;
    _playData->pUID = uid;
    if (auto* store = GameManager::Instance()->StoreDataManager.get()) {
      // The record is already changed in memory at this point; without a store only the write is
      // left out.
      store->Save();
    } else {
      engine::Debug::LogError("[LoginManager] no save store; the sign-in is not saved");
    }
  }
  OnLoginStateChanged.Invoke();
}

// Starts a Firebase sign-in with the platform account, at most once per kFirebaseRetrySeconds.
// With the stamp at 0 the gap is centuries, so the first attempt passes; a second one 12 seconds
// later returns, and one after exactly 30 seconds goes through.
void LoginManager::LoginFirebase(EPlatform platform) {
  if (platform == EPlatform::None) return;
  // 64-bit ticks: the stamp starts at the earliest date. A clock set back holds
  // attempts until it passes the stamp again.
  const std::int64_t now = engine::Clock::Now().Ticks();
  const double since = static_cast<double>(now - lastLoginFirebaseTime) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
  if (since < kFirebaseRetrySeconds) return;
  // Stamped before the outcome is known, so failed attempts count towards the gap as well.
  lastLoginFirebaseTime = now;
  engine::Debug::LogWarning(">>>>>>LoginFirebase：  尝试连接  Firebase");
  // An existing link brings no SDK event, so the handler is called directly and the cloud reads
  // start just as after a fresh sign-in.
  if (IsFirebaseLinkedWithChannel(platform)) {
    ZelmoSdkListener_OnFirebaseLoginEvent(platform == EPlatform::FaceBook ? ZelmoSdk::FirebaseLinkChannel::FACEBOOK
                                                                          : ZelmoSdk::FirebaseLinkChannel::PLAY_GAMES,
                                          true);
    return;
  }
  if (platform == EPlatform::FaceBook) {
    Sdk().LoginFBWithFacebook();
  } else if (platform == EPlatform::PlayGames) {
    Sdk().LoginFBWithPlayGames();
  }
}

// Asks the SDK on each call instead of keeping the answer, since the link can drop at any time.
// Platforms other than these two, None included, are never linked.
bool LoginManager::IsFirebaseLinkedWithChannel(EPlatform platform) {
  if (platform == EPlatform::PlayGames) {
    const bool linked = Sdk().IsFirebaseLinkedWithChannel(ZelmoSdk::FirebaseLinkChannel::PLAY_GAMES);
    engine::Debug::LogWarning(engine::Format(">>>>>>检测是否成功连接 Firebase  {0}  platform ={1}", linked, Name(platform)));
    return linked;
  }
  if (platform == EPlatform::FaceBook) {
    const bool linked = Sdk().IsFirebaseLinkedWithChannel(ZelmoSdk::FirebaseLinkChannel::FACEBOOK);
    engine::Debug::LogWarning(engine::Format(">>>>>>检测是否成功连接 Firebase  {0}   platform ={1}", linked, Name(platform)));
    return linked;
  }
  return false;
}

void LoginManager::ZelmoSdkListener_OnFirebaseLoginEvent(std::string platform, bool status) {
  // A failure empties the stored id as well, so answers still on their way for the earlier id no
  // longer match it.
  firebaseUserId = status ? Sdk().GetFirebaseUserId() : std::string();
  engine::Debug::LogWarning(engine::Format(
      ">>>>>>ZelmoSdkListener_OnFirebaseLoginEvent 连接 Firebase 回调 status= {0}  platform={1}   获取 firebase 用户ID= {2} ",
      status, platform, PrivateText(firebaseUserId)));
  // Nothing is retried from here; the next platform login or SaveCloudData reaches LoginFirebase
  // again.
  if (!status || firebaseUserId.empty()) {
    engine::Debug::LogError(">>>>>>Firebase 登录失败，等待下次主动登录。");
    return;
  }
  MessageHandler::Dispatch(MessageType::OnFireBaseLogSuccess, firebaseUserId);
  RequestFirestoreAllData(firebaseUserId);
}

void LoginManager::RequestFirestoreAllData(const std::string& documentId) {
  // The sync is told first that a round begins, so that it is ready before the first answer can
  // arrive.
  if (auto* sync = Sync()) sync->BeginRecordData();
  for (const auto& collection : GetAllGameCollectionName()) {
    if (!collection.empty()) ReadCloudData(collection, documentId);
  }
}

// True only when the current platform is linked and Firebase gives an id. On false documentId is
// empty, never a leftover of the caller's. Signed out, curLoginedType is None and the link check
// already says no.
bool LoginManager::IsLinkFireStore(std::string& documentId) {
  documentId.clear();
  if (!IsFirebaseLinkedWithChannel(curLoginedType)) return false;
  documentId = Sdk().GetFirebaseUserId();
  return !documentId.empty();
}

std::string LoginManager::GetFirebaseUserId() { return Sdk().GetFirebaseUserId(); }

const std::vector<std::string>& LoginManager::GetAllGameCollectionName() {
  // Filled on the first call and kept. The reference points into this manager, so DeleteFirestore
  // takes a copy for its longer-running chain.
  if (GameCollectionNames.empty()) GameCollectionNames = {LevelData, PlayerData, DailyChallengeData, CardData};
  return GameCollectionNames;
}

void LoginManager::ReadCloudData(const std::string& collection, const std::string& documentId) {
  engine::Debug::LogWarning(">>>>>>ReadCloudData  尝试读取远端数据 collection= " + collection +
                            "   documentId= " + PrivateText(documentId));
  Sdk().ReadCloudData(collection, documentId);
}

void LoginManager::OnCloudDataReadEvent(std::string collection, std::string documentId, std::optional<std::string> data,
                                        bool status) {
  const std::string text = data.value_or("");
  engine::Debug::LogWarning(
      engine::Format(">>>>>>OnCloudDataReadEvent 读取云存档回调 OnFirebaseLoginEvent， 。status= {0} collection= {1}  documentId= {2}  ",
                     status, collection, PrivateText(documentId)) +
      "firebaseUserId= " + PrivateText(firebaseUserId) + "  data= " + PrivateText(text) + "  ");
  // Answers may arrive after a logout or an account switch. If the read was sent for id A and the
  // player is now signed in with id B, A differs from B and the text is dropped, so one account's
  // save never reaches the other's sync.
  if (curLoginedType == EPlatform::None || documentId != firebaseUserId) return;
  // An absent document was turned into an empty text above, so it counts as a failed read even
  // when the status is true.
  if (status && !text.empty()) {
    if (auto* sync = Sync()) sync->OnGetServerDataSuccessful(collection, documentId, text);
    return;
  }
  engine::Debug::LogError("读取云存档失败：" + collection);
}

// Uploads one document for the signed-in account; signed out, it does nothing. The outcome comes
// later through OnCloudDataSaveEvent.
void LoginManager::SaveCloudData(const std::string& collection, const std::string& data) {
  engine::Debug::LogWarning(engine::Format(">>>>>>SaveCloudData 尝试上传云存档数据 collection: {0} data:{1}  curLoginedType={2}",
                                           collection, PrivateText(data), Name(curLoginedType)));
  if (curLoginedType == EPlatform::None) return;
  std::string documentId;
  if (IsLinkFireStore(documentId)) {
    engine::Debug::LogWarning(">>>>>>fireStore 已连接，开始开始上传, documentId:{documentId}");
    Sdk().SaveCloudData(collection, documentId, data);
    return;
  }
  engine::Debug::LogWarning(">>>>>>fireStore 未连接,重新连接");
  // The data is not queued here. This only tries to restore the link, and a success there starts
  // the cloud reads, not this upload.
  LoginFirebase(curLoginedType);
}

void LoginManager::OnCloudDataSaveEvent(std::string collection, std::string documentId, bool status) {
  engine::Debug::LogWarning(engine::Format(
      ">>>>>>OnCloudDataSaveEvent 上传云存档回调 OnFirebaseLoginEvent， status= {0} collection= {1}  documentId= {2} ", status,
      collection, PrivateText(documentId)));
  // The same filter as for reads: a confirmation for an earlier account must not mark the current
  // one's data as uploaded.
  if (curLoginedType == EPlatform::None || documentId != firebaseUserId) return;
  if (status) {
    if (auto* sync = Sync()) sync->UpdateGameSeverData(collection);
    return;
  }
  engine::Debug::LogError("云存档保存失败：" + collection);
}

// Signs out of the platform and Firebase and resets what belongs to the account. None matches
// neither platform branch, but Firebase is still logged out and the state cleared.
void LoginManager::LogoutPlatform(EPlatform platform) {
  if (platform == EPlatform::PlayGames) {
    Sdk().LogoutPlayGames();
  } else if (platform == EPlatform::FaceBook) {
    Sdk().LogoutFacebook();
  }
  Sdk().LogoutFirebase();
  firebaseUserId.clear();
  // Back to 0, so that signing in with another account at once is not held up by the retry gap.
  lastLoginFirebaseTime = 0;
  SetUserLoginState(EPlatform::None, "");
  // The old account's records are cleared before the sync is initialised again, when the state is
  // already None.
  if (auto* sync = Sync()) sync->ClearRecordData();
  InitServerData();
}

// deleteAction runs only after all documents are deleted. Without a link, or when a deletion
// fails, it is not called, and the player stays signed in.
void LoginManager::DeleteFirestore(std::function<void()> deleteAction) {
  std::string documentId;
  if (!IsLinkFireStore(documentId)) {
    engine::Debug::LogWarning(">>>>>>DeleteFirestore无法删除云存档：尚未连接 Firestore。");
    return;
  }
  // Kept for the whole chain: the answers arrive later, and the logout at the end must be for the
  // platform the deletion began with.
  const EPlatform platform = curLoginedType;
  std::vector<std::string> collections = GetAllGameCollectionName();
  if (collections.empty()) {
    engine::Debug::LogWarning("没有需要删除的云存档集合。");
    return;
  }
  DeleteCloudDatas(platform, std::move(collections), [this, platform, deleteAction = std::move(deleteAction)] {
    // The logout comes first, so deleteAction and the receivers of the message already see the
    // signed-out state.
    LogoutPlatform(platform);
    if (deleteAction) deleteAction();
    MessageHandler::Dispatch(MessageType::OnDeleteUserSuccess);
  });
}

// Deletes the first collection and calls itself with the rest from the answer. Four names become
// three, two, one, and the fourth success leaves none and calls complete. A failure ends the
// chain: what was deleted stays deleted, and a new DeleteFirestore starts from the full list.
void LoginManager::DeleteCloudDatas(EPlatform platform, std::vector<std::string> collections,
                                    std::function<void()> complete) {
  // Checked again at every step, because the link can drop while an answer is awaited.
  if (!IsFirebaseLinkedWithChannel(platform)) {
    engine::Debug::LogError(">>>>>>DeleteCloudDatas 删除云存档中断：Firebase 已断开。");
    return;
  }
  if (collections.empty()) {
    if (complete) complete();
    return;
  }
  const std::string first = collections.front();
  DeleteCloudData(first, Sdk().GetFirebaseUserId(),
                  [this, platform, collections, complete](const std::string& collection, const std::string&, bool success) {
                    if (!success) {
                      engine::Debug::LogError("删除云存档失败：" + collection + "，可重新调用 DeleteFirestore。");
                      return;
                    }
                    std::vector<std::string> rest(collections.begin() + 1, collections.end());
                    if (rest.empty()) {
                      if (complete) complete();
                      return;
                    }
                    DeleteCloudDatas(platform, std::move(rest), complete);
                  });
}

void LoginManager::DeleteCloudData(const std::string& collection, const std::string& documentId,
                                   DeleteCallback callback) {
  // Stored before the request, so an answer given within the call still finds it. There is one
  // slot: a second deletion started before the first answer replaces the first callback, which is
  // why DeleteCloudDatas goes one by one.
  OnDeleteCloudDataEvent = std::move(callback);
  engine::Debug::LogWarning(">>>>>>DeleteCloudData 尝试 删除云存档 " + collection + "   " + PrivateText(documentId));
  Sdk().DeleteCloudData(collection, documentId);
}

void LoginManager::ZelmoSdkListener_OnCloudDataDeleteEvent(std::string collection, std::string documentId, bool status) {
  engine::Debug::LogWarning(
      engine::Format(">>>>>>ZelmoSdkListener_OnCloudDataDeleteEvent 删除 云存档回调 OnFirebaseLoginEvent， 。status= {0} "
                     "collection= {1}  documentId= {2} ",
                     status, collection, PrivateText(documentId)) +
      "firebaseUserId= " + PrivateText(firebaseUserId));
  // An answer for another id leaves the waiting callback in its slot.
  if (documentId != firebaseUserId) return;
  // The slot is emptied before the call because the callback may start the next deletion, which
  // fills the slot again. Clearing it afterwards would lose that new callback and stop the chain.
  auto callback = std::move(OnDeleteCloudDataEvent);
  OnDeleteCloudDataEvent = nullptr;
  if (callback) callback(collection, documentId, status);
}

}  // namespace Zelmo
