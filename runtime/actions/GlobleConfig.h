#pragma once
// The framework's switch for the prototype-action registration log; off in
// this game.
namespace ZelmoCoreEx {

struct GlobleConfig {
  static constexpr bool DEFAULT_SHOW_GAME_PROTOTYPEACTION_INIT_LOG = false;
  static constexpr const char* show_Game_ProtoTypeAction_Init_Log_Key = "SHOW_GAME_PROTOTYPEACTION_INIT_LOG";
  static inline bool show_Game_ProtoTypeAction_Init_Log = false;
  static bool IsShowGameProtoTypeActionInitLog() { return false; }
};

}  // namespace ZelmoCoreEx
