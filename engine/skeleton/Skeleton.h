#pragma once
// One posed instance of a SkeletonData: the bones' local and world
// transforms, the slots' colours and attachments in draw order, and the
// active skin. Owned by a skeleton component (or by a test). The renderer
// reads it through the const accessors; animation writes it.
//
// World transforms are in skeleton space: the skeleton's own x, y and scale
// (a negative scaleX mirrors it) come first, then each bone's chain.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Bone {
public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }
  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone* parent() const { return parent_; }

  // Local pose.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  void SetToSetupPose();

  // World pose, valid after Skeleton::UpdateWorldTransform.
  const Matrix2D& worldMatrix() const { return world_; }
  Vector2 worldPosition() const { return {world_.tx, world_.ty}; }
  float worldRotation() const;  // degrees of the bone's x axis
  Vector2 worldScale() const;

private:
  friend class Skeleton;
  const BoneData* data_;
  Bone* parent_;
  Matrix2D world_{};
};

class Slot {
public:
  Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}
  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone& bone() const { return *bone_; }

  Color color{};
  // The attachment shown, null for none.
  const Attachment* attachment() const { return attachment_; }
  const std::string& attachmentName() const { return attachmentName_; }

private:
  friend class Skeleton;
  const SlotData* data_;
  Bone* bone_;
  const Attachment* attachment_ = nullptr;
  std::string attachmentName_;
};

class Skeleton {
public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Bone>& bones() { return bones_; }
  // Slots in skeleton order, which is the draw order.
  const std::vector<Slot>& slots() const { return slots_; }
  std::vector<Slot>& slots() { return slots_; }

  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);
  const Bone* rootBone() const { return bones_.empty() ? nullptr : &bones_[0]; }

  void SetToSetupPose();       // bones and slots
  void SetBonesToSetupPose();  // bones only
  void SetSlotsToSetupPose();  // colours and setup attachments only
  void SetSlotToSetupPose(Slot& slot);

  // The skin by name (empty: the default skin only). False when the data has no such skin.
  // Slots showing an attachment of the same name take the new skin's one.
  bool SetSkin(std::string_view name);
  const Skin* skin() const { return skin_; }
  // An attachment from the active skin, else the default skin.
  const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
  // Shows an attachment on a slot (empty name: none). False when the skins have no such attachment.
  bool SetAttachment(std::string_view slotName, const std::string& attachmentName);
  void SetSlotAttachment(Slot& slot, const std::string& attachmentName);

  // Placement of the whole skeleton; a negative scaleX mirrors it.
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  Color color{};

  void UpdateWorldTransform();

private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine
