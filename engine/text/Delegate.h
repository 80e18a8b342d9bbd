#pragma once
// Delegates and events. A Delegate is one callable with an identity, so a
// list can remove it again with a newly made delegate for the same thing: a
// function pointer is itself; a lambda is equal to its own copies, or to any
// delegate made with the same key; a method bound to an engine object is
// (object, method). Bound delegates hold their object weakly through its life
// token and skip it once it is destroyed. Action is the multicast list; Event
// is the same type, named for members others subscribe to. Main thread only.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
// One tag object per kind of identity, so bytes of different kinds never match.
template <class M>
inline constexpr char kDelegateTypeTag = 0;
inline constexpr char kDelegateKeyTag = 0;
inline constexpr char kDelegateUniqueTag = 0;

struct DelegateId {
  const void* tag = nullptr;
  std::array<unsigned char, 16> bytes{};

  template <class M>
  static DelegateId Of(const M& value, const void* tag) {
    static_assert(std::is_trivially_copyable_v<M> && sizeof(M) <= 16, "identity must fit 16 bytes");
    DelegateId id;
    id.tag = tag;
    std::memcpy(id.bytes.data(), &value, sizeof(M));
    return id;
  }
  bool operator==(const DelegateId&) const = default;
};

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

inline std::uint64_t NextDelegateSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}
}  // namespace detail

template <class... Args>
class Delegate {
public:
  Delegate() = default;

  // A free function: its own identity.
  Delegate(void (*function)(Args...)) {
    if (!function) return;
    call_ = function;
    id_ = detail::DelegateId::Of(function, &detail::kDelegateTypeTag<void (*)(Args...)>);
  }

  // A lambda or other callable. With a key, any delegate made with the same key
  // is equal to it; without one, only its own copies are.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_function_v<std::remove_reference_t<F>> && std::is_invocable_v<F&, Args...>)
  Delegate(F&& callable, const void* key = nullptr) {
    if constexpr (detail::IsStdFunction<std::remove_cvref_t<F>>::value) {
      if (!callable) return;  // an empty std::function holds nothing
    }
    call_ = std::function<void(Args...)>(std::forward<F>(callable));
    if (key) {
      id_ = detail::DelegateId::Of(key, &detail::kDelegateKeyTag);
    } else {
      id_ = detail::DelegateId::Of(detail::NextDelegateSerial(), &detail::kDelegateUniqueTag);
    }
  }

  // A method bound to an engine object, held weakly.
  template <class T, class C>
  Delegate(T* object, void (C::*method)(Args...)) {
    Bind<T>(object, method);
  }
  template <class T, class C>
  Delegate(T* object, void (C::*method)(Args...) const) {
    Bind<T>(object, method);
  }
  template <class T, class C>
  Delegate(const Ref<T>& object, void (C::*method)(Args...)) {
    Bind<T>(object.get(), method);
  }
  template <class T, class C>
  Delegate(const Ref<T>& object, void (C::*method)(Args...) const) {
    Bind<T>(object.get(), method);
  }

  // Holds something callable (a bound delegate whose object died still does).
  explicit operator bool() const { return id_.tag != nullptr; }
  bool IsBound() const { return thunk_ != nullptr; }
  // False once a bound delegate's object is destroyed.
  bool IsAlive() const { return id_.tag && (!thunk_ || target_.get() != nullptr); }
  Object* Target() const { return target_.get(); }

  // Calls it; a bound delegate whose object is gone does nothing.
  void Invoke(Args... args) const {
    if (thunk_) {
      if (Object* object = target_.get()) thunk_(object, method_, args...);
    } else if (call_) {
      call_(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  // Equal when they have the same identity; bound ones also need the same live
  // object (a destroyed target equals nothing).
  bool operator==(const Delegate& other) const {
    if (!id_.tag || !(id_ == other.id_)) return false;
    if (!thunk_) return !other.thunk_;
    Object* mine = target_.get();
    return mine && mine == other.target_.get();
  }

private:
  using Thunk = void (*)(Object*, const detail::DelegateId&, Args...);
  template <class M>
  struct MemberClass;
  template <class R, class C>
  struct MemberClass<R C::*> {
    using type = C;
  };

  template <class T, class M>
  void Bind(T* object, M method) {
    static_assert(std::is_base_of_v<Object, T>, "a bound delegate's object must be an engine::Object");
    using Class = typename MemberClass<M>::type;
    static_assert(std::is_base_of_v<Class, T>, "the method must belong to the object's class");
    if (!object || !method) return;  // stays empty; Action::Add reports it
    target_ = Ref<Object>(static_cast<Object*>(object));
    method_ = detail::DelegateId::Of(method, &detail::kDelegateTypeTag<M>);
    id_ = method_;
    thunk_ = [](Object* o, const detail::DelegateId& id, Args... args) {
      M m;
      std::memcpy(&m, id.bytes.data(), sizeof(M));
      (static_cast<T*>(o)->*m)(args...);
    };
  }

  detail::DelegateId id_;
  std::function<void(Args...)> call_;  // free callables
  Ref<Object> target_;                  // bound: the object, weakly
  detail::DelegateId method_;           // bound: the method pointer's bytes
  Thunk thunk_ = nullptr;
};

// Binds a method of an engine object: Bind(this, &Window::OnClose).
template <class T, class C, class... Args>
Delegate<Args...> Bind(T* object, void (C::*method)(Args...)) {
  return Delegate<Args...>(object, method);
}
template <class T, class C, class... Args>
Delegate<Args...> Bind(T* object, void (C::*method)(Args...) const) {
  return Delegate<Args...>(object, method);
}
template <class T, class C, class... Args>
Delegate<Args...> Bind(const Ref<T>& object, void (C::*method)(Args...)) {
  return Delegate<Args...>(object, method);
}

// A multicast list of delegates, run in the order they were added. The list
// itself is an immutable chain shared between copies; every change makes a new
// chain, so a raise walks the chain it started with: delegates added during a
// raise first run at the next one, and removed ones still run in this one.
template <class... Args>
class Action {
public:
  using DelegateType = Delegate<Args...>;

  Action() = default;
  Action(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Action> && std::is_constructible_v<DelegateType, F &&>)
  Action(F&& single) {
    Add(DelegateType(std::forward<F>(single)));
  }

  // Adds to the end; the same delegate twice runs twice.
  void Add(DelegateType delegate) {
    if (!delegate) return;
    auto next = LiveCopy();
    next->push_back(std::move(delegate));
    chain_ = std::move(next);
  }
  template <class T, class M>
  void Add(T&& object, M method) {
    DelegateType delegate(std::forward<T>(object), method);
    if (!delegate) {
      Debug::LogError("[Action] Add: nothing to call (a null object, method or function)");
      return;
    }
    Add(std::move(delegate));
  }

  // Drops the last occurrence of an equal delegate. False when none was found.
  bool Remove(const DelegateType& delegate) {
    if (!chain_) return false;
    auto next = LiveCopy();
    for (auto it = next->rbegin(); it != next->rend(); ++it) {
      if (*it == delegate) {
        next->erase(std::next(it).base());
        chain_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    chain_ = next->empty() ? nullptr : std::move(next);  // still sheds dead entries
    return false;
  }
  template <class T, class M>
  bool Remove(T&& object, M method) {
    return Remove(DelegateType(std::forward<T>(object), method));
  }
  // Removes the last delegate added with this key.
  bool RemoveKey(const void* key) {
    return key && Remove(DelegateType([](Args...) {}, key));
  }

  bool Contains(const DelegateType& delegate) const {
    if (!chain_) return false;
    for (const auto& d : *chain_) {
      if (d == delegate) return true;
    }
    return false;
  }

  void Clear() { chain_.reset(); }
  // Delegates that would still run (destroyed targets do not count).
  int Count() const {
    int n = 0;
    if (chain_) {
      for (const auto& d : *chain_) n += d.IsAlive() ? 1 : 0;
    }
    return n;
  }
  bool Empty() const { return Count() == 0; }
  explicit operator bool() const { return !Empty(); }

  // Runs every delegate of the chain as it stood when the raise began. An
  // exception from a delegate skips the rest and reaches the caller.
  void Invoke(Args... args) const {
    const std::shared_ptr<const Chain> snapshot = chain_;
    if (!snapshot) return;
    for (const auto& d : *snapshot) d.Invoke(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  Action& operator+=(DelegateType delegate) {
    Add(std::move(delegate));
    return *this;
  }
  Action& operator-=(const DelegateType& delegate) {
    Remove(delegate);
    return *this;
  }

private:
  using Chain = std::vector<DelegateType>;

  // A fresh chain without the entries whose objects are gone.
  std::shared_ptr<Chain> LiveCopy() const {
    auto next = std::make_shared<Chain>();
    if (chain_) {
      next->reserve(chain_->size() + 1);
      for (const auto& d : *chain_) {
        if (d.IsAlive()) next->push_back(d);
      }
    }
    return next;
  }

  std::shared_ptr<const Chain> chain_;
};

// Events are actions: the owner raises, others add and remove.
template <class... Args>
using Event = Action<Args...>;

template <class Signature>
using Func = std::function<Signature>;

}  // namespace engine
