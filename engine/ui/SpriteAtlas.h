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
// "ui/" (our own art lives in assets/ui/). A sprite is drawn into the
// texture when it is first asked for (a level start asks for a few of a
// tutorial atlas's twenty), the whole texture when it is asked for; what
// a bad shape costs is logged then. An atlas packed without padding is
// drawn whole at load: its sprites sample each other at their edges.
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
  // Every sprite drawn.
  const std::shared_ptr<Texture2D>& texture() const;
  // Sprites drawn so far (tests).
  int drawnCount() const { return drawn_; }

  struct Undrawn;

private:
  void Draw(Undrawn& sprite) const;
  std::string name_, fileName_;
  std::shared_ptr<Texture2D> texture_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  // Every sprite of the file in its order (a name defined twice has two).
  std::vector<std::shared_ptr<Undrawn>> undrawn_;
  std::map<std::string, std::shared_ptr<Undrawn>, std::less<>> byName_;
  mutable int drawn_ = 0;
};

}  // namespace engine
