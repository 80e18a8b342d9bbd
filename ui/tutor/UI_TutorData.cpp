/*
 * Keeps the list of tutorials and turns it into JSON and back. dataList_ holds the order that is
 * saved, and dataDic_ indexes the same shared objects by name, so adding and deleting must change
 * both. GetData loads the asset through FromJson and then builds the index with Init. Single steps
 * pass through a table of codecs, one per step kind, which RegisterTutorStepKinds has to fill
 * before steps are read or written.
 */
#include "ui/tutor/UI_TutorData.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "runtime/actions/FrameworkAssetPath.h"
#include "ui/tutor/TutorStepCodec.h"
#include "ui/tutor/UI_TutorSteps.h"

namespace ZelmoCoreEx {

namespace {

struct Codec {
  TutorStepCodec::Read read;
  TutorStepCodec::Write write;
};
// A local static is made on first use, so Register may be called during static initialisation. A
// vector, not a map, keeps registration order, which is the order WriteStep tries.
std::vector<std::pair<std::string, Codec>>& Codecs() {
  static std::vector<std::pair<std::string, Codec>> codecs;
  return codecs;
}

}  // namespace

void TutorStepCodec::Register(const std::string& kind, Read read, Write write) {
  for (auto& [name, codec] : Codecs()) {
    if (name == kind) {
      // A second registration replaces the codec in place, so a kind never has two entries.
      codec = {std::move(read), std::move(write)};
      return;
    }
  }
  Codecs().emplace_back(kind, Codec{std::move(read), std::move(write)});
}

TutorStepPtr TutorStepCodec::ReadStep(const engine::json::Json& in, std::string* error) {
  if (!in.is_object() || !in.contains("kind") || !in["kind"].is_string()) {
    if (error) *error = "a step needs a \"kind\"";
    return nullptr;
  }
  const std::string kind = in["kind"].get<std::string>();
  for (auto& [name, codec] : Codecs()) {
    if (name == kind) return codec.read(in, error);
  }
  if (error) *error = "unknown step kind " + kind;
  return nullptr;
}

// The step is not asked for its kind's name: each codec is tried in turn and the first whose write
// returns true wins. The object is made anew for each try, so a refusing codec leaves nothing
// behind. The result is a JSON null when none accepts.
engine::json::OrderedJson TutorStepCodec::WriteStep(const UI_TutorAtomBaseData& step) {
  for (auto& [name, codec] : Codecs()) {
    engine::json::OrderedJson out = engine::json::OrderedJson::object();
    out["kind"] = name;
    if (codec.write(step, out)) return out;
  }
  return engine::json::OrderedJson();
}

std::shared_ptr<UI_TutorAtomData> UI_TutorAtomData::Clone(const std::string& name, const std::string& des) const {
  auto copy = std::make_shared<UI_TutorAtomData>(name, des);
  for (const auto& step : dataList_) {
    if (step) copy->dataList_.push_back(step->Clone());
  }
  return copy;
}

std::string UI_TutorData::ResourcePath() { return FrameworkAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<UI_TutorData> UI_TutorData::GetData() {
  if (!engine::Resources::IsKindRegistered<UI_TutorData>()) {
    engine::Resources::RegisterKind<UI_TutorData>(
        {".json"},
        [](const std::string& file, const std::string& bytes) -> std::shared_ptr<UI_TutorData> {
          auto parsed = engine::json::Parse(bytes);
          if (!parsed) {
            engine::Debug::LogError("[UI_TutorData] " + file + " is not JSON");
            return nullptr;
          }
          auto asset = std::make_shared<UI_TutorData>();
          std::string error;
          if (!asset->FromJson(*parsed, &error)) {
            engine::Debug::LogError("[UI_TutorData] " + file + ": " + error);
            return nullptr;
          }
          return asset;
        },
        engine::ReadLimit::Config);
  }
  auto data = engine::Resources::Load<UI_TutorData>(ResourcePath());
  // Done on each call, since ClearData empties the index but not the list; should Load hand back
  // the same object, its names must be found again.
  if (data) data->Init();
  return data;
}

void UI_TutorData::Init() {
  dataDic_.clear();
  for (const auto& tutor : dataList_) {
    // When two tutorials share a name, the later one in the list is found.
    if (tutor) dataDic_[tutor->Name] = tutor;
  }
}

UI_TutorAtomData* UI_TutorData::GetTutorAtomData(const std::string& name) const {
  auto found = dataDic_.find(name);
  return found == dataDic_.end() ? nullptr : found->second.get();
}

bool UI_TutorData::AddTutorAtomData(const std::string& name, const std::string& des) {
  if (IsDataNameExist(name)) return false;
  auto tutor = std::make_shared<UI_TutorAtomData>(name, des);
  dataList_.push_back(tutor);
  dataDic_[name] = tutor;
  return true;
}

void UI_TutorData::RenameTutorAtomData(const std::string& srcName, const std::string& newName, const std::string& des) {
  auto found = dataDic_.find(srcName);
  if (found == dataDic_.end()) return;
  // Erasing makes found invalid, so the pointer is taken first. The list holds the same object and
  // needs no change of its own.
  TutorPtr tutor = found->second;
  dataDic_.erase(found);
  tutor->Name = newName;
  tutor->Description = des;
  dataDic_[newName] = tutor;
}

void UI_TutorData::CloneAndAddTutorAtomDataByName(const std::string& srcName, const std::string& desName,
                                                  const std::string& des) {
  const UI_TutorAtomData* source = GetTutorAtomData(srcName);
  if (!source) return;
  TutorPtr copy = source->Clone(desName, des);
  dataList_.push_back(copy);
  dataDic_[desName] = copy;
}

bool UI_TutorData::DeleteTutorData(const std::string& name) {
  if (!IsDataNameExist(name)) return false;
  dataDic_.erase(name);
  auto first = std::find_if(dataList_.begin(), dataList_.end(), [&](const TutorPtr& t) { return t && t->Name == name; });
  if (first != dataList_.end()) dataList_.erase(first);
  return true;
}

engine::json::OrderedJson UI_TutorData::ToJson() const {
  RegisterTutorStepKinds();
  engine::json::OrderedJson list = engine::json::OrderedJson::array();
  for (const auto& tutor : dataList_) {
    if (!tutor) continue;
    engine::json::OrderedJson steps = engine::json::OrderedJson::array();
    for (const auto& step : tutor->dataList_) {
      if (step) steps.push_back(TutorStepCodec::WriteStep(*step));
    }
    list.push_back({{"Name", tutor->Name}, {"Description", tutor->Description}, {"dataList_", std::move(steps)}});
  }
  return engine::json::OrderedJson{{"dataList_", std::move(list)}};
}

// Parses into a local list and moves it in only at the end, so a failed read leaves dataList_ as
// it was. dataDic_ is not touched: call Init afterwards. A missing or null dataList_ is an empty
// list, so {} succeeds, while one bad step rejects the whole document.
bool UI_TutorData::FromJson(const engine::json::Json& in, std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  RegisterTutorStepKinds();
  if (!in.is_object()) return fail("expected an object with dataList_");
  std::vector<TutorPtr> tutors;
  auto list = in.find("dataList_");
  if (list != in.end() && !list->is_null()) {
    if (!list->is_array()) return fail("dataList_: expected a list");
    for (const auto& entry : *list) {
      if (!entry.is_object()) return fail("dataList_: a tutorial must be an object");
      auto text = [&entry](const char* key) {
        auto it = entry.find(key);
        // A missing or non-text Name becomes an empty string instead of an error.
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      auto tutor = std::make_shared<UI_TutorAtomData>(text("Name"), text("Description"));
      auto steps = entry.find("dataList_");
      if (steps != entry.end() && !steps->is_null()) {
        if (!steps->is_array()) return fail(tutor->Name + ": dataList_ must be a list");
        for (const auto& s : *steps) {
          std::string stepError;
          TutorStepPtr step = TutorStepCodec::ReadStep(s, &stepError);
          // The tutorial's name leads the message, as in "Intro: unknown step kind Foo".
          if (!step) return fail(tutor->Name + ": " + stepError);
          tutor->dataList_.push_back(std::move(step));
        }
      }
      tutors.push_back(std::move(tutor));
    }
  }
  dataList_ = std::move(tutors);
  return true;
}

}  // namespace ZelmoCoreEx
