#pragma once
// The replay commands that let a script look inside the game, beside the
// engine's and the board's own (`pour`):
//   dump-board FILE   the board as JSON (BoardDump.h)
//   dump-save FILE    the text the save would write now, unscrambled; writes
//                     no save, sends no trace and stamps no quit time
//   expect-level N    GameManager.currentLevel is N
//   expect-mode NAME  the game mode is NAME (a GameMode name)
//   start-level N     leaves whatever is open (every window removed without its
//                     closing steps), sets currentLevel to N as the test panel's
//                     level jump does and starts it as the home page's button
//                     does (GameManager.StartNormalLevel); waits for the launch
//                     first and for the board after. N from 1 to 1000000.
//   expect-save PATH VALUE  the save as dump-save would write it holds VALUE
//                     (JSON; other text is a string) at PATH (keys and list
//                     indexes between slashes: PlayData/Level)
//   set-config NAME VALUE   ConfigOverrides.h
//   close-popups [SECONDS]  ClosePopups.h
// A failed expectation exits 1; an unknown mode name or a dump file that
// cannot be written is a bad line (exit 2). Both name the line. A dump's
// missing folders are made.
#include <cstdint>
#include <string>

namespace pourwell::replay {

// Where a scripted headless run starts, so that two runs of one script
// write the same dumps byte for byte.
inline constexpr int64_t kFixedStartUnixMilliseconds = 1772445600000;  // 2026-03-02 10:00:00 UTC
inline constexpr int32_t kFixedUptimeMilliseconds = 600000;            // ten minutes since the device booted
inline constexpr uint32_t kFixedSeed = 20260302;

// The commands above and the board's, known before a script is checked.
// A script run (scriptRun) also starts from the fixed clock, uptime and
// seeds, applied when the engine boots (after the binary's own clock set-up).
void InstallReplay(bool scriptRun);
void RegisterReplayCommands();
// The fixed start, now: the fake clock (when the clock is fake) and both
// shared generators.
void UseFixedStart();

// --save FILE: writes the save text in FILE into the data directory, scrambled
// as the game writes it, before the launch. Refused (why says so) when the
// file cannot be read, is no usable save, or a save is already there.
bool WritePreparedSave(const std::string& path, std::string& why);

// The exact text StoreDataManager::Save would hand to the save file now, or
// nothing (why says so) before the save store exists.
bool CurrentSaveText(std::string& text, std::string& why);

}  // namespace pourwell::replay
