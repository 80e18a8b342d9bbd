/*
 * Copies the template effect under its own object at wake-up and links the two; without a template
 * it does no more than the optional hiding.
 */
#include "runtime/effects/ParticleSystemExtendLoader.h"

#include "engine/object/Templates.h"
#include "engine/object/Transform.h"

namespace ZelmoCoreEx::Extention {

void ParticleSystemExtendLoader::Awake() {
  if (mInvisibleFirst_) gameObject()->SetActive(false);
  if (!mParticleSystemExtend_) return;
  engine::GameObject* copy = engine::Instantiate(*mParticleSystemExtend_->gameObject(), gameObject());
  if (!copy) return;
  engine::Transform* t = copy->transform();
  // Clears the template's own placement, so the effect sits exactly on the loader.
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  loaded_ = copy->GetComponent<ParticleSystemExtend>();
  if (loaded_) loaded_->mPoolObject_ = gameObject();
}

}  // namespace ZelmoCoreEx::Extention
