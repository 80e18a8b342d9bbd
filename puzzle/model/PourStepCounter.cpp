/*
 * Lists, for each pipe id, the pipes it can pour into, and leaves out a pour whose reverse is
 * already listed.
 */
#include "puzzle/model/PourStepCounter.h"

#include <algorithm>

namespace ScriptsCode::Pipe {

bool StepData::IsContain(int id) const { return std::find(targets.begin(), targets.end(), id) != targets.end(); }

// Indexing creates both entries, so GetStepData finds a pipe even without targets. Once 1 to 2 is
// counted, 2 to 1 returns early.
void PourStepCounter::TryUpdateStep(int pipe_A, int pipe_B) {
  auto& a = stepDataDict[pipe_A];
  auto& b = stepDataDict[pipe_B];
  if (b.IsContain(pipe_A)) return;
  a.addTarget(pipe_B);
  ++totalStepCount;
}

StepData* PourStepCounter::GetStepData(int pipeId) {
  auto it = stepDataDict.find(pipeId);
  return it == stepDataDict.end() ? nullptr : &it->second;
}

void PourStepCounter::Reset() {
  for (auto& [id, data] : stepDataDict) data.clear();
  totalStepCount = 0;
}

void PourStepCounter::Clear() {
  stepDataDict.clear();
  totalStepCount = 0;
}

}  // namespace ScriptsCode::Pipe
