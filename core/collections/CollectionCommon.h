#pragma once
// The collection operations the game's SystemExtend and the studio's
// Brantle::SystemExten share with identical behaviour; each class takes them
// from here and adds its own twins.
//
// Receivers: a "list" is a std::vector; an "array" or "indexed sequence" is
// anything with std::size and operator[] (std::vector, std::array, spans).
// Walks read the receiver's count again before every step, so an action that
// appends to the list during HandleEach sees the appended elements; an
// action may take its element by reference to change it, but must not keep
// using that reference after it has appended (the list may have moved).
// Errors: an empty receiver where an element is needed throws
// std::out_of_range; an error thrown by a callback leaves at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/detail/TextOf.h"
#include "engine/core/DateTime.h"

namespace core::detail {

template <class Seq>
using ElementOf = std::remove_cvref_t<decltype(std::declval<const Seq&>()[0])>;

template <class Seq>
int SizeOf(const Seq& t) {
  return static_cast<int>(std::size(t));
}

[[noreturn]] void ThrowIndexOutOfRange();
[[noreturn]] void ThrowEmptyCollection();
[[noreturn]] void ThrowInvalidCast(const std::string& from, const std::string& to);

// The element type's "empty value": a missing reference, zero, false.
template <class T>
T EmptyValue() {
  return T{};
}

// A conversion that checks the element really is of the target type, as the
// platform's cast does: implicit conversions are accepted, pointers to
// polymorphic classes are checked with dynamic_cast (a null stays null).
template <class To, class From>
To VerifiedCast(const From& value) {
  if constexpr (std::is_convertible_v<const From&, To>) {
    return static_cast<To>(value);
  } else if constexpr (std::is_pointer_v<To> && std::is_pointer_v<From> &&
                       std::is_polymorphic_v<std::remove_pointer_t<From>>) {
    if (!value) return nullptr;
    if (To cast = dynamic_cast<To>(value)) return cast;
    ThrowInvalidCast(ReadableName<std::remove_pointer_t<From>>(), ReadableName<std::remove_pointer_t<To>>());
  } else {
    static_assert(sizeof(To) == 0, "Contact needs elements that can be cast to the list's element type");
  }
}

// The platform's CompareTo: NaN below everything and equal to NaN, so a sort
// by float keys is always a strict order.
template <class K>
int CompareKeys(K a, K b) {
  if constexpr (std::is_floating_point_v<K>) {
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
  }
  return a < b ? -1 : (b < a ? 1 : 0);
}

template <class T>
concept Hashable = requires(const T& t) {
  { std::hash<T>{}(t) } -> std::convertible_to<std::size_t>;
  { t == t } -> std::convertible_to<bool>;
};

class CollectionCommon {
public:
  // The first element the predicate holds for, else the empty value.
  template <class Seq, class Pred>
  static ElementOf<Seq> Find(const Seq& t, Pred&& match) {
    for (int i = 0; i < SizeOf(t); ++i) {
      if (match(t[i])) return t[i];
    }
    return EmptyValue<ElementOf<Seq>>();
  }

  // Its index, else -1.
  template <class Seq, class Pred>
  static int FindIndex(const Seq& t, Pred&& match) {
    for (int i = 0; i < SizeOf(t); ++i) {
      if (match(t[i])) return i;
    }
    return -1;
  }

  // The index of the first element equal to item, else -1.
  template <class Seq, class Item>
  static int IndexOf(const Seq& t, const Item& item) {
    for (int i = 0; i < SizeOf(t); ++i) {
      if (t[i] == item) return i;
    }
    return -1;
  }

  template <class Seq>
  static ElementOf<Seq> GetLast(const Seq& t) {
    if (SizeOf(t) == 0) ThrowIndexOutOfRange();
    return t[SizeOf(t) - 1];
  }

  // Calls action(element) or action(element, index) for each element from 0.
  template <class Seq, class Action>
  static void HandleEach(Seq&& t, Action&& action) {
    using E = decltype(t[0]);
    for (int i = 0; i < SizeOf(t); ++i) {
      if constexpr (std::is_invocable_v<Action&, E, int>) {
        action(t[i], i);
      } else {
        action(t[i]);
      }
    }
  }

  // Removes each element the callback answers true for; returns how many went.
  template <class T, class Callback>
  static int HandleRemoveEach(std::vector<T>& t, Callback&& callback) {
    int removed = 0;
    for (int i = 0; i < SizeOf(t);) {
      if (callback(t[i])) {
        t.erase(t.begin() + i);
        ++removed;
      } else {
        ++i;
      }
    }
    return removed;
  }

  // Clears the list and appends value Count times (none for 0 or less).
  template <class T>
  static std::vector<T>& FillAll(std::vector<T>& t, int Count, const T& value) {
    t.clear();
    for (int i = 0; i < Count; ++i) t.push_back(value);
    return t;
  }

  // Appends each element of other the list does not hold yet, in other's order.
  template <class T, class Other>
  static void Merge(std::vector<T>& t, const Other& other) {
    for (int i = 0; i < SizeOf(other); ++i) {
      const auto item = other[i];
      if (IndexOf(t, item) < 0) t.push_back(item);
    }
  }

  // Appends every element of other, each cast to the list's element type.
  // An element that is not of that type throws std::bad_cast; the ones
  // before it stay appended.
  template <class T1, class T2>
  static std::vector<T1>& Contact(std::vector<T1>& t, const std::vector<T2>& other) {
    for (int i = 0; i < SizeOf(other); ++i) t.push_back(VerifiedCast<T1>(other[i]));
    return t;
  }

  // Removes the first element and returns it.
  template <class T>
  static T UnShift(std::vector<T>& t) {
    if (t.empty()) ThrowIndexOutOfRange();
    T first = std::move(t.front());
    t.erase(t.begin());
    return first;
  }

  // Sorts in place by the key sortFunc gives each element (a 32-bit int or a
  // float), largest key first; not stable. With useDic the key is computed
  // once per element beforehand (equal elements share the last key computed),
  // else twice per comparison.
  template <class T, class KeyFn>
  static std::vector<T>& SortWith(std::vector<T>& t, KeyFn&& sortFunc, bool useDic = false) {
    using K = std::remove_cvref_t<std::invoke_result_t<KeyFn&, const T&>>;
    static_assert(std::is_arithmetic_v<K>, "SortWith keys are numbers");
    if (!useDic) {
      std::sort(t.begin(), t.end(), [&](const T& a, const T& b) { return CompareKeys<K>(sortFunc(b), sortFunc(a)) < 0; });
      return t;
    }
    if constexpr (Hashable<T>) {
      std::unordered_map<T, K> keys;
      for (int i = 0; i < SizeOf(t); ++i) keys[t[i]] = sortFunc(t[i]);
      std::sort(t.begin(), t.end(), [&](const T& a, const T& b) { return CompareKeys<K>(keys.at(b), keys.at(a)) < 0; });
    } else {
      // Elements with no hash keep a key each, in a parallel list.
      std::vector<std::pair<K, T>> keyed;
      keyed.reserve(t.size());
      for (int i = 0; i < SizeOf(t); ++i) keyed.emplace_back(sortFunc(t[i]), std::move(t[i]));
      std::sort(keyed.begin(), keyed.end(),
                [](const auto& a, const auto& b) { return CompareKeys<K>(b.first, a.first) < 0; });
      for (size_t i = 0; i < keyed.size(); ++i) t[i] = std::move(keyed[i].second);
    }
    return t;
  }

  // ---- non-generic members ---------------------------------------------------

  // How many ascending thresholds v has reached.
  static int GetReachedIndexAtMin2MaxArray(const std::vector<int>& array, int v);
  // Milliseconds since 0001-01-01 on t's own clock.
  static double GetTotalTimeMillSec(const engine::DateTime& t);
  // "mm:ss" of the seconds truncated to an int (saturating); signs stay on
  // both fields: -75 gives "-01:-15".
  static std::string ToTimeFormat(float time);

protected:
  // Weights whose running sum first passes an engine draw in [0, total); -1
  // for no weights; index 0 when the weights add up to 0.
  static int WeightedIndex(const std::vector<int>& weights);
  // The same with a float draw in [0, total] and "reaches" instead of
  // "passes"; -1 for no weights.
  static int WeightedIndex(const std::vector<float>& weights);
};

}  // namespace core::detail
