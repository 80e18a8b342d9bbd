#pragma once
// close-popups [SECONDS] [to-offer]: taps through whatever popups a win or a
// launch opens, each by its own close or continue button, until the next
// board or the home page is up and has stayed so for a moment (a lesson card
// opens when the level screen has come in). Fails when that does not happen
// within SECONDS (default 60) of game time, naming what is still open. An
// offered special level is skipped; with to-offer the command ends as soon
// as the offer is up instead, leaving the choice to the script.
//
// The popups are the windows on the PopupUI and TopUI layers, newest first.
// A window's way on is the first of its buttons named, in this order:
//   NextLevelButton, NextLevelButton_Special, Btn_GetReward, Btn_Claim,
//   Btn_Continue, Btn_Close (the special-level offer: its Btn_Skip)
// (continue before close, so a reward is collected, never passed up). It is
// tapped with the pointer once it can be tapped (shown, nothing over it,
// interactable), and again a second later while the window stays open (a
// window may ignore taps while its own steps run). A window without such a button
// (a toast, the spotlight guide of the first levels) is not a popup to pass.
// A new window whose way on has another name adds that name to the list.
#include <string>
#include <vector>

namespace pourwell::replay {

void RegisterClosePopups();

// The names above, in the order they are tried.
const std::vector<std::string>& WayOnButtonNames();

}  // namespace pourwell::replay
