#pragma once
// Scripted rewarded advertisements: ready or not, each request recorded with
// its placement, and the success handed back only when the test says so.
#include <functional>
#include <utility>
#include <vector>

#include "services/ads/AdManager.h"

namespace testsupport {

struct RecordingAds : Brantle::AdManager::RewardBackend {
  bool ready = false;
  std::vector<Brantle::RewardAdPosition> shown;
  std::function<void()> pendingSuccess;
  std::function<void()> pendingFail;
  bool HasRewardAd() override { return ready; }
  void ShowRewardVideo(Brantle::RewardAdPosition placement, std::function<void()> success,
                       std::function<void()> fail) override {
    shown.push_back(placement);
    pendingSuccess = std::move(success);
    pendingFail = std::move(fail);
  }
  void Reward() {
    auto success = std::move(pendingSuccess);
    pendingSuccess = nullptr;
    if (success) success();
  }
  void Fail() {
    auto fail = std::move(pendingFail);
    pendingFail = nullptr;
    if (fail) fail();
  }
};

}  // namespace testsupport
