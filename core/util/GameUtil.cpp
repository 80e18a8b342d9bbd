/*
 * Compares versions, reports a missing network, tints particle systems, plays legacy clips and
 * splits text. The network functions read one shared Services record and test each function in it
 * before calling, so they also work before anything is installed. Split returns views into its
 * input, which CompareVersions and the header's converters parse while that text is still alive.
 */
#include "core/util/GameUtil.h"

#include "engine/anim/Animation.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"
#include "engine/text/Localization.h"

namespace ScriptsCode::Common {
namespace {

GameUtil::Services& InstalledServices() {
  static GameUtil::Services services;
  return services;
}

// Parameters by value: the task outlives the call.
engine::Task<> AwaitClipEnd(engine::Ref<engine::Animation> animation, std::string name, engine::Action<> onComplete) {
  // A plain loop: GCC 12 mishandles lambda temporaries inside co_await.
  while (engine::Require(animation, "Animation").IsPlaying(name)) co_await engine::NextFrame();
  // The end of IsPlaying is the only signal, so a clip stopped early leads here just as a finished
  // one does.
  onComplete.Invoke();
}

}  // namespace

// Replaces the whole record, so a function left empty in services also removes the one installed
// before.
void GameUtil::SetServices(Services services) { InstalledServices() = std::move(services); }

const GameUtil::Services& GameUtil::GetServices() { return InstalledServices(); }

int GameUtil::CompareVersions(std::string_view version1, std::string_view version2) {
  const std::vector<std::string_view> a = Split(version1, '.', false);
  const std::vector<std::string_view> b = Split(version2, '.', false);
  const size_t parts = std::max(a.size(), b.size());
  // Parts compare as numbers: "1.10" against "1.9" gives 1, since 10 > 9, and "1.2" equals
  // "1.2.0". The first difference decides, and later parts are not parsed.
  for (size_t i = 0; i < parts; ++i) {
    const int x = i < a.size() ? core::detail::ParseInt32(a[i]) : 0;
    const int y = i < b.size() ? core::detail::ParseInt32(b[i]) : 0;
    if (x < y) return -1;
    if (x > y) return 1;
  }
  return 0;
}

bool GameUtil::CheckIsNetworkStatus() {
  const auto& check = InstalledServices().isNetworkConnected;
  return !check || check();
}

bool GameUtil::TryShowNoNetworkTips() {
  if (CheckIsNetworkStatus()) return false;
  const Services& services = InstalledServices();
  const std::string term = services.noNetworkTerm ? services.noNetworkTerm() : std::string();
  if (services.showToast) services.showToast(engine::Localization::Get(term), term);
  // Reports that the network is down, even when no toast function is installed.
  return true;
}

void GameUtil::SetParticleSystemColor(engine::ParticleSystem* particleSystem, const engine::Color& color) {
  if (!particleSystem) {
    engine::Debug::LogWarning("SetParticleSystemColor: particleSystem is null");
    return;
  }
  particleSystem->main.startColor = engine::MinMaxGradient(color);
  for (engine::ParticleSystem* child : particleSystem->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // The search may return the starting system too, which was already coloured above.
    if (child != particleSystem) child->main.startColor = engine::MinMaxGradient(color);
  }
}

void GameUtil::RestartAnimationToFirstFrame(engine::Animation& animation, const std::string& animationName) {
  engine::AnimationClipState& state = engine::Require(animation.GetState(animationName), "clip state " + animationName);
  // The state is enabled at full weight just for the Sample call, so that it contributes to the
  // pose. Disabling it afterwards keeps the clip from running on.
  state.enabled = true;
  state.weight = 1;
  state.SetNormalizedTime(0);
  animation.Sample();
  state.enabled = false;
}

float GameUtil::GetClipLength(engine::Animation& ani, const std::string& clipName) {
  if (clipName.empty()) return 0;
  engine::AnimationClipState* state = ani.GetState(clipName);
  if (!state || !state->clip()) return 0;
  return state->clip()->length();
}

void GameUtil::PlayAnimation(engine::Animation& animation, const std::string& animationName, engine::Action<> onComplete) {
  // Playing starts before the wait does; otherwise the first check could find the clip idle and
  // call back at once.
  animation.Play(animationName);
  AwaitClipEnd(engine::Ref<engine::Animation>(&animation), animationName, std::move(onComplete)).Forget();
}

// The views own nothing, so input's text must outlive them. "a,,b" gives "a", "", "b", or just
// "a", "b" with removeEmptyEntries. Empty input gives one empty part when empties are kept.
std::vector<std::string_view> GameUtil::Split(std::string_view input, char separator, bool removeEmptyEntries) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = input.find(separator, start);
    const std::string_view part = input.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!removeEmptyEntries || !part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    // After a trailing separator start equals input.size(), which find and substr both accept, so
    // "a," yields a last empty part.
    start = at + 1;
  }
  return parts;
}

}  // namespace ScriptsCode::Common
