#pragma once
// Tutor steps in JSON: {"kind": "<class name>", ...every field}. Each step
// kind registers how it is made, read and written; an unknown kind is an
// error naming it.
#include <functional>
#include <memory>
#include <string>

#include "engine/text/Json.h"
#include "ui/tutor/UI_TutorData.h"

namespace ZelmoCoreEx {

class TutorStepCodec {
public:
  using Read = std::function<std::unique_ptr<UI_TutorAtomBaseData>(const engine::json::Json&, std::string* error)>;
  using Write = std::function<bool(const UI_TutorAtomBaseData&, engine::json::OrderedJson&)>;

  static void Register(const std::string& kind, Read read, Write write);
  static TutorStepPtr ReadStep(const engine::json::Json& in, std::string* error);
  static engine::json::OrderedJson WriteStep(const UI_TutorAtomBaseData& step);
};

}  // namespace ZelmoCoreEx
