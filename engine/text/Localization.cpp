/*
 * Holds one table of term to text per language code in a single process-wide state and answers
 * lookups for the current code. Loading a table and choosing a language are independent, so they
 * may come in either order. Get and Has both go through Find, which looks in the tables on each
 * call, so a newly loaded table takes effect at once.
 */
#include "engine/text/Localization.h"

#include <unordered_map>

#include "engine/core/Guard.h"
#include "engine/text/Json.h"

namespace engine {
namespace {

// Together with std::equal_to<> this lets the maps be searched by string_view without building a
// std::string for each lookup.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

struct State {
  std::unordered_map<std::string, Table, StringHash, std::equal_to<>> tables;  // by language code
  std::string language;
  std::string code;
};

State& S() {
  static State state;
  return state;
}

// The text of a term, or null when no table of the current language has it.
const std::string* Find(std::string_view term) {
  auto& s = S();
  auto lookup = [&](std::string_view code) -> const std::string* {
    auto table = s.tables.find(code);
    if (table == s.tables.end()) return nullptr;
    auto entry = table->second.find(term);
    return entry == table->second.end() ? nullptr : &entry->second;
  };
  // "en-US" is tried whole, then cut at the first dash to "en"; "zh-Hant-TW" goes straight to "zh"
  // without trying "zh-Hant". The pointer returned reaches into the table, so it must not outlive
  // a reload or Clear.
  if (const std::string* text = lookup(s.code)) return text;
  const std::size_t dash = s.code.find('-');
  if (dash != std::string::npos) return lookup(std::string_view(s.code).substr(0, dash));
  return nullptr;
}

}  // namespace

bool Localization::LoadTable(std::string_view languageCode, std::string_view jsonText) {
  auto parsed = json::Parse(jsonText);
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("[Localization] table \"" + std::string(languageCode) +
                    "\" is not a JSON object of term to text; kept the previous table");
    return false;
  }
  Table table;
  table.reserve(parsed->size());
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    if (!it.value().is_string()) {
      Debug::LogWarning("[Localization] table \"" + std::string(languageCode) + "\": term \"" + it.key() +
                        "\" has no text; skipped");
      continue;
    }
    table.emplace(it.key(), it.value().get<std::string>());
  }
  // The new table replaces the old one whole: terms found only in the old one are gone.
  S().tables.insert_or_assign(std::string(languageCode), std::move(table));
  return true;
}

void Localization::SetLanguage(std::string_view name, std::string_view code) {
  auto& s = S();
  if (s.language == name && s.code == code) return;
  s.language = name;
  s.code = code;
  // A failing listener must not leave the language half switched for the caller.
  Guard("[Localization] language change listener", [] { OnLanguageChanged.Invoke(); });
}

const std::string& Localization::CurrentLanguage() { return S().language; }
const std::string& Localization::CurrentLanguageCode() { return S().code; }

std::string Localization::Get(std::string_view term) {
  const std::string* text = Find(term);
  return text ? *text : std::string(term);
}

bool Localization::Has(std::string_view term) { return Find(term) != nullptr; }

// Does not raise OnLanguageChanged.
void Localization::Clear() {
  auto& s = S();
  s.tables.clear();
  s.language.clear();
  s.code.clear();
}

}  // namespace engine
