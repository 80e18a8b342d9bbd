/*
 * Stands in for the SDK by writing each bind, static and activity call into one list and working
 * out static answers from tables keyed by method name. A static call goes through them in a fixed
 * order: reaction, throw, queued answer, standing answer, empty-SDK answer. AutoPlayAds is built
 * from the same tables, so ClearScript undoes it, while the recorded calls stay until ClearCalls.
 */
#include "engine/sdk/RecordingBackend.h"

#include "engine/sdk/SdkMessages.h"

namespace engine::sdk {

bool RecordingBackend::BindClass(const std::string& className) {
  calls_.push_back({Call::Target::Bind, className, {}, ResultKind::Void});
  return bindable;
}

Value RecordingBackend::CallStatic(const std::string& method, const std::vector<Value>& args, ResultKind result) {
  calls_.push_back({Call::Target::Static, method, args, result});
  // A copy, not a reference: a reaction that calls the backend again grows calls_, and the vector
  // may move its elements.
  const Call call = calls_.back();
  if (auto r = reactions_.find(method); r != reactions_.end() && r->second) r->second(call);
  // Checked after the reaction and before the queue, so a throwing call still reacts but uses up
  // no queued answer.
  if (auto t = throws_.find(method); t != throws_.end()) throw JavaException(t->second);
  // A used-up queue stays in the map, so the empty check is what lets the standing answer take
  // over.
  if (auto q = queued_.find(method); q != queued_.end() && !q->second.empty()) {
    Value v = std::move(q->second.front());
    q->second.pop_front();
    return v;
  }
  if (auto a = answers_.find(method); a != answers_.end()) return a->second;
  return EmptySdkAnswer(method, args, result);
}

void RecordingBackend::CallActivity(const std::string& method) {
  calls_.push_back({Call::Target::Activity, method, {}, ResultKind::Void});
  // Shares throws_ with static calls of the same name; reactions and answers play no part here.
  if (auto t = throws_.find(method); t != throws_.end()) throw JavaException(t->second);
}

void RecordingBackend::SetAnswer(const std::string& method, Value answer) { answers_[method] = std::move(answer); }

void RecordingBackend::QueueAnswer(const std::string& method, Value answer) {
  queued_[method].push_back(std::move(answer));
}

void RecordingBackend::SetThrow(const std::string& method, std::string message) {
  throws_[method] = std::move(message);
}

void RecordingBackend::ClearScript() {
  answers_.clear();
  queued_.clear();
  throws_.clear();
  reactions_.clear();
}

void RecordingBackend::SetReaction(const std::string& method, std::function<void(const Call&)> reaction) {
  reactions_[method] = std::move(reaction);
}

void RecordingBackend::AutoPlayAds(bool closeAfterResume) {
  auto play = [closeAfterResume](AdPlayback::Kind kind) {
    // Captures by value, since the handler lives on in reactions_ after this function returns.
    return [kind, closeAfterResume](const Call& call) {
      AdPlayback ad;
      ad.kind = kind;
      // showRewardedAd / showInterstitialAd: (tag, placement, clientInfo)
      if (call.args.size() >= 2) ad.placement = call.args[1].AsString().value_or("");
      ad.closeAfterResume = closeAfterResume;
      PlayAd(ad);
    };
  };
  SetReaction("showRewardedAd", play(AdPlayback::Kind::Rewarded));
  SetReaction("showInterstitialAd", play(AdPlayback::Kind::Interstitial));
  SetAnswer("hasRewardedAd", Value(true));
  SetAnswer("hasInterstitialAd", Value(true));
}

void RecordingBackend::Inject(const std::string& method, const std::string& payload) {
  MessageQueue::Send(kListenerObject, method, payload);
}

std::vector<RecordingBackend::Call> RecordingBackend::CallsTo(const std::string& method) const {
  std::vector<Call> out;
  for (auto& c : calls_) {
    // The target matters because a Bind entry keeps its class name in the method field.
    if (c.target == Call::Target::Static && c.method == method) out.push_back(c);
  }
  return out;
}

std::vector<std::string> RecordingBackend::MethodNames() const {
  std::vector<std::string> out;
  for (auto& c : calls_) {
    if (c.target == Call::Target::Static) out.push_back(c.method);
  }
  return out;
}

}  // namespace engine::sdk
