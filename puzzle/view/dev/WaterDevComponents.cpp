/*
 * Plays a filling-water animation between two numbered skeleton events, with a tinted splash, and
 * adds small scene helpers. PlayWaterAnimation stores the event numbers and callbacks; from then
 * on the skeleton's events drive OnEvent, which starts the splash at the first number and ends the
 * pour at the last. The splash needs spraySkeleton set beforehand, and takes its tint from the
 * shared ColorManager.
 */
#include "puzzle/view/dev/WaterDevComponents.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"

namespace ScriptsCode::Dev {

// ------------------------------------------------------------------ ColorManager

void ColorManager::Awake() {
  // A later instance returns before touching instance_, so the colours of the first one stay in
  // force.
  if (instance_ && instance_.get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance_ = engine::Ref<ColorManager>(this);
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void ColorManager::OnDestroy() {
  // A removed duplicate must not clear the reference to the instance still in use.
  if (instance_.get() == this) instance_ = {};
}

// With duplicate ids the first entry wins. The pointer leads into colorConfigs, so it must not be
// kept across changes to that list.
const ColorConfig* ColorManager::Find(int id) const {
  for (const auto& c : colorConfigs)
    if (c.id == id) return &c;
  return nullptr;
}

engine::Color ColorManager::GetTopColor(int id) const {
  const ColorConfig* c = Find(id);
  return c ? c->topColor : engine::Color{1, 1, 1, 1};
}

engine::Color ColorManager::GetBodyColor(int id) const {
  const ColorConfig* c = Find(id);
  return c ? c->bodyColor : engine::Color{1, 1, 1, 1};
}

// ------------------------------------------------------------------ WaterAnimationController_In

const std::vector<std::string>& WaterAnimationController_In::SplashSlots() {
  static const std::vector<std::string> slots{"s2shuihua", "s2_bw_16", "s2_bw_6", "s2_bw_1"};
  return slots;
}

void WaterAnimationController_In::OnEnable() {
  playCount = 0;
  sprayTime = 0;
}

void WaterAnimationController_In::OnDisable() {
  if (mainSkeleton && mainSkeleton->state()) mainSkeleton->state()->ClearTracks();
}

void WaterAnimationController_In::UpdateSpraySkeleton(engine::SkeletonGraphic* spray) {
  spraySkeleton = engine::Ref<engine::SkeletonGraphic>(spray);
  if (spray && spray->transform()->parent()) spray->transform()->parent()->gameObject()->SetActive(false);
}

void WaterAnimationController_In::PlayWaterAnimation(const std::string& animationName, int length, int begin, int target,
                                                     int color, float duration, std::function<void()> onStart,
                                                     std::function<void()> onEnd) {
  originalLength = length;
  // With length 2, begin 1 and target 3 this is 3 - 1 + 2 = 4: the pour runs from the event ending
  // in 2 to the one ending in 4.
  endEventPosition = target - begin + length;
  auto* state = mainSkeleton ? mainSkeleton->state() : nullptr;
  // Only the first call of a pour starts the animation. Later calls replace the event numbers,
  // colour and callbacks, while targetStage stays as the first call set it.
  if (playCount == 0 && state) {
    state->ClearTracks();
    targetStage = target;
    // OnDisable clears the tracks but leaves the handler in place, so the flag prevents adding it
    // twice.
    if (!subscribed_) {
      state->Event.Add(this, &WaterAnimationController_In::OnEvent);
      subscribed_ = true;
    }
    // Fast-forwards to the start event, where OnEvent returns the speed to 1.
    mainSkeleton->timeScale = 5;
    state->SetAnimation(0, animationName, false);
  }
  beginStage = begin;
  colorId = color;
  startCallback = std::move(onStart);
  endCallback = std::move(onEnd);
  if (sprayTime != 1) sprayTime = duration;
  ++playCount;
}

void WaterAnimationController_In::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e) {
  const std::string& name = e.name();
  // Only the last character counts, so positions run from 0 to 9. The cast matters because isdigit
  // is undefined for negative character values.
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
  const int d = name.back() - '0';
  if (d == endEventPosition) {
    if (mainSkeleton) mainSkeleton->timeScale = 0;
    if (endCallback) endCallback();
    if (mainSkeleton && mainSkeleton->state()) mainSkeleton->state()->Event.Remove(this, &WaterAnimationController_In::OnEvent);
    subscribed_ = false;
    // HideSpray subtracts 1 before its test, so starting from 0 it hides the spray at once.
    sprayTime = 0;
    HideSpray();
    playCount = 0;
  } else if (d == originalLength) {
    if (mainSkeleton) mainSkeleton->timeScale = 1;
    if (startCallback) startCallback();
    // With length 2 this is 4 - 2 = 2; for begin 1 and target 3 it passes the range test and the
    // splash plays.
    const int s = TOTAL_ANIMATION_FRAMES - d;
    if (beginStage < s && s <= targetStage) PlaySplash(s);
  }
}

void WaterAnimationController_In::PlaySplash(int stage) {
  // Only the four stages have a splash bone.
  if (stage < 1 || stage > TOTAL_ANIMATION_FRAMES || !spraySkeleton || !spraySkeleton->state()) return;
  if (engine::Transform* parent = spraySkeleton->transform()->parent()) parent->gameObject()->SetActive(true);
  const engine::Color top = ColorManager::Instance() ? ColorManager::Instance()->GetTopColor(colorId) : engine::Color{};
  if (engine::Skeleton* skeleton = spraySkeleton->skeleton())
    for (const auto& name : SplashSlots())
      if (engine::Slot* slot = skeleton->FindSlot(name)) slot->color = top;
  // Looped, so the splash lasts until HideSpray clears the tracks.
  spraySkeleton->state()->SetAnimation(0, "shuihua", true);
}

void WaterAnimationController_In::HideSpray() {
  sprayTime -= 1;
  if (sprayTime > 0 || !spraySkeleton) return;
  if (spraySkeleton->state()) spraySkeleton->state()->ClearTracks();
  if (engine::Transform* parent = spraySkeleton->transform()->parent()) parent->gameObject()->SetActive(false);
}

// ------------------------------------------------------------------ WaterLine

void WaterLine::Awake() { image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void WaterLine::SetColor(engine::Color color) {
  if (!image_) {
    engine::Debug::LogError("image is null");
    return;
  }
  image_->SetColor(color);
}

void WaterLine::Show() { gameObject()->SetActive(true); }
void WaterLine::Hide() { gameObject()->SetActive(false); }

// Still returns null after logging, so callers have to check.
engine::RectTransform* WaterLine::rectTransform() const {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt) engine::Debug::LogError("[WaterLine] must sit on an object with a UI rectangle: " + gameObject()->name());
  return rt;
}

// ------------------------------------------------------------------ NewSpawnComponent

void NewSpawnComponent::Start() {
  if (!pre) return;
  engine::GameObject* made = engine::Instantiate(*pre, gameObject());
  if (made) made->transform()->SetPosition(transform()->position());
}

}  // namespace ScriptsCode::Dev
