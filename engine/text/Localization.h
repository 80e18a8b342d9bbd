#pragma once
// The localisation tables: one table per language code mapping a term to its
// text, and the current language. A term with no text gives the term itself.
// Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Delegate.h"
#include "engine/text/Format.h"

namespace engine {

class Localization {
public:
  // Replaces the table of a language from a JSON object of term -> text.
  // Not an object: logs an error, keeps the old table, returns false. Entries
  // whose text is not a string are skipped with a warning.
  static bool LoadTable(std::string_view languageCode, std::string_view jsonText);

  // Selects the language by name and code ("English", "en-US"). Raises
  // OnLanguageChanged when either differs from before.
  static void SetLanguage(std::string_view name, std::string_view code);
  static const std::string& CurrentLanguage();
  static const std::string& CurrentLanguageCode();

  // The text of a term in the current language: its own table first, then
  // the table of the bare language ("en" for "en-US"), then the term itself.
  static std::string Get(std::string_view term);
  static bool Has(std::string_view term);

  // The term's text with "{0}"... filled in. A text whose format is broken
  // comes back as it is, with an error logged.
  template <class... Args>
  static std::string GetFormatted(std::string_view term, const Args&... args) {
    std::string text = Get(term);
    try {
      return Format(text, args...);
    } catch (const FormatError& e) {
      Debug::LogError("[Localization] term \"" + std::string(term) + "\": " + e.what());
      return text;
    }
  }

  // Drops every table and the current language (subscribers stay).
  static void Clear();

  static inline Event<> OnLanguageChanged;
};

}  // namespace engine
