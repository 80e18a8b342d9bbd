#pragma once
// The designers' named integer variables with their defaults, stored as JSON
// at ZelmoCoreExData/GameVariablesData. The keys are the field names; the
// type is a label nothing reads. Values live in memory only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace ZelmoCoreEx {

struct GameVariable {
  enum class GameVariableType { eLocal = 0, eGloble = 1, eOther = 2 };

  GameVariable() = default;
  GameVariable(std::string n, int d, GameVariableType t) : mName_(std::move(n)), mDefaultValue_(d), mValue_(d), mType_(t) {}

  std::string mName_;
  int mDefaultValue_ = 0;
  int mValue_ = 0;  // the current value (hidden in the editor)
  GameVariableType mType_ = GameVariableType::eLocal;
  std::string mDescription_;

  void ResetToDefaultValue() { mValue_ = mDefaultValue_; }
  void SetValue(int v) { mValue_ = v; }
  // Wraps at 32 bits, as the game's integers do.
  void ChangeValue(int v) {
    mValue_ = static_cast<int>(static_cast<std::uint32_t>(mValue_) + static_cast<std::uint32_t>(v));
  }
  int GetValue() const { return mValue_; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mName_", &GameVariable::mName_), engine::json::F("mDefaultValue_", &GameVariable::mDefaultValue_),
      engine::json::F("mValue_", &GameVariable::mValue_), engine::json::F("mType_", &GameVariable::mType_),
      engine::json::F("mDescription_", &GameVariable::mDescription_));
};

class GameVariablesAsset {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "GameVariablesData.asset";

  std::vector<GameVariable> mDatas_;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("mDatas_", &GameVariablesAsset::mDatas_));

  bool CheckVariableExist(const GameVariable& d) const;
  // Editor hooks; nothing to do at run time.
  void BeginDrawListElement(int /*index*/) {}
  void EndDrawListElement(int /*index*/) {}
  void AddGameVariable() {}

  // "ZelmoCoreExData/GameVariablesData".
  static std::string ResourcePath();
  // The asset, or nothing when it is missing (silently) or broken (logged).
  static std::shared_ptr<GameVariablesAsset> GetData();
};

}  // namespace ZelmoCoreEx
