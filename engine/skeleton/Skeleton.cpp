/*
 * Builds and poses one skeleton from shared data: construction makes the bones and slots, puts
 * them in the setup pose and computes the first world matrices. Later changes to local bone values
 * or to the skeleton's placement reach those matrices only at the next UpdateWorldTransform. A
 * slot keeps its attachment as a name plus a pointer, looked up in the active skin and then the
 * default one.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;
}  // namespace

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

float Bone::worldRotation() const { return std::atan2(world_.b, world_.a) * kRadToDeg; }

Vector2 Bone::worldScale() const {
  return {std::sqrt(world_.a * world_.a + world_.b * world_.b), std::sqrt(world_.c * world_.c + world_.d * world_.d)};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Reserving first keeps bones from moving while the vector fills, since children and slots hold
  // pointers into it. A parent must precede its children in the data, and UpdateWorldTransform
  // relies on the same order.
  bones_.reserve(data_->bones().size());
  for (auto& b : data_->bones()) bones_.emplace_back(b, b.parent >= 0 ? &bones_[b.parent] : nullptr);
  slots_.reserve(data_->slots().size());
  for (auto& s : data_->slots()) slots_.emplace_back(s, bones_[s.bone]);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (auto& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
  for (auto& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) SetSlotToSetupPose(s);
}

void Skeleton::SetSlotToSetupPose(Slot& slot) {
  slot.color = slot.data().color;
  SetSlotAttachment(slot, slot.data().attachmentName);
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* next = nullptr;
  if (!name.empty()) {
    next = data_->FindSkin(name);
    if (!next) return false;
  }
  skin_ = next;
  for (auto& s : slots_) {
    // The name stays even when no match leaves the pointer null, so a later skin can bring the
    // attachment back.
    if (!s.attachmentName_.empty()) s.attachment_ = GetAttachment(s.data().index, s.attachmentName_);
  }
  return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
  if (name.empty()) return nullptr;
  if (skin_) {
    if (const Attachment* a = skin_->Find(slotIndex, name)) return a;
  }
  const Skin* def = data_->defaultSkin();
  return def ? def->Find(slotIndex, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, const std::string& attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (!slot) return false;
  if (!attachmentName.empty() && !GetAttachment(slot->data().index, attachmentName)) return false;
  SetSlotAttachment(*slot, attachmentName);
  return true;
}

void Skeleton::SetSlotAttachment(Slot& slot, const std::string& attachmentName) {
  // The same name is skipped only once resolved; one that found nothing is looked up again.
  if (slot.attachmentName_ == attachmentName && (slot.attachment_ || attachmentName.empty())) return;
  slot.attachmentName_ = attachmentName;
  slot.attachment_ = GetAttachment(slot.data().index, attachmentName);
}

void Skeleton::UpdateWorldTransform() {
  Matrix2D root{scaleX, 0, 0, scaleY, x, y};
  for (auto& b : bones_) {
    float r = b.rotation * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // Rotation 90 with scaleX 2 gives an x axis of about (0, 2); for a root bone in an unscaled
    // skeleton, worldRotation then returns 90 and worldScale().x 2.
    Matrix2D local{cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
    const Matrix2D& parent = b.parent_ ? b.parent_->world_ : root;
    b.world_ = parent * local;
  }
}

}  // namespace engine
