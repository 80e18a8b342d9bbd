#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/art/VectorArt.h"

namespace engine {

namespace {

const bool kKindRegistered = [] {
  Resources::RegisterKind<SpriteAtlas>({".atlas.json", ".json"}, [](const std::string& file, const std::string& bytes) {
    return SpriteAtlas::FromJson(file, bytes);
  });
  return true;
}();

struct Pending {
  std::string name;
  int w = 0, h = 0;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float ppu = 100;
  std::vector<uint8_t> rgba;
  int x = 0, y = 0;  // placed, from the texture's top left
};

int NextPow2(int v) {
  int p = 1;
  while (p < v && p < (1 << 14)) p <<= 1;
  return p;
}

// Shelf packing, tallest first; grows the texture until everything fits.
bool Pack(std::vector<Pending*>& items, int padding, int& texW, int& texH) {
  long area = 0;
  int widest = 0;
  for (auto* p : items) {
    area += static_cast<long>(p->w + padding) * (p->h + padding);
    widest = std::max(widest, p->w + padding * 2);
  }
  texW = NextPow2(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)) + 1)));
  std::sort(items.begin(), items.end(), [](Pending* a, Pending* b) { return a->h > b->h; });
  for (int attempt = 0; attempt < 8; ++attempt) {
    int x = padding, y = padding, shelf = 0;
    for (auto* p : items) {
      if (x + p->w + padding > texW) {
        x = padding;
        y += shelf + padding;
        shelf = 0;
      }
      p->x = x;
      p->y = y;
      x += p->w + padding;
      shelf = std::max(shelf, p->h);
    }
    texH = NextPow2(y + shelf + padding);
    if (texH <= texW * 2 || texW >= 8192) return texW <= 8192 && texH <= 8192;
    texW *= 2;
  }
  return false;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  if (auto a = Resources::Load<SpriteAtlas>(path)) return a;
  std::string alt = "ui/" + std::string(path);
  return Resources::Load<SpriteAtlas>(alt);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& fileName, const std::string& text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    Debug::LogError("[SpriteAtlas] " + fileName + " is not an atlas (needs an object with \"sprites\")");
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::filesystem::path(fileName).stem().string();
  if (atlas->name_.size() > 6 && atlas->name_.ends_with(".atlas")) atlas->name_.resize(atlas->name_.size() - 6);
  int padding = doc.contains("padding") && doc["padding"].is_number_integer() ? doc["padding"].get<int>() : 2;
  padding = std::clamp(padding, 0, 16);
  std::vector<Pending> pending;
  for (auto& s : doc["sprites"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("size") ||
        !s["size"].is_array() || s["size"].size() != 2 || !s["size"][0].is_number() || !s["size"][1].is_number()) {
      Debug::LogError("[SpriteAtlas] " + fileName + ": a sprite needs \"name\" and \"size\"");
      continue;
    }
    Pending p;
    p.name = s["name"].get<std::string>();
    p.w = static_cast<int>(std::lround(s["size"][0].get<double>()));
    p.h = static_cast<int>(std::lround(s["size"][1].get<double>()));
    if (p.w <= 0 || p.h <= 0 || p.w > 4096 || p.h > 4096) {
      Debug::LogError("[SpriteAtlas] " + fileName + ": sprite \"" + p.name + "\" has a bad size");
      continue;
    }
    if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2) {
      p.pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
    }
    if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
      p.border = {s["border"][0].get<float>(), s["border"][1].get<float>(), s["border"][2].get<float>(),
                  s["border"][3].get<float>()};
    }
    if (s.contains("ppu") && s["ppu"].is_number()) p.ppu = s["ppu"].get<float>();
    art::VectorCanvas canvas(p.w, p.h);
    std::string error;
    if (s.contains("shapes")) art::DrawShapes(canvas, s["shapes"], error);
    if (!error.empty()) Debug::LogError("[SpriteAtlas] " + fileName + ": sprite \"" + p.name + "\": " + error);
    p.rgba = canvas.pixels();
    pending.push_back(std::move(p));
  }
  std::vector<Pending*> order;
  for (auto& p : pending) order.push_back(&p);
  int texW = 1, texH = 1;
  if (!order.empty() && !Pack(order, padding, texW, texH)) {
    Debug::LogError("[SpriteAtlas] " + fileName + ": sprites do not fit an 8192 texture");
    return nullptr;
  }
  atlas->texture_ = std::make_shared<Texture2D>(texW, texH);
  atlas->texture_->name = atlas->name_;
  uint8_t* data = atlas->texture_->mutableData();
  for (auto& p : pending) {
    for (int row = 0; row < p.h; ++row) {
      std::copy_n(&p.rgba[static_cast<size_t>(row) * p.w * 4], static_cast<size_t>(p.w) * 4,
                  data + (static_cast<size_t>(p.y + row) * texW + p.x) * 4);
    }
    Rect rect{static_cast<float>(p.x), static_cast<float>(texH - p.y - p.h), static_cast<float>(p.w),
              static_cast<float>(p.h)};
    auto sprite = Sprite::Create(atlas->texture_, rect, p.pivot, p.ppu, p.border);
    sprite->name = p.name;
    if (atlas->sprites_.count(p.name)) {
      Debug::LogWarning("[SpriteAtlas] " + fileName + ": sprite \"" + p.name + "\" defined twice, the last one wins");
    }
    atlas->sprites_[p.name] = sprite;
  }
  atlas->texture_->Apply();
  return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

}  // namespace engine
