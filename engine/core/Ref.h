#pragma once
// Object liveness. Every engine object (game object or component) derives
// from engine::Object and owns a small shared life token; a Ref<T> holds the
// token, never the object, and reads null once the object is destroyed.
// Single-threaded by design: refs are read on the main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Life {
  Object* object = nullptr;
};
// Clone support: while a clone is being copied, every Ref copied on this
// thread is noted so the copy can remap refs that point inside the copied tree.
class RefBase;
void NoteRefCopied(RefBase* ref);
void NoteRefGone(RefBase* ref);
bool CloneInProgress();
}  // namespace detail

class Object {
public:
  Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
  // A copy is a new object: it gets its own life token.
  Object(const Object& other) : life_(std::make_shared<detail::Life>(detail::Life{this})), name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->object = nullptr; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  const std::shared_ptr<detail::Life>& life() const { return life_; }

private:
  std::shared_ptr<detail::Life> life_;
  std::string name_;
};

namespace detail {
// The untyped part of a Ref: the life token of the object it names.
class RefBase {
public:
  Object* RawObject() const { return life_ ? life_->object : nullptr; }
  void RebindRaw(Object* object) { life_ = object ? object->life() : nullptr; }
  // True when the ref once named an object (even one destroyed since):
  // tells a stale ref from an empty one.
  bool NamedAnObject() const { return life_ != nullptr; }
  // Who the ref names, also after that object is destroyed: refs made from
  // one object share it, and it is never reused while a ref holds it. Null
  // for an empty ref. For keying tables by object rather than by liveness.
  const void* Identity() const { return life_.get(); }

protected:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<Life> life) : life_(std::move(life)) {}
  std::shared_ptr<Life> life_;
};
}  // namespace detail

// A weak handle to an engine object. Reads null after the object is destroyed.
template <class T>
class Ref : public detail::RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object ? static_cast<const Object*>(object)->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(other.life_) {
    if (detail::CloneInProgress()) detail::NoteRefCopied(this);
  }
  Ref(const Ref& other) : RefBase(other.life_) {
    if (detail::CloneInProgress()) detail::NoteRefCopied(this);
  }
  Ref(Ref&& other) noexcept : RefBase(std::move(other.life_)) {
    if (detail::CloneInProgress()) detail::NoteRefCopied(this);
  }
  Ref& operator=(const Ref& other) {
    life_ = other.life_;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    life_ = std::move(other.life_);
    return *this;
  }
  ~Ref() {
    if (detail::CloneInProgress()) detail::NoteRefGone(this);
  }

  T* get() const { return life_ ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset() { life_.reset(); }

  // Two refs are equal when they name the same live object, or are both null.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(RawObject()) == static_cast<const void*>(other.RawObject());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

private:
  template <class U>
  friend class Ref;
};

// Checked cast between refs: null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
