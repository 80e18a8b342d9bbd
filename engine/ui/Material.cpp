/*
 * Holds the run-wide table of property ids, the table of built-in shader kinds, and the creation
 * and loading of materials. Names become small integer ids once, and property sheets store
 * four-component values under those ids, whatever type was set. Loading tries the built-in paths
 * first and then goes to Resources, which is given the JSON parser through a registration during
 * static initialisation.
 */
#include "engine/ui/Material.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"

namespace engine {

namespace {
// Two directions of one mapping: an id is the index of its name in the vector. Both must grow
// together and nothing may be removed, or ids already handed out would point to other names.
struct Ids {
  std::unordered_map<std::string, int> byName;
  std::vector<std::string> names;
};
Ids& I() {
  static Ids ids;
  return ids;
}

struct KindName {
  ShaderKind kind;
  const char* shader;
  const char* path;
};
// One row per kind, searched by shader name, by kind and by path. A new ShaderKind needs a row
// here, or NameOf reports it as "UI/Default" and it can't be found by name.
constexpr KindName kKinds[] = {
    {ShaderKind::Default, "UI/Default", "__UI__/UI_Default"},
    {ShaderKind::Gray, "UI/Gray", "__UI__/UI_Gray"},
    {ShaderKind::Spotlight, "UI/Spotlight", "__UI__/UI_Spotlight"},
    {ShaderKind::StencilWrite, "UI/StencilWrite", "__UI__/__StencilWrite__"},
    {ShaderKind::StencilMasked, "UI/StencilMasked", "__UI__/UI_StencilMasked"},
    {ShaderKind::Additive, "UI/Additive", "__UI__/UI_Additive"},
};

// A plain number fills x and zeroes the rest: 0.5 gives (0.5, 0, 0, 0). In an array, missing or
// non-numeric entries leave their component at Vector4's initial value, and entries past the
// fourth are ignored.
Vector4 ReadVector(const nlohmann::json& j) {
  Vector4 v;
  if (j.is_number()) return {j.get<float>(), 0, 0, 0};
  if (!j.is_array()) return v;
  float* slots[] = {&v.x, &v.y, &v.z, &v.w};
  for (size_t i = 0; i < 4 && i < j.size(); ++i) {
    if (j[i].is_number()) *slots[i] = j[i].get<float>();
  }
  return v;
}

std::shared_ptr<Material> ParseMaterialFile(const std::string& file, const std::string& text) {
  auto parsed = json::Parse(text);
  if (!parsed || !parsed->is_object()) {
    Debug::LogError("[Material] not a material file: " + file);
    return nullptr;
  }
  const nlohmann::json& doc = *parsed;
  ShaderKind kind = ShaderKind::Default;
  if (doc.contains("shader") && doc["shader"].is_string()) {
    // KindFromName leaves the kind untouched on failure, so an unknown shader is logged and the
    // material still loads as Default.
    if (!Shader::KindFromName(doc["shader"].get<std::string>(), kind)) {
      Debug::LogError("[Material] unknown shader \"" + doc["shader"].get<std::string>() + "\" in " + file);
    }
  }
  auto m = std::make_shared<Material>(kind);
  if (doc.contains("color")) {
    Vector4 c = ReadVector(doc["color"]);
    m->SetColor({c.x, c.y, c.z, c.w});
  }
  // One setter serves the three groups: a float lands in x, where GetFloat reads it, and a colour
  // is stored as x, y, z, w. A key repeated in a later group replaces the earlier value, and
  // "_Color" here replaces the top-level colour.
  for (const char* group : {"floats", "vectors", "colors"}) {
    if (!doc.contains(group) || !doc[group].is_object()) continue;
    for (auto& [key, value] : doc[group].items()) m->SetVector(key, ReadVector(value));
  }
  return m;
}

const bool kKindRegistered = [] {
  Resources::RegisterKind<Material>({".mat.json", ".json"}, &ParseMaterialFile);
  return true;
}();
}  // namespace

// The first request for a name assigns the next index, so even a read or a HasProperty call by
// name adds an entry for a new name.
int Shader::PropertyToID(std::string_view name) {
  auto& ids = I();
  auto it = ids.byName.find(std::string(name));
  if (it != ids.byName.end()) return it->second;
  int id = static_cast<int>(ids.names.size());
  ids.names.emplace_back(name);
  ids.byName.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int id) {
  auto& names = I().names;
  return id >= 0 && id < static_cast<int>(names.size()) ? names[id] : std::string();
}

bool Shader::KindFromName(std::string_view name, ShaderKind& kind) {
  for (auto& k : kKinds) {
    if (name == k.shader) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

const char* Shader::NameOf(ShaderKind kind) {
  for (auto& k : kKinds) {
    if (k.kind == kind) return k.shader;
  }
  return "UI/Default";
}

// Returns the x component, so a property set as a vector or colour can be read as a float too.
float PropertySheet::GetFloat(int id, float fallback) const {
  auto it = values_.find(id);
  return it == values_.end() ? fallback : it->second.x;
}
Vector4 PropertySheet::GetVector(int id, Vector4 fallback) const {
  auto it = values_.find(id);
  return it == values_.end() ? fallback : it->second;
}
Color PropertySheet::GetColor(int id, Color fallback) const {
  auto it = values_.find(id);
  return it == values_.end() ? fallback : Color{it->second.x, it->second.y, it->second.z, it->second.w};
}

Material::Material(ShaderKind kind, std::string n) : name(std::move(n)), kind_(kind) {
  if (name.empty()) name = Shader::NameOf(kind);
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

// The main texture pointer is copied, so both materials share the texture, while property values
// are separate. The version starts over at 1, so versions compare only within one material.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto m = std::make_shared<Material>(source);
  m->name = source.name + " (Instance)";
  m->version_ = 1;
  return m;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  for (auto& k : kKinds) {
    if (path == k.path) {
      std::string p(path);
      auto slash = p.find_last_of('/');
      // Each call builds a new object, so changing one doesn't affect another loaded from the same
      // path. The name is the part after the last slash: "__UI__/UI_Gray" gives "UI_Gray".
      return std::make_shared<Material>(k.kind, slash == std::string::npos ? p : p.substr(slash + 1));
    }
  }
  auto loaded = Resources::Load<Material>(path);
  if (!loaded) {
    Debug::LogError("[Material] no material at \"" + std::string(path) + "\"");
    return nullptr;
  }
  return loaded;
}

// The same object on each call, so a change made to it reaches whoever holds it; use Instantiate
// before editing.
const std::shared_ptr<Material>& Material::defaultUI() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>(ShaderKind::Default, "Default UI Material");
  return m;
}

}  // namespace engine
