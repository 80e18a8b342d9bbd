#pragma once
// The dictionary parameter of the bridge's tracking and user-data calls
// (text keys, values of any kind) and its JSON text, which is part of the
// wire format towards the SDK: keys in insertion order; in strings \b \t \n
// \f \r \" \\ and every other character outside printable ASCII as \u plus
// four lowercase hex digits per UTF-16 unit; booleans, null, numbers as
// decimal text, lists as arrays, nested dictionaries as objects, and any
// other value (an enum, a date) as the quoted text of its string form.
// Written by hand on purpose: a library's dump is another format.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/text/EnumTable.h"

namespace com::zelmo::sdk {

class SdkDictionary;
class SdkValue;
using SdkList = std::vector<SdkValue>;

// A value written as the quoted text of its string form (enums, dates).
struct SdkText {
  std::string text;
  bool operator==(const SdkText&) const = default;
};

class SdkValue {
public:
  SdkValue() = default;  // null
  SdkValue(std::nullptr_t) {}
  SdkValue(bool v) : v_(v) {}
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
  SdkValue(I v) : v_(static_cast<std::int64_t>(v)) {}
  SdkValue(float v) : v_(v) {}
  SdkValue(double v) : v_(v) {}
  SdkValue(std::string v) : v_(std::move(v)) {}
  SdkValue(std::string_view v) : v_(std::string(v)) {}
  SdkValue(const char* v) {
    if (v) v_ = std::string(v);
  }
  template <class E>
    requires std::is_enum_v<E>
  SdkValue(E v) : v_(SdkText{engine::EnumToString(v)}) {}
  SdkValue(SdkText v) : v_(std::move(v)) {}
  SdkValue(SdkList list);
  SdkValue(SdkDictionary dictionary);

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  const std::string* AsString() const { return std::get_if<std::string>(&v_); }
  const std::int64_t* AsInteger() const { return std::get_if<std::int64_t>(&v_); }
  const SdkList* AsList() const;
  const SdkDictionary* AsDictionary() const;

  // The value's text as the platform's ToString gives it: "True"/"False",
  // numbers in decimal, texts as they are, nothing for null.
  std::string DisplayText() const;
  // This value as wire JSON.
  void WriteJson(std::string& out) const;

  bool operator==(const SdkValue& other) const;

private:
  using Storage = std::variant<std::monostate, bool, std::int64_t, float, double, std::string, SdkText,
                               std::shared_ptr<const SdkList>, std::shared_ptr<const SdkDictionary>>;
  Storage v_;
};

// Insertion-ordered, one value per key: setting a key again replaces its
// value where it stands.
class SdkDictionary {
public:
  using Entry = std::pair<std::string, SdkValue>;

  SdkDictionary() = default;
  SdkDictionary(std::initializer_list<Entry> entries) {
    for (auto& e : entries) Set(e.first, e.second);
  }

  void Set(const std::string& key, SdkValue value);
  bool Contains(const std::string& key) const;
  const SdkValue* Find(const std::string& key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  bool operator==(const SdkDictionary&) const = default;

private:
  std::vector<Entry> entries_;
};

// The wire JSON text of a dictionary; a null dictionary is "{}".
std::string ToWireJson(const SdkDictionary* dictionary);
inline std::string ToWireJson(const SdkDictionary& dictionary) { return ToWireJson(&dictionary); }
// One string in wire form, quotes included. Bytes that are not UTF-8 are
// written as U+FFFD.
void WriteWireString(std::string_view text, std::string& out);

}  // namespace com::zelmo::sdk
