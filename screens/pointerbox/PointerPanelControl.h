#pragma once
// The pointer box's game of chance: a pointer swings over a row of cells,
// each worth a multiple; the advertisement button stops it, the cell under
// it lights up and, once the advertisement pays, the rewards are granted
// again up to that multiple. Set up only when an advertisement is ready as
// the window starts.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/PropData.h"
#include "screens/pointerbox/PointerCells.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine
namespace ScriptsCode::Manager {
class PropManager;
}
namespace Brantle::GameUI {
class PointerComponent;
}

namespace Zelmo {

class PropBox_PointerUI;

class PointerPanelControl : public engine::Component, public pointercells::Cells {
public:
  engine::Ref<Zelmo::PropBox_PointerUI> PropBoxUI;
  engine::Ref<engine::GameObject> boxObject;
  engine::Ref<engine::SkeletonGraphic> boxSkeleton;
  engine::Ref<Brantle::GameUI::PointerComponent> pointerComponent;
  engine::Ref<engine::Text> rewardCountAB;
  float waitTimeShowAD = 0.5f;
  float delayTime = 0.5f;
  float playTime = 0.3f;
  float delayTime_ShowPointer = 2.4f;
  int RewardMultiple = -1;
  int currentSelectIndex = 0;
  bool isShowPointer = false;
  std::string boxOpenName_1 = "box4";

  void Init(const PropBox_PointerUIParameter& param);
  // Kept the parameter: an advertisement was ready as the window started.
  bool IsSetUp() const { return _param.has_value(); }
  void Show();
  void OnSelectPointer(int index);
  void OnRewardBtnClick();
  void RefreshTextCount(int count, bool all);
  int GetRewardMultiple() const { return RewardMultiple; }
  void ClosePage();

  void OnDestroy() override;

private:
  void OnAdPaid();

  ScriptsCode::Manager::PropManager* _propManager = nullptr;
  std::optional<PropBox_PointerUIParameter> _param;
  std::vector<ScriptsCode::PropData> _gifts;
  bool shieldOn_ = false;
  bool pressed_ = false;
};

}  // namespace Zelmo
