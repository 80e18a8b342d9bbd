/*
 * Plays a click animation on a skeleton through a coroutine that starts one click, waits for its
 * end callback and either finishes or pauses and repeats. Play, Stop and the enable and disable
 * hooks share _playRoutine, the handle of the running loop. RegisterTemplate has to run before
 * Create, which instantiates that template.
 */
#include "ui/components/TeachFingerNewController.h"

#include "core/rig/RigUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace Zelmo {

using ScriptsCode::UI::RigUtil;

void TeachFingerNewController::Play() {
  if (!_fingerRig || aniType == AniType::None) return;
  std::string name = aniType == AniType::StaticClick ? _staticClickName
                     : aniType == AniType::MoveClick ? _moveClickName
                                                     : std::string("dianji1");
  // Ends any earlier loop and clears the rig, so a repeated Play does not leave two loops driving
  // the same skeleton.
  Stop();
  RigUtil::InitRig(_fingerRig.get(), false);
  _playRoutine = StartCoroutine(PlayRoutine(std::move(name)));
}

void TeachFingerNewController::Stop() {
  if (_playRoutine) {
    StopCoroutine(_playRoutine);
    _playRoutine = {};
  }
  if (_fingerRig) RigUtil::ClearRig(_fingerRig.get(), 0);
}

engine::Routine TeachFingerNewController::PlayRoutine(std::string name) {
  while (true) {
    // Each click gets its own flag, so a late callback from an earlier click cannot end this wait.
    // Shared ownership keeps the flag valid even if Stop ends the coroutine first.
    auto done = std::make_shared<bool>(false);
    engine::Delegate<> onEnd([done] { *done = true; });
    engine::SkeletonGraphic* rig = _fingerRig.get();
    // A destroyed rig or a clip that does not start ends the loop; otherwise the wait below could
    // last forever.
    if (!rig || !RigUtil::PlayRig(rig, name, 0, false, onEnd, 1)) break;
    ++playCount_;
    // The click's first frame shows in this frame, not the next.
    rig->Update(0);
    std::function<bool()> ended = [done] { return *done; };
    co_await engine::WaitUntil(ended);
    if (!isLoop) break;
    // loopDuration is the pause between the end of one click and the start of the next, not the
    // length of a cycle.
    if (loopDuration > 0) co_await engine::WaitSeconds(loopDuration);
  }
  // Reached only when the loop ends by itself; Stop clears the handle on its own.
  _playRoutine = {};
}

void TeachFingerNewController::OnEnable() {
  if (isAutoPlay) Play();
}

void TeachFingerNewController::OnDisable() { Stop(); }

TeachFingerNewController* TeachFingerNewController::Create(engine::GameObject* parent, AniType type, bool loop,
                                                           float loopSeconds, bool autoPlay) {
  engine::GameObject* go = engine::Templates::Instantiate(kTemplatePath, parent);
  // Callers get null when the template cannot be instantiated.
  if (!go) return nullptr;
  auto* finger = go->GetComponent<TeachFingerNewController>();
  finger->aniType = type;
  finger->isLoop = loop;
  finger->loopDuration = loopSeconds;
  finger->isAutoPlay = autoPlay;
  // The finger woke before it was told to play on enable.
  if (autoPlay && finger->isActiveAndEnabled()) finger->Play();
  return finger;
}

void TeachFingerNewController::RegisterTemplate() {
  engine::SkeletonData::RegisterAssetKind();
  engine::Templates::Register(
      kTemplatePath,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({160, 200});
        auto* rig = root.AddComponent<engine::SkeletonGraphic>();
        rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kSkeletonPath));
        auto* finger = root.AddComponent<TeachFingerNewController>();
        // Play does nothing without this reference.
        finger->_fingerRig = rig;
      },
      true);
}

}  // namespace Zelmo
