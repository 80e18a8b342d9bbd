#pragma once
// Our card pack and its title, written as skeleton data: the pack drops in
// ("show"), tears open and deals n cards ("open" + n, with the "open",
// "chuka" and "fanpai" events), idles ("stand" + n) and flies into the
// collection ("stand" + n + "_1"), in one skin per grade ("lv", "lan",
// "zi", "ju"); the title ribbon pops in ("YourCards"). tools/pipeskel writes
// these files into the assets; the pack window reads them from there.
#include <nlohmann/json.hpp>

namespace Card::View::CardSkeletonAuthoring {

inline constexpr const char* PackFile = "Spine/CardPack";
inline constexpr const char* TitleFile = "Spine/CardTitle";
// The card counts a pack can hold, so the animations for each exist.
inline constexpr int MinCards = 1;
inline constexpr int MaxCards = 6;

// Where the opened pack rests, in the pack window's units (y up, from the
// window's centre): the cards are laid out above it.
inline constexpr float OpenedPackY = -560;
inline constexpr float OpenedPackScale = 0.55f;

nlohmann::json BuildPack();
nlohmann::json BuildTitle();

// The times of the events of "open" + n: the tear, each card dealt, the flip.
float OpenEventTime();
float DealEventTime(int card);
float FlipEventTime(int cards);

}  // namespace Card::View::CardSkeletonAuthoring
