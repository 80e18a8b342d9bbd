/*
 * Parses a comma-separated colour list into a queue and hands the colours out from the front, in
 * text order.
 */
#include "puzzle/model/ShortPipeData.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

void ShortPipeData::Init(std::string_view strData, int pipeIndex_) {
  pipeIndex = pipeIndex_;
  colorIds.clear();
  for (auto part : Data::text::Split(strData, ',')) {
    if (auto id = Data::text::ParseInt(part)) {
      colorIds.push_back(*id);
    } else {
      engine::Debug::LogError("数据配置错误 id= " + std::string(part));
    }
  }
}

// Ask IsEmpty first where the fallback 0 must not be taken for a colour.
int ShortPipeData::GetColorId() {
  if (colorIds.empty()) {
    engine::Debug::LogError(Data::text::Format("短瓶子 {0} 数据配置错误", pipeIndex));
    return 0;
  }
  const int id = colorIds.front();
  colorIds.pop_front();
  return id;
}

}  // namespace ScriptsCode::Pipe
