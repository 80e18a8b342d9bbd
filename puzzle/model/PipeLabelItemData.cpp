/*
 * Reads one colour label from its three-number text, logging text that does not parse.
 */
#include "puzzle/model/PipeLabelItemData.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

bool PipeLabelItemData::Init(std::string_view data) {
  auto v = Data::text::ParseInts(data, '_', 3);
  if (!v) {
    engine::Debug::LogError("标签数据 配置错误 data= " + std::string(data));
    return false;
  }
  // Fields are written only after a full parse, so a failure leaves them unchanged.
  row = Data::text::ZeroBased((*v)[0]);
  index = Data::text::ZeroBased((*v)[1]);
  colorId = (*v)[2];
  return true;
}

}  // namespace ScriptsCode::Pipe
