/*
 * Reads a curtain key from its four-number text and writes one back as readable text.
 */
#include "puzzle/model/PipeCurtainKeyData.h"

#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

bool PipeCurtainKeyData::Init(std::string_view data) {
  auto v = Data::text::ParseInts(data, '_', 4);
  if (!v) return false;
  // "2_3_1_5" gives row 1, pipeIndex 2, waterLayer 1 and keyId 5.
  row = Data::text::ZeroBased((*v)[0]);
  pipeIndex = Data::text::ZeroBased((*v)[1]);
  waterLayer = (*v)[2];
  keyId = (*v)[3];
  return true;
}

std::string PipeCurtainKeyData::DataString() const {
  return Data::text::Format("row{0}-pipeIndex{1}-waterLayer{2}--keyId{3}", row, pipeIndex, waterLayer, keyId);
}

}  // namespace ScriptsCode::Pipe
