#pragma once
// Cloud document synchronisation. Stand-in until the sync lands: no
// collection has been fetched, so nothing is uploaded.
#include <memory>
#include <string>

namespace ScriptsCode {
struct StoreDataControl;
}

class ServerDataManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  void TryUpdateServeDataByCollectionName(const std::string& /*collectionName*/) {}
};
