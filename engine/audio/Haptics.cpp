/*
 * Passes each impact to a single process-wide sink, which is the log sink until another is set. A
 * hook registered with StateReset brings the log sink back.
 */
#include "engine/audio/Haptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"

namespace engine {

namespace {
// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
std::unique_ptr<HapticSink>& Sink() {
  static std::unique_ptr<HapticSink> sink = std::make_unique<LogHapticSink>();
  return sink;
}
const bool kResetRegistered = [] {
  StateReset::Add("Haptics", [] { Sink() = std::make_unique<LogHapticSink>(); });
  return true;
}();
}  // namespace

const char* HapticImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light: return "light";
    case HapticImpact::Medium: return "medium";
    case HapticImpact::Heavy: return "heavy";
  }
  return "unknown";
}

void LogHapticSink::Impact(HapticImpact impact) {
  Debug::Log(std::string("[Haptics] ") + HapticImpactName(impact) + " impact");
}

void Haptics::Play(HapticImpact impact) { Sink()->Impact(impact); }

HapticSink& Haptics::SetSink(std::unique_ptr<HapticSink> sink) {
  Sink() = sink ? std::move(sink) : std::make_unique<LogHapticSink>();
  return *Sink();
}

RecordingHapticSink& Haptics::UseRecording() {
  auto rec = std::make_unique<RecordingHapticSink>();
  // Taken before the move empties rec; it is valid only until the sink is replaced or reset.
  RecordingHapticSink& ref = *rec;
  SetSink(std::move(rec));
  return ref;
}

}  // namespace engine
