/*
 * Decodes one binary clip into flat tables and answers index lookups on them. ReadData takes the
 * fields strictly in stream order, because each count sizes the tables after it, and ends by
 * totalling the action durations from the tables just filled. Lookups then lead from an action and
 * step to a row of the sequence table, from that row to a frame, and through the frame's sprite
 * offset and count to sprites, modules and transforms. A getter given an index out of range
 * returns a fallback instead of failing, and many also log it through ReportMiss.
 */
#include "runtime/animation/ClipAnimationData.h"

#include <climits>

#include "engine/core/Log.h"
#include "runtime/animation/ZelmoBinaryReader.h"

namespace ZelmoCoreEx {

namespace {

// Indexed by the value of Miss, so the order must follow the enum. The assert below catches a
// differing number of names, not two that are swapped.
constexpr const char* kMissNames[] = {"frame", "sprite", "module", "texture", "transform", "attack box", "action", "suit", "image name"};
static_assert(std::size(kMissNames) == static_cast<size_t>(ClipAnimationData::Miss::kCount));

// The stream holds edges, while Rect takes a corner and a size: edges 10, 20, 50, 80 give x 10, y
// 20, width 40, height 60. Declarators in one declaration are evaluated left to right, which keeps
// the four reads in stream order.
engine::Rect ReadBox(ZelmoBinaryReader& r) {
  const float left = r.ReadJInt16(), top = r.ReadJInt16(), right = r.ReadJInt16(), bottom = r.ReadJInt16();
  return {left, top, right - left, bottom - top};
}

}  // namespace

// Tests against the vector's real size, not the count read from the stream, so a table that is
// still empty rejects every index.
template <class T>
bool ClipAnimationData::Inside(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size();
}

// Every table is reassigned, so a second call replaces the old clip rather than adding to it. When
// a ClipDataError is thrown partway, the tables before that point are already new and the later
// ones keep their former content.
void ClipAnimationData::ReadData(ZelmoBinaryReader& r) {
  // Header: the source textures and their suits.
  r.ReadByte();
  UsedTextureCount_ = r.ReadByte();
  SourceTextureNamesArray_.assign(UsedTextureCount_, {});
  // nullopt marks a texture without suits; the loop leaves it in place when the suit count is 0.
  SuitTextureNamesArray_.assign(UsedTextureCount_, std::nullopt);
  for (int t = 0; t < UsedTextureCount_; ++t) {
    SourceTextureNamesArray_[t] = r.ReadStringUTF();
    const int suitCount = r.ReadByte();
    if (suitCount == 0) continue;
    std::vector<std::string> suits(suitCount);
    for (auto& name : suits) name = r.ReadStringUTF();
    SuitTextureNamesArray_[t] = std::move(suits);
  }

  ModuleCount_ = r.ReadUJInt16();
  ModuleMappingTextureIndexArray_.assign(ModuleCount_, 0);
  ModuleRectArray_.assign(ModuleCount_, {});
  for (int i = 0; i < ModuleCount_; ++i) {
    ModuleMappingTextureIndexArray_[i] = r.ReadByte();
    const float x = r.ReadJInt16(), y = r.ReadJInt16(), w = r.ReadJInt16(), h = r.ReadJInt16();
    ModuleRectArray_[i] = {x, y, w, h};
  }

  // Reserved: nothing of it is used.
  const int n = r.ReadJInt16();
  // These bytes must still be consumed to keep the stream aligned: n bytes, then n + 1 16-bit
  // values, so n = 3 takes 3 and 4, and n = 0 still takes one. A negative n reads nothing in
  // either loop.
  for (int i = 0; i < n; ++i) r.ReadByte();
  for (int i = 0; n >= 0 && i <= n; ++i) r.ReadJInt16();
  const int m = r.ReadJInt16();
  for (int i = 0; i < m; ++i) r.ReadJInt32();

  FrameCount_ = r.ReadUJInt16();
  // Two entries per frame: frame f owns slots 2f and 2f + 1, and GetFrameAttackRect uses the
  // second.
  FrameBoxIndexArray_.assign(2 * static_cast<size_t>(FrameCount_), 0);
  r.ReadBytes(FrameBoxIndexArray_);
  FrameSpriteCountArray_.assign(FrameCount_, 0);
  r.ReadBytes(FrameSpriteCountArray_);
  // One entry more than there are frames. Dropping the closing entry would shift every later read
  // by two bytes.
  FrameSpriteOffsetArray_.assign(static_cast<size_t>(FrameCount_) + 1, 0);
  for (auto& v : FrameSpriteOffsetArray_) v = r.ReadUJInt16();

  SpriteCount_ = r.ReadUJInt16();
  SpriteFlipArray_.assign(SpriteCount_, 0);
  SpriteModuleArray_.assign(SpriteCount_, 0);
  SpritePositionArray_.assign(SpriteCount_, {});
  SpriteParticleArray_.assign(SpriteCount_, 0);
  SpriteEffectArray_.assign(SpriteCount_, 0);
  SpriteRotateIndexArray_.assign(SpriteCount_, 0);
  SpriteSkeletonArray_.assign(SpriteCount_, 0);
  // The stream stores sprites record by record; the loop spreads each record over parallel arrays
  // that share the sprite index.
  for (int i = 0; i < SpriteCount_; ++i) {
    SpriteFlipArray_[i] = r.ReadByte();
    SpriteModuleArray_[i] = r.ReadUJInt16();
    const float x = r.ReadJInt16(), y = r.ReadJInt16();
    SpritePositionArray_[i] = {x, y};
    SpriteParticleArray_[i] = r.ReadJInt16();
    SpriteEffectArray_[i] = r.ReadJInt16();
    SpriteRotateIndexArray_[i] = r.ReadJInt16();
    SpriteSkeletonArray_[i] = r.ReadJInt16();
  }

  ActionCount_ = r.ReadUJInt16();
  ActionMechModelIndexArray_.assign(ActionCount_, 0);
  r.ReadBytes(ActionMechModelIndexArray_);
  ActionSequenceCountArray_.assign(ActionCount_, 0);
  r.ReadBytes(ActionSequenceCountArray_);
  // Has a closing entry like the frame offsets, which is why GetSequenceIndex accepts an action
  // equal to ActionCount_.
  ActionSequenceOffsetArray_.assign(static_cast<size_t>(ActionCount_) + 1, 0);
  for (auto& v : ActionSequenceOffsetArray_) v = r.ReadUJInt16();

  SequenceCount_ = r.ReadUJInt16();
  SequenceDurationArray_.assign(SequenceCount_, 0);
  SequenceFrameIndexArray_.assign(SequenceCount_, 0);
  SequenceSoundIndexArray_.assign(SequenceCount_, 0);
  SequenceReservelValueArray_.assign(SequenceCount_, 0);
  SequenceFlyDataArray_.assign(SequenceCount_, 0);
  for (int i = 0; i < SequenceCount_; ++i) {
    for (int k = 0; k < 4; ++k) r.ReadJInt16();
    SequenceDurationArray_[i] = r.ReadByte();
    SequenceFrameIndexArray_[i] = r.ReadUJInt16();
    for (int k = 0; k < 3; ++k) r.ReadJInt16();
    const int p = r.ReadJInt16();
    // Records vary in length: p groups of two values and then q groups of five are skipped, so p =
    // 2 and q = 1 pass over 4 and 5 values. A wrong skip would misread every following sequence.
    for (int k = 0; k < 2 * p; ++k) r.ReadJInt16();
    const int q = r.ReadJInt16();
    for (int k = 0; k < 5 * q; ++k) r.ReadJInt16();
  }

  CollisionBoxCount_ = r.ReadUJInt16();
  AttackBoxCount_ = r.ReadUJInt16();
  CollisionRectArray_.assign(CollisionBoxCount_, {});
  AttackRectArray_.assign(AttackBoxCount_, {});
  for (auto& box : CollisionRectArray_) box = ReadBox(r);
  for (auto& box : AttackRectArray_) box = ReadBox(r);

  MechCount_ = r.ReadJInt16();
  // Checked before the cast to size_t below, which would turn -1 into an enormous table size.
  if (MechCount_ < 0) throw ClipDataError("mech count " + std::to_string(MechCount_) + " is negative");
  MechModelArray_.assign(5 * static_cast<size_t>(MechCount_), 0);
  r.ReadBytes(MechModelArray_);

  TransformSpriteCount_ = r.ReadJInt16();
  if (TransformSpriteCount_ < 0) {
    throw ClipDataError("transform count " + std::to_string(TransformSpriteCount_) + " is negative");
  }
  TransformRotationArray_.assign(TransformSpriteCount_, 0);
  TransformScaleXArray_.assign(TransformSpriteCount_, 0);
  TransformScaleYArray_.assign(TransformSpriteCount_, 0);
  TransformColorArray_.assign(TransformSpriteCount_, {});
  for (int i = 0; i < TransformSpriteCount_; ++i) {
    TransformRotationArray_[i] = r.ReadJInt16();
    // Scales are stored in hundredths: 150 becomes 1.5.
    TransformScaleXArray_[i] = static_cast<float>(r.ReadJInt32()) / 100.f;
    TransformScaleYArray_[i] = static_cast<float>(r.ReadJInt32()) / 100.f;
    const uint32_t argb = r.ReadUJInt32();
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.f; };
    // Alpha sits in the top byte but goes last in the colour: 0x80FF0000 gives red 1, green 0,
    // blue 0 and alpha 128/255, about 0.5.
    TransformColorArray_[i] = {channel(16), channel(8), channel(0), channel(24)};
  }

  // Has to come after the action and sequence tables, since it goes through their getters. Steps
  // lasting 4, 6 and 10 total 20.
  ActionTotalDurationArray_.assign(ActionCount_, 0);
  for (int a = 0; a < ActionCount_; ++a) {
    int32_t total = 0;
    for (int k = 0; k < GetActionSequenceCount(a); ++k) total += GetSequenceDuration(GetSequenceIndex(a, k));
    ActionTotalDurationArray_[a] = total;
  }
}

// An unknown action gives 0 without a report, so loops over its steps simply do not run.
int ClipAnimationData::GetActionSequenceCount(int actionID) const {
  return Inside(ActionSequenceCountArray_, actionID) ? ActionSequenceCountArray_[actionID] : 0;
}

int ClipAnimationData::GetActionSequenceOffset(int actionID) const {
  return Inside(ActionSequenceOffsetArray_, actionID) ? ActionSequenceOffsetArray_[actionID] : 0;
}

// Adds the step to the action's first row: offset 12 and step 3 give 15. The result is not checked
// against SequenceCount_, so callers must do that before using it as an index.
int ClipAnimationData::GetSequenceIndex(int actionID, int sequenceID) const {
  if (actionID < 0 || actionID > ActionCount_ || !Inside(ActionSequenceOffsetArray_, actionID)) {
    ReportMiss(Miss::Action, actionID, ActionCount_);
    return -1;
  }
  // A step far past the table must not overflow: it stays outside it.
  const int64_t index = static_cast<int64_t>(ActionSequenceOffsetArray_[actionID]) + sequenceID;
  // Only the upper end needs a clamp: offsets are read as unsigned, so the sum cannot drop below
  // the smallest int.
  return index > INT_MAX ? INT_MAX : static_cast<int>(index);
}

int ClipAnimationData::GetSequenceDuration(int seqID) const {
  return seqID >= 0 && seqID < SequenceCount_ ? SequenceDurationArray_[seqID] : -1;
}

// Tests the action first, so a bad one gives -1 without the report GetSequenceIndex would make.
// The step is held to the whole sequence table, not to the action's own count.
int ClipAnimationData::GetFrameID(int actionID, int sequenceID) const {
  if (actionID < 0 || actionID >= ActionCount_) return -1;
  const int index = GetSequenceIndex(actionID, sequenceID);
  if (index < 0 || index >= SequenceCount_) return -1;
  return SequenceFrameIndexArray_[index];
}

int ClipAnimationData::GetActionTotalDuration(int actionID) const {
  // The count alone is not enough: ReadData sets ActionCount_ long before it sizes this table.
  if (actionID >= 0 && actionID < ActionCount_ && Inside(ActionTotalDurationArray_, actionID)) {
    return ActionTotalDurationArray_[actionID];
  }
  ReportMiss(Miss::Action, actionID, ActionCount_);
  return 0;
}

// Finds the step covering a point in time. With durations 4, 6 and 10, index 25 wraps to 5 when
// circling and falls in step 1, which covers 4 to 9; without circling it is past the end and gives
// the last step. A negative index matches no step and also gives the last one.
int ClipAnimationData::GetFrameIDByAdditiveDuration(int action, int adIndex, bool circlePlay) const {
  const int count = GetActionSequenceCount(action);
  const int first = GetSequenceIndex(action, 0);
  int64_t at = adIndex;
  if (circlePlay) {
    const int64_t total = GetActionTotalDuration(action);
    if (total != 0) at %= total;  // truncated: a negative index stays negative
  }
  int64_t s = 0;
  for (int k = 0; k < count; ++k) {
    const int64_t d = GetSequenceDuration(first + k);
    // The range is half open, so a step of duration 0 is never chosen here.
    if (s <= at && at < s + d) return GetFrameID(action, k);
    s += d;
  }
  return GetFrameID(action, count - 1);
}

// A table read: the entry, or the fallback after a reported miss.
template <class T, class R>
R ClipAnimationData::Read(const std::vector<T>& table, int i, Miss kind, int64_t count, R fallback) const {
  // The table's own size decides; count only feeds the log text. An offset table therefore also
  // answers for its closing entry.
  if (Inside(table, i)) return static_cast<R>(table[static_cast<size_t>(i)]);
  ReportMiss(kind, i, count);
  return fallback;
}

// A fallback of 0 sprites makes a bad frame count as empty.
int ClipAnimationData::GetFrameSpriteCount(int f) const { return Read(FrameSpriteCountArray_, f, Miss::Frame, FrameCount_, 0); }
int ClipAnimationData::GetFrameSpriteOffset(int f) const { return Read(FrameSpriteOffsetArray_, f, Miss::Frame, FrameCount_, 0); }
int ClipAnimationData::GetSpriteFlip(int i) const { return Read(SpriteFlipArray_, i, Miss::Sprite, SpriteCount_, 0); }
engine::Vector2 ClipAnimationData::GetSpritePosition(int i) const {
  return Read(SpritePositionArray_, i, Miss::Sprite, SpriteCount_, engine::Vector2{});
}
// Falls back to -1 because 0 would name the first transform.
int ClipAnimationData::GetSpriteExDataIndex(int i) const { return Read(SpriteRotateIndexArray_, i, Miss::Sprite, SpriteCount_, -1); }
int ClipAnimationData::GetSpriteModuleID(int i) const { return Read(SpriteModuleArray_, i, Miss::Sprite, SpriteCount_, 0); }
int ClipAnimationData::GetModuleImageIndex(int i) const {
  return Read(ModuleMappingTextureIndexArray_, i, Miss::Module, ModuleCount_, 0);
}
engine::Rect ClipAnimationData::GetModuleRect(int i) const { return Read(ModuleRectArray_, i, Miss::Module, ModuleCount_, engine::Rect{}); }
int ClipAnimationData::GetTransformRotation(int t) const {
  return Read(TransformRotationArray_, t, Miss::Transform, TransformSpriteCount_, 0);
}
// The scale and colour fallbacks are neutral, 1 and white, so a missing transform leaves size and
// tint unchanged.
float ClipAnimationData::GetTransformScaleX(int t) const {
  return Read(TransformScaleXArray_, t, Miss::Transform, TransformSpriteCount_, 1.f);
}
float ClipAnimationData::GetTransformScaleY(int t) const {
  return Read(TransformScaleYArray_, t, Miss::Transform, TransformSpriteCount_, 1.f);
}
engine::Color ClipAnimationData::GetTransformColor(int t) const {
  return Read(TransformColorArray_, t, Miss::Transform, TransformSpriteCount_, engine::Color::white());
}
std::string ClipAnimationData::GetSourceImageName(int i) const {
  return Read(SourceTextureNamesArray_, i, Miss::ImageName, static_cast<int64_t>(SourceTextureNamesArray_.size()),
              std::string());
}

std::optional<engine::Rect> ClipAnimationData::GetFrameAttackRect(int frameID) const {
  if (!HasFrame(frameID) || !Inside(FrameBoxIndexArray_, 2 * frameID + 1)) return std::nullopt;
  // The odd slot of the frame's pair: frame 3 reads slot 7.
  const int box = FrameBoxIndexArray_[2 * frameID + 1];
  if (box >= AttackBoxCount_ || !Inside(AttackRectArray_, box)) {
    ReportMiss(Miss::Box, box, AttackBoxCount_);
    return std::nullopt;
  }
  return AttackRectArray_[box];
}

void ClipAnimationData::ReportMiss(Miss kind, int64_t index, int64_t count, const char* problem) const {
  // One flag serves a whole kind, so a sprite miss in GetSpriteFlip also silences a later one in
  // GetSpritePosition. It is set before the text is built, so repeated misses cost no string work.
  bool& done = reported_[static_cast<size_t>(kind)];
  if (done) return;
  done = true;
  const std::string name = kMissNames[static_cast<size_t>(kind)];
  engine::Debug::LogError("[ClipAnimationData] " + (source.empty() ? std::string("clip") : source) + ": " + name + " " +
                          std::to_string(index) + " of " + std::to_string(count) + " " + problem + " (" + name +
                          " misses are logged once)");
}

}  // namespace ZelmoCoreEx
