#pragma once
// Installs the cloud sync's links (game/sync/CloudLinks.h) to the account,
// the prop store, the advertisements and the screens. The feature records
// (profile, daily challenge, cards) stay empty until those features land.
namespace Brantle::Game {

void InstallCloudSyncLinks();

}  // namespace Brantle::Game
