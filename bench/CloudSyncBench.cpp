// One win's three uploads ("LevelData", "CardData", "PlayerData"): each
// document built from the live records, written, and read back to check it
// before it would go up, with a card record of 500 owned cards standing in
// for the card collection. Goal (Release): under 1 ms for the three.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/text/Json.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "game/sync/CloudLinks.h"
#include "game/sync/ServerDataManager.h"

namespace {

void BM_CloudSyncWinUploads(benchmark::State& state) {
  using engine::json::Json;
  auto root = std::make_shared<ScriptsCode::StoreDataControl>();
  root->OnInit();
  for (int kind = 0; kind <= 5; ++kind) {
    auto type = static_cast<ScriptsCode::PropType>(kind);
    root->PropStore->PropDataDict[type] = ScriptsCode::PropData(type, 10 + kind);
  }
  Json card = {{"ActiveResetTime", 0}, {"LastCloudUpdateTime", 0}, {"ExchangeCount", 3}};
  Json owned = Json::array();
  for (int id = 1; id <= 500; ++id) owned.push_back(id);
  card["OwnedCardIdList"] = owned;
  card["UnCheckCardIdList"] = Json::array({1, 2, 3});

  auto& links = CloudLinks::Get();
  const CloudLinks saved = links;
  std::size_t bytes = 0;
  links.CurLoginedType = [] { return Zelmo::EPlatform::FaceBook; };
  links.SaveCloudData = [&bytes](const std::string&, const std::string& data) { bytes += data.size(); };
  links.Card.Write = [&card] { return std::optional<Json>(card); };
  links.Card.Replace = [&card](const Json& copy, std::string*) {
    card = copy;
    return true;
  };

  ServerDataManager sync;
  sync.Init(root);
  for (auto _ : state) {
    sync.PushLocalDataToServer(ServerDataManager::LevelData);
    sync.PushLocalDataToServer(ServerDataManager::CardData);
    sync.PushLocalDataToServer(ServerDataManager::PlayerData);
  }
  benchmark::DoNotOptimize(bytes);
  links = saved;
}
BENCHMARK(BM_CloudSyncWinUploads)->Unit(benchmark::kMicrosecond);

}  // namespace
