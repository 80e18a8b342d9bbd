#pragma once
// Ties a popup run's continuation to the popup window: its close callback,
// its destruction (which may come without a close: a cleared layer, a scene
// load, a release action) and a failed creation all lead on, once.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace ZelmoCoreEx {
class UI_WindowBase;
}

namespace ScriptsCode::Manager {

// fn runs at most once, however many copies are called.
std::function<void()> RunOnce(std::function<void()> fn);

// next runs on the frame after the window is destroyed, never inside the
// destroy (which may be a scene unload); added to its OnDestroyCallBack
// beside whatever is already there. Not at quit: windows drop the hook then.
void RunWhenDestroyed(ZelmoCoreEx::UI_WindowBase* window, std::function<void()> next);

// Hands what RunWhenDestroyed tied to from over to to: it runs when to is
// destroyed, no longer when from is (a popup that passes its part on to the
// next window, as the reward box does to the pack window). Nothing pending
// on from, or from equal to to: nothing changes. Without to, it runs on the
// next frame.
void MovePendingContinuations(ZelmoCoreEx::UI_WindowBase* from, ZelmoCoreEx::UI_WindowBase* to);
// What RunWhenDestroyed tied to window, taken off it: it no longer runs when
// the window goes, the caller runs it (a window that passes its close on to
// a chain of its own).
std::vector<std::function<void()>> TakePendingContinuations(ZelmoCoreEx::UI_WindowBase* window);

// Opens windowName on layer (stacked). Null, after running next at once,
// when the window cannot be created (unknown name or layer, feature closed);
// otherwise next is tied to its destruction and the window object returned.
engine::GameObject* OpenStepWindow(const std::string& windowName, const std::string& layer,
                                   const std::function<void()>& next);

}  // namespace ScriptsCode::Manager
