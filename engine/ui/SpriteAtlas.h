#pragma once
// A set of sprites packed into one texture, described by a JSON file under
// assets/ and drawn at load from vector shapes:
//   { "padding": 2,
//     "sprites": [ { "name": "btn_green", "size": [240, 96],
//                    "pivot": [0.5, 0.5], "border": [40, 40, 40, 40], "ppu": 100,
//                    "shapes": [ { "type": "roundrect", "rect": [0, 0, 240, 96], "radius": 40,
//                                  "fill": {"linear": [[0, 0], [0, 96]],
//                                           "stops": [[0, "#7ed957"], [1, "#3fa34d"]]},
//                                  "outline": {"width": 4, "color": "#2e7d32"} } ] } ] }
// Shape types: rect, roundrect (radius or [tl, tr, br, bl]), circle, ellipse
// ("radii"), ring ("width"), line ("from", "to", "width", "cap"), polyline,
// polygon ("points"), star ("points", "outer", "inner", "rotation"), text
// ("text", "size", "center", "bold"). Paints: "#rrggbb[aa]", or linear and
// radial gradients with stops. Coordinates: pixels from the sprite's top
// left. Border: pixels (left, bottom, right, top) for nine-slicing.
// Loaded through Resources by path ("Atlas/Common_Atlas"), also found under
// "ui/" (our own art lives in assets/ui/).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
  // Null (not logged) when no atlas file is found; a broken file logs.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
  // Builds an atlas from JSON text; errors go to the log with the file name.
  static std::shared_ptr<SpriteAtlas> FromJson(const std::string& fileName, const std::string& json);

  const std::string& name() const { return name_; }
  SpritePtr GetSprite(std::string_view name) const;
  std::vector<std::string> spriteNames() const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

}  // namespace engine
