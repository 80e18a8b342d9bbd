#pragma once
// One clip-animation file, parsed: textures, modules (rectangles cut out of
// them), frames (runs of placed sprites), actions (runs of timed sequences,
// each showing a frame), boxes and per-sprite transforms. Made once per asset
// and shared by every player of it; it never changes after parsing except
// DefaultScale_, which follows the asset.
//
// Every index a lookup takes is checked: the file and the callers are not
// trusted to stay inside the tables. A lookup outside answers as the checked
// lookups do (-1, 0, nothing), and the first miss of each kind is logged once
// for the record.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ZelmoCoreEx {

class ZelmoBinaryReader;

class ClipAnimationData {
public:
  enum class KeyFrameBaseType { eHurtState = 0, eStiffFrame = 1, eModeDis = 2, eReverse1 = 3, eReverse2 = 4, eSoundIndex = 5, eFlyData = 6 };

  // What a lookup outside its table was about (for the once-per-kind log).
  enum class Miss { Frame = 0, Sprite, Module, Texture, Transform, Box, Action, Suit, ImageName, kCount };

  uint16_t UsedTextureCount_ = 0;
  std::vector<std::string> SourceTextureNamesArray_;
  std::vector<std::optional<std::vector<std::string>>> SuitTextureNamesArray_;  // absent for suitCount 0

  uint16_t ModuleCount_ = 0;
  std::vector<uint8_t> ModuleMappingTextureIndexArray_;
  std::vector<engine::Rect> ModuleRectArray_;

  uint16_t FrameCount_ = 0;
  std::vector<uint8_t> FrameBoxIndexArray_;  // two per frame; 2f + 1 is the attack box
  std::vector<uint8_t> FrameSpriteCountArray_;
  std::vector<uint16_t> FrameSpriteOffsetArray_;  // FrameCount_ + 1 entries
  int32_t FrameSpriteMaxCount_ = 0;

  uint16_t SpriteCount_ = 0;
  std::vector<uint8_t> SpriteFlipArray_;
  std::vector<uint16_t> SpriteModuleArray_;
  std::vector<engine::Vector2> SpritePositionArray_;
  std::vector<int16_t> SpriteParticleArray_;
  std::vector<int16_t> SpriteEffectArray_;
  std::vector<int16_t> SpriteRotateIndexArray_;
  std::vector<int16_t> SpriteSkeletonArray_;

  uint16_t ActionCount_ = 0;
  std::vector<uint8_t> ActionMechModelIndexArray_;
  std::vector<uint8_t> ActionSequenceCountArray_;
  std::vector<uint16_t> ActionSequenceOffsetArray_;  // ActionCount_ + 1 entries
  std::vector<int32_t> ActionTotalDurationArray_;

  uint16_t SequenceCount_ = 0;
  std::vector<uint8_t> SequenceDurationArray_;
  std::vector<uint16_t> SequenceFrameIndexArray_;
  std::vector<int16_t> SequenceSoundIndexArray_;
  std::vector<int16_t> SequenceReservelValueArray_;
  std::vector<int16_t> SequenceFlyDataArray_;

  std::vector<bool> FrameNeedToDealArray_;
  std::map<int, int16_t> KeyFrameBaseDataDic_;
  std::map<int, int16_t> KeyFrameCustomDataDic_;
  std::map<int, engine::Rect> KeyFrameCustomZoneDataDic_;

  uint16_t CollisionBoxCount_ = 0;
  uint16_t AttackBoxCount_ = 0;
  std::vector<engine::Rect> CollisionRectArray_;  // (left, top, width, height)
  std::vector<engine::Rect> AttackRectArray_;

  int16_t MechCount_ = 0;
  std::vector<uint8_t> MechModelArray_;

  int16_t TransformSpriteCount_ = 0;
  std::vector<int16_t> TransformRotationArray_;  // whole degrees
  std::vector<float> TransformScaleXArray_;
  std::vector<float> TransformScaleYArray_;
  std::vector<int32_t> TransformOpacityArray_;
  std::vector<engine::Color> TransformColorArray_;

  float DefaultScale_ = 0.01f;  // world units per texture pixel
  std::string Name_;

  // Fills the record from the file (throws EndOfDataError or ClipDataError).
  void ReadData(ZelmoBinaryReader& reader);

  int GetActionCount() const { return ActionCount_; }
  int GetActionSequenceCount(int actionID) const;
  int GetActionSequenceOffset(int actionID) const;
  // Offset of the action plus sequenceID; -1 for an action outside 0..ActionCount_.
  int GetSequenceIndex(int actionID, int sequenceID) const;
  int GetSequenceDuration(int seqID) const;
  int GetFrameID(int actionID, int sequenceID) const;
  // 0 for an action outside the table.
  int GetActionTotalDuration(int actionID) const;
  // The frame shown adIndex frames after the action began.
  int GetFrameIDByAdditiveDuration(int action, int adIndex, bool circlePlay) const;

  // The table reads. Outside their tables: 0 sprites, offset 0, flip 0,
  // position (0, 0), transform -1, module 0, image 0, an empty rectangle,
  // rotation 0, scale 1, white and an empty name.
  int GetFrameSpriteCount(int frameID) const;
  int GetFrameSpriteOffset(int frameID) const;
  int GetSpriteFlip(int spriteIndex) const;
  engine::Vector2 GetSpritePosition(int spriteIndex) const;
  int GetSpriteExDataIndex(int spriteIndex) const;
  int GetSpriteModuleID(int spriteIndex) const;
  int GetModuleImageIndex(int moduleIndex) const;
  engine::Rect GetModuleRect(int moduleIndex) const;
  int GetTransformRotation(int tID) const;
  float GetTransformScaleX(int tID) const;
  float GetTransformScaleY(int tID) const;
  engine::Color GetTransformColor(int tID) const;
  std::string GetSourceImageName(int imageIndex) const;

  // Range checks, for callers that skip what fails.
  bool HasFrame(int frameID) const { return frameID >= 0 && frameID < FrameCount_; }
  bool HasSprite(int spriteIndex) const { return spriteIndex >= 0 && spriteIndex < SpriteCount_; }
  bool HasModule(int moduleIndex) const { return moduleIndex >= 0 && moduleIndex < ModuleCount_; }
  bool HasTransform(int tID) const { return tID >= 0 && tID < TransformSpriteCount_; }
  // The attack box of a frame (as stored: left, top, width, height); none when
  // the frame or its box index lies outside the tables.
  std::optional<engine::Rect> GetFrameAttackRect(int frameID) const;

  // Logs the first miss of each kind for this record; later ones are quiet.
  void ReportMiss(Miss kind, int64_t index, int64_t count, const char* problem = "is outside its table") const;
  // Who this record is, in log lines (the asset's name).
  std::string source;

private:
  template <class T>
  static bool Inside(const std::vector<T>& v, int i);
  template <class T, class R>
  R Read(const std::vector<T>& table, int i, Miss kind, int64_t count, R fallback) const;
  mutable std::array<bool, static_cast<size_t>(Miss::kCount)> reported_{};
};

}  // namespace ZelmoCoreEx
