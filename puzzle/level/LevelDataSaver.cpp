/*
 * Writes big-pipe records as text, one JSON object per line, to a .txt file in the persistent-data
 * folder. SaveLevelDatasToJsonTxt checks its input first, builds the whole text through RecordLine
 * and RecordText, and only then goes to the disk, so a refused call writes nothing.
 * TestSaveJsonTxt sends three sample records down the same path.
 */
#include "puzzle/level/LevelDataSaver.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"

namespace Data {

namespace {

using engine::json::OrderedJson;

// An absent list comes out as an empty array, so reading the line back gives a list that is
// present but empty.
OrderedJson Positions(const std::optional<std::vector<PipePosition>>& list) {
  OrderedJson out = OrderedJson::array();
  if (list)
    for (const auto& p : *list)
      out.push_back(OrderedJson{{"X", engine::json::detail::FloatForJson(p.X)},
                                {"Y", engine::json::detail::FloatForJson(p.Y)}});
  return out;
}

// A name inside the persistent-data folder: no folders, no way out of it.
bool IsPlainName(const std::string& name) {
  // Neither name holds a separator, so the loop below would let both through.
  if (name == "." || name == "..") return false;
  // The cast matters where plain char is signed: the bytes of a Chinese name would be negative
  // there, compare below 0x20 and be refused as control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

std::string LevelDataSaver::RecordLine(const DailyChallengeLevelData& record, int levelId) {
  // Changes a copy, so the caller's record keeps its own level id and colour.
  DailyChallengeLevelData r = record;
  r.levelId = levelId;
  r.specialColorId = 2;  // the editor's files all use colour 2 for the big pipe
  return RecordText(r);
}

std::string LevelDataSaver::RecordText(const DailyChallengeLevelData& r) {
  using engine::json::detail::FloatForJson;
  OrderedJson out = OrderedJson::object();
  out["levelId"] = r.levelId;
  // Absent ids are written as [], which the reader takes as present, so Init on the record read
  // back answers true with no pipes.
  out["ids"] = r.ids ? OrderedJson(*r.ids) : OrderedJson::array();
  out["specialColorId"] = r.specialColorId;
  out["specialPipeType"] = r.specialPipeType;
  out["startValue"] = r.startValue;
  out["maxValue"] = r.maxValue;
  out["smallPipeScale"] = FloatForJson(r.smallPipeScale);
  out["specialPosition"] = OrderedJson{{"x", FloatForJson(r.specialPosition.x)}, {"y", FloatForJson(r.specialPosition.y)}};
  out["normalPositions"] = Positions(r.normalPositions);
  out["AddPositions"] = Positions(r.AddPositions);
  return engine::json::Dump(out);
}

bool LevelDataSaver::SaveLevelDatasToJsonTxt(const LevelDatas* levelDatas, const std::string& fileName) {
  if (!levelDatas || levelDatas->specialLevelDatas.empty()) {
    engine::Debug::LogError("LevelDatas数据为空或无有效SpecialLevel数据！");
    return false;
  }
  if (fileName.empty()) {
    engine::Debug::LogError("文件名不能为空！");
    return false;
  }
  if (!IsPlainName(fileName)) {
    engine::Debug::LogError("[LevelDataSaver] the file name must be a plain name, not a path: " + fileName);
    return false;
  }
  std::string text;
  const auto& records = levelDatas->specialLevelDatas;
  // The place in the list decides the id: records[0] is written as level 1, whatever levelId it
  // held.
  for (size_t i = 0; i < records.size(); ++i) text += RecordLine(records[i], static_cast<int>(i) + 1) + "\n";

  const std::string path = engine::Files::PersistentDataPath() + "/" + fileName + ".txt";
  const auto written = engine::Files::WriteAllTextExclusive(path, text, true);
  if (!written) {
    engine::Debug::LogError("保存JSON格式TXT文件失败：" + written.message);
    return false;
  }
  engine::Debug::Log("JSON格式的TXT文件保存成功！路径: " + path);

  // There is a first record here, since an empty list was refused at the top.
  const auto& first = records.front();
  std::string ids, zeros;
  if (first.ids)
    for (size_t i = 0; i < first.ids->size(); ++i) {
      if (i) ids += ',';  // appended: GCC 12 misreads "," + std::to_string as an overlapping copy
      ids += std::to_string((*first.ids)[i]);
      zeros += i ? ",0" : "0";
    }
  engine::Debug::Log("生成的文件内容示例：");
  engine::Debug::Log("{\"levelId\":1,\"ids\":[" + ids + "],\"markIds\":[" + zeros + "],...}");
  return true;
}

bool LevelDataSaver::TestSaveJsonTxt() {
  LevelDatas datas;
  for (int i = 0; i < 3; ++i) {
    DailyChallengeLevelData r;
    r.specialColorId = 2;
    r.maxValue = 4;
    r.smallPipeScale = 0.6f;
    r.specialPipeType = 1;
    r.startValue = 2;
    // Three positions at (0, 0); ids and AddPositions stay absent and are written as [].
    r.normalPositions = std::vector<PipePosition>(3);
    r.specialPosition = {1, 1};
    datas.specialLevelDatas.push_back(std::move(r));
  }
  return SaveLevelDatasToJsonTxt(&datas, "DaliyChallengeLevelData_2");
}

}  // namespace Data
