#pragma once
// Shows effects by numeric type: loads an effect's template through the
// concrete manager's loading hook, keeps finished effects in a stack per
// type for reuse, and runs each request as a timed showing on this
// component (enter, delay, play, stay, tweened phases over the duration,
// finish, delayed destroy, recycle). A queue plays several requests on one
// effect. Every table of a showing is keyed by the request's id. No concrete
// manager exists in the game; tests and the demo derive one.
//
// Destroyed elsewhere (say, a kept effect under a closed window): a kept
// effect is dropped when met, never handed out again, and a showing whose
// effect died ends and leaves the tables without touching anything.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "runtime/effects/TeskParticleConf.h"
#include "runtime/effects/TeskParticleControl.h"

namespace Brantle::Particles {

class AbstractPfxManager : public engine::Component {
public:
  AbstractPfxManager();

  void InitInternal(engine::Transform* uiParent, engine::Transform* worldParent);
  // The first registration of a type wins.
  void AddParticleDesc(int pfxType, const std::string& assetPath);
  void AddInfoAssetDesc(int infoAssetType, const std::string& infoPath);

  // Completes info from its settings asset (in place) and shows it.
  void Show(TeskParticleInfo& info);
  void Show(TeskParticleInfo& info, TeskParticleControl* behaviour);
  // The requests one after another on one effect, under the first one's id
  // (written into the list). Looping requests are skipped.
  void ShowQueue(std::vector<TeskParticleInfo>& infos);
  void ShowQueue(std::vector<TeskParticleInfo>& infos, TeskParticleControl* behaviour);

  TeskParticleControl* CreateNewPfxOrGetFromPool(const TeskParticleInfo& info, bool isAutoControl);
  // Ends a showing early; deep also ends its queue and keeps the effect.
  void RecyclePfx(const TeskParticleInfo& info, TeskParticleControl* behaviour, bool isDeepRecycle) {
    RecyclePfxInternal(info, behaviour, isDeepRecycle, true);
  }
  // Destroys kept effects of the type, the last kept first, down to keepNum.
  void UnloadPfx(int pfxType, int keepNum);
  // Not built: both throw std::logic_error.
  void PreloadPfx(int pfxType, int num, bool isWorld);
  engine::Routine PreloadPfx(int pfxType, int num, bool isWorld, int intervalNum);
  // Cached, a miss included; loaded through the hook from the registered path.
  std::shared_ptr<TeskParticleConf> GetInfoAsset(int infoAssetType);
  // Stops every showing, destroys what the manager owns and forgets everything.
  void ReleaseInternal();
  void MatchingInfoAsset(TeskParticleInfo& info);

  // False: a finished effect of the type is destroyed instead of kept.
  virtual bool CheckRecycleCondition(int /*pfxType*/) { return true; }

  // The loading hook: a template made under parent, or a settings asset.
  template <class T>
  auto Load(const std::string& path, engine::Transform* parent) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return LoadTemplate(path, parent);
    } else {
      static_assert(std::is_same_v<T, TeskParticleConf>, "effects load templates and settings assets");
      return LoadInfoAsset(path);
    }
  }

  engine::Ref<engine::Transform> _uiParent;
  engine::Ref<engine::Transform> _worldParent;
  std::unordered_map<int, std::string> _prefabPathDict;
  std::unordered_map<int, std::vector<engine::Ref<TeskParticleControl>>> _pfxPool;
  std::unordered_map<int, std::string> _infoPathDict;
  std::unordered_map<int, std::shared_ptr<TeskParticleConf>> _infoAssetPool;
  std::unordered_map<std::uint32_t, engine::Ref<TeskParticleControl>> _showingPfx;
  std::unordered_map<std::uint32_t, engine::RoutineHandle> _singleCoroutines;
  std::unordered_map<std::uint32_t, engine::RoutineHandle> _queueCoroutines;

protected:
  virtual engine::GameObject* LoadTemplate(const std::string& path, engine::Transform* parent) = 0;
  virtual std::shared_ptr<TeskParticleConf> LoadInfoAsset(const std::string& path) = 0;

  void RecyclePfxInternal(const TeskParticleInfo& info, TeskParticleControl* behaviour, bool isDeepRecycle, bool isForce);
  void PushPfx(int pfxType, TeskParticleControl* behaviour, bool isForce);

private:
  engine::Routine Showing(TeskParticleInfo info, engine::Ref<TeskParticleControl> behaviour, bool isDeepRecycle);
  engine::Routine Queue(std::vector<TeskParticleInfo> infos, engine::Ref<TeskParticleControl> behaviour);
  // A showing still running under this id ends first; its effect is kept
  // unless the new showing uses it.
  void EndRunningShowing(const TeskParticleInfo& info, TeskParticleControl* next);
  // The effect of a showing died: its id leaves the tables.
  void ForgetShowing(std::uint32_t id);
  static void StopAndErase(std::unordered_map<std::uint32_t, engine::RoutineHandle>& routines, std::uint32_t id);
};

}  // namespace Brantle::Particles
