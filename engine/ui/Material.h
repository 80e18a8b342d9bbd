#pragma once
// Materials: a shader kind plus named float, vector and colour properties
// (by id; Shader::PropertyToID maps names to ids for the whole run). The
// software rasteriser implements each kind per pixel. Built-in UI materials
// load by their resource paths without a file:
//   "__UI__/UI_Default"        plain textured and tinted
//   "__UI__/UI_Gray"           desaturated (gray) look of an image
//   "__UI__/UI_Spotlight"      darkening with a soft clear circle, fed
//                              _Center (u, v), _Radius, _Softness, _AspectRatio
//   "__UI__/__StencilWrite__"  marks its shape in the stencil, draws nothing
//   "__UI__/UI_StencilMasked"  draws only where no stencil mark is
//   "__UI__/UI_Additive"       adds its colour
// Other paths load "<path>.json" material files ({"shader": ..., "color":
// [r,g,b,a], "floats": {...}, "vectors": {...}}) through Resources.
// Materials are shared (std::shared_ptr); Instantiate makes a private copy.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class ShaderKind { Default = 0, Gray = 1, Spotlight = 2, StencilWrite = 3, StencilMasked = 4, Additive = 5 };

class Shader {
public:
  // The same name gives the same id for the whole run.
  static int PropertyToID(std::string_view name);
  static std::string PropertyName(int id);
  // "UI/Default", "UI/Gray", "UI/Spotlight", "UI/StencilWrite", "UI/StencilMasked", "UI/Additive".
  static bool KindFromName(std::string_view name, ShaderKind& kind);
  static const char* NameOf(ShaderKind kind);
};

// Property values, shared by materials and per-renderer property blocks.
class PropertySheet {
public:
  void SetFloat(int id, float v) { values_[id] = {v, 0, 0, 0}; }
  void SetVector(int id, Vector4 v) { values_[id] = v; }
  void SetColor(int id, Color c) { values_[id] = {c.r, c.g, c.b, c.a}; }
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  float GetFloat(int id, float fallback = 0) const;
  Vector4 GetVector(int id, Vector4 fallback = {}) const;
  Color GetColor(int id, Color fallback = Color::white()) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  bool Has(int id) const { return values_.count(id) > 0; }
  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  const std::map<int, Vector4>& values() const { return values_; }

private:
  std::map<int, Vector4> values_;
};

class Material {
public:
  explicit Material(ShaderKind kind = ShaderKind::Default, std::string name = {});
  Material(const Material& other) = default;

  std::string name;
  ShaderKind shader() const { return kind_; }
  void SetShader(ShaderKind kind) { kind_ = kind; ++version_; }

  // _Color, white unless set.
  Color color() const { return props_.GetColor(ColorId()); }
  void SetColor(Color c) { SetColor(ColorId(), c); }
  std::shared_ptr<Texture2D> mainTexture;

  void SetFloat(int id, float v) { props_.SetFloat(id, v); ++version_; }
  void SetVector(int id, Vector4 v) { props_.SetVector(id, v); ++version_; }
  void SetColor(int id, Color c) { props_.SetColor(id, c); ++version_; }
  void SetFloat(std::string_view n, float v) { SetFloat(Shader::PropertyToID(n), v); }
  void SetVector(std::string_view n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }
  void SetColor(std::string_view n, Color c) { SetColor(Shader::PropertyToID(n), c); }
  float GetFloat(int id) const { return props_.GetFloat(id); }
  Vector4 GetVector(int id) const { return props_.GetVector(id); }
  Color GetColor(int id) const { return props_.GetColor(id); }
  float GetFloat(std::string_view n) const { return props_.GetFloat(n); }
  Vector4 GetVector(std::string_view n) const { return props_.GetVector(n); }
  Color GetColor(std::string_view n) const { return props_.GetColor(n); }
  bool HasProperty(int id) const { return props_.Has(id); }
  bool HasProperty(std::string_view n) const { return props_.Has(Shader::PropertyToID(n)); }
  const PropertySheet& properties() const { return props_; }
  uint64_t version() const { return version_; }

  // A private copy ("<name> (Instance)").
  static std::shared_ptr<Material> Instantiate(const Material& source);
  // Drops the holder's reference; the material dies with its last holder.
  static void Destroy(std::shared_ptr<Material>& material) { material.reset(); }

  // A built-in path gives a fresh material of that kind; other paths go to
  // Resources. Null (logged) when nothing is found.
  static std::shared_ptr<Material> Load(std::string_view path);
  // The shared default UI material.
  static const std::shared_ptr<Material>& defaultUI();
  static int ColorId();

private:
  ShaderKind kind_;
  PropertySheet props_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides on top of a renderer's material.
class MaterialPropertyBlock : public PropertySheet {};

}  // namespace engine
