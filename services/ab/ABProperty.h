#pragma once
// A/B values: a typed setting whose default comes from a designer asset and
// which the publisher's remote configuration and the studio's A/B service
// may override on the device. Reading one resolves it afresh every time
// (nothing is cached, so a switch flipped during the run takes effect at the
// next read):
//   1. v = the default;
//   2. remote configuration holds the key: v = its text read as JSON into T
//      (a text T needs a quoted JSON string, a record T an object);
//   3. the A/B service is asked with the default text [{"value":v}] (compact);
//   4. its answer null or [] gives v; [{}] gives the zero of T; otherwise
//      element 0's "value".
// A failure anywhere (a bridge failure, bad JSON, a JSON type that is not a
// T, a fraction or an out-of-range number for an integer) logs two errors,
// "ABProperty parse error key:" + key and the reason, and gives the value
// resolved so far. A read never throws.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace Brantle {

// One element of the A/B text.
template <class T>
struct SdkJson {
  T value{};
  static constexpr auto Fields = engine::json::Fields(engine::json::F("value", &SdkJson::value));
};

template <class T>
class ABProperty {
public:
  std::string key;
  T defaultValue{};

  ABProperty() = default;
  ABProperty(std::string key_, T defaultValue_) : key(std::move(key_)), defaultValue(std::move(defaultValue_)) {}
  virtual ~ABProperty() = default;

  virtual T GetABValue(T defaultValue_) const = 0;
  // How every reader takes the value: resolved with the asset default.
  operator T() const { return GetABValue(defaultValue); }
  T Value() const { return GetABValue(defaultValue); }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("key", &ABProperty::key), engine::json::F("defaultValue", &ABProperty::defaultValue));
};

namespace detail {
// The SDK side of a read, kept out of this header.
// The remote-configuration text of the key, or nothing when there is none.
std::optional<std::string> RemoteConfigText(const std::string& key);
// The A/B service's answer, handed the default text.
std::string AbConfigText(const std::string& key, const std::string& defaultText);
void LogParseError(const std::string& key, const std::string& reason);

class ABParseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class T>
T ReadJsonAs(const std::string& text, const char* what) {
  auto parsed = engine::json::Parse(text);
  if (!parsed) throw ABParseError(std::string(what) + " is not JSON");
  T value{};
  std::string error;
  if (!engine::json::FromJson(*parsed, value, &error)) throw ABParseError(std::string(what) + ": " + error);
  return value;
}
}  // namespace detail

template <class T>
class ABPropertyJson : public ABProperty<T> {
public:
  using ABProperty<T>::ABProperty;

  T GetABValue(T v) const override {
    const std::string& key = this->key;
    try {
      if (auto remote = detail::RemoteConfigText(key)) {
        v = detail::ReadJsonAs<T>(*remote, "the remote configuration value");
      }
      std::vector<SdkJson<T>> fallback{SdkJson<T>{v}};
      const std::string defaultText = engine::json::ToText(fallback, engine::json::WriteOptions::KeepNulls);
      const std::string answer = detail::AbConfigText(key, defaultText);
      auto parsed = engine::json::Parse(answer);
      if (!parsed) throw detail::ABParseError("the A/B text is not JSON");
      if (parsed->is_null()) return v;
      if (!parsed->is_array()) throw detail::ABParseError("the A/B text is not a list");
      if (parsed->empty()) return v;
      // Only the first element counts; a missing "value" gives the zero of T.
      SdkJson<T> first{};
      std::string error;
      if (!engine::json::FromJson((*parsed)[0], first, &error)) throw detail::ABParseError("the A/B text: " + error);
      return first.value;
    } catch (const std::exception& e) {
      detail::LogParseError(key, e.what());
      return v;
    }
  }
};

// The concrete kinds held by the designer assets. Built from another
// property, the default is that property's value once, at construction;
// assigning a plain value sets the default.
#define BRANTLE_AB_PROPERTY(Name, Type)                                                    \
  class Name : public ABPropertyJson<Type> {                                               \
  public:                                                                                  \
    Name() = default;                                                                      \
    Name(std::string key_, Type defaultValue_) : ABPropertyJson<Type>(std::move(key_), std::move(defaultValue_)) {} \
    Name(std::string key_, const ABPropertyJson<Type>& other)                              \
        : ABPropertyJson<Type>(std::move(key_), static_cast<Type>(other)) {}               \
    /* Sets the asset default (designer data and tests). */                              \
    Name& operator=(Type defaultValue_) {                                                  \
      this->defaultValue = std::move(defaultValue_);                                       \
      return *this;                                                                        \
    }                                                                                      \
  };

BRANTLE_AB_PROPERTY(ABPropertyBoolean, bool)
BRANTLE_AB_PROPERTY(ABPropertyInt, std::int32_t)
BRANTLE_AB_PROPERTY(ABPropertyLong, std::int64_t)
BRANTLE_AB_PROPERTY(ABPropertyFloat, float)
BRANTLE_AB_PROPERTY(ABPropertyDouble, double)
BRANTLE_AB_PROPERTY(ABPropertyString, std::string)

#undef BRANTLE_AB_PROPERTY

}  // namespace Brantle
