/*
 * Picks the text for a type or a value at compile time. Type names come from template
 * specialisations that call each other for wrapped types, and values go through one ordered chain
 * of type tests. The chain ends in the type-name half, so a value with no text form of its own
 * still prints something.
 */
#pragma once
// Readable names of types and the plain text form of values, as the core
// helpers write them into error messages and printouts ("int", "string",
// "List<ScriptsCode.PropData>"; 1, 0.5, True, Gold).
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"

namespace core::detail {

// Fallback for types without a specialisation. Specialisations match the exact type, so a const
// int would land here; go through ReadableName, which strips const and references first.
template <class T>
struct ReadableNameOf {
  static std::string Get() { return engine::FullTypeName<T>(); }
};
template <> struct ReadableNameOf<bool> { static std::string Get() { return "bool"; } };
template <> struct ReadableNameOf<char> { static std::string Get() { return "char"; } };
template <> struct ReadableNameOf<int8_t> { static std::string Get() { return "sbyte"; } };
template <> struct ReadableNameOf<uint8_t> { static std::string Get() { return "byte"; } };
template <> struct ReadableNameOf<int16_t> { static std::string Get() { return "short"; } };
template <> struct ReadableNameOf<uint16_t> { static std::string Get() { return "ushort"; } };
template <> struct ReadableNameOf<int32_t> { static std::string Get() { return "int"; } };
template <> struct ReadableNameOf<uint32_t> { static std::string Get() { return "uint"; } };
// long and long long are distinct types even where they have the same width, and int64_t is an
// alias of one of them, so both need an entry.
template <> struct ReadableNameOf<long> { static std::string Get() { return "long"; } };
template <> struct ReadableNameOf<unsigned long> { static std::string Get() { return "ulong"; } };
template <> struct ReadableNameOf<long long> { static std::string Get() { return "long"; } };
template <> struct ReadableNameOf<unsigned long long> { static std::string Get() { return "ulong"; } };
template <> struct ReadableNameOf<float> { static std::string Get() { return "float"; } };
template <> struct ReadableNameOf<double> { static std::string Get() { return "double"; } };
template <> struct ReadableNameOf<std::string> { static std::string Get() { return "string"; } };
// Wrappers recurse into their element: a vector of optional floats gives "List<float?>".
template <class T>
struct ReadableNameOf<std::vector<T>> {
  static std::string Get() { return "List<" + ReadableNameOf<T>::Get() + ">"; }
};
template <class T>
struct ReadableNameOf<std::optional<T>> {
  static std::string Get() { return ReadableNameOf<T>::Get() + "?"; }
};
// Shared and raw pointers are named after what they point to, so a vector of shared_ptr<int32_t>
// reads "List<int>".
template <class T>
struct ReadableNameOf<std::shared_ptr<T>> {
  static std::string Get() { return ReadableNameOf<T>::Get(); }
};
template <class T>
struct ReadableNameOf<T*> {
  static std::string Get() { return ReadableNameOf<std::remove_cv_t<T>>::Get(); }
};

template <class T>
std::string ReadableName() {
  return ReadableNameOf<std::remove_cv_t<std::remove_reference_t<T>>>::Get();
}

// "Action<ScriptsCode.PropType, int>", the name of a callback taking Args.
template <class... Args>
std::string CallbackName() {
  std::string out = "Action";
  if constexpr (sizeof...(Args) > 0) {
    out += "<";
    // The comma fold runs left to right, so only the first argument goes without a separator: int
    // and bool give "Action<int, bool>".
    bool first = true;
    ((out += (first ? "" : ", ") + ReadableName<Args>(), first = false), ...);
    out += ">";
  }
  return out;
}

template <class T>
concept HasToStringMember = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& os, const T& t) { os << t; };

// The text form of one value: numbers in their general form, bools as
// True/False, enums by name, texts as they are; records through their own
// ToString() or stream operator, else their type name.
template <class T>
std::string TextOf(const T& value) {
  using V = std::remove_cvref_t<T>;
  // bool and char must be tested before the integral branch, which they also satisfy; there true
  // would print as 1 and 'A' as 65.
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_enum_v<V>) {
    return engine::EnumToString(value);
  } else if constexpr (std::is_integral_v<V>) {
    // An int8_t also comes here and prints as a number, since to_string promotes it to int.
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<V>) {
    return engine::ToString(value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    if constexpr (std::is_pointer_v<V>) {
      // Building a std::string from a null pointer is undefined, so null gives an empty text.
      return value ? std::string(value) : std::string();
    } else {
      return std::string(std::string_view(value));
    }
  } else if constexpr (HasToStringMember<V>) {
    // ToString() wins when a type has a stream operator too.
    return value.ToString();
  } else if constexpr (Streamable<V>) {
    // Object pointers and std::shared_ptr are streamable as well, so they print an address, not a
    // type name.
    std::ostringstream os;
    os << value;
    return os.str();
  } else {
    // A std::vector<int>, for example, has no stream operator and prints as "List<int>".
    return ReadableName<V>();
  }
}

}  // namespace core::detail
