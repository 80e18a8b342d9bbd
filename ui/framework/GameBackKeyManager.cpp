/*
 * Each frame Update asks the input layer for the key and hands a press to HandleBackKey, which
 * looks only at the end of the vector, the top of the stack. Entries stay there until popped, so
 * an action that leaves its entry in place runs again on the next press.
 */
#include "ui/framework/GameBackKeyManager.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/script/Script.h"

namespace ZelmoCoreEx {

int GameBackKeyManager::PushBackKeyAction(engine::GameObject* go, std::function<void()> action) {
  // Tokens count up from 1, so 0 is free to mean "no entry", as UI_BackKeyEventRegister uses it.
  int token = nextToken_++;
  mRegisteredActionStack_.push_back(BackKeyAction{engine::Ref<engine::GameObject>(go), std::move(action), token});
  return token;
}

void GameBackKeyManager::PopBackKeyAction() {
  if (!mRegisteredActionStack_.empty()) mRegisteredActionStack_.pop_back();
}

bool GameBackKeyManager::PopBackKeyAction(int token) {
  for (auto it = mRegisteredActionStack_.rbegin(); it != mRegisteredActionStack_.rend(); ++it) {
    if (it->token_ == token) {
      // A reverse iterator's base() points one element past its own, hence the step first: for a
      // match at index 1 of 3, it.base() is index 2 and next(it).base() is index 1.
      mRegisteredActionStack_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

void GameBackKeyManager::ClearAllKeyAction() { mRegisteredActionStack_.clear(); }

void GameBackKeyManager::HandleBackKey() {
  // An owner destroyed without popping would otherwise deaden the key.
  while (!mRegisteredActionStack_.empty() && !mRegisteredActionStack_.back().mGameObject_) {
    mRegisteredActionStack_.pop_back();
  }
  if (mRegisteredActionStack_.empty()) return;
  // A copy: the action usually pops its own entry.
  std::function<void()> action = mRegisteredActionStack_.back().mAction_;
  // A live owner with an empty action still takes the press; entries below it are not tried.
  if (action) engine::Guard("[GameBackKeyManager] back-key action", action);
}

void GameBackKeyManager::Update() {
  if (!engine::Input::BackKeyDown()) return;
  HandleBackKey();
}

void GameBackKeyManager::RegisterScriptCommand() {
  if (engine::Script::HasCommand("back-key")) return;
  engine::Script::RegisterCommand(
      "back-key", {[](const engine::ScriptLine& line) -> std::string {
                     return line.args.empty() ? "" : "back-key takes no arguments";
                   },
                   [](const engine::ScriptLine&, engine::ScriptContext& context) -> std::string {
                     engine::Input::QueueKeyDown(engine::KeyCode::Escape);
                     // The press needs a frame of its own, so that Update can see it before the
                     // release is queued.
                     context.StepFrames(1);
                     engine::Input::QueueKeyUp(engine::KeyCode::Escape);
                     context.StepFrames(1);
                     return "";
                   }});
}

}  // namespace ZelmoCoreEx
