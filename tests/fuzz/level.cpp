// Level files: each input is a file's text. Both cutters take it apart;
// every record goes through the reader as a normal and as a big-pipe
// record, and what reads is initialised, split into rows, checked by the
// validator and built into a board on the shipped layout tables.
#include <algorithm>

#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/LevelRows.h"
#include "puzzle/level/LevelValidator.h"
#include "puzzle/model/BoardModel.h"

namespace {

using ScriptsCode::Pipe::BoardModel;
using ScriptsCode::Pipe::PipeCommonConfigs;

const PipeCommonConfigs& ShippedLayout() {
  static const PipeCommonConfigs configs = [] {
    PipeCommonConfigs c;
    auto text = engine::Files::ReadAllText(engine::Resources::Root() + "/Configs/PipeCommonConfigs.json");
    FUZZ_CHECK(text && engine::json::FromText(*text, c));
    return c;
  }();
  return configs;
}

BoardModel& Board() {
  static BoardModel* board = [] {
    auto* b = new BoardModel();
    b->pipeCommonConfigs = ShippedLayout();
    b->colorListCount = 12;
    b->CreateStandardPipe();
    return b;
  }();
  return *board;
}

void Record(const std::string& text) {
  Data::LevelValidationContext context;
  context.hiddenColorId = 12;
  context.curtainKeyIds = std::vector<int>{1, 2, 3, 4, 5, 6, 7};

  Data::NewLevelData normal;
  normal.levelId = -77;
  if (Data::ReadLevelRecord(text, normal).ok()) {
    normal.Init();
    FUZZ_CHECK(normal.PipeCount() <= Data::kLargestBoardPipes);
    Data::LevelRows::Split(normal.PipeCount(), normal.rowDatas);
    Data::LevelValidator::Validate(normal, context);
    Board().Init();
    Board().InitNormalPipe(&normal);
  } else {
    FUZZ_CHECK(normal.levelId == -77);  // a failed read leaves the record as it was
  }

  Data::DailyChallengeLevelData big;
  if (Data::ReadLevelRecord(text, big).ok()) {
    big.Init();
    FUZZ_CHECK(big.PipeCount() <= Data::kLargestBoardPipes);
    Board().Init();
    Board().InitDailyChallengePipes(&big);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::App();
  Board();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::NextInput();
  const std::string text = fuzz::Text(data, size);
  auto lines = Data::LevelFileCutter::CutLines(text);
  auto braces = Data::LevelFileCutter::CutBraces(text);
  for (const auto& record : braces) FUZZ_CHECK(record.size() >= 2 && record.front() == '{' && record.back() == '}');
  // A few records are enough to reach every path; a file of thousands would only be slow.
  lines.resize(std::min<std::size_t>(lines.size(), 8));
  braces.resize(std::min<std::size_t>(braces.size(), 8));
  for (const auto& record : lines) Record(record);
  for (const auto& record : braces) Record(record);
  return 0;
}
