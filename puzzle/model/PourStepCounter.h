#pragma once
// Counts the moves left for the HUD: each unordered pair of pipes that can
// pour into each other counts once, plus one per empty usable pipe.
#include <map>
#include <vector>

namespace ScriptsCode::Pipe {

class StepData {
public:
  std::vector<int> targets;
  bool IsContain(int id) const;
  void addTarget(int id) { targets.push_back(id); }
  void clear() { targets.clear(); }
};

class PourStepCounter {
public:
  std::map<int, StepData> stepDataDict;
  int totalStepCount = 0;

  // Counts A -> B unless B -> A was counted already.
  void TryUpdateStep(int pipe_A, int pipe_B);
  void UpdateStep(int stepCount) { totalStepCount += stepCount; }
  StepData* GetStepData(int pipeId);
  // Empties every target list (the entries stay) and zeroes the total.
  void Reset();
  void Clear();
};

}  // namespace ScriptsCode::Pipe
