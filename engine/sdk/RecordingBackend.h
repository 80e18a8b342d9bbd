#pragma once
// The test double of the SDK: records every call the bridge makes (method,
// exact arguments, expected result kind), answers from a script, and
// injects the SDK's messages through the same callback queue the real
// answers use. Unscripted calls get the answers of an empty SDK
// (EmptySdkAnswer). Never logs arguments: some are passwords and tokens.
#include <functional>
#include <map>
#include <deque>
#include <string>
#include <vector>

#include "engine/sdk/AdPlayback.h"
#include "engine/sdk/SdkBackend.h"

namespace engine::sdk {

class RecordingBackend : public Backend {
public:
  struct Call {
    enum class Target { Bind, Static, Activity };
    Target target = Target::Static;
    std::string method;  // the class name for Bind
    std::vector<Value> args;
    ResultKind result = ResultKind::Void;
  };

  std::string Name() const override { return "recording"; }
  bool BindClass(const std::string& className) override;
  Value CallStatic(const std::string& method, const std::vector<Value>& args, ResultKind result) override;
  void CallActivity(const std::string& method) override;

  // Whether the entry class binds (true by default).
  bool bindable = true;

  // Answers: a queued one-shot answer first, then the standing answer, then
  // the empty SDK's.
  void SetAnswer(const std::string& method, Value answer);
  void QueueAnswer(const std::string& method, Value answer);
  // The call throws a JavaException with this text (every time, until cleared).
  void SetThrow(const std::string& method, std::string message);
  void ClearScript();
  // Runs after the call is recorded and before it answers. Whatever it
  // sends waits in the queue: it is never delivered inside the call.
  void SetReaction(const std::string& method, std::function<void(const Call&)> reaction);

  // Plays ads the way the simulator does when the game shows one
  // ("showRewardedAd", "showInterstitialAd"), without the ad screen.
  void AutoPlayAds(bool closeAfterResume = false);

  // A message from the SDK, queued like every real answer.
  static void Inject(const std::string& method, const std::string& payload);

  const std::vector<Call>& calls() const { return calls_; }
  // Static calls to one method, in order.
  std::vector<Call> CallsTo(const std::string& method) const;
  // Static method names in call order.
  std::vector<std::string> MethodNames() const;
  void ClearCalls() { calls_.clear(); }

private:
  std::vector<Call> calls_;
  std::map<std::string, Value> answers_;
  std::map<std::string, std::deque<Value>> queued_;
  std::map<std::string, std::string> throws_;
  std::map<std::string, std::function<void(const Call&)>> reactions_;
};

}  // namespace engine::sdk
