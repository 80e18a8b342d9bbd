#pragma once
// The game's collection helpers (the studio's twin is Brantle::SystemExten):
// search, walks, in-place edits, sorting by key, JSON deep copies, random
// draws, weighted picks, thresholds and small time/text conversions.
// See CollectionCommon.h for the receiver and walk rules shared by both.
//
// Random draws use engine::Random, the program's one shared sequence; only
// Shuffle and ShuffleList draw from core::ShuffleRandom.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/collections/CollectionCommon.h"
#include "core/collections/ShuffleRandom.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Json.h"

class SystemExtend : public core::detail::CollectionCommon {
public:
  template <class T>
  using sortDelegateI = std::function<int32_t(const T&)>;
  template <class T>
  using sortDelegateF = std::function<float(const T&)>;
  template <class T>
  using ActionHER = std::function<bool(const T&)>;

  // An index beyond the last reads the last element; any other index is used
  // as it is, so a negative one throws std::out_of_range (as does an empty array).
  template <class Seq>
  static core::detail::ElementOf<Seq> GetAtSafe(const Seq& t, int index) {
    const int last = core::detail::SizeOf(t) - 1;
    if (index > last) index = last;
    if (index < 0) core::detail::ThrowIndexOutOfRange();
    return t[index];
  }

  // An independent copy through the type's JSON mapping: its engine::json
  // Fields list (or Codec) when it has one, else nlohmann's to_json /
  // from_json. Only what the mapping carries survives; the rest keeps T's
  // defaults.
  template <class T>
  static T DeepCopy(const T& value) {
    if constexpr (engine::json::Record<T> || engine::json::detail::HasCodec<T>) {
      T copy{};
      engine::json::FromJson(engine::json::ToJson(value, engine::json::WriteOptions::KeepNulls), copy);
      return copy;
    } else {
      const nlohmann::json text = value;
      return text.template get<T>();
    }
  }
  // A missing value gives a missing copy.
  template <class T>
  static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& value) {
    if (!value) return nullptr;
    return std::make_shared<T>(DeepCopy(*value));
  }

  // ---- random draws ------------------------------------------------------------

  // The element at an engine draw in [0, count); empty throws std::out_of_range.
  template <class Seq>
  static core::detail::ElementOf<Seq> GetRandomOne(const Seq& t) {
    if (core::detail::SizeOf(t) == 0) core::detail::ThrowIndexOutOfRange();
    return t[engine::Random::Range(0, core::detail::SizeOf(t))];
  }

  template <class T>
  static T RemoveRandomOne(std::vector<T>& t) {
    if (t.empty()) core::detail::ThrowIndexOutOfRange();
    const int index = engine::Random::Range(0, core::detail::SizeOf(t));
    T item = std::move(t[index]);
    t.erase(t.begin() + index);
    return item;
  }

  // count elements of distinct value when the list is long enough; else the
  // whole list, topped up with random repeats when canReapet is set. When the
  // list is long enough but holds fewer distinct values than count, the
  // result is every distinct value (drawn in random order), topped up with
  // repeats only when canReapet is set: the draw always ends.
  template <class T>
  static std::vector<T> GetRandomItems(const std::vector<T>& t, int count, bool canReapet) {
    std::vector<T> result;
    if (t.empty()) return result;
    if (core::detail::SizeOf(t) >= count) {
      const int distinct = DistinctCount(t);
      const int wanted = std::min(count, distinct);
      while (core::detail::SizeOf(result) < wanted) {
        T item = GetRandomOne(t);
        if (IndexOf(result, item) < 0) result.push_back(std::move(item));
      }
      if (canReapet) {
        while (core::detail::SizeOf(result) < count) result.push_back(GetRandomOne(t));
      }
      return result;
    }
    result = t;
    if (canReapet) {
      for (int i = core::detail::SizeOf(t); i < count; ++i) result.push_back(GetRandomOne(t));
    }
    return result;
  }

  // Takes random elements out one by one and puts them back in that order.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::vector<T> taken;
    taken.reserve(list.size());
    while (!list.empty()) {
      const int index = core::ShuffleRandom::Next(core::detail::SizeOf(list));
      taken.push_back(std::move(list[index]));
      list.erase(list.begin() + index);
    }
    list = std::move(taken);
  }

  // Fisher-Yates from the end; nothing for fewer than 2 elements.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    for (int c = core::detail::SizeOf(list); c >= 2; --c) {
      const int a = core::ShuffleRandom::Next(c);
      std::swap(list[a], list[c - 1]);
    }
  }
  template <class T>
  static void ShuffleList(std::vector<T>* list) {
    if (list) ShuffleList(*list);
  }

  // Positions of arr in random order, without repeats as far as its length
  // allows; with randomWhenLessCount a count beyond the length is filled up
  // with random positions (and a warning). A negative count throws std::length_error.
  template <class Seq>
  static std::vector<int> GetRandomIDInArray(const Seq& arr, int count, bool randomWhenLessCount) {
    return RandomIds(core::detail::SizeOf(arr), 0, count, randomWhenLessCount);
  }

  template <class Seq>
  static std::vector<core::detail::ElementOf<Seq>> GetRandomArrayInArray(const Seq& arr, int count,
                                                                         bool randomWhenLessCount) {
    const std::vector<int> ids = GetRandomIDInArray(arr, count, randomWhenLessCount);
    std::vector<core::detail::ElementOf<Seq>> result(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] < core::detail::SizeOf(arr)) result[i] = arr[ids[i]];
    }
    return result;
  }

  // count values from start to end, both included; nothing when start is not below end.
  static std::optional<std::vector<int>> GetRandomIntArray(int start, int end, int count);
  // count values from minID up to maxID (excluded).
  static std::vector<int> GetRandomIDs(int minID, int maxID, int count, bool canRepeat);

  // ---- weighted picks, thresholds, time and text ------------------------------

  static int GetRandomIndexForWeightArray(const std::vector<int>& weights) { return WeightedIndex(weights); }
  static int GetRandomIndexAsWeightArray(const std::vector<float>& weights) { return WeightedIndex(weights); }

  // Seconds since 0001-01-01, truncated toward zero.
  static int64_t GetTotalTimeSec(const engine::DateTime& t);
  // Same calendar year, month and day, each read from the value itself.
  static bool IsSameDay(const engine::DateTime& dateTime, const engine::DateTime& other);
  // Tick counts outside 0001-01-01 .. 9999-12-31 throw std::out_of_range.
  static bool IsSameDay(int64_t ticks, int64_t ticksOther);
  // "mm:ss:hh" with hundredths of a second in the last field, in single precision.
  static std::string ToMillisecondTimeString(float second);
  // Strictly between -0.00001 and 0.00001.
  static bool IsZero(float f);
  // The date with the tick count written in str (white space and a sign
  // allowed); an empty text gives 1900-01-01 00:00:00. A malformed text
  // throws std::invalid_argument, a number beyond 64 bits
  // std::overflow_error, a tick count outside the date range std::out_of_range.
  static engine::DateTime ToDateTime(std::string_view str);
  // One or more ASCII letters or digits, optionally followed by one final
  // line feed (the platform's end anchor matches before it).
  static bool IsAlphaNumeric(std::string_view str);

private:
  template <class T>
  static int DistinctCount(const std::vector<T>& t) {
    int distinct = 0;
    for (int i = 0; i < core::detail::SizeOf(t); ++i) {
      bool seen = false;
      for (int j = 0; j < i && !seen; ++j) seen = t[j] == t[i];
      distinct += seen ? 0 : 1;
    }
    return distinct;
  }

  // The ids first..first+n-1 shuffled with engine draws, then cut or filled up to count.
  static std::vector<int> RandomIds(int n, int first, int count, bool fillWhenShort);
};
