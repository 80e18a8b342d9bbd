/*
 * Holds the SDK's loosely typed values and writes them as ASCII-only JSON. ToWireJson walks a
 * dictionary's entries in stored order, and values write themselves, calling back into ToWireJson
 * for nested dictionaries. Strings are decoded from UTF-8 and escaped, and malformed bytes become
 * replacement characters rather than errors.
 */
#include "services/sdk/SdkDictionary.h"

#include <charconv>
#include <cmath>

#include "engine/text/Format.h"

namespace com::zelmo::sdk {

namespace {

// The next code point of UTF-8 text, or U+FFFD for a malformed sequence
// (one byte consumed).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
  // the range tests.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length, used below to refuse overlong forms.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character that starts at the offending byte is
      // still read.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, values past Unicode's end and lone surrogates. The bytes C0 80 give 0,
  // below the minimum of 0x80, so they are malformed; C3 A9 gives (3 << 6) | 0x29 = 0xE9 and
  // passes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return cp;
}

void WriteUnit(char16_t unit, std::string& out) {
  static const char* hex = "0123456789abcdef";
  out += "\\u";
  out += hex[(unit >> 12) & 15];
  out += hex[(unit >> 8) & 15];
  out += hex[(unit >> 4) & 15];
  out += hex[unit & 15];
}

// Kept as a template so that a float is written with a float's shortest digits: 0.1f gives 0.1,
// where widening it to double first would give 0.10000000149011612.
template <class R>
std::string RealText(R value) {
  // Not numbers in JSON: written as null rather than as broken JSON.
  if (!std::isfinite(value)) return "null";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

void WriteWireString(std::string_view text, std::string& out) {
  out += '"';
  // The loop has no increment because NextCodePoint moves i by at least one byte, even on
  // malformed input.
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    switch (cp) {
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\f': out += "\\f"; continue;
      case '\r': out += "\\r"; continue;
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      default: break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp < 0x10000) {
      WriteUnit(static_cast<char16_t>(cp), out);
    } else {
      const char32_t v = cp - 0x10000;
      WriteUnit(static_cast<char16_t>(0xD800 + (v >> 10)), out);
      WriteUnit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)), out);
    }
  }
  out += '"';
}

// Nested containers are held as shared const objects, so copies of a value share one list or
// dictionary that cannot be changed through them.
SdkValue::SdkValue(SdkList list) : v_(std::make_shared<const SdkList>(std::move(list))) {}
SdkValue::SdkValue(SdkDictionary dictionary) : v_(std::make_shared<const SdkDictionary>(std::move(dictionary))) {}

const SdkList* SdkValue::AsList() const {
  auto* p = std::get_if<std::shared_ptr<const SdkList>>(&v_);
  return p ? p->get() : nullptr;
}

const SdkDictionary* SdkValue::AsDictionary() const {
  auto* p = std::get_if<std::shared_ptr<const SdkDictionary>>(&v_);
  return p ? p->get() : nullptr;
}

bool SdkValue::operator==(const SdkValue& other) const {
  // Kinds must match before contents are compared: an integer 1 differs from a double 1.0, and a
  // std::string from an SdkText with the same text. It also guarantees that the other side's
  // pointer below is not null.
  if (v_.index() != other.v_.index()) return false;
  // Compares contents; the variant's own comparison would only tell whether both share the same
  // object.
  if (auto* l = AsList()) return *l == *other.AsList();
  if (auto* d = AsDictionary()) return *d == *other.AsDictionary();
  return v_ == other.v_;
}

// Text for people and logs, not for the wire: null is empty, booleans are capitalised, and
// containers give a fixed type name instead of their items.
std::string SdkValue::DisplayText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return engine::ToString(f); }
    std::string operator()(double d) const { return engine::ToString(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const SdkText& t) const { return t.text; }
    std::string operator()(const std::shared_ptr<const SdkList>&) const { return "System.Collections.Generic.List"; }
    std::string operator()(const std::shared_ptr<const SdkDictionary>&) const {
      return "System.Collections.Generic.Dictionary";
    }
  };
  return std::visit(Visitor{}, v_);
}

void SdkValue::WriteJson(std::string& out) const {
  struct Visitor {
    std::string& out;
    void operator()(std::monostate) const { out += "null"; }
    void operator()(bool b) const { out += b ? "true" : "false"; }
    void operator()(std::int64_t i) const { out += std::to_string(i); }
    void operator()(float f) const { out += RealText(f); }
    void operator()(double d) const { out += RealText(d); }
    void operator()(const std::string& s) const { WriteWireString(s, out); }
    void operator()(const SdkText& t) const { WriteWireString(t.text, out); }
    void operator()(const std::shared_ptr<const SdkList>& list) const {
      out += '[';
      bool first = true;
      for (const auto& item : *list) {
        if (!first) out += ',';
        first = false;
        item.WriteJson(out);
      }
      out += ']';
    }
    void operator()(const std::shared_ptr<const SdkDictionary>& dictionary) const { out += ToWireJson(dictionary.get()); }
  };
  std::visit(Visitor{out}, v_);
}

// A linear search keeps keys unique and in order of first insertion, which is also the order
// ToWireJson writes.
void SdkDictionary::Set(const std::string& key, SdkValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

bool SdkDictionary::Contains(const std::string& key) const { return Find(key) != nullptr; }

// The pointer refers into the entry storage, so a later Set that adds a key can invalidate it.
const SdkValue* SdkDictionary::Find(const std::string& key) const {
  for (auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

std::string ToWireJson(const SdkDictionary* dictionary) {
  // A null dictionary writes the same text as an empty one, so callers without data need no
  // special case.
  if (!dictionary) return "{}";
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : dictionary->entries()) {
    if (!first) out += ',';
    first = false;
    WriteWireString(key, out);
    out += ':';
    value.WriteJson(out);
  }
  out += '}';
  return out;
}

}  // namespace com::zelmo::sdk
