/*
 * Keeps a per-thread pointer to the innermost CloneScope; refs enter its copied set when copied
 * and leave on destruction, so it holds no dangling pointers.
 */
#include "engine/core/Ref.h"

#include "engine/core/CloneScope.h"

namespace engine::detail {

namespace {
thread_local CloneScope* current = nullptr;
}

bool CloneInProgress() { return current != nullptr; }
void NoteRefCopied(RefBase* ref) {
  if (current) current->copied.insert(ref);
}
void NoteRefGone(RefBase* ref) {
  if (current) current->copied.erase(ref);
}

CloneScope::CloneScope() : previous_(current) { current = this; }
// Scopes may nest but must end in reverse order.
CloneScope::~CloneScope() { current = previous_; }

}  // namespace engine::detail
