#pragma once
// The windows around an interstitial, by their registered names: the
// countdown before it and the notice after it. The screens own them and
// register them with their templates; the ad manager opens them by name
// and hands the countdown what to run when it closes.
#include <functional>

namespace engine {
class GameObject;
}

namespace Brantle {

inline constexpr const char* kAdPreviewPopUI = "AdPreviewPopUI";
inline constexpr const char* kAdFinishedPopUI = "AdFinishedPopUI";

struct AdPreviewParam {
  std::function<void()> closeAction;
};

// The countdown on "TopUI"; closeAction runs when it closes. Null when the
// window cannot be made (the caller then goes on at once).
engine::GameObject* ShowInterstitialAdPreview(std::function<void()> closeAction);
// The notice after an interstitial on "TopUI"; null when it cannot be made.
engine::GameObject* ShowInterstitialAdFinished();

}  // namespace Brantle
