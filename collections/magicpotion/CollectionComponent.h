#pragma once
// The HUD's counter of potion keys freed in this level. A freed key makes it
// slide out; the key flies in once it is open, the number counts it on
// arrival and the counter slides back after the number's clip. A level start
// or restart resets it, and a key still in the air then lands unseen.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/board/BoardHud.h"

namespace engine {
class Animation;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace Zelmo {

class CollectionComponent : public engine::Component, public ScriptsCode::Pipe::IBoardPotionCounter {
public:
  engine::Ref<engine::Text> _collectionCount;
  engine::Ref<engine::ParticleSystem> _collectionParticle;
  engine::Ref<engine::Transform> _collectionTransform;
  engine::Ref<engine::Animation> _collectionAni;
  engine::Ref<engine::Animation> _textAni;
  std::string _moveInAniName = "potionopen2_out";
  std::string _moveOutAniName = "potionopen2_in";
  std::string _textAniName = "potionNumberChange";

  engine::Vector3 GetTargetPosition() override;
  void PlayCollectionEffect(int beforeCount, int nowCount, std::function<void()> onExpandComplete) override;
  void OnCollectionArrive() override;
  void ResetCollection();

  bool IsOpen() const { return _isOpen; }
  bool AcceptsArrivals() const { return _acceptArrive; }

private:
  void ShowCount(int count);
  engine::Routine WaitExpand(float seconds, std::function<void()> onExpandComplete);
  engine::Routine MoveOutLater(float seconds);

  int _arriveCount = 0;
  bool _isOpen = false;
  engine::RoutineHandle _moveOutRoutine;
  bool _hasMoveOut = false;
  bool _acceptArrive = false;
};

}  // namespace Zelmo
