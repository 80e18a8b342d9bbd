#pragma once
// A process-wide registry of named callbacks that other code (an editor
// tool) can invoke by name. Debug plumbing: keep it away from any outside
// channel (network, SDK callbacks), since it calls whatever was registered
// under a name with no further check.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZelmoCoreEx {

class RuntimeEditorMessageBridge {
public:
  using Arguments = std::vector<std::any>;

  // One callback: a function pointer is its own identity; a std::function
  // needs a key, and equals any callback made with the same key.
  class MessageCallback {
  public:
    MessageCallback() = default;
    MessageCallback(std::any (*function)(const Arguments&));
    MessageCallback(std::function<std::any(const Arguments&)> function, const void* key);
    explicit operator bool() const { return static_cast<bool>(call_); }
    std::any operator()(const Arguments& para) const { return call_(para); }
    bool operator==(const MessageCallback& other) const { return identity_ == other.identity_ && kind_ == other.kind_; }

  private:
    std::function<std::any(const Arguments&)> call_;
    const void* identity_ = nullptr;
    int kind_ = 0;  // 1: function pointer, 2: key
  };

  static void RegisterMessageCallback(const std::string& name, MessageCallback callback);
  // Removes the most recent equal callback; the name's entry stays.
  static void UnRegisterMessageCallback(const std::string& name, const MessageCallback& callback);
  static void UnRegisterMessageCallback(const std::string& name);
  static void UnRegisterAllMessageCallback();
  // Calls the name's callbacks in order with para and returns the last
  // one's result; an empty value for an unknown name or an empty chain. A
  // throwing callback stops the chain and the error reaches the caller.
  static std::any InvokeCallbackByMessage(const std::string& name, const Arguments& para = {});

private:
  using Chain = std::vector<MessageCallback>;
  static std::unique_ptr<std::unordered_map<std::string, Chain>>& sCallBackDic_();
};

}  // namespace ZelmoCoreEx
