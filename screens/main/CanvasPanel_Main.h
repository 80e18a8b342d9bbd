#pragma once
// The page container above the bottom bar. It always holds the home page;
// the shop, leaderboard, journey and card pages load the first time their tab is
// selected.
#include <string>

#include "engine/core/Ref.h"
#include "screens/navigation/NavigationPageBase.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace Zelmo {

class Bg_Card;
class Bg_Home;
class Bg_Journey;
class Bg_Rank;
class ShopPanel;

class CanvasPanel_Main : public ZelmoUITemplate::NavigationPageBase {
public:
  static constexpr const char* NAME = "CanvasPanel_Main";

  float time_PageMove = 0.7f;
  engine::Ref<Zelmo::Bg_Home> Bg_Home;
  engine::Ref<Zelmo::Bg_Card> Bg_Card;
  engine::Ref<Zelmo::Bg_Journey> Bg_Journey;
  engine::Ref<Zelmo::ShopPanel> Bg_Shop;
  engine::Ref<Zelmo::Bg_Rank> Bg_Rank;
  engine::Ref<engine::Transform> ShopRoot;
  engine::Ref<engine::Transform> RankRoot;
  engine::Ref<engine::Transform> JourneyRoot;
  engine::Ref<engine::Transform> CardRoot;
  engine::Ref<engine::Canvas> SourceCanvas;

  float GetMoveTime() const { return time_PageMove; }
  // The coin counters of the open pages show the store's count again.
  void RefreshCoinCounters();

  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override { Bg_Home = {}; }

  static void RegisterTemplate();
};

}  // namespace Zelmo
