#pragma once
// Named animatable properties: what a clip or timeline curve writes. A name
// ("m_LocalPosition.x") maps to a setter on the bound object. The transform
// and active-flag properties are built in; UI parts register theirs
// ("CanvasGroup.m_Alpha", "Image.m_Color.r", ...). A name nobody registered
// is skipped when sampled.
//
// Header-only: timelines bind the same properties and link only the object model.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

class ClipProperties {
public:
  using Setter = std::function<void(GameObject&, float)>;
  static void Register(const std::string& property, Setter setter) { Table()[property] = std::move(setter); }
  static const Setter* Find(const std::string& property) {
    auto& t = Table();
    auto it = t.find(property);
    return it == t.end() ? nullptr : &it->second;
  }

private:
  static float& Axis(Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
  static std::unordered_map<std::string, Setter>& Table() {
    static std::unordered_map<std::string, Setter> table = [] {
      std::unordered_map<std::string, Setter> t;
      const char* names[] = {"x", "y", "z"};
      for (int i = 0; i < 3; ++i) {
        std::string n = names[i];
        t["m_LocalPosition." + n] = [i](GameObject& go, float v) {
          Vector3 p = go.transform()->localPosition();
          Axis(p, i) = v;
          go.transform()->SetLocalPosition(p);
        };
        t["m_LocalScale." + n] = [i](GameObject& go, float v) {
          Vector3 s = go.transform()->localScale();
          Axis(s, i) = v;
          go.transform()->SetLocalScale(s);
        };
        Setter euler = [i](GameObject& go, float v) {
          Vector3 e = go.transform()->localEulerAngles();
          Axis(e, i) = v;
          go.transform()->SetLocalEulerAngles(e);
        };
        t["localEulerAnglesRaw." + n] = euler;
        t["localEulerAngles." + n] = euler;
      }
      t["m_IsActive"] = [](GameObject& go, float v) { go.SetActive(v > 0.5f); };
      return t;
    }();
    return table;
  }
};

}  // namespace engine
