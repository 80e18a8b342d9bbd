#pragma once
// The studio library's collection helpers, twin of the game's SystemExtend
// (see CollectionCommon.h for the shared rules). Its own edges: GetAtSafe
// reads the first element for a negative index, map filters, a printable
// form, random picks that can remove or filter, and double-valued seconds.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/collections/CollectionCommon.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Brantle {

class SystemExten : public core::detail::CollectionCommon {
public:
  template <class T>
  using sortDelegateI = std::function<int32_t(const T&)>;
  template <class T>
  using sortDelegateF = std::function<float(const T&)>;
  template <class T>
  using ActionHER = std::function<bool(const T&)>;

  // Every element the predicate holds for, in index order.
  template <class Seq, class Pred>
  static std::vector<core::detail::ElementOf<Seq>> FindAll(const Seq& t, Pred&& match) {
    std::vector<core::detail::ElementOf<Seq>> found;
    for (int i = 0; i < core::detail::SizeOf(t); ++i) {
      if (match(t[i])) found.push_back(t[i]);
    }
    return found;
  }

  // Beyond the last reads the last element, a negative index the first; an
  // empty array throws std::out_of_range.
  template <class Seq>
  static core::detail::ElementOf<Seq> GetAtSafe(const Seq& t, int index) {
    const int last = core::detail::SizeOf(t) - 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    if (last < 0) core::detail::ThrowIndexOutOfRange();
    return t[index];
  }
  // A negative index gives minusReturn without reading the array.
  template <class Seq>
  static core::detail::ElementOf<Seq> GetAtSafe(const Seq& t, int index, const core::detail::ElementOf<Seq>& minusReturn) {
    if (index < 0) return minusReturn;
    const int last = core::detail::SizeOf(t) - 1;
    if (index > last) index = last;
    if (last < 0) core::detail::ThrowIndexOutOfRange();
    return t[index];
  }

  // The first entry (in the map's own order) the predicate of key and value
  // holds for: (true, entry), else (false, an empty pair).
  template <class Map, class Pred>
  static std::pair<bool, std::pair<typename Map::key_type, typename Map::mapped_type>> Find(const Map& map, Pred&& match)
    requires requires { typename Map::mapped_type; }
  {
    for (const auto& [key, value] : map) {
      if (match(key, value)) return {true, {key, value}};
    }
    return {false, {}};
  }
  // Indexed sequences keep the shared Find.
  using CollectionCommon::Find;

  // A new map of every entry the predicate holds for. The keys are read
  // first, so the predicate may change the map.
  template <class Map, class Pred>
  static Map FindAll(const Map& map, Pred&& match)
    requires requires { typename Map::mapped_type; }
  {
    Map found;
    for (const auto& key : Keys(map)) {
      auto it = map.find(key);
      if (it != map.end() && match(it->first, it->second)) found.emplace(it->first, it->second);
    }
    return found;
  }

  // Removes every entry the predicate holds for and returns the same map.
  template <class Map, class Pred>
  static Map& RemoveAll(Map& map, Pred&& match)
    requires requires { typename Map::mapped_type; }
  {
    for (const auto& key : Keys(map)) {
      auto it = map.find(key);
      if (it != map.end() && match(it->first, it->second)) map.erase(it);
    }
    return map;
  }

  // "[a, b, c]" of each element's text form.
  template <class Seq>
  static std::string ToPrintString(const Seq& t) {
    std::string text = "[";
    for (int i = 0; i < core::detail::SizeOf(t); ++i) {
      if (i > 0) text += ", ";
      text += core::detail::TextOf(t[i]);
    }
    return text + "]";
  }

  // ---- random draws ------------------------------------------------------------

  // The element at an engine draw, removed from the list when removeElement
  // is set; an empty list throws std::out_of_range.
  template <class T>
  static T GetRandomOne(std::vector<T>& t, bool removeElement) {
    if (t.empty()) core::detail::ThrowIndexOutOfRange();
    const int index = engine::Random::Range(0, core::detail::SizeOf(t));
    T item = t[index];
    if (removeElement) t.erase(t.begin() + index);
    return item;
  }
  // An empty array logs an error and gives the empty value.
  template <class Seq>
  static core::detail::ElementOf<Seq> GetRandomOne(const Seq& t) {
    if (core::detail::SizeOf(t) == 0) {
      engine::Debug::LogError("这个随机的数组不应该空的呀!!!");
      return core::detail::EmptyValue<core::detail::ElementOf<Seq>>();
    }
    return t[engine::Random::Range(0, core::detail::SizeOf(t))];
  }

  // count elements without repeats from t less one element per filter item.
  // Asking for more than the pool holds throws std::out_of_range, and the
  // elements drawn before are lost.
  template <class Seq>
  static std::vector<core::detail::ElementOf<Seq>> GetRandom(
      const Seq& t, int count, const std::vector<core::detail::ElementOf<Seq>>& filterItems = {}) {
    using T = core::detail::ElementOf<Seq>;
    std::vector<T> pool;
    pool.reserve(std::size(t));
    for (int i = 0; i < core::detail::SizeOf(t); ++i) pool.push_back(t[i]);
    for (const T& filter : filterItems) {
      const int at = IndexOf(pool, filter);
      if (at >= 0) pool.erase(pool.begin() + at);
    }
    std::vector<T> result;
    for (int n = 0; n < count; ++n) {
      if (pool.empty()) core::detail::ThrowIndexOutOfRange();
      const int i = engine::Random::Range(0, core::detail::SizeOf(pool));
      result.push_back(std::move(pool[i]));
      pool.erase(pool.begin() + i);
    }
    return result;
  }

  // ---- weighted picks and time -------------------------------------------------

  static int GetRandmIndexForWeightArray(const std::vector<int>& weights) { return WeightedIndex(weights); }
  static int GetRandmIndexAsWeightArray(const std::vector<float>& weights) { return WeightedIndex(weights); }
  // Seconds since 0001-01-01, with the fraction.
  static double GetTotalTimeSec(const engine::DateTime& t) { return static_cast<double>(t.Ticks()) * 0.0000001; }

private:
  template <class Map>
  static std::vector<typename Map::key_type> Keys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
  }
};

}  // namespace Brantle
