#include "engine/render/DrawList.h"

namespace engine {

DrawBatch& DrawList::Begin(const DrawBatch& settings) {
  batches.push_back(settings);
  batches.back().firstIndex = static_cast<uint32_t>(indices.size());
  batches.back().indexCount = 0;
  return batches.back();
}

void DrawList::End() {
  if (!batches.empty() && batches.back().indexCount == 0) batches.pop_back();
}

}  // namespace engine
