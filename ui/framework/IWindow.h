#pragma once
// What every window offers, whatever its class.
namespace engine {
class Transform;
}

namespace ZelmoCoreEx {

class IWindow {
public:
  virtual ~IWindow() = default;
  virtual engine::Transform* Transform() const = 0;
  virtual void Init() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Close(bool destroy) = 0;
  virtual void ClearUIComponents() = 0;
};

}  // namespace ZelmoCoreEx
