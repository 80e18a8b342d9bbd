#pragma once
// The clip-animation player: shows one ClipAnimationDataAsset on its object
// through the object's MeshFilter and MeshRenderer (added when missing). It
// keeps the current action and step, advances the step by counting rendered
// frames (times TimeScale_) in Update, and rebuilds its mesh in LateUpdate
// (after the frame's timelines) when the frame shown changes or a rebuild is
// forced: one quad per sprite, with its flip, rotation, scale and tint,
// grouped into sub-meshes by texture.
//
// While both override ids are 0 or more (the timeline tracks set them), they
// choose what is shown and the player's own advance waits.
//
// Steady playback allocates nothing: the vertex, UV, colour and material
// arrays only grow, and sine and cosine are kept per whole degree for every
// player. Sprites that fail a check (sprite, module, texture, transform
// index, or a texture without its material) are not drawn.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/text/Delegate.h"
#include "engine/ui/Material.h"

namespace ZelmoCoreEx {

class ClipAnimationData;
class ClipAnimationDataAsset;

class ClipAnimation : public engine::Component {
public:
  enum class PlayType { eCircle = 0, eNotCircle = 1, eHold = 2 };
  using PlayOverWhenNotCircleCallBack = engine::Delegate<>;
  // The editor's names of the play types: loop play, play once, hold frame.
  static const std::array<const char*, 3>& PlayTypes();

  ClipAnimation() = default;
  ClipAnimation(const ClipAnimation& other);  // the settings and the chosen suits

  // Raised once when a play-once action reaches its end.
  engine::Action<>& OnPlayOverWhenNotCircle() { return _OnPlayOverWhenNotCircle; }

  // ---- playing
  void PlayAction(int actionID, bool doSameActionCheck);
  void PlayAction(int actionID, bool doSameActionCheck, int sequenceID, float sequenceDuration);
  void PlayAction(int actionID, PlayType playType, bool doSameActionCheck);
  void PlayAction(int actionID, PlayType playType, bool doSameActionCheck, int sequenceID, float sequenceDuration);
  int CurrentActionID() const { return CurrentActionID_; }
  void SetCurrentActionID(int actionID);  // PlayAction without the check
  int GetCurrentActionID() const { return CurrentActionID_; }
  int GetCurrentSequenceID() const { return CurrentSequenceID_; }
  float GetCurrentSequenceDuration() const { return CurrentSequenceDuration_; }
  const std::shared_ptr<ClipAnimationData>& GetClipAnimationData() const { return ClipAnimationData_; }
  PlayType GetPlayType() const { return PlayType_; }
  void SetPlayType(PlayType type) { PlayType_ = type; }
  void Pause() { PauseAnimation_ = true; }
  void Resume() { PauseAnimation_ = false; }
  bool IsPause() const { return PauseAnimation_; }

  // ---- appearance
  void SetFlipY(bool flip) { FlipY_ = flip; }
  bool IsFlipY() const { return FlipY_; }
  void OnFilpYChanged() { ForceUpdateMesh_ = true; }
  void SetOverrideFlipY(bool flip);
  bool GetOverrideFlipY() const { return OverrideFlipY_; }
  void DisableOverrideFlipY() { UseOverrideFlip_ = false; }
  void SetOverrideActionData(int overrideAction, int overrideSequence, PlayType playType);
  void DisableOverrideActionData();
  std::string GetSortingLayerName() const;
  void SetSortingLayerName(const std::string& name);
  int GetOrderInLayer() const;
  void SetOrderInLayer(int order);

  const std::shared_ptr<ClipAnimationDataAsset>& ClipAnimationDataAsset_() const { return SourceClipAnimationDataAsset_; }
  // A different asset restarts everything: action and step 0, no suits.
  void SetClipAnimationDataAsset_(std::shared_ptr<ClipAnimationDataAsset> asset);

  // ---- suits: per-texture material swaps
  void SetSuit(int suitPositionIndex, int suitChangeIndex);
  int GetSuit(int suitIndex) const;
  void RefreshSuit(int suitIndex);
  void ClearAllSuitInfo();

  // ---- editor support
  int GetCurrentSequenceMaxValue();
  const std::vector<int>& GetAllActionList();
  void OnActionIDChanged();
  void OnCurrentSequenceIDChanged();
  bool IsShowSequenceIDInInspector() const { return PlayType_ == PlayType::eHold; }
  void ZSpacingChanged() {}
  void Begin();
  // The attack box of the frame shown by the current action and step, as the
  // editor outlines it: centre and size in world units; none without data,
  // frame or a box of positive size.
  struct Outline {
    engine::Vector3 centre;
    engine::Vector3 size;
  };
  std::optional<Outline> AttackBoxOutline() const;

  void Initialize(bool overwrite);

  // The frame the mesh shows now (overrides included); -1 for none.
  int ChooseFrame() const;
  bool OverrideActive() const { return OverrideActionID_ >= 0 && OverrideSequenceID_ >= 0; }
  const engine::MeshPtr& mesh() const { return mesh_; }

  // One frame's advance and build, as Update and LateUpdate run them.
  void Advance();
  void BuildMesh();

  // Whole-degree sine and cosine, shared by every player.
  static float SinOf(int degrees);
  static float CosOf(int degrees);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- fields (public, as the designer and the timeline tracks set them)
  PlayType PlayType_ = PlayType::eCircle;
  bool FlipY_ = false;
  int CurrentActionID_ = 0;
  int OverrideActionID_ = -1;
  int OverrideSequenceID_ = -1;
  bool OverrideFlipY_ = false;
  bool UseOverrideFlip_ = false;
  PlayType OverridePlayType_ = PlayType::eCircle;
  int ActionID = 0;
  int CurrentSequenceID_ = 0;
  int PreSequenceID_ = 0;
  int PreFrameID_ = -1;
  float CurrentSequenceDuration_ = 0;
  bool UpdateMesh_ = true;
  bool ForceUpdateMesh_ = false;
  bool PauseAnimation_ = false;
  bool IsPlayEndWhenNotCircle_ = false;
  float TimeScale_ = 1;  // frames counted per rendered frame (0..5 in the editor)
  float ZSpacing_ = 0;   // depth added after each drawn sprite (0..5 in the editor)
  std::map<int, int> SuitChangeDic_;
  std::vector<engine::MaterialPtr> RunningMaterialList_;

  // The growable arrays: their sizes only go up.
  std::vector<engine::Vector3> vertexBuffer;
  std::vector<engine::Vector2> uvBuffer;
  std::vector<engine::Color32> colorBuffer;
  std::vector<engine::MaterialPtr> materialBuffer;
  std::vector<std::vector<int>> submeshes;
  std::vector<int> materialIndexBuffer;
  bool valid = false;

private:
  void Restart(int actionID, int sequenceID, float sequenceDuration);
  bool SuitSlotOk(int position) const;
  engine::MaterialPtr SourceMaterial(int index) const;

  engine::Action<> _OnPlayOverWhenNotCircle;
  std::shared_ptr<ClipAnimationDataAsset> SourceClipAnimationDataAsset_;
  std::shared_ptr<ClipAnimationData> ClipAnimationData_;
  engine::MeshFilter* MeshFilter_ = nullptr;
  engine::MeshRenderer* MeshRenderer_ = nullptr;
  engine::MeshPtr mesh_;
  static inline std::vector<int> sActionList_;
};

// The player's colour of a tint channel: clamped to 0..1, times 255, ties to even.
uint8_t ClipColorByte(float channel);

}  // namespace ZelmoCoreEx
