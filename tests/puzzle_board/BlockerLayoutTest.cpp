// Every shipped board with links or scrolls, laid out with its own layout
// table (two or three rows) and again after one added pipe: each link's base
// spans its pipes at their feet, and each scroll covers exactly the pipes it
// still holds, as drawn.
#include <sstream>
#include <string>
#include <vector>

#include "core/util/PathString.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/object/RectTransform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeScrollItem.h"
#include "puzzle/model/PipeScrollControl.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

// Bounds grown point by point. While any is false the zeros are no real extent.
struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  // The first point replaces the zeros; otherwise a box around x 5 and 8 would reach back to 0.
  // The flag is set last because all four lines read it.
  void Add(engine::Vector3 p) {
    minX = any ? std::min(minX, p.x) : p.x;
    minY = any ? std::min(minY, p.y) : p.y;
    maxX = any ? std::max(maxX, p.x) : p.x;
    maxY = any ? std::max(maxY, p.y) : p.y;
    any = true;
  }
  float Width() const { return maxX - minX; }
  float Height() const { return maxY - minY; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.minX << ".." << b.maxX << "] x [" << b.minY << ".." << b.maxY << "]";
}

// CheckViews sends each link through CheckLink and CheckRun and each scroll through CheckScroll.
// Drawn and Glass both answer in the board root's space, so their boxes compare directly.
class BlockerLayout : public BoardFixture {
protected:
  // What a skeleton draws now (slots shown), in the board's own space.
  Box Drawn(const engine::SkeletonGraphic& rig) {
    Box box;
    const engine::Skeleton* skeleton = rig.skeleton();
    if (!skeleton) return box;
    for (const engine::Slot& slot : skeleton->slots()) {
      const engine::Attachment* att = slot.attachment();
      // Slot and attachment alpha multiply, so 0.2 on both gives 0.04 and the slot counts as
      // hidden.
      if (!att || slot.color.a * att->color.a < 0.05f) continue;
      const engine::Matrix2D place =
          slot.bone().worldMatrix() * engine::Matrix2D::TRS({att->x, att->y}, att->rotation, {att->scaleX, att->scaleY});
      // All four corners are needed, since a rotated attachment's extremes can lie on any of them.
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
          const engine::Vector2 p = place.MultiplyPoint({sx * att->width, sy * att->height});
          // From the rig's space through world space into the board's.
          box.Add(board->boardRoot()->InverseTransformPoint(rig.transform()->TransformPoint({p.x, p.y, 0})));
        }
    }
    return box;
  }
  // The pipe as drawn (its tap area), in the board's own space.
  Box Glass(const PipeModel& pipe) {
    Box box;
    for (const auto& corner : board->GetControl(&pipe)->tapArea->rectTransform()->GetWorldCorners())
      box.Add(board->boardRoot()->InverseTransformPoint(corner));
    return box;
  }
  std::vector<const PipeModel*> Row(int row) {
    std::vector<const PipeModel*> pipes;
    for (const auto& p : board->model().Pipes)
      if (p->PipeRow == row) pipes.push_back(p.get());
    // Sorted by place in the row, so front() is the row's first pipe whatever the order of the
    // model's list.
    std::sort(pipes.begin(), pipes.end(),
              [](const PipeModel* a, const PipeModel* b) { return a->PipeIndex_Row < b->PipeIndex_Row; });
    return pipes;
  }

  // The plate under its pipes, from the first one's left to the last one's
  // right, at their feet, clear of the pipes beside the run (a base per row
  // should the run lie in two).
  void CheckLink(const PipeLinkItem& link) {
    std::vector<std::vector<const PipeModel*>> runs;
    for (const PipeModel* p : link.data.linkPipeControls) {
      // A change of row starts a new run: pipes in rows 1, 1, 2 give runs of two and one. The
      // empty test must come first, as back() needs an element.
      if (runs.empty() || runs.back().back()->PipeRow != p->PipeRow) runs.emplace_back();
      runs.back().push_back(p);
    }
    const auto rigs = link.Rigs();
    // The loop below indexes both lists together. A failure leaves only this helper, and the other
    // views are still checked.
    ASSERT_EQ(rigs.size(), runs.size());
    for (size_t r = 0; r < runs.size(); ++r) CheckRun(*rigs[r], runs[r]);
  }
  void CheckRun(const engine::SkeletonGraphic& rig, const std::vector<const PipeModel*>& pipes) {
    const Box first = Glass(*pipes.front()), last = Glass(*pipes.back());
    const Box drawn = Drawn(rig);
    SCOPED_TRACE(::testing::Message() << "link drawn " << drawn << ", first pipe " << first << ", last " << last);
    // Tolerances scale with the first pipe. For a width of 100 the plate may start from 40 left of
    // the pipe's edge to 5 inside it.
    const float w = first.Width(), h = first.Height();
    EXPECT_LE(drawn.minX, first.minX + 0.05f * w);
    EXPECT_GE(drawn.maxX, last.maxX - 0.05f * w);
    EXPECT_GE(drawn.minX, first.minX - 0.4f * w);
    EXPECT_LE(drawn.maxX, last.maxX + 0.4f * w);
    EXPECT_NEAR(drawn.minY, first.minY, 0.12f * h) << "at the pipes' feet";
    EXPECT_LE(drawn.maxY, first.minY + 0.35f * h);
    for (const PipeModel* other : Row(pipes.front()->PipeRow)) {
      if (std::find(pipes.begin(), pipes.end(), other) != pipes.end()) continue;
      const Box g = Glass(*other);
      // Sharing an edge is allowed, overlapping is not.
      EXPECT_TRUE(drawn.maxX <= g.minX || drawn.minX >= g.maxX) << "over pipe " << other->ID << " " << g;
    }
  }

  // The paper over every pipe it still covers and over no other.
  void CheckScroll(const PipeScrollItem& scroll) {
    ASSERT_NE(scroll.data, nullptr);
    const auto& covered = scroll.data->scrollPipeControls;
    // A scroll that covers nothing any more has no pipes to compare with.
    if (covered.empty()) return;
    const Box drawn = Drawn(*scroll.skeletonGraphic_Scroll);
    SCOPED_TRACE(::testing::Message() << "scroll drawn " << drawn);
    for (const PipeModel* p : covered) {
      const Box g = Glass(*p);
      SCOPED_TRACE(::testing::Message() << "covered pipe " << p->ID << " " << g);
      // Taken from the row's first pipe, so the margin is the same for every covered pipe in a
      // row, whatever its own height.
      const float h = Glass(*Row(p->PipeRow).front()).Height();
      EXPECT_LE(drawn.minX, g.minX);
      EXPECT_GE(drawn.maxX, g.maxX);
      EXPECT_LE(drawn.minY, g.minY + 0.02f * h);
      EXPECT_GE(drawn.maxY, g.maxY - 0.02f * h);
    }
    for (const PipeModel* other : Row(covered.front()->PipeRow)) {
      if (std::find(covered.begin(), covered.end(), other) != covered.end()) continue;
      const Box g = Glass(*other);
      // Up to 2 board units of overlap are accepted here, while a link gets none.
      EXPECT_TRUE(drawn.maxX <= g.minX + 2 || drawn.minX >= g.maxX - 2) << "over pipe " << other->ID << " " << g;
    }
  }

  void CheckViews(const std::string& where) {
    SCOPED_TRACE(where);
    for (const PipeLinkItem* link : board->LinkItems()) CheckLink(*link);
    for (const PipeScrollItem* scroll : board->ScrollItems()) CheckScroll(*scroll);
  }
};

TEST_F(BlockerLayout, LinkBasesAndScrollsSitOnTheirPipesOnEveryShippedBoard) {
  using ScriptsCode::Common::PathString;
  int boards = 0, threeRows = 0;
  for (const char* file : {PathString::AllNormalLeveData, PathString::AllNormalLeveData_3,
                           PathString::AllNormalLevelData_New, PathString::AllNormalLevelData_New2,
                           PathString::ABDifficultLevelData}) {
    auto text = engine::Files::ReadAllText(engine::Resources::Root() + "/" + file + ".txt", engine::ReadLimit::LevelFile);
    ASSERT_TRUE(text.has_value()) << file;
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      // Counted before the filter, so a failure names the true line of the level file.
      ++number;
      // A plain text search skips boards without either key before the record is parsed.
      if (line.find("\"linkData\"") == std::string::npos && line.find("\"scrollData\"") == std::string::npos) continue;
      SCOPED_TRACE(std::string(file) + " line " + std::to_string(number));
      ASSERT_TRUE(Data::ReadLevelRecord(line, record).ok());
      BuildRecord();
      ++boards;
      if (board->model().Is3RowBoard()) ++threeRows;
      // A record that names a blocker key must build at least one view. Failing here ends the
      // whole test, not just this board.
      ASSERT_FALSE(board->LinkItems().empty() && board->ScrollItems().empty());
      CheckViews("as built");
      // A board that refuses the added pipe is not an error; it only misses the second pass.
      if (!board->AddNewPiecePipe(4)) continue;
      app.Step();
      CheckViews("after an added pipe");
    }
  }
  // Guards against passing on nothing: if the files or the key search stopped matching, the loop
  // would check no board at all.
  EXPECT_GT(boards, 300);
  EXPECT_GT(threeRows, 20) << "both layout tables are laid out";
}

}  // namespace
}  // namespace boardtest
