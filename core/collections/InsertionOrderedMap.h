#pragma once
// A map that walks its entries in the order they were first added, for
// tables whose walk order shows (a report text, the order routines are
// stopped in). Entries are only added or all cleared; a value stays where it
// was added, so references to values hold until Clear().
#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

namespace core {

template <class K, class V, class Hash = std::hash<K>>
class InsertionOrderedMap {
public:
  using Entry = std::pair<K, V>;

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) > 0; }
  // The value under key, added (value-initialised) at the end when missing.
  V& GetOrAdd(const K& key) {
    auto [it, added] = index_.emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, V{});
    return entries_[it->second].second;
  }
  void Clear() {
    index_.clear();
    entries_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::deque<Entry> entries_;  // a deque: adding never moves the values
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace core
