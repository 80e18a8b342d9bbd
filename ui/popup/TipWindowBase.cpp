/*
 * Opens a tip window with its clip and ignores the close button until a timer as long as the clip
 * clears the lock.
 */
#include "ui/popup/TipWindowBase.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace Zelmo {

void TipWindowBase::Init() {
  UI_WindowBase::Init();
  engine::Ref<TipWindowBase> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self && !self->_lock) self->Close(true);
  });
  // Seconds until closing is allowed: a 0.4 second clip locks for 0.4, a missing Animation or clip
  // name for 1.
  float locked = 1;
  if (ani && ani->GetState(_aniName)) {
    ani->Rewind(_aniName);
    ani->Play(_aniName);
    locked = ani->GetState(_aniName)->length();
  }
  _lock = true;
  engine::TweenManager::DelayedCall(locked, [self] {
    if (self) self->_lock = false;
  })->SetLink(gameObject());
}

void TipWindowBase::ClearUIComponents() {
  Btn_Close = {};
  ani = {};
}

void TipWindowBase::ShowLog(const std::string& content) const { engine::Debug::Log(LogPrefix() + content); }

}  // namespace Zelmo
