/*
 * Reads an atlas description, packs its sprites into one texture and draws each sprite's pixels on
 * demand. FromJson reads entries into Pending records, Pack places them, and each becomes a Sprite
 * plus an Undrawn record that holds its shapes. GetSprite and texture() pass those records to
 * Draw, which fills the reserved area. Positions are fixed at load, so later drawing changes
 * pixels but not rects or UVs.
 */
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"
#include "engine/ui/art/VectorArt.h"

namespace engine {

namespace {

const bool kKindRegistered = [] {
  Resources::RegisterKind<SpriteAtlas>({".atlas.json", ".json"}, [](const std::string& file, const std::string& bytes) {
    return SpriteAtlas::FromJson(file, bytes);
  });
  return true;
}();

// Holds one sprite between reading and placement. Pack fills in x and y, and the shapes are later
// moved into the Undrawn record.
struct Pending {
  std::string name;
  int w = 0, h = 0;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  float ppu = 100;
  nlohmann::json shapes;
  int x = 0, y = 0;  // placed, from the texture's top left
};

// Stops at 16384, which is above the 8192 limit in Pack, so an oversized sum is still rejected
// there.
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
  // The first width comes from a square of the total area, but is no less than the widest sprite
  // with padding on both sides. Two 240x96 sprites with padding 2 give max(244, 218), so 256.
  texW = NextPow2(std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)) + 1)));
  std::sort(items.begin(), items.end(), [](Pending* a, Pending* b) { return a->h > b->h; });
  for (int attempt = 0; attempt < 8; ++attempt) {
    int x = padding, y = padding, shelf = 0;
    for (auto* p : items) {
      // Starts a new shelf when the sprite and its right padding would pass the edge. In the 256
      // wide example the second sprite would need 244 + 240 + 2, so it goes to x = 2, y = 2 + 96 +
      // 2 = 100.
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
    // A texture more than twice as tall as wide is packed again at double width, until the width
    // reaches 8192. The example needs 198 rows, so its height is 256 and the first attempt is
    // kept.
    if (texH <= texW * 2 || texW >= 8192) return texW <= 8192 && texH <= 8192;
    texW *= 2;
  }
  return false;
}

// [a, b, ...] of exactly n numbers into out, or false.
template <std::size_t N>
bool Numbers(const nlohmann::json& v, float (&out)[N]) {
  if (!v.is_array() || v.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!v[i].is_number()) return false;
    const double d = v[i].get<double>();
    // The bound is checked on the double, before narrowing to a float that could overflow.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

// One sprite of the file read into p (its shapes kept to be drawn); false
// (why says why) when the sprite cannot be made and is left out.
bool ReadSprite(const nlohmann::json& s, Pending& p, std::string& why) {
  if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("size") ||
      !s["size"].is_array() || s["size"].size() != 2 || !s["size"][0].is_number() || !s["size"][1].is_number()) {
    why = "a sprite needs \"name\" and \"size\"";
    return false;
  }
  p.name = s["name"].get<std::string>();
  const double w = s["size"][0].get<double>(), h = s["size"][1].get<double>();
  // The limits match the rounding below: 0.5 becomes 1 and anything under 4096.5 becomes at most
  // 4096. Asking for the valid range and negating it also rejects NaN.
  if (!(w >= 0.5 && w < 4096.5 && h >= 0.5 && h < 4096.5)) {
    why = "sprite \"" + p.name + "\" has a bad size";
    return false;
  }
  p.w = static_cast<int>(std::lround(w));
  p.h = static_cast<int>(std::lround(h));
  float pivot[2] = {0.5f, 0.5f};
  if (s.contains("pivot") && !Numbers(s["pivot"], pivot)) {
    why = "sprite \"" + p.name + "\": \"pivot\" must be two numbers";
    return false;
  }
  p.pivot = {pivot[0], pivot[1]};
  float border[4] = {0, 0, 0, 0};
  if (s.contains("border") && !Numbers(s["border"], border)) {
    why = "sprite \"" + p.name + "\": \"border\" must be four numbers";
    return false;
  }
  p.border = {border[0], border[1], border[2], border[3]};
  float ppu[1] = {100};
  // Wrapping the single value in an array lets Numbers apply its type and range checks to it.
  if (s.contains("ppu") && !(Numbers(nlohmann::json::array({s["ppu"]}), ppu) && ppu[0] > 0)) {
    why = "sprite \"" + p.name + "\": \"ppu\" must be a number above 0";
    return false;
  }
  p.ppu = ppu[0];
  if (s.contains("shapes")) p.shapes = s["shapes"];
  return true;
}

}  // namespace

// The work left for one sprite: its area in the texture, measured from the top left, and the
// shapes to put there.
struct SpriteAtlas::Undrawn {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  nlohmann::json shapes;  // null once drawn
  bool drawn = false;
};

void SpriteAtlas::Draw(Undrawn& u) const {
  if (u.drawn) return;
  // Marked before drawing, so a sprite is attempted once even when its shapes report errors. The
  // counter includes sprites that have no shapes.
  u.drawn = true;
  ++drawn_;
  if (u.shapes.is_null()) return;  // no shapes: the sprite stays clear
  art::VectorCanvas canvas(u.w, u.h);
  std::string shapeErrors;
  art::DrawShapes(canvas, u.shapes, shapeErrors);
  // The parsed shapes are not needed again, so their memory is released here.
  u.shapes = nullptr;
  if (!shapeErrors.empty()) {
    Debug::LogError("[SpriteAtlas] " + fileName_ + ": sprite \"" + u.name + "\": " + shapeErrors);
  }
  const auto& rgba = canvas.pixels();
  const int texW = texture_->width();
  uint8_t* data = texture_->mutableData();
  // Rows are copied singly because the canvas is only as wide as the sprite. At x = 2, y = 100 in
  // a texture 256 wide, the first row starts at byte (100 * 256 + 2) * 4 = 102408.
  for (int row = 0; row < u.h; ++row) {
    std::copy_n(&rgba[static_cast<size_t>(row) * u.w * 4], static_cast<size_t>(u.w) * 4,
                data + (static_cast<size_t>(u.y + row) * texW + u.x) * 4);
  }
  texture_->Apply();
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  if (auto a = Resources::Load<SpriteAtlas>(path)) return a;
  std::string alt = "ui/" + std::string(path);
  return Resources::Load<SpriteAtlas>(alt);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& fileName, const std::string& text) {
  auto parsed = json::Parse(text);
  if (!parsed || !parsed->is_object() || !parsed->contains("sprites") || !(*parsed)["sprites"].is_array()) {
    Debug::LogError("[SpriteAtlas] " + fileName + " is not an atlas (needs an object with \"sprites\")");
    return nullptr;
  }
  const nlohmann::json& doc = *parsed;
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::filesystem::path(fileName).stem().string();
  // stem() removes only ".json", so "Common_Atlas.atlas.json" still ends in ".atlas" here and
  // loses those six characters too.
  if (atlas->name_.size() > 6 && atlas->name_.ends_with(".atlas")) atlas->name_.resize(atlas->name_.size() - 6);
  int padding = doc.contains("padding") && doc["padding"].is_number_integer() ? doc["padding"].get<int>() : 2;
  padding = std::clamp(padding, 0, 16);
  atlas->fileName_ = fileName;
  std::vector<Pending> pending;
  // One bad sprite is left out (logged); the rest of the atlas loads.
  for (auto& s : doc["sprites"]) {
    Pending p;
    std::string why;
    if (!ReadSprite(s, p, why)) {
      Debug::LogError("[SpriteAtlas] " + fileName + ": " + why);
      continue;
    }
    pending.push_back(std::move(p));
  }
  std::vector<Pending*> order;
  // The pointers are taken once pending has stopped growing, since growth would move its elements.
  // Pack sorts the pointers, and pending itself stays in file order.
  for (auto& p : pending) order.push_back(&p);
  int texW = 1, texH = 1;
  if (!order.empty() && !Pack(order, padding, texW, texH)) {
    Debug::LogError("[SpriteAtlas] " + fileName + ": sprites do not fit an 8192 texture");
    return nullptr;
  }
  // An atlas with no usable sprites still gets a 1x1 texture, so texture() is not null.
  atlas->texture_ = std::make_shared<Texture2D>(texW, texH);
  atlas->texture_->name = atlas->name_;
  for (auto& p : pending) {
    auto undrawn = std::make_shared<Undrawn>(Undrawn{p.name, p.x, p.y, p.w, p.h, std::move(p.shapes)});
    atlas->undrawn_.push_back(undrawn);
    // This map and sprites_ both overwrite on a repeated name, so the sprite handed out and the
    // area drawn for it belong to the same, last definition. The earlier one is drawn only by
    // texture().
    atlas->byName_[p.name] = undrawn;
    // Packing counts rows from the top while a sprite's rect counts from the bottom. For texH =
    // 256, y = 100 and height 96 the rect starts at 256 - 100 - 96 = 60.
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
  // Called for its side effect of drawing every sprite; the result is not used.
  if (padding == 0) atlas->texture();
  return atlas;
}

// Drawing happens before the sprite is returned, so its pixels are in place when the caller gets
// it. An unknown name gives null without a log entry.
SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  if (auto undrawn = byName_.find(name); undrawn != byName_.end()) Draw(*undrawn->second);
  return it->second;
}

const std::shared_ptr<Texture2D>& SpriteAtlas::texture() const {
  for (auto& u : undrawn_) Draw(*u);
  return texture_;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

}  // namespace engine
