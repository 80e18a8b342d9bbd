// The tutor player's data and manager: runs, refusals, forced ends, editing.
#include <gtest/gtest.h>

#include "TutorTestSupport.h"
#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "ui/tutor/TudorLayerTemplate.h"
#include "ui/tutor/TutorStepCodec.h"
#include "ui/tutor/UI_TutorData.h"
#include "ui/tutor/UI_TutorLayer.h"
#include "ui/tutor/UI_TutorManager.h"

namespace ui_test {
namespace {

using namespace ZelmoCoreEx;

// Plays tutorials made of journal-writing steps through the manager singleton, and edits and
// stores their data without a run. Manager() fills in the data on first use, each step writes its
// begin and end into the shared journal, and the tests compare that journal with the running index
// and the count of end callbacks. A test that needs the manager without data has to avoid
// Manager().
class TutorManagerTest : public UiTest {
protected:
  void BeforeBoot() override { RegisterTudorLayerTemplate(); }

  UI_TutorManager& Manager() {
    UI_TutorManager* m = UI_TutorManager::GetInstance();
    // Data is built only when there is none, so later calls within a test return the same
    // tutorials instead of replacing them under a run.
    if (!m->UI_TutorData_) {
      m->UI_TutorData_ = std::make_shared<UI_TutorData>();
      m->UI_TutorData_->AddTutorAtomData("three", "");
      for (const char* tag : {"s0", "s1", "s2"}) {
        auto step = std::make_shared<NoteStep>();
        step->tag = tag;
        step->journal = journal;
        m->UI_TutorData_->GetTutorAtomData("three")->dataList_.push_back(step);
      }
      m->UI_TutorData_->AddTutorAtomData("empty", "");
    }
    return *m;
  }

  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  int ends = 0;
};

TEST_F(TutorManagerTest, AThreeStepRunEndsEachStepBeforeTheNextAndCallsBackOnce) {
  UI_TutorManager& m = Manager();
  ASSERT_TRUE(m.UI_TutorLayer_);
  m.RunTutorWithName("three", [this] { ++ends; });
  EXPECT_EQ(m.GetCurrentRunningDataIndex(), 0);
  // The 100 makes a leak visible: if the refused call's callback were kept or run, ends could not
  // be 1 below.
  m.RunTutorWithName("three", [this] { ends += 100; });  // refused while running
  EXPECT_EQ(app().log().Count("当前教学未结束,新教学未能正常进行!"), 1);
  // The first two calls move from step 0 to 2. The third goes past the last step, which ends s2,
  // fires the callback and puts the index back to -1.
  m.GoNextTutor();
  m.GoNextTutor();
  m.GoNextTutor();
  EXPECT_EQ(*journal, (std::vector<std::string>{"s0 begin", "s0 end", "s1 begin", "s1 end", "s2 begin", "s2 end"}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(m.IsTutoring());
  EXPECT_EQ(m.GetCurrentRunningDataIndex(), -1);
  m.GoNextTutor();  // idle: nothing
  EXPECT_EQ(journal->size(), 6u);

  // A known name without steps is refused with a log line, unlike the unknown name below. Neither
  // starts a run.
  m.RunTutorWithName("empty", nullptr);
  EXPECT_EQ(app().log().Count("当前教学内容为空,新教学未能正常进行!"), 1);
  m.RunTutorWithName("nobody", nullptr);  // silently ignored
  EXPECT_FALSE(m.IsTutoring());
}

TEST_F(TutorManagerTest, ASceneChangeEndsTheRunByForceKeepingTheTouchFilter) {
  UI_TutorManager& m = Manager();
  UI_TutorLayer* layer = m.UI_TutorLayer_.get();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->UI_RayIgnore_(), nullptr);
  int forced = 0;
  m.ForceEndTutorAppendCallback = [&] { ++forced; };
  m.RunTutorWithName("three", [this] { ++ends; });
  // The layer is shown and given an extra child by hand, so that the forced end has something to
  // hide and something to remove.
  layer->gameObject()->SetActive(true);
  engine::GameObject::CreateUI("cutout", layer->gameObject());
  // The serial identifies one run. It stops being current when the run ends and the next run gets
  // a different one, so a late callback holding the old number can tell that it is stale.
  const int serial = m.CurrentRun();
  engine::SceneManager::LoadScene(kScene);
  Step();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(forced, 1);
  EXPECT_FALSE(m.IsTutoring());
  EXPECT_FALSE(m.IsCurrentRun(serial));
  EXPECT_FALSE(layer->gameObject()->activeSelf());
  // The extra child is gone, while the one carrying the touch filter has to survive because later
  // runs use it again.
  ASSERT_EQ(layer->transform()->childCount(), 1u);
  EXPECT_EQ(layer->transform()->GetChild(0)->gameObject(), layer->UI_RayIgnore_()->gameObject());
  EXPECT_EQ(*journal, (std::vector<std::string>{"s0 begin"}));  // the step's end is not called
  // The append callback is not used up by firing; it stays set for the next forced end.
  EXPECT_TRUE(m.ForceEndTutorAppendCallback);
  m.RunTutorWithName("three", nullptr);
  EXPECT_NE(m.CurrentRun(), serial);
}

TEST_F(TutorManagerTest, TheFilterLetsTouchesThroughItsRectangleEdgesIncluded) {
  UI_TutorLayer* layer = Manager().UI_TutorLayer_.get();
  UI_RayIgnore* filter = layer->UI_RayIgnore_();
  // The result reads backwards from the filter's purpose: true means the mask catches the touch,
  // false lets it fall through to the control below. With no rectangle set, everything is caught.
  EXPECT_TRUE(filter->IsRaycastLocationValid({150, 350}, nullptr));  // off until a rectangle is set
  // The order is left, right, top, bottom, with y growing upwards: x from 100 to 200 and y from
  // 300 to 400. So (200, 400) passes and (150, 400.1) does not.
  filter->SetNotIgnoreScreenZone(100, 200, 400, 300, 0, nullptr);
  struct Case {
    engine::Vector2 p;
    bool passes;
  } cases[] = {{{100, 300}, true}, {{200, 400}, true}, {{150, 350}, true}, {{99.9f, 350}, false}, {{150, 400.1f}, false}};
  for (const Case& c : cases) EXPECT_EQ(!filter->IsRaycastLocationValid(c.p, nullptr), c.passes) << c.p.x << "," << c.p.y;
  filter->SetEnable(false);
  EXPECT_TRUE(filter->IsRaycastLocationValid({150, 350}, nullptr));
}

TEST_F(TutorManagerTest, EditingTheDataKeepsListAndMapTogetherAndClonesAreIndependent) {
  UI_TutorData data;
  EXPECT_TRUE(data.AddTutorAtomData("a", "first"));
  EXPECT_FALSE(data.AddTutorAtomData("a", "again"));
  EXPECT_EQ(data.dataList_.size(), 1u);
  auto step = std::make_shared<NoteStep>();
  step->tag = "x";
  step->journal = journal;
  data.GetTutorAtomData("a")->dataList_.push_back(step);
  // The steps themselves are copied, not just the pointers to them, so changing the tag of the
  // copy leaves the original at "x".
  data.CloneAndAddTutorAtomDataByName("a", "b", "copy");
  auto* copy = dynamic_cast<NoteStep*>(data.GetTutorAtomData("b")->GetDataByIndex(0));
  ASSERT_NE(copy, nullptr);
  copy->tag = "changed";
  EXPECT_EQ(step->tag, "x");
  // An index past the end gives null, so callers can probe without knowing the count.
  EXPECT_EQ(data.GetTutorAtomData("b")->GetDataByIndex(1), nullptr);
  data.RenameTutorAtomData("b", "c", "renamed");
  EXPECT_FALSE(data.IsDataNameExist("b"));
  EXPECT_EQ(data.GetTutorAtomData("c")->Description, "renamed");
  EXPECT_TRUE(data.DeleteTutorData("a"));
  EXPECT_FALSE(data.DeleteTutorData("a"));
  // The renamed entry must be the one left in the list, which shows that renaming and deleting
  // reached the list as well as the lookup by name.
  ASSERT_EQ(data.dataList_.size(), 1u);
  EXPECT_EQ(data.dataList_[0]->Name, "c");
}

TEST_F(TutorManagerTest, WithoutItsAssetNothingStarts) {
  // Going to the singleton directly skips the helper that would supply data, so the run is
  // refused, the failure is logged and the callback is never called.
  UI_TutorManager* m = UI_TutorManager::GetInstance();  // this fixture's assets hold no tutor data
  m->RunTutorWithName("three", [this] { ++ends; });
  EXPECT_EQ(app().log().Count("教学数据初始化失败,教学模块将无法正常使用"), 1);
  EXPECT_FALSE(m->IsTutoring());
  EXPECT_EQ(ends, 0);
}

TEST_F(TutorManagerTest, StepsRoundTripThroughTheirKindNames) {
  // A kind name is tied to a reader and a writer. The journal is not part of the stored form, so
  // the reader hands the fixture's own to each step it builds.
  TutorStepCodec::Register(
      "ui_test.NoteStep",
      [this](const engine::json::Json& in, std::string*) -> std::unique_ptr<UI_TutorAtomBaseData> {
        auto step = std::make_unique<NoteStep>();
        step->tag = in.value("tag", std::string());
        step->journal = journal;
        return step;
      },
      [](const UI_TutorAtomBaseData& step, engine::json::OrderedJson& out) {
        auto* note = dynamic_cast<const NoteStep*>(&step);
        // False reports that the step is of another class, so nothing is written for it here.
        if (!note) return false;
        out["tag"] = note->tag;
        return true;
      });
  UI_TutorData data;
  std::string error;
  ASSERT_TRUE(data.FromJson(engine::json::Json::parse(
                                R"({"dataList_":[{"Name":"t","Description":"d","dataList_":[{"kind":"ui_test.NoteStep","tag":"k"}]}]})"),
                            &error))
      << error;
  data.Init();
  // The texts are compared character by character, so the order of the fields counts too: kind
  // before tag, Name before Description.
  EXPECT_EQ(data.ToJson().dump(),
            R"({"dataList_":[{"Name":"t","Description":"d","dataList_":[{"kind":"ui_test.NoteStep","tag":"k"}]}]})");
  UI_TutorData shipped;  // the game ships an empty list
  EXPECT_TRUE(shipped.FromJson(engine::json::Json::parse(ReadFile(ShippedAssets() / "ZelmoCoreExData" / "UI_TutorData.json")),
                               &error));
  EXPECT_TRUE(shipped.dataList_.empty());
  UI_TutorData broken;
  // Loading fails as a whole on an unregistered kind, and the error starts with the tutorial's
  // name so that the bad entry can be found.
  EXPECT_FALSE(broken.FromJson(engine::json::Json::parse(R"({"dataList_":[{"Name":"t","dataList_":[{"kind":"nope"}]}]})"),
                               &error));
  EXPECT_EQ(error, "t: unknown step kind nope");
}

}  // namespace
}  // namespace ui_test
