// Random records and random play: no crash, no sanitizer report, and the
// board never ends a step with a hidden top, an overfull pipe or a wait
// state that outlives its stand-in.
#include <random>

#include "BoardFixture.h"
#include "puzzle/level/LevelFileCutter.h"

namespace {

using namespace pourwell_test;

// About one number in five is odd text: the 32-bit limits, a value past them, padding, a letter or
// nothing. The others are 0 to 4, small enough to often name a real row, index or layer. The 8
// must match the length of the table.
std::string RandomNumber(std::mt19937& rng) {
  static const char* odd[] = {"-2147483648", "2147483647", "0", "-1", "99999999999", " 2 ", "x", ""};
  if (rng() % 5 == 0) return odd[rng() % 8];
  return std::to_string(static_cast<int>(rng() % 5));
}

std::string RandomItem(std::mt19937& rng, int numbers, char sep = '_') {
  std::string s;
  for (int i = 0; i < numbers; ++i) {
    if (i) s += sep;  // appended: GCC 12 misreads "," + a temporary as an overlapping copy
    s += RandomNumber(rng);
  }
  return s;
}

// Makes 1 to 12 pipes of four slots, about a third of them empty and the rest in colours 1 to 4.
// Nothing ties the colours, rows or blockers to one another, so many records contradict
// themselves.
std::string RandomRecord(std::mt19937& rng) {
  const int pipes = 1 + static_cast<int>(rng() % 12);
  std::string ids, marks;
  for (int i = 0; i < pipes * 4; ++i) {
    if (i) {
      ids += ',';
      marks += ',';
    }
    ids += std::to_string(rng() % 3 == 0 ? 0 : 1 + rng() % 4);
    marks += std::to_string(rng() % 3 == 0 ? 1 : 0);
  }
  std::string r = "{\"ids\":[" + ids + "],\"markIds\":[" + marks + "]";
  if (rng() % 2) r += ",\"forceMarkOn\":true";
  // These numbers stand unquoted in the JSON, so a letter or a gap can spoil the whole record, and
  // the counts need not add up to the number of pipes.
  if (rng() % 3 == 0) r += ",\"rowDatas\":[" + RandomItem(rng, 1 + rng() % 4, ',') + "]";
  // Inside quotes the odd texts stay valid JSON, so they get past the reader to the code that
  // parses the blocker strings.
  auto strings = [&](const char* key, std::string value) { r += std::string(",\"") + key + "\":\"" + value + "\""; };
  if (rng() % 2) strings("curtainData", RandomItem(rng, 3) + "," + RandomItem(rng, 4) + "|" + RandomItem(rng, 3) + "," + RandomItem(rng, 4));
  if (rng() % 2) strings("linkData", RandomItem(rng, 3) + "," + RandomItem(rng, 3));
  if (rng() % 2) strings("scrollData", RandomItem(rng, 3) + "|" + RandomItem(rng, 2));
  if (rng() % 2) strings("labelData", RandomItem(rng, 3));
  if (rng() % 2) strings("shortPipeData", "1_" + std::to_string(1 + rng() % 3) + ":" + RandomItem(rng, 1 + rng() % 3, ','));
  if (rng() % 2) r += ",\"clothIds\":[" + RandomItem(rng, 3, ',') + "]";
  if (rng() % 2) r += ",\"BaseIds\":[" + RandomItem(rng, 2, ',') + "]";
  if (rng() % 2) r += ",\"PackageIds\":[" + RandomItem(rng, 2, ',') + "]";
  return r + "}";
}

class FuzzTest : public BoardTest {
protected:
  // Called only when the board is at rest, after a build or a flush. A failing ASSERT ends this
  // helper, not the test that called it.
  void CheckInvariants() {
    for (auto& p : board.Pipes) {
      ASSERT_LE(p->GetTotalCount(), p->maxVolume) << p->Name();
      if (!p->HasWater() || p->MarkData.empty() || host.markSetting == false) continue;
      // Stages count up from the bottom while MarkData goes from the top down: in a pipe of 4, a
      // top stage of 3 looks at slot 1.
      const int topSlot = p->maxVolume - p->Container.front().stage;
      if (topSlot >= 0 && topSlot < static_cast<int>(p->MarkData.size())) {
        ASSERT_FALSE(p->MarkData[topSlot]) << p->Name() << " rests with a hidden top";
      }
    }
  }
};

TEST_F(FuzzTest, RandomRecordsBuildAndPlaySafely) {
  // The fixed seed repeats the same random numbers on each run, so a failure can be played again.
  std::mt19937 rng(20240611);
  int built = 0, poured = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomRecord(rng);
    Data::NewLevelData record;
    if (!Data::ReadLevelRecord(text, record).ok()) continue;  // ints past 32 bits are refused whole
    record.Init();
    board.Init();
    if (board.InitNormalPipe(&record) != EBoardBuildResult::Built) continue;
    ++built;
    CheckInvariants();
    for (int move = 0; move < 30; ++move) {
      // Both picks may be the same pipe, which is left to PourInstant to handle. The size is read
      // anew for each move, so pipes added below join the play.
      auto& a = *board.Pipes[rng() % board.Pipes.size()];
      auto& b = *board.Pipes[rng() % board.Pipes.size()];
      if (!a.IsCanBeSelected() || !b.IsCanInteractive() || a.status == PipeStatusEnum::Completed) continue;
      poured += board.PourInstant(a, b);
      // The put-off steps must run first; before that, wait states may rightly still be set.
      board.FlushDeferred();
      ASSERT_TRUE(NothingHeld()) << text;
      ASSERT_TRUE(board.CheckCanUseTool()) << text;
      CheckInvariants();
      if (rng() % 10 == 0) board.AddNewPiecePipe(4);
    }
  }
  // The random records must reach the board, or this test checks nothing.
  EXPECT_GT(built, 150);
  EXPECT_GT(poured, 300);
}

// The alphabet is mostly JSON punctuation, so braces nest, stay open or fall inside quotes. What
// the reader and CutLines return is ignored: they only have to survive.
TEST_F(FuzzTest, TheCutterTakesAnyText) {
  std::mt19937 rng(7);
  const char alphabet[] = "{}[],:\"ab01 \r\n\t";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // The - 1 leaves out the terminating zero of the literal.
    for (int i = 0; i < 200; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
    for (const auto& record : Data::LevelFileCutter::CutBraces(text)) {
      EXPECT_EQ(record.front(), '{');
      EXPECT_EQ(record.back(), '}');
      Data::NewLevelData d;
      Data::ReadLevelRecord(record, d);
    }
    Data::LevelFileCutter::CutLines(text);
  }
}

}  // namespace
