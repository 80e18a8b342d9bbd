#pragma once
// An earlier design of the filling water with a splash, its colour table,
// a tinted column image and a few small test pieces. No play scene carries
// them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Button.h"
#include "puzzle/model/PipeEnums.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Slot;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

namespace ScriptsCode::Dev {

struct ColorConfig {
  int id = 0;
  engine::Color topColor{1, 1, 1, 1};
  engine::Color bodyColor{1, 1, 1, 1};
};

// One colour table for the whole run: the first instance stays across
// scene loads, later ones remove their objects.
class ColorManager : public engine::Component {
public:
  std::vector<ColorConfig> colorConfigs;

  static ColorManager* Instance() { return instance_.get(); }
  engine::Color GetTopColor(int id) const;   // white for an unknown id
  engine::Color GetBodyColor(int id) const;  // white for an unknown id

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  const ColorConfig* Find(int id) const;
  static inline engine::Ref<ColorManager> instance_;
};

class WaterAnimationController_In : public engine::Component {
public:
  static constexpr int TOTAL_ANIMATION_FRAMES = 4;
  engine::Ref<engine::SkeletonGraphic> mainSkeleton;
  engine::Ref<engine::SkeletonGraphic> spraySkeleton;
  int playCount = 0;  // calls in the running pour
  int beginStage = 0, targetStage = 0, originalLength = 0, endEventPosition = 0;
  float sprayTime = 0;
  int colorId = -1;
  std::function<void()> startCallback, endCallback;

  void UpdateSpraySkeleton(engine::SkeletonGraphic* spray);
  void PlayWaterAnimation(const std::string& animationName, int length, int begin, int target, int color,
                          float duration, std::function<void()> onStart, std::function<void()> onEnd);
  void HideSpray();
  float GetTimeScale() const { return 1; }
  void ClearColor() {}
  // The splash slots the colour table tints.
  static const std::vector<std::string>& SplashSlots();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
  void PlaySplash(int stage);
  bool subscribed_ = false;
};

// A column image: tinted, shown and hidden.
class WaterLine : public engine::Component {
public:
  void SetColor(engine::Color color);
  void Show();
  void Hide();
  engine::RectTransform* rectTransform() const;

protected:
  void Awake() override;

private:
  engine::Ref<engine::Image> image_;
};

struct WaterLineTest {
  EDirection direction = EDirection::None;
  engine::Slot* waterLineSlot = nullptr;
  int startStage = 0;
};

// Makes one instance of its template beside itself on its first frame.
class NewSpawnComponent : public engine::Component {
public:
  engine::Ref<engine::GameObject> pre;

protected:
  void Start() override;
};

}  // namespace ScriptsCode::Dev

namespace ScriptsCode::UI {

// A button of the test scenes; it behaves as any button.
class TestBtn : public engine::Button {
public:
  float time = 2;
};

}  // namespace ScriptsCode::UI
