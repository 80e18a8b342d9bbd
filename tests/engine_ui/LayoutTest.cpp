/*
 * Builds small layouts and checks the positions and sizes that the vertical, horizontal and grid
 * groups and the size fitter give their rectangles. Layout runs either at once through
 * LayoutRebuilder or during the app's next step if something has marked it as stale, and the tests
 * use both ways. Children get their wishes from a LayoutElement, and expected positions are worked
 * out from the parent's centre.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace uitest {

namespace {
// These children have no content to measure, so the LayoutElement supplies the preferred size that
// the groups read.
GameObject* Child(GameObject* parent, const char* name, float prefW, float prefH) {
  GameObject* go = GameObject::CreateUI(name, parent);
  auto* le = go->AddComponent<LayoutElement>();
  le->SetPreferredWidth(prefW);
  le->SetPreferredHeight(prefH);
  return go;
}
// localPosition is where the pivot sits and rect() starts at the lower left corner relative to
// that pivot, so adding both and half the size gives the centre whatever the pivot. With a centred
// pivot and width 100, x is -50 + 50 = 0 from it.
Vector2 CentreOf(GameObject* go) {
  auto* rt = go->rectTransform();
  Rect r = rt->rect();
  Vector3 c = rt->localPosition();
  return {c.x + r.x + r.width / 2, c.y + r.y + r.height / 2};
}
}  // namespace

TEST_F(UiTest, VerticalGroupStacksChildrenTopDownWithSpacingAndPadding) {
  Canvas* c = MakeCanvas("Root");
  GameObject* list = MakeRect(c->gameObject(), "List", {0, 0}, {400, 1000});
  auto* vlg = list->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 10 + 10 off the width leaves 380 of 400.
  vlg->SetPadding({10, 10, 20, 0});
  vlg->SetSpacing(5);
  // Left on, the spare height would be shared out and the rows would not sit right below one
  // another.
  vlg->childForceExpandHeight = false;
  GameObject* a = Child(list, "A", 100, 100);
  GameObject* b = Child(list, "B", 100, 50);
  LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
  // The list spans y -500..500; padding top 20, rows 100 and 50, gap 5.
  EXPECT_NEAR(CentreOf(a).y, 500 - 20 - 50, 1e-3);
  EXPECT_NEAR(CentreOf(b).y, 500 - 20 - 100 - 5 - 25, 1e-3);
  EXPECT_NEAR(a->rectTransform()->rect().width, 380, 1e-3) << "width expands to the padding";
  EXPECT_NEAR(vlg->preferredHeight(), 20 + 100 + 5 + 50, 1e-3);
}

TEST_F(UiTest, HorizontalGroupSharesSpareRoomByFlexibleWeight) {
  Canvas* c = MakeCanvas("Root");
  GameObject* row = MakeRect(c->gameObject(), "Row", {0, 0}, {600, 100});
  auto* hlg = row->AddComponent<HorizontalLayoutGroup>();
  hlg->childForceExpandWidth = false;
  GameObject* a = Child(row, "A", 100, 50);
  GameObject* b = Child(row, "B", 100, 50);
  // The preferred widths use 200 of 600. B alone has a flexible weight, so it takes the remaining
  // 400 on top of its 100.
  b->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(row->rectTransform());
  EXPECT_NEAR(a->rectTransform()->rect().width, 100, 1e-3);
  EXPECT_NEAR(b->rectTransform()->rect().width, 500, 1e-3);
}

TEST_F(UiTest, GridPlacesCellsRowByRow) {
  Canvas* c = MakeCanvas("Root");
  GameObject* grid = MakeRect(c->gameObject(), "Grid", {0, 0}, {300, 300});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(GameObject::CreateUI(std::string("C").append(std::to_string(i)), grid));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
  // Three columns of 100 fill the width, with centres at -100, 0 and 100. The fourth cell starts
  // the second row, one cell height lower.
  EXPECT_NEAR(CentreOf(cells[0]).x, -100, 1e-3);
  EXPECT_NEAR(CentreOf(cells[2]).x, 100, 1e-3);
  EXPECT_NEAR(CentreOf(cells[3]).x, -100, 1e-3);
  EXPECT_NEAR(CentreOf(cells[3]).y, CentreOf(cells[0]).y - 100, 1e-3);
}

TEST_F(UiTest, ContentFitterFollowsTextAndRelayoutsWhenChildrenChange) {
  Canvas* c = MakeCanvas("Root");
  GameObject* label = MakeRect(c->gameObject(), "Label", {0, 0}, {10, 10});
  auto* t = label->AddComponent<Text>();
  t->SetFontSize(40);
  // Without wrapping, the preferred width is that of the whole line, so longer text has to widen
  // the label.
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  t->SetText("Hi");
  auto* fit = label->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  app().Step();
  float shortWidth = label->rectTransform()->rect().width;
  EXPECT_NEAR(shortWidth, t->preferredWidth(), 1e-3);
  t->SetText("Hello there");
  app().Step();
  EXPECT_GT(label->rectTransform()->rect().width, shortWidth);

  // A list that fits its content grows when a row is added and shrinks when one hides.
  GameObject* list = MakeRect(c->gameObject(), "List", {0, 0}, {300, 0});
  auto* vlg = list->AddComponent<VerticalLayoutGroup>();
  vlg->childForceExpandHeight = false;
  // No rebuild is forced from here on: adding or hiding a child must itself mark the list for
  // layout at the next step. The heights are plain sums, 40 + 60 = 100, and a hidden child counts
  // for nothing.
  list->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Child(list, "A", 10, 40);
  app().Step();
  EXPECT_NEAR(list->rectTransform()->rect().height, 40, 1e-3);
  GameObject* b = Child(list, "B", 10, 60);
  app().Step();
  EXPECT_NEAR(list->rectTransform()->rect().height, 100, 1e-3);
  b->SetActive(false);
  app().Step();
  EXPECT_NEAR(list->rectTransform()->rect().height, 40, 1e-3);
}

TEST_F(UiTest, ChildMovedByCodeStaysPutUntilTheLayoutHasAReason) {
  Canvas* c = MakeCanvas("Root");
  GameObject* list = MakeRect(c->gameObject(), "List", {0, 0}, {300, 600});
  list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  GameObject* a = Child(list, "A", 10, 40);
  // Lets the first layout finish; a rebuild still pending would pull the child back after it is
  // moved.
  app().Step();
  a->rectTransform()->SetAnchoredPosition({500, 0});  // a card flying out of its slot
  app().Step(3);
  EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition().x, 500);
  // Moving a child does not mark its parent's layout as stale, so the child stays at 500 until a
  // rebuild puts it back in its slot.
  LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
  EXPECT_NE(a->rectTransform()->anchoredPosition().x, 500);
}

}  // namespace uitest
