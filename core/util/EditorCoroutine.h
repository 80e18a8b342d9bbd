#pragma once
// Runs a routine whose steps may yield nested routines, without the frame
// scheduler: a stack of enumerators, the innermost on top. Each step advances
// the top one; a yielded routine is pushed and first advanced by the next
// step; a finished nested routine is popped (taking one step of its own), and
// the outer routine, once over, stays on the stack.
#include <memory>
#include <vector>

#include "core/util/IEnumerator.h"

namespace ZelmoCoreEx {

class EditorCoroutine : public IEnumerator {
public:
  explicit EditorCoroutine(std::shared_ptr<IEnumerator> iterator);

  bool MoveNext() override;
  std::shared_ptr<IEnumerator> Current() const override;
  // Not supported: throws std::logic_error("This Operation Is Not Supported.").
  void Reset() override;
  bool Find(const IEnumerator* iterator) const;

private:
  std::vector<std::shared_ptr<IEnumerator>> executionStack;  // back() is the top
};

}  // namespace ZelmoCoreEx
