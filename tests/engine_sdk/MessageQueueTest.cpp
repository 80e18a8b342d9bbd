/*
 * Checks the queue that brings SDK messages and posted steps onto the frame loop, then the
 * backends that answer SDK calls. Senders name a target object, a method and a payload; a stepped
 * frame delivers one entry, while DeliverAll empties the queue at once. The recording backend
 * answers from a script and can put callbacks on the same queue.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/object/GameObject.h"
#include "engine/sdk/RecordingBackend.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/testing/HeadlessApp.h"

namespace {
using engine::sdk::MessageQueue;

// Records what arrives and tells the queue by its return value whether the method was taken. The
// "echo" method sends from inside the handler, so the queue has to accept new entries while it is
// delivering.
struct Inbox : engine::Component, engine::sdk::MessageReceiver {
  std::vector<std::string> got;
  bool ReceiveSdkMessage(const std::string& method, const std::string& payload) override {
    if (method == "unknown") return false;
    got.push_back(method + ":" + payload);
    if (method == "echo") MessageQueue::Send("Inbox", "echoed", payload);
    return true;
  }
};

class MessageQueueTest : public ::testing::Test {
protected:
  // Declared before the inbox because members are initialised in order, so the app exists when the
  // object is created.
  engine::testing::HeadlessApp app;
  Inbox* inbox = engine::GameObject::Create("Inbox")->AddComponent<Inbox>();
};

TEST_F(MessageQueueTest, DeliversOneEntryAFrameInOrder) {
  MessageQueue::Send("Inbox", "a", "1");
  // Steps and messages share one queue, so this one keeps its place between the two messages and
  // takes a frame of its own.
  MessageQueue::Post([this] { inbox->got.push_back("step"); });
  MessageQueue::Send("Inbox", "b", "");
  EXPECT_TRUE(inbox->got.empty());
  app.Step();
  EXPECT_EQ(inbox->got, std::vector<std::string>{"a:1"});
  app.Step(2);
  EXPECT_EQ(inbox->got, (std::vector<std::string>{"a:1", "step", "b:"}));
  EXPECT_EQ(MessageQueue::Pending(), 0u);
}

TEST_F(MessageQueueTest, AnAnswerSentWhileHandlingWaitsForTheNextFrame) {
  MessageQueue::Send("Inbox", "echo", "x");
  app.Step();
  EXPECT_EQ(inbox->got, std::vector<std::string>{"echo:x"});
  // The reply was added behind the entry being handled. Were it delivered in the same frame, a
  // handler that answers itself could keep that frame from ending.
  app.Step();
  EXPECT_EQ(inbox->got, (std::vector<std::string>{"echo:x", "echoed:x"}));
}

TEST_F(MessageQueueTest, UndeliverableMessagesAreDroppedWithAWarning) {
  MessageQueue::Send("Nobody", "a", "secret-document");
  MessageQueue::Send("Inbox", "unknown", "");
  inbox->SetEnabled(false);
  MessageQueue::Send("Inbox", "a", "");
  app.Step(3);
  EXPECT_TRUE(inbox->got.empty());
  EXPECT_EQ(app.log().Count("message dropped"), 3);
  EXPECT_FALSE(app.log().Contains("secret-document"));  // payloads are never logged
}

TEST_F(MessageQueueTest, AFailingStepIsLoggedAndTheQueueGoesOn) {
  MessageQueue::Post([] { throw std::runtime_error("step broke"); });
  MessageQueue::Send("Inbox", "a", "1");
  // The throwing step uses up the first frame and its entry; the second frame delivers the message
  // behind it.
  app.Step(2);
  EXPECT_TRUE(app.log().Contains("step broke"));
  EXPECT_EQ(inbox->got, std::vector<std::string>{"a:1"});
}

TEST_F(MessageQueueTest, OtherThreadsMaySend) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) MessageQueue::Send("Inbox", "t", std::to_string(t));
    });
  }
  // Joining first means that all sends are queued and that only this thread touches the inbox,
  // which has no lock.
  for (auto& th : threads) th.join();
  // 4 threads times 50 sends give 200. The order between threads is not fixed, so only the counts
  // are compared.
  EXPECT_EQ(MessageQueue::DeliverAll(), 200);
  EXPECT_EQ(inbox->got.size(), 200u);
}

TEST(RecordingBackend, RecordsAndAnswersFromItsScript) {
  engine::testing::HeadlessApp app;
  engine::sdk::RecordingBackend fake;
  using engine::sdk::ResultKind;
  using engine::sdk::Value;
  // A queued answer is used up by one call and goes before the standing one: the first call gives
  // true, the second falls back to false.
  fake.QueueAnswer("hasRewardedAd", Value(true));
  fake.SetAnswer("hasRewardedAd", Value(false));
  EXPECT_TRUE(fake.CallStatic("hasRewardedAd", {}, ResultKind::Bool).AsBool());
  EXPECT_FALSE(fake.CallStatic("hasRewardedAd", {}, ResultKind::Bool).AsBool());
  // Unscripted: an SDK with nothing to say.
  EXPECT_EQ(fake.CallStatic("getAbConfigInt", {Value("k"), Value(5)}, ResultKind::Int), Value(5));
  // Other unscripted defaults depend on the method, whereas the getter above hands back the
  // default it was passed, 5.
  EXPECT_EQ(fake.CallStatic("getFacebookUserInfo", {}, ResultKind::String), Value("{}"));
  EXPECT_EQ(fake.CallStatic("getABHitResult", {}, ResultKind::String), Value());
  EXPECT_EQ(fake.CallStatic("isNetworkConnected", {}, ResultKind::Bool), Value(true));
  // The reaction runs during the call, but its callback is only queued, hence one pending entry
  // afterwards.
  fake.SetReaction("showRewardedAd", [](const auto&) { engine::sdk::RecordingBackend::Inject("onAdClosed", "2|x|1"); });
  fake.CallStatic("showRewardedAd", {Value("default"), Value("1"), Value()}, ResultKind::Void);
  EXPECT_EQ(MessageQueue::Pending(), 1u);
  fake.SetThrow("rate", "no store");
  EXPECT_THROW(fake.CallStatic("rate", {}, ResultKind::Void), engine::sdk::JavaException);
  // Repeated calls count separately and the call that threw is recorded too: two for hasRewardedAd
  // plus six others.
  EXPECT_EQ(fake.MethodNames().size(), 8u);
}

TEST(Backends, InstallByNameKnowsNoneAndSim) {
  engine::testing::HeadlessApp app;
  EXPECT_EQ(engine::sdk::Backends::Current()->Name(), "none");
  EXPECT_TRUE(engine::sdk::Backends::InstallByName("sim"));
  EXPECT_EQ(engine::sdk::Backends::Current()->Name(), "sim");
  // A name that is not known is refused and leaves the installed backend in place.
  EXPECT_FALSE(engine::sdk::Backends::InstallByName("android"));
  EXPECT_EQ(engine::sdk::Backends::Current()->Name(), "sim");
  EXPECT_TRUE(engine::sdk::Backends::InstallByName("none"));
  EXPECT_FALSE(engine::sdk::Backends::Current()->BindClass("com.zelmo.sdk.ZelmoSdk"));
}

}  // namespace
