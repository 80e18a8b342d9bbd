#pragma once
// Storage helpers the step kinds share: vectors as [x, y, z] lists and audio
// clips by resource path, beside the fields the JSON mapping handles itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/text/Json.h"

namespace ZelmoCoreEx::detail {

void WriteVector3(engine::json::OrderedJson& out, const char* key, const engine::Vector3& value);
// Absent keys leave value as it was; false (with why) for a malformed vector.
bool ReadVector3(const engine::json::Json& in, const char* key, engine::Vector3& value, std::string* error);

// A clip by its resource path; null (no log) when it is not there.
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path);

}  // namespace ZelmoCoreEx::detail
