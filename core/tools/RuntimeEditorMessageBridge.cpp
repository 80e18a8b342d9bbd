/*
 * Stores chains of callbacks under names and runs a chain on request. The first registration
 * creates the map, and the other operations treat a missing map as nothing registered. A state
 * reset frees the map, after which registration can start afresh.
 */
#include "core/tools/RuntimeEditorMessageBridge.h"

#include <cstring>

#include "engine/core/StateReset.h"

namespace ZelmoCoreEx {

RuntimeEditorMessageBridge::MessageCallback::MessageCallback(std::any (*function)(const Arguments&)) {
  // A null function leaves kind_ at 0 and call_ empty, and RegisterMessageCallback ignores such an
  // object.
  if (!function) return;
  call_ = function;
  static_assert(sizeof(function) == sizeof(identity_));
  // Copies the pointer's bytes, since standard C++ does not guarantee a cast from a function
  // pointer to const void*. The identity is only compared, not called through.
  std::memcpy(&identity_, &function, sizeof(function));
  kind_ = 1;
}

RuntimeEditorMessageBridge::MessageCallback::MessageCallback(std::function<std::any(const Arguments&)> function,
                                                            const void* key) {
  if (!function) return;
  call_ = std::move(function);
  identity_ = key;
  kind_ = 2;
}

std::unique_ptr<std::unordered_map<std::string, RuntimeEditorMessageBridge::Chain>>&
RuntimeEditorMessageBridge::sCallBackDic_() {
  // The holder is allocated once and not deleted, so it stays usable during static destruction.
  // The reset hook is added in the same one-time step.
  static auto* dic = [] {
    engine::StateReset::Add("ZelmoCoreEx.RuntimeEditorMessageBridge", [] { sCallBackDic_().reset(); });
    return new std::unique_ptr<std::unordered_map<std::string, Chain>>();
  }();
  return *dic;
}

void RuntimeEditorMessageBridge::RegisterMessageCallback(const std::string& name, MessageCallback callback) {
  if (!callback) return;
  auto& dic = sCallBackDic_();
  if (!dic) dic = std::make_unique<std::unordered_map<std::string, Chain>>();
  (*dic)[name].push_back(std::move(callback));
}

void RuntimeEditorMessageBridge::UnRegisterMessageCallback(const std::string& name, const MessageCallback& callback) {
  auto& dic = sCallBackDic_();
  if (!dic) return;
  auto it = dic->find(name);
  if (it == dic->end()) return;
  Chain& chain = it->second;
  for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
    if (*c == callback) {
      // A reverse iterator's base() lies one element past it, so the iterator is advanced first.
      // Removing A from A, B, A erases index 2 and leaves A, B.
      chain.erase(std::next(c).base());
      return;
    }
  }
}

void RuntimeEditorMessageBridge::UnRegisterMessageCallback(const std::string& name) {
  if (auto& dic = sCallBackDic_()) dic->erase(name);
}

void RuntimeEditorMessageBridge::UnRegisterAllMessageCallback() {
  if (auto& dic = sCallBackDic_()) dic->clear();
}

std::any RuntimeEditorMessageBridge::InvokeCallbackByMessage(const std::string& name, const Arguments& para) {
  auto& dic = sCallBackDic_();
  if (!dic) return {};
  auto it = dic->find(name);
  if (it == dic->end() || it->second.empty()) return {};
  const Chain chain = it->second;  // a callback may change the registry
  std::any result;
  for (const MessageCallback& callback : chain) result = callback(para);
  return result;
}

}  // namespace ZelmoCoreEx
