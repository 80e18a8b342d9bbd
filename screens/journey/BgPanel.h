#pragma once
// The scrolling background strip behind the journey list. Its own scrolling
// is off: the journey list hands it the content's position on every scroll,
// and the strip re-lays its taller tiles for it.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/components/NamedLoopListView.h"

namespace Zelmo {

class BgPanel : public engine::Component {
public:
  static constexpr const char* kItemTemplate = "ScrollBgItem";

  engine::Ref<NamedLoopListView> bgLoopList;
  int bgCount = 10;
  bool isInit = false;

  // Enough tiles of bgItemHeight to cover masterTotalCount rows of masterItemHeight, plus three.
  static int TileCount(int masterTotalCount, float masterItemHeight, float bgItemHeight);
  void Init(int masterTotalCount, float masterItemHeight, float bgItemHeight);
  // The content takes the list's vertical position, then the strip re-lays.
  void SyncScroll(float masterY);
};

}  // namespace Zelmo
