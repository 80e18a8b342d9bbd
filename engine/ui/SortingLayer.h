#pragma once
// The engine's sorting layers: an ordered list of names, "Default" first
// unless defined otherwise. A canvas or renderer on a later layer draws above
// one on an earlier layer; within a layer the sorting order decides. Unknown
// names fall back to "Default" with one warning per name.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
  // Replaces the layer list (names in drawing order). "Default" is kept at
  // its given place, or put first when the list leaves it out.
  static void Define(const std::vector<std::string>& names);
  // Appends a layer above all others unless it exists.
  static void Add(const std::string& name);
  static std::vector<std::string> layers();

  // Drawing rank of a layer: 0 for the first.
  static int GetLayerValueFromName(std::string_view name);
  // Stable id of a layer name (0 is "Default"), and back.
  static int NameToID(std::string_view name);
  static std::string IDToName(int id);
  static int GetLayerValueFromID(int id);
  static bool IsValid(std::string_view name);

  static void ResetForTests();
};

}  // namespace engine
