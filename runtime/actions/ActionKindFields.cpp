/*
 * Helpers for action kinds whose fields need special handling: vectors stored as JSON arrays of
 * three numbers, and audio clips loaded by path.
 */
#include "runtime/actions/ActionKindFields.h"

#include "engine/io/Resources.h"

namespace ZelmoCoreEx::detail {

void WriteVector3(engine::json::OrderedJson& out, const char* key, const engine::Vector3& value) {
  out[key] = engine::json::OrderedJson::array({engine::json::detail::FloatForJson(value.x), engine::json::detail::FloatForJson(value.y),
                                               engine::json::detail::FloatForJson(value.z)});
}

// An absent or null key succeeds and leaves value alone. Otherwise exactly three numbers are
// needed, so [1, 2] fails, also without changing value.
bool ReadVector3(const engine::json::Json& in, const char* key, engine::Vector3& value, std::string* error) {
  auto it = in.find(key);
  if (it == in.end() || it->is_null()) return true;
  bool ok = it->is_array() && it->size() == 3;
  for (size_t i = 0; ok && i < 3; ++i) ok = (*it)[i].is_number();
  if (!ok) {
    if (error) *error = std::string(key) + ": expected [x, y, z]";
    return false;
  }
  value = engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  return true;
}

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) {
  if (path.empty()) return nullptr;
  // The kind is registered on first use, before Load asks for it.
  if (!engine::Resources::IsKindRegistered<engine::AudioClip>()) engine::AudioClip::RegisterAssetKind();
  return engine::Resources::Load<engine::AudioClip>(path);
}

}  // namespace ZelmoCoreEx::detail
