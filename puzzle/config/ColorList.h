#pragma once
// The colour palette asset: one entry per colour id (id c is entry c - 1),
// the last entry colouring hidden layers, and the completion effect's
// colours per id. Designers' data; the defaults are those of a new entry.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Json.h"
#include "core/util/ConfigCodecs.h"

namespace ScriptsCode::Pipe {

struct ColorAndMat {
  int colorId = 0;
  engine::Color color;           // the water
  engine::Color WaterFaceColor;  // the water's surface
  engine::Color waterLinkColor = engine::Color::white();  // the seam between layers
  std::string mat;               // the water material's resource path; empty: the view's default

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("colorId", &ColorAndMat::colorId), engine::json::F("color", &ColorAndMat::color),
      engine::json::F("WaterFaceColor", &ColorAndMat::WaterFaceColor),
      engine::json::F("waterLinkColor", &ColorAndMat::waterLinkColor), engine::json::F("mat", &ColorAndMat::mat));
};

struct FullColor {
  int colorId = 0;
  engine::Color lineColor = engine::Color::white();  // the completion effect's line particles
  engine::Color liziColor = engine::Color::white();  // its sparks

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("colorId", &FullColor::colorId),
                           engine::json::F("lineColor", &FullColor::lineColor),
                           engine::json::F("liziColor", &FullColor::liziColor));
};

class ColorList {
public:
  std::vector<ColorAndMat> colorList;
  std::vector<FullColor> fullColorList;

  int Count() const { return static_cast<int>(colorList.size()); }
  // Entry c - 1; an id outside 1..Count() logs " 谁的颜色配置错误了， 颜色ID: {0} "
  // and gives nothing.
  const ColorAndMat* GetColorAndMat(int colorId) const;
  // The hidden-layer colour is the last entry; its id is the entry count.
  int GetHideColorId() const { return Count(); }
  const ColorAndMat* GetHideColor() const { return colorList.empty() ? nullptr : &colorList.back(); }
  // Entry c - 1 of fullColorList, or nothing.
  const FullColor* GetFullColor(int colorId) const;
  // A limited-time level's colours: in palette order, the first allColorValue
  // entries whose colorId is at least startColorId.
  std::vector<const ColorAndMat*> GetLimitedTimeColors(int startColorId, int allColorValue) const;

  // Editor actions: number the full colours 1, 2, 3 ... and copy each palette
  // colour into the line colour of the same place; a new white full colour.
  void RefreshFullColor();
  static FullColor GenerationColors() { return FullColor{}; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("colorList", &ColorList::colorList),
                                                      engine::json::F("fullColorList", &ColorList::fullColorList));
};

}  // namespace ScriptsCode::Pipe
