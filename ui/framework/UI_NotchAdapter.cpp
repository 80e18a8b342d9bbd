/*
 * Moves or resizes listed rects by one notch height, which a manager holds together with the
 * callback that reports whether a notch is present. An adapter's Start reads both a single time,
 * so a manager Init has to run earlier; a later one leaves that adapter's rects as they were.
 */
#include "ui/framework/UI_NotchAdapter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace ZelmoCoreEx {

void UI_NotchAdapterManager::Init(float notchAdaptY, CheckNotchCallBack callback) {
  mNotchAdaptY_ = notchAdaptY;
  mCheckNotchCallBack_ = std::move(callback);
}

void UI_NotchAdapterManager::Init(engine::Canvas* canvas, float notchHeightFromSdk, CheckNotchCallBack callback) {
  if (callback && callback() && canvas) {
    // At least 4% of the screen height is used: on 2000 pixels, an SDK value of 60 becomes 80,
    // while 100 stays 100.
    const float h = std::max(static_cast<float>(engine::Screen::height()) * 0.04f, notchHeightFromSdk);
    const engine::Camera* camera = canvas->worldCamera();
    engine::Vector2 bottom, top;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), {0, 0}, camera, bottom);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), {0, h}, camera, top);
    // Subtracting two mapped points turns pixels into canvas-local units and cancels the offset of
    // the canvas origin.
    mNotchAdaptY_ = top.y - bottom.y;
  }
  mCheckNotchCallBack_ = std::move(callback);
}

bool UI_NotchAdapterManager::IsNotchEnable() const {
  if (!mCheckNotchCallBack_) {
    engine::Debug::LogError("UI_NotchAdapterManager Not Set The CheckNotchCallBack!");
    return false;
  }
  return mCheckNotchCallBack_();
}

void UI_NotchAdapter::Awake() { mNAM = engine::Ref<UI_NotchAdapterManager>(UI_NotchAdapterManager::GetInstance()); }

void UI_NotchAdapter::Start() {
  if (mNAM && mNAM->IsNotchEnable()) DoAdapterLogic(false);
}

// Preview takes its own height and needs no manager. The Minus cases work from the current value,
// so calls add up: a height of 10 applied twice takes off 20. The Set case gives the same result
// however often it runs.
void UI_NotchAdapter::DoAdapterLogic(bool preview) {
  const float h = preview ? mPreviewNotchHeight_ : (mNAM ? mNAM->mNotchAdaptY_ : 0.f);
  for (auto& data : mAdaptDatas_) {
    engine::RectTransform* rt = data.mRectTransform_.get();
    if (!rt) continue;
    switch (data.mAdapterType_) {
      case AdapterType::ePosY_Minus_AdaptY: {
        auto p = rt->localPosition();
        p.y -= h;
        rt->SetLocalPosition(p);
        break;
      }
      case AdapterType::eOffsetMaxY_Minus_AdaptY: {
        auto o = rt->offsetMax();
        o.y -= h;
        rt->SetOffsetMax(o);
        break;
      }
      case AdapterType::eSizeDeltaY_Set_AdaptY: {
        auto s = rt->sizeDelta();
        s.y = h;
        rt->SetSizeDelta(s);
        break;
      }
      case AdapterType::eSizeDeltaY_Minus_AdaptY: {
        auto s = rt->sizeDelta();
        s.y -= h;
        rt->SetSizeDelta(s);
        break;
      }
    }
  }
}

}  // namespace ZelmoCoreEx
