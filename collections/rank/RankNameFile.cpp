/*
 * Turns the packaged name list into pairs of language code and names: Load fetches the text and
 * hands it to Parse, which checks each member and logs what it drops.
 */
#include "collections/rank/RankNameFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace Zelmo {

RankNameFile::Languages RankNameFile::Load() {
  auto text = engine::Resources::Load<engine::TextAsset>(kPath);
  if (!text) {
    engine::Debug::LogError(std::string("[RankManager] no name list at ") + kPath);
    return {};
  }
  Languages languages = Parse(text->text);
  // Parse has copied the names into strings of its own, so the asset can go before the result is
  // returned.
  engine::Resources::Release(text);
  return languages;
}

RankNameFile::Languages RankNameFile::Parse(const std::string& text) {
  Languages languages;
  // With exceptions off, broken text comes back as a discarded value, tested next; ordered_json
  // keeps the members in file order, where plain json would sort them by key.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError(std::string("[RankManager] the name list ") + kPath + " is not a JSON object");
    return languages;
  }
  for (const auto& [code, list] : doc.items()) {
    bool seen = false;
    for (const auto& [have, names] : languages) seen = seen || have == code;
    if (seen || !list.is_array()) {
      engine::Debug::LogError("[RankManager] name list member skipped: " + code);
      continue;
    }
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const auto& name : list) {
      if (name.is_string()) names.push_back(name.get<std::string>());
    }
    if (names.size() != list.size()) engine::Debug::LogError("[RankManager] names that are not texts skipped in: " + code);
    languages.emplace_back(code, std::move(names));
  }
  return languages;
}

}  // namespace Zelmo
