#pragma once
// A step-by-step routine, advanced by hand (EditorCoroutine runs these
// without the frame scheduler). Current() holds a nested routine to wait on,
// or nothing.
#include <memory>
#include <stdexcept>

namespace ZelmoCoreEx {

class IEnumerator {
public:
  virtual ~IEnumerator() = default;
  // Advances one step; false once the routine is over.
  virtual bool MoveNext() = 0;
  // The value the last step yielded: a nested routine, or null.
  virtual std::shared_ptr<IEnumerator> Current() const = 0;
  virtual void Reset() { throw std::logic_error("This Operation Is Not Supported."); }
};

}  // namespace ZelmoCoreEx
