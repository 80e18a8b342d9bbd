#pragma once
// The game's window layers. A value's name is the layer name handed to the
// window manager; the drawing order between layers comes from the sorting
// layers the layer registration gives them, not from these numbers.
#include <string>

#include "engine/text/EnumTable.h"

namespace ScriptsCode::UI {

enum class EUILayer : int {
  UIBack = 0,
  GameUI = 1,
  CommonUI = 2,
  Nav = 3,
  PopupUI = 4,
  TopUI = 5,
};
ENGINE_ENUM_NAMES(EUILayer, {EUILayer::UIBack, "UIBack"}, {EUILayer::GameUI, "GameUI"},
                  {EUILayer::CommonUI, "CommonUI"}, {EUILayer::Nav, "Nav"}, {EUILayer::PopupUI, "PopupUI"},
                  {EUILayer::TopUI, "TopUI"})

// "PopupUI" for EUILayer::PopupUI.
inline std::string LayerName(EUILayer layer) { return engine::EnumToString(layer); }

}  // namespace ScriptsCode::UI
