#pragma once
// The back-key stack (Escape, the Android back key). Each frame the key went
// down, the topmost entry whose owner is still alive runs its action; dead
// entries on top are dropped first. Every pusher gets a token and pops its
// own entry with it, so windows may close in any order.
#include <functional>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "ui/framework/BackKeyAction.h"

namespace ZelmoCoreEx {

class GameBackKeyManager : public Singleton<GameBackKeyManager> {
public:
  // Returns the entry's token.
  int PushBackKeyAction(engine::GameObject* go, std::function<void()> action);
  // Removes the top entry, whoever owns it (the framework's old form).
  void PopBackKeyAction();
  // Removes the entry pushed with token, searching down from the top.
  // False when it is no longer on the stack.
  bool PopBackKeyAction(int token);
  void ClearAllKeyAction();
  int Count() const { return static_cast<int>(mRegisteredActionStack_.size()); }

  // Answers the key once: drops dead entries on top, runs the live top's action.
  void HandleBackKey();
  void Update() override;

  // The replay command "back-key": presses and releases Escape.
  static void RegisterScriptCommand();

private:
  std::vector<BackKeyAction> mRegisteredActionStack_;
  int nextToken_ = 1;
};

}  // namespace ZelmoCoreEx
