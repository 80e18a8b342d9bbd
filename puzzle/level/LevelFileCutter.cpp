/*
 * Splits the text of a level file into one string per record, without checking that a record is
 * valid JSON. Both cutters first drop a leading UTF-8 byte order mark and return copies, so the
 * input need not outlive the call.
 */
#include "puzzle/level/LevelFileCutter.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace Data {

namespace {
std::string_view DropBom(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}
}  // namespace

std::vector<std::string> LevelFileCutter::CutLines(std::string_view text) {
  text = DropBom(text);
  std::vector<std::string> records;
  size_t start = 0;
  auto take = [&](size_t end) {
    auto piece = text::Trim(text.substr(start, end - start));
    if (!piece.empty()) records.emplace_back(piece);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      take(i);
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // The last line needs no line end. After a closing one, start equals the text size and the empty
  // piece is dropped.
  if (start <= text.size()) take(text.size());
  engine::Debug::LogWarning(text::Format("成功读取 {0} 行关卡数据", records.size()));
  return records;
}

std::vector<std::string> LevelFileCutter::CutBraces(std::string_view raw) {
  raw = DropBom(raw);
  std::string cleaned;
  cleaned.reserve(raw.size());
  for (char c : raw)
    if (c != '\r' && c != '\n' && c != '\t') cleaned += c;
  // A view into cleaned, which must stay unchanged while records are cut from it.
  const std::string_view text = text::Trim(cleaned);

  std::vector<std::string> records;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      if (depth == 0) start = i;
      ++depth;
    } else if (c == '}') {
      if (depth == 0) {
        engine::Debug::LogError(text::Format("[LevelFileCutter] stray '}' at {0} ignored", i));
        continue;
      }
      // Only the return to depth 0 closes a record, so {"a":{"b":1}} comes out whole, as one
      // record.
      if (--depth == 0) {
        auto record = text.substr(start, i - start + 1);
        if (!record.empty()) records.emplace_back(record);
      }
    }
  }
  if (records.empty()) {
    engine::Debug::LogError("TXT文件中未找到有效的JSON对象！");
  } else {
    engine::Debug::Log(text::Format("成功加载{0}个完整的关卡JSON对象！", records.size()));
  }
  return records;
}

}  // namespace Data
