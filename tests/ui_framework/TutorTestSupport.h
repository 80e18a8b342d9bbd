#pragma once
// A tutor step that notes its begin and end in a journal shared by copies.
#include <memory>
#include <string>
#include <vector>

#include "ui/tutor/UI_TutorData.h"

namespace ui_test {

struct NoteStep : ZelmoCoreEx::UI_TutorAtomBaseData {
  std::string tag;
  std::shared_ptr<std::vector<std::string>> journal;
  void OnBeginTutor(ZelmoCoreEx::UI_TutorLayer*) override { journal->push_back(tag + " begin"); }
  void OnEndTutor(ZelmoCoreEx::UI_TutorLayer*) override { journal->push_back(tag + " end"); }
  std::unique_ptr<ZelmoCoreEx::UI_TutorAtomBaseData> Clone() const override { return std::make_unique<NoteStep>(*this); }
};

}  // namespace ui_test
