#pragma once
// Moves layouts down by the height of a screen notch. The manager holds the
// height in canvas units and asks a callback whether the device has a notch;
// each adapter applies the height once on its first frame. Nothing in this
// game sets the callback, so adapters log and change nothing.
#include <functional>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace ZelmoCoreEx {

class UI_NotchAdapterManager : public Singleton<UI_NotchAdapterManager> {
public:
  using CheckNotchCallBack = std::function<bool()>;

  float mNotchAdaptY_ = 0;
  CheckNotchCallBack mCheckNotchCallBack_;

  void Init(float notchAdaptY, CheckNotchCallBack callback);
  // Measures the notch in the canvas's units: the larger of 4 % of the screen
  // height and the SDK's height, when the callback says there is a notch.
  void Init(engine::Canvas* canvas, float notchHeightFromSdk, CheckNotchCallBack callback);
  void SetCheckNotchCallBack(CheckNotchCallBack callback) { mCheckNotchCallBack_ = std::move(callback); }
  void SetNotchAdaptValue(float v) { mNotchAdaptY_ = v; }
  float GetNotchAdaptValue() const { return mNotchAdaptY_; }
  bool IsNotchEnable() const;
};

class UI_NotchAdapter : public engine::Component {
public:
  enum class AdapterType {
    ePosY_Minus_AdaptY = 0,
    eOffsetMaxY_Minus_AdaptY = 1,
    eSizeDeltaY_Set_AdaptY = 2,
    eSizeDeltaY_Minus_AdaptY = 3,
  };
  struct UI_NA_Data {
    engine::Ref<engine::RectTransform> mRectTransform_;
    AdapterType mAdapterType_ = AdapterType::ePosY_Minus_AdaptY;
  };

  UI_NotchAdapter() = default;
  UI_NotchAdapter(const UI_NotchAdapter&) = default;

  std::vector<UI_NA_Data> mAdaptDatas_;
  engine::Ref<UI_NotchAdapterManager> mNAM;
  float mPreviewNotchHeight_ = 60;

  // preview uses mPreviewNotchHeight_ instead of the manager's height.
  void DoAdapterLogic(bool preview);

  void Awake() override;
  void Start() override;
};

}  // namespace ZelmoCoreEx
