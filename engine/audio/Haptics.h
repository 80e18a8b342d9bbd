#pragma once
// Haptic feedback: short impacts of three strengths, sent to one sink. On the
// desktop the sink writes a log line; tests record what was asked.
#include <memory>
#include <vector>

namespace engine {

enum class HapticImpact { Light = 0, Medium = 1, Heavy = 2 };
const char* HapticImpactName(HapticImpact impact);

class HapticSink {
public:
  virtual ~HapticSink() = default;
  virtual void Impact(HapticImpact impact) = 0;
};

// "[Haptics] medium impact" at information level.
class LogHapticSink : public HapticSink {
public:
  void Impact(HapticImpact impact) override;
};

class RecordingHapticSink : public HapticSink {
public:
  void Impact(HapticImpact impact) override { impacts.push_back(impact); }
  std::vector<HapticImpact> impacts;
};

class Haptics {
public:
  static void Play(HapticImpact impact);
  // Takes ownership; null puts the log sink back.
  static HapticSink& SetSink(std::unique_ptr<HapticSink> sink);
  static RecordingHapticSink& UseRecording();
};

}  // namespace engine
