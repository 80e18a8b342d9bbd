#pragma once
// The game's static message bus: a table from message id to one chain of
// subscribers, all taking the same argument types. A post runs, at once and
// in subscription order, the chain stored for its id when the argument types
// match exactly; otherwise it does nothing. Main thread only; no queue.
//
// Subscribing:
//   MessageHandler::Add(MessageType::SoundSetChange, this, &GameSoundManager::OnSoundSetChange);
//   MessageHandler::Add<bool>(MessageType::SoundSetChange, [](bool on) { ... });
//   MessageHandler::Add(MessageType::Update, &FreeFunction);
// Removing takes a newly made callback for the same object and method (or the
// same free function, or a lambda delegate made with the same key).
//
// Matching: a subscriber's argument types are taken without reference and
// const (int, const std::string&, std::string all count as their value type);
// a post's arguments likewise, with string literals, char pointers and string
// views posted as std::string. An enum is its own type: (PropType, int) is
// not (int, int).
//
// Lifetime: a method bound to an engine object (component or game object) is
// held weakly and skipped once the object is destroyed; entries of destroyed
// objects are dropped whenever the id's chain is rebuilt (every Add and
// Remove of that id), never during a post. Plain objects, free functions and
// lambdas are held as they are: remove them before they go away.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/detail/TextOf.h"
#include "core/message/MessageType.h"
#include "engine/core/Ref.h"
#include "engine/text/Delegate.h"

namespace ScriptsCode::Message {

namespace detail {

// What a posted argument matches as.
template <class T>
struct PostedAs {
  using type = std::decay_t<T>;
};
template <>
struct PostedAs<const char*> {
  using type = std::string;
};
template <>
struct PostedAs<char*> {
  using type = std::string;
};
template <>
struct PostedAs<std::string_view> {
  using type = std::string;
};
template <class T>
using PostedType = typename PostedAs<std::decay_t<T>>::type;

// What a subscriber's parameter matches as.
template <class A>
using ParamType = std::remove_cvref_t<A>;

template <class A>
constexpr bool kAcceptedParam = !std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>;

template <class A>
constexpr void CheckParam() {
  static_assert(kAcceptedParam<A> && !std::is_rvalue_reference_v<A>,
                "bus subscribers take their arguments by value or by const reference");
  static_assert(!std::is_same_v<std::decay_t<A>, const char*> && !std::is_same_v<std::decay_t<A>, char*> &&
                    !std::is_same_v<std::decay_t<A>, std::string_view>,
                "texts travel on the bus as std::string; take std::string or const std::string&");
}

template <class... D>
class Entry {
public:
  virtual ~Entry() = default;
  virtual void Invoke(const D&... args) const = 0;
  virtual bool Alive() const = 0;
  virtual bool Equals(const Entry& other) const = 0;
};

// Any engine delegate: a free function, a (keyed) lambda, or a method bound
// weakly to an engine object.
template <class Sig, class... A>
class DelegateEntry;
template <class... D, class... A>
class DelegateEntry<void(D...), A...> final : public Entry<D...> {
public:
  explicit DelegateEntry(engine::Delegate<A...> delegate) : delegate_(std::move(delegate)) {}
  void Invoke(const D&... args) const override { delegate_.Invoke(args...); }
  bool Alive() const override { return delegate_.IsAlive(); }
  bool Equals(const Entry<D...>& other) const override {
    auto* o = dynamic_cast<const DelegateEntry*>(&other);
    return o && o->delegate_ == delegate_;
  }

private:
  engine::Delegate<A...> delegate_;
};

// A method of a plain object, held strongly; equal by (object, method).
template <class Sig, class T, class M, class... A>
class MethodEntry;
template <class... D, class T, class M, class... A>
class MethodEntry<void(D...), T, M, A...> final : public Entry<D...> {
public:
  MethodEntry(T* object, M method) : object_(object), method_(method) {}
  void Invoke(const D&... args) const override { (object_->*method_)(args...); }
  bool Alive() const override { return true; }
  bool Equals(const Entry<D...>& other) const override {
    auto* o = dynamic_cast<const MethodEntry*>(&other);
    return o && o->object_ == object_ && o->method_ == method_;
  }

private:
  T* object_;
  M method_;
};

// The stored chain of one id: immutable once built, shared with running posts.
class ChainBase {
public:
  virtual ~ChainBase() = default;
  virtual const void* Tag() const = 0;
  virtual int LiveCount() const = 0;
  virtual std::string Name() const = 0;
};

template <class... D>
class Chain final : public ChainBase {
public:
  static const void* StaticTag() {
    static const char tag = 0;
    return &tag;
  }
  const void* Tag() const override { return StaticTag(); }
  int LiveCount() const override {
    int n = 0;
    for (const auto& e : entries) n += e->Alive() ? 1 : 0;
    return n;
  }
  std::string Name() const override { return core::detail::CallbackName<D...>(); }

  std::vector<std::shared_ptr<const Entry<D...>>> entries;
};

// The untyped table operations (MessageHandler.cpp).
std::shared_ptr<const ChainBase> Stored(MessageType id);
bool HasEntry(MessageType id);
void Store(MessageType id, std::shared_ptr<const ChainBase> chain);
[[noreturn]] void ThrowSignatureMismatch(MessageType id, const ChainBase& stored, const std::string& offered,
                                         bool adding);

template <class... D>
void AddEntry(MessageType id, std::type_identity_t<std::shared_ptr<const Entry<D...>>> entry,
              const std::string& offeredName) {
  auto next = std::make_shared<Chain<D...>>();
  if (auto stored = Stored(id)) {
    if (stored->Tag() == Chain<D...>::StaticTag()) {
      const auto& current = static_cast<const Chain<D...>&>(*stored);
      next->entries.reserve(current.entries.size() + 1);
      for (const auto& e : current.entries) {
        if (e->Alive()) next->entries.push_back(e);
      }
    } else if (stored->LiveCount() > 0) {
      ThrowSignatureMismatch(id, *stored, offeredName, true);
    }
  }
  next->entries.push_back(std::move(entry));
  Store(id, std::move(next));
}

template <class... D>
void RemoveEntry(MessageType id, const std::type_identity_t<Entry<D...>>& entry, const std::string& offeredName) {
  if (!HasEntry(id)) return;
  auto stored = Stored(id);
  if (!stored) return;
  if (stored->Tag() != Chain<D...>::StaticTag()) {
    if (stored->LiveCount() > 0) ThrowSignatureMismatch(id, *stored, offeredName, false);
    Store(id, nullptr);  // only dead entries were left
    return;
  }
  const auto& current = static_cast<const Chain<D...>&>(*stored);
  auto next = std::make_shared<Chain<D...>>();
  next->entries.reserve(current.entries.size());
  for (const auto& e : current.entries) {
    if (e->Alive()) next->entries.push_back(e);
  }
  for (auto it = next->entries.rbegin(); it != next->entries.rend(); ++it) {
    if ((*it)->Equals(entry)) {
      next->entries.erase(std::next(it).base());
      break;
    }
  }
  if (next->entries.empty()) {
    Store(id, nullptr);
  } else {
    Store(id, std::move(next));
  }
}

template <class... D>
void Post(MessageType id, const D&... args) {
  const std::shared_ptr<const ChainBase> snapshot = Stored(id);
  if (!snapshot || snapshot->Tag() != Chain<D...>::StaticTag()) return;
  for (const auto& entry : static_cast<const Chain<D...>&>(*snapshot).entries) entry->Invoke(args...);
}

template <class... A>
void CheckParams() {
  static_assert(sizeof...(A) <= 4, "bus messages carry zero to four arguments");
  (CheckParam<A>(), ...);
}

}  // namespace detail

class MessageHandler {
public:
  // Any engine delegate (free function, keyed lambda, weakly bound method).
  template <class... A>
  static void Add(MessageType id, engine::Delegate<A...> callback) {
    detail::CheckParams<A...>();
    if (!callback) return;
    using Sig = void(detail::ParamType<A>...);
    detail::AddEntry<detail::ParamType<A>...>(
        id, std::make_shared<const detail::DelegateEntry<Sig, A...>>(std::move(callback)),
        core::detail::CallbackName<detail::ParamType<A>...>());
  }
  // A lambda, with its argument types spelled out: Add<bool>(id, [](bool) {}).
  template <class... A, class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, engine::Delegate<A...>> &&
             std::is_constructible_v<engine::Delegate<A...>, F &&>)
  static void Add(MessageType id, F&& callback) {
    Add<A...>(id, engine::Delegate<A...>(std::forward<F>(callback)));
  }
  // A free function: its own identity.
  template <class... A>
  static void Add(MessageType id, void (*function)(A...)) {
    Add<A...>(id, engine::Delegate<A...>(function));
  }
  // A method: weak for engine objects, strong for plain objects.
  template <class T, class C, class... A>
  static void Add(MessageType id, T* object, void (C::*method)(A...)) {
    AddMethod<A...>(id, object, method);
  }
  template <class T, class C, class... A>
  static void Add(MessageType id, T* object, void (C::*method)(A...) const) {
    AddMethod<A...>(id, object, method);
  }

  template <class... A>
  static void Remove(MessageType id, const engine::Delegate<A...>& callback) {
    detail::CheckParams<A...>();
    if (!callback) return;
    using Sig = void(detail::ParamType<A>...);
    const detail::DelegateEntry<Sig, A...> probe(callback);
    detail::RemoveEntry<detail::ParamType<A>...>(id, probe, core::detail::CallbackName<detail::ParamType<A>...>());
  }
  template <class... A, class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, engine::Delegate<A...>> &&
             std::is_constructible_v<engine::Delegate<A...>, F &&>)
  static void Remove(MessageType id, F&& callback) {
    Remove<A...>(id, engine::Delegate<A...>(std::forward<F>(callback)));
  }
  template <class... A>
  static void Remove(MessageType id, void (*function)(A...)) {
    Remove<A...>(id, engine::Delegate<A...>(function));
  }
  template <class T, class C, class... A>
  static void Remove(MessageType id, T* object, void (C::*method)(A...)) {
    RemoveMethod<A...>(id, object, method);
  }
  template <class T, class C, class... A>
  static void Remove(MessageType id, T* object, void (C::*method)(A...) const) {
    RemoveMethod<A...>(id, object, method);
  }

  // Runs the chain stored for id when it takes exactly these argument types.
  // A throwing subscriber stops the rest of the chain; the error reaches the poster.
  template <class... Args>
  static void Dispatch(MessageType id, const Args&... args) {
    static_assert(sizeof...(Args) <= 4, "bus messages carry zero to four arguments");
    detail::Post<detail::PostedType<Args>...>(id, Posted(args)...);
  }

  // Removes every entry.
  static void Clear();

  // Whether an entry exists for id (it stays once made, even with an empty
  // chain), and how many live subscribers its chain holds.
  static bool HasEntry(MessageType id) { return detail::HasEntry(id); }
  static int SubscriberCount(MessageType id);

private:
  template <class T>
  static decltype(auto) Posted(const T& value) {
    if constexpr (std::is_array_v<T> && std::is_same_v<detail::PostedType<T>, std::string>) {
      return std::string(value);
    } else if constexpr (std::is_pointer_v<T> && std::is_same_v<detail::PostedType<T>, std::string>) {
      return value ? std::string(value) : std::string();
    } else if constexpr (std::is_same_v<T, std::string_view>) {
      return std::string(value);
    } else {
      return (value);
    }
  }

  template <class... A, class T, class M>
  static void AddMethod(MessageType id, T* object, M method) {
    detail::CheckParams<A...>();
    if (!object || !method) return;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      Add<A...>(id, engine::Delegate<A...>(object, method));
    } else {
      using Sig = void(detail::ParamType<A>...);
      detail::AddEntry<detail::ParamType<A>...>(
          id, std::make_shared<const detail::MethodEntry<Sig, T, M, A...>>(object, method),
          core::detail::CallbackName<detail::ParamType<A>...>());
    }
  }
  template <class... A, class T, class M>
  static void RemoveMethod(MessageType id, T* object, M method) {
    detail::CheckParams<A...>();
    if (!object || !method) return;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      Remove<A...>(id, engine::Delegate<A...>(object, method));
    } else {
      using Sig = void(detail::ParamType<A>...);
      const detail::MethodEntry<Sig, T, M, A...> probe(object, method);
      detail::RemoveEntry<detail::ParamType<A>...>(id, probe, core::detail::CallbackName<detail::ParamType<A>...>());
    }
  }
};

}  // namespace ScriptsCode::Message
