/*
 * Drives nested routines from a stack, doing one action per MoveNext: advance, push or pop.
 */
#include "core/util/EditorCoroutine.h"

#include <stdexcept>

namespace ZelmoCoreEx {

EditorCoroutine::EditorCoroutine(std::shared_ptr<IEnumerator> iterator) {
  if (iterator) executionStack.push_back(std::move(iterator));
}

bool EditorCoroutine::MoveNext() {
  if (executionStack.empty()) return false;
  // Shares ownership, so the enumerator stays alive through this step even if the stack changes.
  const std::shared_ptr<IEnumerator> top = executionStack.back();
  if (top->MoveNext()) {
    if (auto nested = top->Current()) executionStack.push_back(std::move(nested));
    return true;
  }
  // False ends the whole run only for the outermost routine. Popping a nested one returns true,
  // because the routine below still has to resume.
  if (executionStack.size() == 1) return false;
  executionStack.pop_back();
  return true;
}

std::shared_ptr<IEnumerator> EditorCoroutine::Current() const {
  return executionStack.empty() ? nullptr : executionStack.back()->Current();
}

void EditorCoroutine::Reset() { throw std::logic_error("This Operation Is Not Supported."); }

bool EditorCoroutine::Find(const IEnumerator* iterator) const {
  for (const auto& e : executionStack) {
    if (e.get() == iterator) return true;
  }
  return false;
}

}  // namespace ZelmoCoreEx
