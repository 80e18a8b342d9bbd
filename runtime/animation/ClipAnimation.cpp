/*
 * Plays frame animations by drawing each frame's sprites as textured quads into a mesh the player
 * owns. Advance, run from Update, moves the current step on and flags a redraw when the step
 * changes; BuildMesh, run from LateUpdate, turns the chosen frame into vertices, colours and
 * submeshes. Play, override and suit calls change state and set ForceUpdateMesh_, so their effect
 * shows at the next build. Materials come from RunningMaterialList_, this player's copy of the
 * asset's list, in which suits replace single slots.
 */
#include "runtime/animation/ClipAnimation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "runtime/animation/ClipAnimationData.h"
#include "runtime/animation/ClipAnimationDataAsset.h"

namespace ZelmoCoreEx {

namespace {

using Miss = ClipAnimationData::Miss;

const std::vector<int> kEmptySubMesh;

// How a flip code lays out a sprite: a turn in degrees, whether the texture's left and right
// change places, and whether the box lies on its side.
struct Orientation {
  int angle;
  bool mirrored;
  bool swapped;  // the box is turned a quarter: half size (mh/2, mw/2), scales swapped
};

// Codes 0 to 3 are plain turns and 4 to 7 mirrored ones; code 5, mirrored and turned by 180, comes
// out as an upside-down flip. For an unknown code BuildMesh also leaves out the half-size offset,
// so the quad is centred on the sprite's position.
Orientation OrientationOf(int code) {
  switch (code) {
    case 0: return {0, false, false};
    case 1: return {270, false, true};
    case 2: return {180, false, false};
    case 3: return {90, false, true};
    case 4: return {0, true, false};
    case 5: return {180, true, false};
    case 6: return {90, true, true};
    case 7: return {270, true, true};
    default: return {0, false, false};
  }
}

// Shared by all players and keyed by the degrees as given, so 0 and 360 are separate entries.
std::unordered_map<int, float>& SinCache() {
  static std::unordered_map<int, float> cache;
  return cache;
}
std::unordered_map<int, float>& CosCache() {
  static std::unordered_map<int, float> cache;
  return cache;
}

// The factor is pi / 180: 90 degrees give about 1.5708.
float Radians(int degrees) { return static_cast<float>(degrees) * 0.017453292f; }

}  // namespace

// Clamps to 0..1 before scaling, so the cast stays within a byte; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ClipColorByte(float channel) {
  if (!(channel > 0)) return 0;  // NaN too
  const float c = channel >= 1 ? 1.f : channel;
  return static_cast<uint8_t>(std::nearbyint(c * 255.f));
}

const std::array<const char*, 3>& ClipAnimation::PlayTypes() {
  static const std::array<const char*, 3> labels = {"循环播放", "单次播放", "定帧播放"};
  return labels;
}

float ClipAnimation::SinOf(int degrees) {
  auto& cache = SinCache();
  auto it = cache.find(degrees);
  if (it == cache.end()) it = cache.emplace(degrees, std::sin(Radians(degrees))).first;
  return it->second;
}

float ClipAnimation::CosOf(int degrees) {
  auto& cache = CosCache();
  auto it = cache.find(degrees);
  if (it == cache.end()) it = cache.emplace(degrees, std::cos(Radians(degrees))).first;
  return it->second;
}

// Copies settings and chosen suits, but not the mesh, the read data or the running materials;
// Initialize makes those for the copy, so two players do not share a mesh.
ClipAnimation::ClipAnimation(const ClipAnimation& other)
    : Component(other),
      PlayType_(other.PlayType_),
      FlipY_(other.FlipY_),
      CurrentActionID_(other.CurrentActionID_),
      ActionID(other.ActionID),
      TimeScale_(other.TimeScale_),
      ZSpacing_(other.ZSpacing_),
      SuitChangeDic_(other.SuitChangeDic_),
      SourceClipAnimationDataAsset_(other.SourceClipAnimationDataAsset_) {}

// ---------------------------------------------------------------------------
// Life

void ClipAnimation::Awake() { Initialize(false); }

// Initialize fills the running list with source materials, so suits already recorded, such as
// those of a copied player, are put back here.
void ClipAnimation::Start() {
  std::vector<int> positions;
  for (const auto& [position, suit] : SuitChangeDic_) positions.push_back(position);
  for (int position : positions) RefreshSuit(position);
}

void ClipAnimation::Update() { Advance(); }

void ClipAnimation::LateUpdate() { BuildMesh(); }

void ClipAnimation::OnDestroy() { valid = false; }

void ClipAnimation::Initialize(bool overwrite) {
  if (valid && !overwrite) return;
  // The object carries its filter and renderer; they are added when missing.
  MeshFilter_ = gameObject()->GetOrAddComponent<engine::MeshFilter>();
  MeshRenderer_ = gameObject()->GetOrAddComponent<engine::MeshRenderer>();
  // Has to come before the reset below, since the comparison needs the old pointer; a mesh that is
  // not ours is not cleared here.
  if (MeshFilter_ && MeshFilter_->mesh == mesh_) MeshFilter_->mesh = nullptr;
  mesh_.reset();  // we own one mesh: the old one goes with a new start
  valid = false;
  ClipAnimationData_.reset();
  if (MeshRenderer_ && MeshRenderer_->enabled()) MeshRenderer_->SetSharedMaterials({});
  if (!SourceClipAnimationDataAsset_) return;
  auto data = SourceClipAnimationDataAsset_->GetClipAnimationData(false);
  // Without readable data the player stays not valid, and a later BuildMesh asks the asset again.
  if (!data) return;
  valid = true;
  ClipAnimationData_ = std::move(data);
  mesh_ = std::make_shared<engine::Mesh>();
  if (MeshFilter_) MeshFilter_->mesh = mesh_;
  RunningMaterialList_ = SourceClipAnimationDataAsset_->SourceMaterialList_;
  ForceUpdateMesh_ = true;
  // Last, because the build needs the data, the mesh and the running materials set above.
  BuildMesh();
}

// ---------------------------------------------------------------------------
// Playing

void ClipAnimation::Restart(int actionID, int sequenceID, float sequenceDuration) {
  CurrentActionID_ = actionID;
  CurrentSequenceID_ = sequenceID;
  CurrentSequenceDuration_ = sequenceDuration;
  ForceUpdateMesh_ = true;
  PauseAnimation_ = false;
  // Cleared so that an eNotCircle play can raise its end again.
  IsPlayEndWhenNotCircle_ = false;
}

void ClipAnimation::PlayAction(int actionID, bool doSameActionCheck) { PlayAction(actionID, doSameActionCheck, 0, 0); }

void ClipAnimation::PlayAction(int actionID, bool doSameActionCheck, int sequenceID, float sequenceDuration) {
  // With the check on, a request for the current action is ignored entirely, even when it is
  // paused or has ended.
  if (doSameActionCheck && actionID == CurrentActionID_) return;
  Restart(actionID, sequenceID, sequenceDuration);
}

void ClipAnimation::PlayAction(int actionID, PlayType playType, bool doSameActionCheck) {
  PlayAction(actionID, playType, doSameActionCheck, 0, 0);
}

void ClipAnimation::PlayAction(int actionID, PlayType playType, bool doSameActionCheck, int sequenceID,
                               float sequenceDuration) {
  // Here a different play type is enough to restart the same action.
  if (doSameActionCheck && actionID == CurrentActionID_ && playType == PlayType_) return;
  PlayType_ = playType;
  Restart(actionID, sequenceID, sequenceDuration);
}

void ClipAnimation::SetCurrentActionID(int actionID) { PlayAction(actionID, false); }

// Adds TimeScale_ once per call, so durations count updates, not seconds. With a duration of 3 and
// a scale of 1 the third call moves on. The excess is dropped: a scale of 2 reaches 4 on the
// second call and starts again from 0.
void ClipAnimation::Advance() {
  const ClipAnimationData* data = ClipAnimationData_.get();
  if (OverrideActive() || PauseAnimation_ || !data) return;
  if (CurrentActionID_ < 0 || CurrentActionID_ > data->ActionCount_) return;
  CurrentSequenceDuration_ += TimeScale_;
  const int d = data->GetSequenceDuration(data->GetSequenceIndex(CurrentActionID_, CurrentSequenceID_));
  if (d == -1) return;
  if (CurrentSequenceDuration_ < static_cast<float>(d)) {
    // Drops the ordinary flag only; a forced rebuild still goes through while the step lasts.
    UpdateMesh_ = false;
    return;
  }
  CurrentSequenceDuration_ = 0;
  PreSequenceID_ = CurrentSequenceID_;
  int next = CurrentSequenceID_ + 1;  // a step inside the table: far from overflowing
  const int count = data->GetActionSequenceCount(CurrentActionID_);
  bool ended = false;
  switch (PlayType_) {
    case PlayType::eHold: next = PreSequenceID_; break;
    // Stays on the last step and reports the end once: with 3 steps, step 2 gives next = 3, which
    // falls back to 2.
    case PlayType::eNotCircle:
      if (next >= count) {
        next = PreSequenceID_;
        if (!IsPlayEndWhenNotCircle_) {
          IsPlayEndWhenNotCircle_ = true;
          ended = true;
        }
      }
      break;
    // With 3 steps, step 2 wraps to 3 % 3 = 0. An action without steps is caught first, as the
    // remainder by zero is undefined.
    case PlayType::eCircle: next = count == 0 ? 0 : next % count; break;
  }
  CurrentSequenceID_ = next;
  // A held step or a one-step circle comes back to itself and needs no new mesh.
  if (next != PreSequenceID_) UpdateMesh_ = true;
  // Raised last, so a handler that plays another action keeps what it set.
  if (ended && _OnPlayOverWhenNotCircle) _OnPlayOverWhenNotCircle.Invoke();
}

// ---------------------------------------------------------------------------
// Appearance

void ClipAnimation::SetOverrideFlipY(bool flip) {
  // From here on BuildMesh takes this value in place of FlipY_, also when it is false.
  OverrideFlipY_ = flip;
  UseOverrideFlip_ = true;
  ForceUpdateMesh_ = true;
}

// Advance does nothing while an override is active, so the caller moves the animation by passing
// new values. ChooseFrame reads overrideSequence as a step for eHold, but as an additive duration
// for the other two types.
void ClipAnimation::SetOverrideActionData(int overrideAction, int overrideSequence, PlayType playType) {
  OverrideActionID_ = overrideAction;
  OverrideSequenceID_ = overrideSequence;
  OverridePlayType_ = playType;
  ForceUpdateMesh_ = true;
}

// Advance leaves the normal step and its time alone during an override, so play goes on from where
// it stood.
void ClipAnimation::DisableOverrideActionData() {
  OverrideActionID_ = -1;
  OverrideSequenceID_ = -1;
  ForceUpdateMesh_ = true;
}

// Without a renderer the sorting getters give an empty name or 0, and the setters do nothing.
std::string ClipAnimation::GetSortingLayerName() const { return MeshRenderer_ ? MeshRenderer_->sortingLayerName() : std::string(); }

void ClipAnimation::SetSortingLayerName(const std::string& name) {
  if (MeshRenderer_) MeshRenderer_->SetSortingLayerName(name);
}

int ClipAnimation::GetOrderInLayer() const { return MeshRenderer_ ? MeshRenderer_->sortingOrder() : 0; }

void ClipAnimation::SetOrderInLayer(int order) {
  if (MeshRenderer_) MeshRenderer_->SetSortingOrder(order);
}

// Setting the same asset again does not restart anything. For a new one, suits and materials go
// because their positions belong to the old asset's lists, and Initialize runs last because it
// builds from the fields reset here. Play type and time scale are kept.
void ClipAnimation::SetClipAnimationDataAsset_(std::shared_ptr<ClipAnimationDataAsset> asset) {
  if (asset == SourceClipAnimationDataAsset_) return;
  PreFrameID_ = -1;
  CurrentSequenceDuration_ = 0;
  SourceClipAnimationDataAsset_ = std::move(asset);
  CurrentActionID_ = 0;
  CurrentSequenceID_ = 0;
  ForceUpdateMesh_ = true;
  PauseAnimation_ = false;
  IsPlayEndWhenNotCircle_ = false;
  SuitChangeDic_.clear();
  materialBuffer.clear();
  Initialize(true);
}

// ---------------------------------------------------------------------------
// Suits

engine::MaterialPtr ClipAnimation::SourceMaterial(int index) const {
  // Callers have already tested the asset pointer; an index outside the list gives null.
  const auto& list = SourceClipAnimationDataAsset_->SourceMaterialList_;
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

// Slots are bounded by the running list, which Initialize fills, so a suit asked for while that
// list is empty is refused and not recorded.
bool ClipAnimation::SuitSlotOk(int position) const {
  if (position >= 0 && static_cast<size_t>(position) < RunningMaterialList_.size()) return true;
  if (ClipAnimationData_) {
    ClipAnimationData_->ReportMiss(Miss::Suit, position, static_cast<int64_t>(RunningMaterialList_.size()));
  }
  return false;
}

// A negative suit puts the source material back and is recorded as given. A suit past the end of
// its position's list changes neither the record nor the material.
void ClipAnimation::SetSuit(int suitPositionIndex, int suitChangeIndex) {
  if (!SourceClipAnimationDataAsset_ || !SuitSlotOk(suitPositionIndex)) return;
  if (suitChangeIndex < 0) {
    SuitChangeDic_[suitPositionIndex] = suitChangeIndex;
    RunningMaterialList_[suitPositionIndex] = SourceMaterial(suitPositionIndex);
  } else {
    const auto& dic = SourceClipAnimationDataAsset_->SuitMaterialsDic_;
    auto it = dic.find(suitPositionIndex);
    if (it != dic.end() && static_cast<size_t>(suitChangeIndex) < it->second.size()) {
      SuitChangeDic_[suitPositionIndex] = suitChangeIndex;
      RunningMaterialList_[suitPositionIndex] = it->second[suitChangeIndex];
    }
  }
  ForceUpdateMesh_ = true;
}

int ClipAnimation::GetSuit(int suitIndex) const {
  auto it = SuitChangeDic_.find(suitIndex);
  return it == SuitChangeDic_.end() ? -1 : it->second;
}

// Applies the recorded suit again; a position without a record counts as -1 and gets its source
// material. A recorded suit the asset does not have leaves the slot as it is.
void ClipAnimation::RefreshSuit(int suitIndex) {
  if (!SourceClipAnimationDataAsset_ || !SuitSlotOk(suitIndex)) return;
  const int chosen = GetSuit(suitIndex);
  if (chosen < 0) {
    RunningMaterialList_[suitIndex] = SourceMaterial(suitIndex);
  } else {
    const auto& dic = SourceClipAnimationDataAsset_->SuitMaterialsDic_;
    auto it = dic.find(suitIndex);
    if (it != dic.end() && static_cast<size_t>(chosen) < it->second.size()) {
      RunningMaterialList_[suitIndex] = it->second[chosen];
    }
  }
  ForceUpdateMesh_ = true;
}

void ClipAnimation::ClearAllSuitInfo() {
  if (SourceClipAnimationDataAsset_) {
    // The records tell which slots were changed, so they are walked before being cleared.
    // Positions out of range are passed over without a reported miss.
    for (const auto& [position, suit] : SuitChangeDic_) {
      if (position >= 0 && static_cast<size_t>(position) < RunningMaterialList_.size()) {
        RunningMaterialList_[position] = SourceMaterial(position);
      }
    }
  }
  SuitChangeDic_.clear();
  ForceUpdateMesh_ = true;
}

// ---------------------------------------------------------------------------
// Editor support

int ClipAnimation::GetCurrentSequenceMaxValue() {
  if (!SourceClipAnimationDataAsset_) return 0;
  auto data = SourceClipAnimationDataAsset_->GetClipAnimationData(false);
  if (!data || CurrentActionID_ < 0 || CurrentActionID_ >= data->ActionCount_) return 0;
  // The highest step number, not the count: 5 steps give 4, and an action without steps gives 0.
  return std::max(0, data->GetActionSequenceCount(CurrentActionID_) - 1);
}

// Returns the member list itself, which the next call refills, so a caller that keeps the result
// has to copy it.
const std::vector<int>& ClipAnimation::GetAllActionList() {
  sActionList_.clear();
  const int count = ClipAnimationData_ ? ClipAnimationData_->GetActionCount() : 0;
  for (int i = 0; i < count; ++i) sActionList_.push_back(i);
  return sActionList_;
}

void ClipAnimation::OnActionIDChanged() {
  CurrentActionID_ = ActionID;
  // The check must be off: the line above has just made the ids equal, and a check would skip the
  // restart.
  PlayAction(ActionID, false);
}

void ClipAnimation::OnCurrentSequenceIDChanged() {
  // A held step never changes in Advance, so nothing else would flag the redraw after an edit.
  if (PlayType_ == PlayType::eHold) ForceUpdateMesh_ = true;
}

// BuildMesh decides by vertexBuffer's size whether to grow all three, so they have to be cleared
// together.
void ClipAnimation::Begin() {
  vertexBuffer.clear();
  colorBuffer.clear();
  uvBuffer.clear();
}

std::optional<ClipAnimation::Outline> ClipAnimation::AttackBoxOutline() const {
  const ClipAnimationData* data = ClipAnimationData_.get();
  if (!data) return std::nullopt;
  const int frame = data->GetFrameID(CurrentActionID_, CurrentSequenceID_);
  if (frame < 0) return std::nullopt;
  const auto box = data->GetFrameAttackRect(frame);
  if (!box || box->width <= 0 || box->height <= 0) return std::nullopt;
  const float s = SourceClipAnimationDataAsset_ ? SourceClipAnimationDataAsset_->DefaultScale_ : data->DefaultScale_;
  const engine::Vector3 p = transform()->position();
  const engine::Vector3 scale = transform()->localScale();
  const float rx = box->x, ry = box->y, w = box->width, h = box->height;
  Outline o;
  // Box y runs downward, hence the minus. Flipping mirrors the box about the object's x: at scale
  // 1 and position 0, x = 10 and width 20 give a centre of 20, or -30 + 10 = -20 when flipped.
  o.centre = {p.x + s * (w / 2 + (FlipY_ ? -(rx + w) : rx)) * scale.x, p.y - s * (ry + h / 2) * scale.y, p.z};
  o.size = {w * s * scale.x, h * s * scale.y, 1};
  return o;
}

// ---------------------------------------------------------------------------
// The mesh

int ClipAnimation::ChooseFrame() const {
  const ClipAnimationData* data = ClipAnimationData_.get();
  if (!data) return -1;
  if (!OverrideActive()) return data->GetFrameID(CurrentActionID_, CurrentSequenceID_);
  switch (OverridePlayType_) {
    case PlayType::eHold: return data->GetFrameID(OverrideActionID_, OverrideSequenceID_);
    case PlayType::eNotCircle: return data->GetFrameIDByAdditiveDuration(OverrideActionID_, OverrideSequenceID_, false);
    case PlayType::eCircle: return data->GetFrameIDByAdditiveDuration(OverrideActionID_, OverrideSequenceID_, true);
  }
  // Reached only with a value outside the three play types.
  return 0;
}

void ClipAnimation::BuildMesh() {
  if (!UpdateMesh_ && !ForceUpdateMesh_) return;
  if (!ClipAnimationData_) {
    if (!SourceClipAnimationDataAsset_) return;
    auto data = SourceClipAnimationDataAsset_->GetClipAnimationData(true);
    if (!data) return;
    if (!valid) {
      Initialize(true);  // the file reads now: start as a fresh player would
      // Initialize ends in a BuildMesh of its own, so there is nothing left to do here.
      return;
    }
    ClipAnimationData_ = std::move(data);
  }
  if (!mesh_) return;
  const ClipAnimationData& data = *ClipAnimationData_;
  const int frame = ChooseFrame();
  // Two steps may show the same frame; the mesh then stays as it is.
  if (frame == PreFrameID_ && !ForceUpdateMesh_) return;
  PreFrameID_ = frame;
  // Empties the inner lists but keeps them, so their storage is reused from frame to frame.
  for (auto& list : submeshes) list.clear();
  materialIndexBuffer.clear();

  // A negative frame draws nothing: every submesh is emptied below.
  const int n = frame < 0 ? 0 : data.GetFrameSpriteCount(frame);
  const size_t slots = 4 * static_cast<size_t>(n);
  // The buffers only grow here. After a frame of 5 sprites, one of 3 still carries 20 vertices,
  // but no triangle points at the old ones.
  if (vertexBuffer.size() < slots) {
    vertexBuffer.resize(slots);
    uvBuffer.resize(slots);
    colorBuffer.resize(slots);
  }
  const bool mirror = UseOverrideFlip_ ? OverrideFlipY_ : FlipY_;
  const float S = data.DefaultScale_;
  const auto& sources = SourceClipAnimationDataAsset_->SourceMaterialList_;
  float z = 0;
  int sub = -1;
  int previousTexture = -1;
  const int first = n > 0 ? data.GetFrameSpriteOffset(frame) : 0;
  for (int j = 0; j < n; ++j) {
    const int sprite = first + j;
    if (!data.HasSprite(sprite)) {
      data.ReportMiss(Miss::Sprite, sprite, data.SpriteCount_);
      continue;
    }
    const int code = data.SpriteFlipArray_[sprite];
    const engine::Vector2 pos = data.SpritePositionArray_[sprite];
    const int tID = data.SpriteRotateIndexArray_[sprite];
    const int module = data.SpriteModuleArray_[sprite];
    if (!data.HasModule(module)) {
      data.ReportMiss(Miss::Module, module, data.ModuleCount_);
      continue;
    }
    const int t = data.ModuleMappingTextureIndexArray_[module];
    const engine::Rect rect = data.ModuleRectArray_[module];
    // A negative t turns into a huge size_t, so it fails this test and ends as a reported miss.
    const engine::Material* source = static_cast<size_t>(t) < sources.size() ? sources[t].get() : nullptr;
    // The running list is checked too, because the material is taken from it by the same index at
    // the end.
    if (!source || !source->mainTexture || static_cast<size_t>(t) >= RunningMaterialList_.size()) {
      data.ReportMiss(Miss::Texture, t, static_cast<int64_t>(sources.size()), "has no material with a main texture");
      continue;
    }
    // -1 means the sprite has no transform entry and keeps scale 1, a white tint and the flip
    // code's angle alone.
    if (tID != -1 && !data.HasTransform(tID)) {
      data.ReportMiss(Miss::Transform, tID, data.TransformSpriteCount_);
      continue;
    }
    const Orientation o = OrientationOf(code);
    const bool known = code >= 0 && code <= 7;
    // Moves from the box's corner to its centre. A 40 by 20 rect turned a quarter is 20 wide and
    // 40 high, so its offset is (10, 20).
    const float ox = !known ? 0 : (o.swapped ? rect.height / 2 : rect.width / 2);
    const float oy = !known ? 0 : (o.swapped ? rect.width / 2 : rect.height / 2);
    int angle = o.angle;
    float sx = 1, sy = 1;
    engine::Color tint = engine::Color::white();
    if (tID != -1) {
      angle += data.TransformRotationArray_[tID];
      tint = data.TransformColorArray_[tID];
      sx = data.TransformScaleXArray_[tID];
      sy = data.TransformScaleYArray_[tID];
      // The scales apply to the turned box, while a and b below are measured before the turn, so a
      // quarter turn exchanges them.
      if (o.swapped) std::swap(sx, sy);
    }
    // Sprite y runs downward and mesh y upward: with S = 1, y = 10 and oy = 5 give cy = -15.
    const float cx = S * (pos.x + ox), cy = -S * (pos.y + oy);
    const float a = S * rect.width / 2 * sx, b = S * rect.height / 2 * sy;
    const float sn = SinOf(angle), cs = CosOf(angle);
    // Corners go bottom left, bottom right, top left, top right; the UVs and the triangle indices
    // below rely on this order.
    const float lx[4] = {-a, a, -a, a};
    const float ly[4] = {-b, -b, b, b};
    const size_t base = 4 * static_cast<size_t>(j);
    for (int k = 0; k < 4; ++k) {
      // Turns clockwise for positive angles: at 90 degrees the offset (1, 0) becomes (0, -1).
      float x = cx + lx[k] * cs + ly[k] * sn;
      const float y = cy - lx[k] * sn + ly[k] * cs;
      // Done after the turn and about the object's own x = 0, so the whole figure flips and not
      // each sprite in its place.
      if (mirror) x = -x;
      vertexBuffer[base + k] = {x, y, z};
    }
    // The size comes from the source material even when a suit is drawn, so a suit's texture needs
    // the same relative layout.
    const float W = static_cast<float>(source->mainTexture->width());
    const float H = static_cast<float>(source->mainTexture->height());
    // Aims at texel centres, half a texel inside the rect, to keep neighbouring images from
    // bleeding in: x = 0 and width 16 in a texture 64 wide give 1/128 and 31/128.
    float uL = (2 * rect.x + 1) / (2 * W), uR = (2 * (rect.x + rect.width) - 1) / (2 * W);
    // Rect y counts from the top and v from the bottom: y = 0 and height 16 in a texture 64 high
    // give 97/128 and 127/128.
    const float vB = (2 * (H - rect.y - rect.height) + 1) / (2 * H), vT = (2 * (H - rect.y) - 1) / (2 * H);
    if (o.mirrored) std::swap(uL, uR);
    uvBuffer[base] = {uL, vB};
    uvBuffer[base + 1] = {uR, vB};
    uvBuffer[base + 2] = {uL, vT};
    uvBuffer[base + 3] = {uR, vT};
    const engine::Color32 c(ClipColorByte(tint.r), ClipColorByte(tint.g), ClipColorByte(tint.b), ClipColorByte(tint.a));
    for (int k = 0; k < 4; ++k) colorBuffer[base + k] = c;
    // A new submesh starts at each change of texture, not once per texture, which keeps the
    // sprites' order: textures 0, 0, 1, 0 make three submeshes.
    if (sub < 0 || t != previousTexture) {
      ++sub;
      materialIndexBuffer.push_back(t);
      if (submeshes.size() <= static_cast<size_t>(sub)) submeshes.emplace_back();
    }
    // Counts skipped sprites as well, matching base above; their vertex slots stay without
    // triangles.
    const int v = 4 * j;
    for (int index : {v, v + 2, v + 1, v + 2, v + 3, v + 1}) submeshes[sub].push_back(index);
    previousTexture = t;
    // A skipped sprite has left the loop before this and takes no depth step.
    z += ZSpacing_;
  }

  engine::Mesh& m = *mesh_;
  m.vertices.assign(vertexBuffer.begin(), vertexBuffer.end());
  m.uv.assign(uvBuffer.begin(), uvBuffer.end());
  m.colors.assign(colorBuffer.begin(), colorBuffer.end());
  const int used = sub + 1;
  // Also only grows, until the asset is changed. After a frame with 3 submeshes, one with a single
  // submesh still sets 3, the last two without triangles and with their earlier materials.
  if (n > 0 && materialBuffer.size() < static_cast<size_t>(used)) materialBuffer.resize(used);
  m.SetSubMeshCount(static_cast<int>(materialBuffer.size()));
  for (int i = 0; i < static_cast<int>(materialBuffer.size()); ++i) {
    if (n > 0 && i < used) {
      m.SetTriangles(submeshes[i], i);
      materialBuffer[i] = RunningMaterialList_[materialIndexBuffer[i]];
    } else {
      m.SetTriangles(kEmptySubMesh, i);
    }
  }
  m.MarkChanged();
  if (MeshRenderer_) MeshRenderer_->SetSharedMaterials(materialBuffer);
  // Cleared only after a full build; the early returns leave the flags set, so a later call tries
  // again.
  UpdateMesh_ = false;
  ForceUpdateMesh_ = false;
}

}  // namespace ZelmoCoreEx
