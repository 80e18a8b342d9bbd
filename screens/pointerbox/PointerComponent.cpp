/*
 * Builds and drives the looping arrow animation over a row of cells. SwingClip makes the movement
 * curve and the timed events, and Build attaches them to the row. RegisterMethods supplies the
 * method that the events name as text, so it has to run before a clip plays. At run time each
 * event lands in PointerIndex, which stores the cell and passes it to selectAction.
 */
#include "screens/pointerbox/PointerComponent.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/MethodTable.h"
#include "engine/object/GameObject.h"
#include "ui/art/Art.h"

namespace Brantle::GameUI {

void PointerComponent::PointerIndex(int cell) {
  if (isHide) return;
  index = cell;
  if (selectAction) selectAction(cell);
}

void PointerComponent::PlayAnimator() {
  if (!animation) return;
  animation->Play(kSwingClip);
  if (auto* state = animation->GetState(kSwingClip)) state->speed = speed;
}

void PointerComponent::StopAnimator() {
  if (animation) animation->Stop();
}

void PointerComponent::ResetAnimation() {
  if (!animation) return;
  auto* state = animation->GetState(kSwingClip);
  if (!state) return;
  // The state is switched on at time 0 so that Sample can put the arrow over the first cell before
  // the stop.
  state->enabled = true;
  state->time = 0;
  animation->Sample();
  animation->Stop();
}

std::shared_ptr<engine::AnimationClip> PointerComponent::SwingClip(int cells, float cellWidth, float period) {
  auto clip = std::make_shared<engine::AnimationClip>(kSwingClip);
  clip->wrapMode = engine::WrapMode::Loop;
  // From the middle of the first cell to the middle of the last and back,
  // at an even speed.
  const float left = -cellWidth * static_cast<float>(cells - 1) / 2;
  const float span = cellWidth * static_cast<float>(cells - 1);
  const float half = period / 2;
  // With 5 cells of 170 and a period of 1.6 the arrow covers 680 in 0.8 seconds, a slope of 850.
  const float slope = span / half;
  clip->SetCurve("Arrow", "m_LocalPosition.x",
                 engine::AnimationCurve({engine::Keyframe(0, left, slope, slope),
                                         engine::Keyframe(half, left + span, slope, -slope),
                                         engine::Keyframe(period, left, -slope, -slope)}));
  clip->SetLength(period);
  auto report = [&](float time, int cell) {
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = "PointerIndex";
    event.intParameter = cell;
    clip->AddEvent(event);
  };
  // A cell is entered half a cell before its middle.
  const float perCell = half / static_cast<float>(cells - 1);
  report(0, 1);
  // With perCell at 0.2, cells 2 to 5 are reported at 0.1, 0.3, 0.5 and 0.7.
  for (int c = 2; c <= cells; ++c) report(perCell * (static_cast<float>(c) - 1.5f), c);
  // On the way back cells 4 to 1 are reported at 0.9, 1.1, 1.3 and 1.5; the last cell is not
  // reported again at the turn.
  for (int c = cells - 1; c >= 1; --c) report(half + perCell * (static_cast<float>(cells - c) - 0.5f), c);
  return clip;
}

PointerComponent* PointerComponent::Build(engine::GameObject* row, int cells, float cellWidth, float period) {
  auto* arrow = Zelmo::art::Node(row, "Arrow", {-cellWidth * static_cast<float>(cells - 1) / 2, 62}, {90, 90});
  Zelmo::art::Icon(arrow, "Image", "pointer_arrow", {0, 0}, {90, 90});
  auto* anim = row->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  auto clip = SwingClip(cells, cellWidth, period);
  anim->AddClip(clip, clip->name);
  anim->clip = clip;
  auto* pointer = row->AddComponent<PointerComponent>();
  pointer->animation = anim;
  return pointer;
}

void PointerComponent::RegisterMethods() {
  engine::MethodTable::Register<PointerComponent>("PointerIndex", &PointerComponent::PointerIndex);
}

}  // namespace Brantle::GameUI
