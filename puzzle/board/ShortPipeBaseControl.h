#pragma once
// The base a short pipe stands on: it shows how many colours are still
// queued (the count now and the count after the next refill), shakes as a
// colour rises into the pipe, and breaks when the model says its queue ran
// out. Its back part draws behind the glass and its front part in front:
// at home the base is the pipe's first child and the front its last; while
// the pipe is away pouring, both wait on the board in its place.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeControl;

class ShortPipeBaseControl : public engine::Component {
public:
  static constexpr const char* kOwner = "Pipe/ShortPipePrefab";

  engine::Ref<engine::SkeletonGraphic> pipeBaseSkeletonGraphic;  // the break, hidden until then
  std::string unlockSkeletonName = "Unlock";
  engine::Ref<engine::Text> txt_CurCount;
  engine::Ref<engine::Text> txt_NextCount;
  engine::Ref<engine::Animation> anim_Back;
  engine::Ref<engine::Animation> anim_Front;
  std::string animName = "ShortPipeBaseAnimation";  // the front clip; the back clip adds "2"
  engine::Ref<engine::GameObject> root_Text;
  engine::Ref<engine::GameObject> frontRoot;
  engine::Ref<engine::GameObject> backRoot;
  int curCount = 0;
  engine::Ref<PipeControl> pipeControl;
  float height = 0;  // measured once; 0: not yet

  // Where the base and its front sit under the pipe at home.
  engine::Vector3 homePosition;
  engine::Vector3 frontHomePosition;

  void Init(int count, PipeControl& pipe);
  void Refresh();
  // The count the model now shows: the texts follow and the shake's clips
  // go back to their first frames.
  void ShowCount(int count);
  // The board's base height: the pipe's cached value when the model has
  // measured it, else this base's rectangle at that scale (cached).
  float GetShortPipeBaseHeight(float scale);
  // False when no end event can come (a clip is missing): the caller ends the refill itself.
  bool PlayShakeAni();
  // The front clip's end event (relayed by its object): the refill the
  // shake belonged to ends.
  void OnPlayShakeEndAniEnd();
  // The queue ran out: the front and back go, the break plays, then the
  // whole base hides.
  void Break();
  void SetParent(engine::Transform* pipe, bool isMoveOut, int index);
  bool IsBroken() const { return broken_; }

private:
  void RestartClips();
  bool broken_ = false;
};

// On the front clip's object: its end event reaches the base here, once per
// shake (the pipe's own shake clip has no event).
class ShortPipeBaseShakeEvents : public engine::Component {
public:
  engine::Ref<ShortPipeBaseControl> baseControl;
  void OnPlayShakeEndAniEnd();
  static void RegisterMethods();
};

}  // namespace ScriptsCode::Pipe
