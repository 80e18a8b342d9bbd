#pragma once
// The game's own log facade, silent in this build: every call does nothing
// at all (its argument is not even turned into text). A diagnostic that must
// appear goes to engine::Debug directly.
class LogUtils {
public:
  template <class T>
  static void Log(const T&) {}
  template <class T>
  static void LogWarning(const T&) {}
  template <class T>
  static void LogError(const T&) {}
};
