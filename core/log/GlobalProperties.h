#pragma once
// Two static value holders of the game. Nothing reads or writes them.
#include <string>
#include <unordered_map>

namespace ScriptsCode {

class GlobalProperties {
public:
  static inline std::unordered_map<std::string, std::string> propValueDic;
};

class GlobalValues {
public:
  // Empty where the game's record had no value yet.
  static inline std::string GameWay;
  static inline std::string OldGameWay;
  static inline std::string UserTag;
  static inline int UIThemeType = 1;
};

}  // namespace ScriptsCode
