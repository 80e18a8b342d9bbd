/*
 * Writes the blocker rigs as skeleton JSON built in code: a builder fills a document with bones,
 * slots of coloured rectangles and keyed animations, and the document is returned once the last
 * key is in. ShippedBlockers runs the Build functions and pairs their results with file names. The
 * link, scroll and curtain rigs make animations for each pipe count up to kMaxRun, so the number
 * in an animation's name picks the layout. KeyColors is shared by the curtain and its key. Bones
 * and slots are found by plain strings, so a rename has to reach the keys and lists that use the
 * name.
 */
#include "puzzle/board/BlockerSkeletonAuthoring.h"

#include <cmath>
#include <cstdio>

#include "puzzle/board/SkeletonJsonBuilder.h"

namespace ScriptsCode::UI::BlockerSkeletonAuthoring {

using nlohmann::json;
using namespace SkeletonJson;

namespace {

// Colours are written as RRGGBBAA. These two differ in alpha alone, so a slot fading from one to
// the other keeps its hue.
constexpr const char* kShown = "ffffffff";
constexpr const char* kClear = "ffffff00";

std::string Hex(const engine::Color& c) {
  // Clamped before scaling, so an out-of-range channel cannot spill past two digits: 1.3 becomes
  // ff, -0.2 becomes 00, and 0.5 gives 127.5, which rounds to 128, or 80 in hex.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255)); };
  // Eight hex digits and the closing zero.
  char text[9];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Fades a slot from shown at `from` to clear at `to`.
void FadeOut(json& anim, const std::string& slot, int from, int to) {
  // The repeated shown key at `from` holds the slot solid until then; without it the fade would
  // begin at frame 0.
  SlotColors(anim, slot, json::array({Tint(0, kShown), Tint(from, kShown), Tint(to, kClear)}));
}
// A slot held shown or clear for a whole animation.
void Hold(json& anim, const std::string& slot, bool shown) {
  // One held key at frame 0 is enough for a state that does not change during the animation.
  SlotColors(anim, slot, json::array({Held(Tint(0, shown ? kShown : kClear))}));
}

}  // namespace

// ------------------------------------------------------------------ cloth

// The standing cloth is the pipe's tinted image; this rig is its fall. It
// starts hidden, takes over the image's place at its first frame, drops and
// crumples, and ends empty. "cloth_body" is tinted by the pipe.
json BuildCloth() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("cloth", "root", 0, -410);  // the hem: the cloth falls and crumples towards it
  const float h = 388, w = 142;
  // Pieces are listed back to front. The rim and body are centred h / 2 above the bone, which puts
  // their lower edges at the hem; the rim is 8 larger both ways and so shows 4 on each side.
  b.Slot("cloth_rim", "cloth", Rect(w + 8, h + 8, 0, h / 2, "ffffffd9", 34));
  b.Slot("cloth_body", "cloth", Rect(w, h, 0, h / 2, "ffffffff", 30));
  b.Slot("cloth_shade", "cloth", Rect(w, 74, 0, 37, "0000002e", 28));
  // One row per fold: its x offset and its tilt, so the outer two lean opposite ways.
  const float folds[3][2] = {{-40, -3}, {0, 0}, {40, 3}};
  for (int i = 0; i < 3; ++i)
    b.Slot(Named("cloth_fold_", i + 1), "cloth", Rect(9, 300, folds[i][0], 196, "ffffff3d", 4, folds[i][1]));
  b.Slot("cloth_tie", "cloth", Rect(104, 16, 0, h - 18, "fff4e0ff", 8));
  b.Slot("cloth_knot", "cloth", Rect(28, 28, 0, h - 18, "fff4e0ff", 12));

  json& show = b.Anim("show", 18);
  // The bone is at the hem, so a shrinking height pulls the top down: 388 * 0.12 leaves about 47
  // at frame 18, while the width grows by 1.22.
  Keys(show, "cloth", "scale",
       json::array({XY(0, 1, 1), XY(4, 1.04f, 1.05f), XY(11, 1.1f, 0.55f), XY(18, 1.22f, 0.12f)}));
  Keys(show, "cloth", "translate", json::array({XY(0, 0, 0), XY(4, 0, 12), XY(11, 0, -60), XY(18, 0, -120)}));
  Keys(show, "cloth", "rotate", json::array({Rotate(0, 0), Rotate(9, 4), Rotate(18, -3)}));
  // FadeOut's first key shows a slot at frame 0, so this list also brings the cloth into view. It
  // has to name each slot added above.
  for (const char* slot : {"cloth_rim", "cloth_body", "cloth_shade", "cloth_fold_1", "cloth_fold_2", "cloth_fold_3",
                           "cloth_tie", "cloth_knot"})
    FadeOut(show, slot, 9, 18);
  return doc;
}

// ------------------------------------------------------------------ package

// A cardboard box over the pipe, seen in its setup pose until it opens:
// the lids swing up, the two halves fall apart, and its last frame is empty.
json BuildPackage() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("box", "root", 0, -412);
  // The halves' bones are at -40 and 40 and their panels are 80 wide, so they meet at x = 0 and
  // the box looks whole until they part.
  b.Bone("half_l", "box", -40, 0);
  b.Bone("half_r", "box", 40, 0);
  // The lids turn about the box's outer top corners. A lid reaches 84 inwards from its hinge at
  // 80, so the two overlap by 8 in the middle.
  b.Bone("lid_l", "box", -80, 392);
  b.Bone("lid_r", "box", 80, 392);
  const float h = 396;
  b.Slot("box_shadow", "box", Rect(168, 18, 0, -2, "00000040", 9), kShown);
  b.Slot("box_l_edge", "half_l", Rect(80, h, 0, h / 2, "8f5b2bff", 10), kShown);
  b.Slot("box_l", "half_l", Rect(72, h - 8, 2, h / 2, "c98a45ff", 8), kShown);
  b.Slot("box_l_shade", "half_l", Rect(14, h - 12, -28, h / 2, "b0763aff", 6), kShown);
  b.Slot("box_r_edge", "half_r", Rect(80, h, 0, h / 2, "8f5b2bff", 10), kShown);
  b.Slot("box_r", "half_r", Rect(72, h - 8, -2, h / 2, "d69a55ff", 8), kShown);
  // Two strips of 18 that touch at the seam (31 + 9 is the half's edge at 40), so they read as one
  // tape 36 wide and come apart with the halves.
  b.Slot("tape_l", "half_l", Rect(18, h - 8, 31, h / 2, "f2cf6aff"), kShown);
  b.Slot("tape_r", "half_r", Rect(18, h - 8, -31, h / 2, "f2cf6aff"), kShown);
  b.Slot("tape_shine", "half_l", Rect(5, h - 8, 26, h / 2, "fff3c4ff"), kShown);
  b.Slot("sticker", "half_r", Rect(42, 34, 4, 120, "fff6e8ff", 5), kShown);
  b.Slot("sticker_arrow", "half_r", Rect(6, 20, 4, 122, "d95a4aff", 3), kShown);
  b.Slot("sticker_head", "half_r", Rect(14, 14, 4, 130, "d95a4aff", 3, 45), kShown);
  b.Slot("lid_l", "lid_l", Rect(84, 28, 42, 12, "b8783aff", 8), kShown);
  b.Slot("lid_r", "lid_r", Rect(84, 28, -42, 12, "c48442ff", 8), kShown);

  json& open = b.Anim("show_da1", 21);
  // Positive turns run anticlockwise, so 125 swings the left lid up and outwards and -125 mirrors
  // it on the right.
  Keys(open, "lid_l", "rotate", json::array({Rotate(0, 0), Rotate(6, 125), Rotate(21, 160)}));
  Keys(open, "lid_r", "rotate", json::array({Rotate(0, 0), Rotate(6, -125), Rotate(21, -160)}));
  Keys(open, "lid_l", "translate", json::array({XY(0, 0, 0), XY(6, 0, 0), XY(21, -30, 60)}));
  Keys(open, "lid_r", "translate", json::array({XY(0, 0, 0), XY(6, 0, 0), XY(21, 30, 60)}));
  Keys(open, "box", "scale", json::array({XY(0, 1, 1), XY(3, 1.05f, 0.95f), XY(6, 1, 1)}));
  // Equal keys at 0 and 6 keep the halves still while the lids open; from 6 to 21 they slide out,
  // sink and lean away from each other.
  Keys(open, "half_l", "translate", json::array({XY(0, 0, 0), XY(6, 0, 0), XY(21, -95, -50)}));
  Keys(open, "half_r", "translate", json::array({XY(0, 0, 0), XY(6, 0, 0), XY(21, 95, -50)}));
  Keys(open, "half_l", "rotate", json::array({Rotate(0, 0), Rotate(6, 0), Rotate(21, 28)}));
  Keys(open, "half_r", "rotate", json::array({Rotate(0, 0), Rotate(6, 0), Rotate(21, -28)}));
  // Clear by frame 20 of 21, so the last frame is empty. These slots are shown in the setup pose,
  // so one missing from the list would stay on screen.
  for (const char* slot : {"box_shadow", "box_l_edge", "box_l", "box_l_shade", "box_r_edge", "box_r", "tape_l", "tape_r",
                           "tape_shine", "sticker", "sticker_arrow", "sticker_head", "lid_l", "lid_r"})
    FadeOut(open, slot, 9, 20);
  return doc;
}

// ------------------------------------------------------------------ label

// A tag hanging from the pipe's neck in the colour it accepts: a white rim
// keeps the colour readable over water of any colour.
json BuildLabel(const std::vector<engine::Color>& labelColors) {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  // The pivot lies above the tag's top edge, which is at -51 + 32 = -19 from it, so turning the
  // bone swings the tag like something hung on its string.
  b.Bone("tag", "root", 0, -28);
  b.Slot("label_string", "tag", Rect(5, 22, 0, -6, "fff4e0ff", 2), kShown);
  b.Slot("label_shadow", "tag", Rect(124, 66, 3, -55, "00000040", 20), kShown);
  // 7 larger than the coloured face on each side (122 against 108, 64 against 50): this margin is
  // the white rim.
  b.Slot("label_back", "tag", Rect(122, 64, 0, -51, "ffffffff", 20), kShown);
  // The grey is what shows when no skin is set, as with an empty labelColors.
  b.Slot("label_color", "tag", Rect(108, 50, 0, -51, "b4b4b4ff", 14), kShown);
  b.Slot("label_shine", "tag", Rect(88, 10, 0, -34, "ffffff59", 5), kShown);
  // A white drop: this pipe takes water of the tag's colour only.
  b.Slot("label_drop_tip", "tag", Rect(14, 14, -33, -47, "ffffffff", 2, 45), kShown);
  b.Slot("label_drop", "tag", Rect(20, 20, -33, -55, "ffffffff", 10), kShown);
  b.Slot("label_hole", "tag", Rect(14, 14, 0, -24, "2b3550ff", 7), kShown);
  // Skin names count from 1, so the colour at index 0 is "skin_1". The rectangle repeats
  // label_color's own numbers and must change with them, or the skinned face would no longer fit
  // the rim.
  for (size_t i = 0; i < labelColors.size(); ++i)
    b.SkinAttachment(Named("skin_", static_cast<int>(i) + 1), "label_color",
                     Rect(108, 50, 0, -51, Hex(labelColors[i]).c_str(), 14));

  json& idle = b.Anim("normalState", 15);
  // Starts tilted at 9 and swings through smaller angles until it rests at 0.
  Keys(idle, "tag", "rotate", json::array({Rotate(0, 9), Rotate(6, -4), Rotate(11, 2), Rotate(15, 0)}));
  json& unlock = b.Anim("unlockState", 18);
  Keys(unlock, "tag", "rotate", json::array({Rotate(0, 0), Rotate(5, -14), Rotate(18, 32)}));
  // A small lift to 10 during the back swing, then the tag drops to -150 while it turns the other
  // way and fades from frame 9.
  Keys(unlock, "tag", "translate", json::array({XY(0, 0, 0), XY(5, 0, 10), XY(18, 24, -150)}));
  Keys(unlock, "tag", "scale", json::array({XY(0, 1, 1), XY(5, 1.18f, 1.18f), XY(18, 0.8f, 0.8f)}));
  for (const char* slot : {"label_string", "label_shadow", "label_back", "label_color", "label_shine", "label_drop_tip",
                           "label_drop", "label_hole"})
    FadeOut(unlock, slot, 9, 18);
  return doc;
}

// ------------------------------------------------------------------ short pipe's base

// The base breaking: four pieces of its front in its own place (its top
// centre at the origin, kShortPipeBaseHeight tall), flying apart on track 1.
json BuildShortPipeBase() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  // Quarter sizes: a piece takes 2 * hw by 2 * hh, so the centres lie hw either side of the middle
  // and hh and 3 * hh below the top.
  const float hw = kShortPipeBaseWidth / 4, hh = kShortPipeBaseHeight / 4;
  const struct {
    const char* name;
    float x, y, dx, dy, turn;
    const char* color;
  } pieces[] = {{"piece_tl", -hw, -hh, -70, 40, -40, "9aa9caff"},
                {"piece_tr", hw, -hh, 70, 46, 35, "8d9dc2ff"},
                {"piece_bl", -hw, -3 * hh, -58, -44, -25, "7787b0ff"},
                {"piece_br", hw, -3 * hh, 62, -40, 30, "6e7ea8ff"}};
  for (const auto& p : pieces) {
    b.Bone(p.name, "root", p.x, p.y);
    // 3 short of its full share both ways, which leaves thin cracks between the pieces. A piece
    // hangs on its own bone and so spins about its own centre.
    b.Slot(p.name, p.name, Rect(2 * hw - 3, 2 * hh - 3, 0, 0, p.color, 7), kShown);
  }
  b.Bone("dust", "root", 0, -kShortPipeBaseHeight / 2, 0.4f, 0.4f);
  // Clear in the setup pose; the dust appears with the animation's first colour key.
  b.Slot("dust", "dust", Rect(150, 60, 0, 0, "fff4e0ff", 28), kClear);
  json& unlock = b.Anim("Unlock", 17);
  for (const auto& p : pieces) {
    // A short hop, then a fall: piece_tl with (-70, 40) is at (-10.5, 14) on frame 3 and ends at
    // (-70, -20), as 60 is taken off dy.
    Keys(unlock, p.name, "translate", json::array({XY(0, 0, 0), XY(3, p.dx * 0.15f, p.dy * 0.15f + 8), XY(17, p.dx, p.dy - 60)}));
    Keys(unlock, p.name, "rotate", json::array({Rotate(0, 0), Rotate(17, p.turn)}));
    FadeOut(unlock, p.name, 8, 17);
  }
  Keys(unlock, "dust", "scale", json::array({XY(0, 1, 1), XY(10, 3.2f, 2.2f)}));
  SlotColors(unlock, "dust", json::array({Tint(0, "ffffff99"), Tint(10, kClear)}));
  return doc;
}

// ------------------------------------------------------------------ link

namespace {

// Centres a run of n on 0: for n = 3 the pipes sit at -1, 0 and 1 spacings, for n = 2 at -0.5 and
// 0.5. The halving is done in floats, or even runs would be off centre.
float RunOffset(int k, int n) { return (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * kRunSpacing; }

}  // namespace

// A metal plate under the linked pipes, a cuff around each glass and chains
// between the cuffs. The origin is the bottom of the run's centre; the
// animations for a run of N pipes ("linkState" + N + "_idle" / "_Unlock")
// place the cuffs and stretch the plate.
json BuildLink() {
  json doc;
  Builder b(doc);
  constexpr float plateW = 180, cuffY = 54;
  b.Bone("root", "", 0, 0);
  b.Bone("plate", "root", 0, 0);
  b.Slot("plate_shadow", "plate", Rect(plateW + 8, 38, 0, -7, "00000052", 14));
  b.Slot("plate", "plate", Rect(plateW, 32, 0, 0, "7c8ba6ff", 13));
  b.Slot("plate_shine", "plate", Rect(plateW - 24, 8, 0, 10, "ffffff4d", 4));
  // Cuffs are made for the longest run; pose() shows as many as a run needs and hides the rest.
  for (int k = 0; k < kMaxRun; ++k) {
    const std::string cuff = Named("cuff_", k);
    b.Bone(cuff, "root", 0, 0);
    b.Slot(cuff + "_bolt", cuff, Rect(20, 20, 0, 0, "4f5a72ff", 10));
    b.Slot(cuff + "_edge", cuff, Rect(150, 28, 0, cuffY - 2, "5f6c86ff", 9));
    b.Slot(cuff + "_band", cuff, Rect(146, 20, 0, cuffY, "b5c0d0ff", 8));
    b.Slot(cuff + "_rivet", cuff, Rect(16, 16, 0, cuffY, "4f5a72ff", 8));
  }
  // Between two cuffs: a chain link either side of a padlock.
  const char* chainParts[] = {"_a", "_a_hole", "_c", "_c_hole", "_shackle", "_shackle_hole", "_lock", "_keyhole"};
  // One chain fewer than cuffs. The suffixes used here must match chainParts, which pose() and the
  // unlock go through to show and fade the parts.
  for (int k = 0; k + 1 < kMaxRun; ++k) {
    const std::string chain = Named("chain_", k);
    b.Bone(chain, "root", 0, cuffY);
    b.Slot(chain + "_a", chain, Rect(38, 20, -26, 0, "d2d9e3ff", 10));
    b.Slot(chain + "_a_hole", chain, Rect(22, 8, -26, 0, "4f5a72ff", 4));
    b.Slot(chain + "_c", chain, Rect(38, 20, 26, 0, "d2d9e3ff", 10));
    b.Slot(chain + "_c_hole", chain, Rect(22, 8, 26, 0, "4f5a72ff", 4));
    b.Slot(chain + "_shackle", chain, Rect(24, 26, 0, 14, "8a96aaff", 11));
    b.Slot(chain + "_shackle_hole", chain, Rect(12, 12, 0, 17, "4f5a72ff", 6));
    b.Slot(chain + "_lock", chain, Rect(34, 30, 0, -2, "f0b429ff", 8));
    b.Slot(chain + "_keyhole", chain, Rect(7, 12, 0, -4, "5a3d08ff", 3));
  }
  // The still layout for n pipes. It keys the unused parts too, so going from a long run to a
  // short one leaves no stray cuff or chain in view.
  auto pose = [&](json& a, int n) {
    // The plate is drawn for one pipe and stretched sideways: for n = 3 its width comes to plateW
    // + 2 * kRunSpacing.
    Keys(a, "plate", "scale", json::array({Held(XY(0, (plateW + static_cast<float>(n - 1) * kRunSpacing) / plateW, 1))}));
    for (int k = 0; k < kMaxRun; ++k) {
      const std::string cuff = Named("cuff_", k);
      Keys(a, cuff, "translate", json::array({Held(XY(0, k < n ? RunOffset(k, n) : 0, 0))}));
      for (const char* part : {"_bolt", "_edge", "_band", "_rivet"}) Hold(a, cuff + part, k < n);
    }
    for (int k = 0; k + 1 < kMaxRun; ++k) {
      const std::string chain = Named("chain_", k);
      // Halfway between cuffs k and k + 1, so both must exist in the run; a hidden chain is parked
      // at 0.
      const float mid = k + 1 < n ? (RunOffset(k, n) + RunOffset(k + 1, n)) / 2 : 0;
      Keys(a, chain, "translate", json::array({Held(XY(0, mid, 0))}));
      for (const char* part : chainParts) Hold(a, chain + part, k + 1 < n);
    }
    for (const char* slot : {"plate_shadow", "plate", "plate_shine"}) Hold(a, slot, true);
  };
  for (int n = 1; n <= kMaxRun; ++n) {
    json& idle = b.Anim(Named("linkState", n) + "_idle", 1);
    pose(idle, n);
    json& unlock = b.Anim(Named("linkState", n) + "_Unlock", 20);
    // Laid out before the moves are keyed: the chain moves and the fades below cover the same
    // bones and slots, and a later call would put the still pose back.
    pose(unlock, n);
    // The chains burst first, then the cuffs spring open, then the plate drops away.
    for (int k = 0; k + 1 < n; ++k) {
      const std::string chain = Named("chain_", k);
      const float mid = (RunOffset(k, n) + RunOffset(k + 1, n)) / 2;
      // The padlock pops open and the chain falls away.
      Keys(unlock, chain, "translate", json::array({XY(0, mid, 0), XY(4, mid, 24), XY(13, mid, -50)}));
      Keys(unlock, chain, "scale", json::array({XY(0, 1, 1), XY(4, 1.4f, 1.4f), XY(13, 1.1f, 1.1f)}));
      // Even chains turn to -35 and odd ones to 35, so neighbours tumble opposite ways.
      Keys(unlock, chain, "rotate", json::array({Rotate(0, 0), Rotate(13, k % 2 ? 35.f : -35.f)}));
      for (const char* part : chainParts) FadeOut(unlock, chain + part, 4, 13);
    }
    for (int k = 0; k < n; ++k) {
      const std::string cuff = Named("cuff_", k);
      // The equal keys at 0 and 5 hold the cuffs shut while the chains begin to burst; a run of
      // one pipe has no chain and waits out the same frames.
      Keys(unlock, cuff, "scale", json::array({XY(0, 1, 1), XY(5, 1, 1), XY(15, 1.3f, 1.1f)}));
      for (const char* part : {"_bolt", "_edge", "_band", "_rivet"}) FadeOut(unlock, cuff + part, 6, 15);
    }
    Keys(unlock, "plate", "translate", json::array({XY(0, 0, 0), XY(8, 0, 0), XY(20, 0, -46)}));
    for (const char* slot : {"plate_shadow", "plate", "plate_shine"}) FadeOut(unlock, slot, 10, 20);
  }
  return doc;
}

// ------------------------------------------------------------------ scroll

// A paper scroll over a run of pipes: a rod at its left edge, the paper,
// and a roll at its right edge with a wax seal on each covered pipe. The
// origin is the centre of the run's first pipe. "unlockState_" + N shows
// the paper over N pipes at its first frame and rolls it back by one pipe;
// its last frame is the first frame of "unlockState_" + (N - 1), and the
// roll from 1 pipe ends empty.
json BuildScroll() {
  json doc;
  Builder b(doc);
  constexpr float m = kScrollMargin, h = 436;
  b.Bone("root", "", 0, 0);
  b.Bone("sheet", "root", -m, 0);  // the paper stretches to the right from the rod
  b.Bone("rod", "root", -m, 0);
  b.Bone("roll", "root", m, 0);
  // The seals hang on root, not on the sheet, so the paper's sideways stretch neither moves nor
  // widens them.
  for (int k = 0; k < kMaxRun; ++k) b.Bone(Named("seal_", k), "root", static_cast<float>(k) * kRunSpacing, 0);
  b.Slot("sheet_shadow", "sheet", Rect(2 * m, h + 4, m + 6, -6, "00000047"));
  // Centred m to the right of its bone and 2 * m wide, so its left edge lies on the bone and stays
  // at the rod when the sheet is scaled.
  b.Slot("sheet", "sheet", Rect(2 * m, h, m, 0, "f1e2c0ff"));
  b.Slot("sheet_band_top", "sheet", Rect(2 * m, 18, m, h / 2 - 26, "c98f5aff"));
  b.Slot("sheet_band_bottom", "sheet", Rect(2 * m, 18, m, -h / 2 + 26, "c98f5aff"));
  for (int i = 0; i < 3; ++i)
    b.Slot(Named("sheet_line_", i + 1), "sheet", Rect(2 * m, 3, m, 70.f - 70.f * static_cast<float>(i), "d6bf93ff"));
  for (int k = 0; k < kMaxRun; ++k) {
    const std::string seal = Named("seal_", k);
    b.Slot(seal + "_back", seal, Rect(50, 50, 0, 0, "a83532ff", 10, 45));
    b.Slot(seal, seal, Rect(42, 42, 0, 0, "d9534fff", 8, 45));
    b.Slot(seal + "_mark", seal, Rect(18, 18, 0, 0, "f3b562ff", 4, 45));
  }
  b.Slot("rod", "rod", Rect(22, h + 24, 0, 0, "8a5a34ff", 10));
  b.Slot("rod_cap_top", "rod", Rect(36, 18, 0, h / 2 + 14, "6b4226ff", 8));
  b.Slot("rod_cap_bottom", "rod", Rect(36, 18, 0, -h / 2 - 14, "6b4226ff", 8));
  b.Slot("roll", "roll", Rect(42, h + 20, 0, 0, "e6cf9fff", 18));
  b.Slot("roll_shade", "roll", Rect(12, h, 12, 0, "c2a571ff", 6));
  b.Slot("roll_shine", "roll", Rect(8, h - 20, -10, 0, "fff6dfff", 4));
  b.Slot("roll_cap_top", "roll", Rect(48, 18, 0, h / 2 + 16, "8a5a34ff", 8));
  b.Slot("roll_cap_bottom", "roll", Rect(48, 18, 0, -h / 2 - 16, "8a5a34ff", 8));

  // The slots of the paper, rod and roll, which share one treatment per animation; the seals are
  // keyed apart because they differ from pipe to pipe.
  const char* frame[] = {"sheet_shadow", "sheet", "sheet_band_top", "sheet_band_bottom", "sheet_line_1", "sheet_line_2",
                         "sheet_line_3", "rod", "rod_cap_top", "rod_cap_bottom", "roll", "roll_shade", "roll_shine",
                         "roll_cap_top", "roll_cap_bottom"};
  // The paper's width over n pipes, as a scale of its drawn width (one pipe).
  auto stretch = [&](float n) { return n <= 0 ? 0.12f : (2 * m + (n - 1) * kRunSpacing) / (2 * m); };
  // The roll follows the paper's right edge: its bone starts at m, and (n - 1) spacings further is
  // where the stretched sheet ends. At n = 0 it stops 20 to the right of the rod.
  auto rollAt = [&](float n) { return n <= 0 ? -2 * m + 20 : (n - 1) * kRunSpacing; };
  for (int n = 1; n <= kMaxRun; ++n) {
    json& a = b.Anim(Named("unlockState_", n), 18);
    const float from = static_cast<float>(n), to = static_cast<float>(n - 1);
    // The sheet and the roll share the key frames 0, 3 and 15, so the edge stays under the roll;
    // moving a key in one means moving it in the other.
    Keys(a, "sheet", "scale", json::array({XY(0, stretch(from), 1), XY(3, stretch(from), 1), XY(15, stretch(to), 1)}));
    Keys(a, "roll", "translate", json::array({XY(0, rollAt(from), 0), XY(3, rollAt(from), 0), XY(15, rollAt(to), 0)}));
    Keys(a, "roll", "rotate", json::array({Rotate(0, 0), Rotate(3, 0), Rotate(9, -3), Rotate(15, 0)}));
    for (int k = 0; k < kMaxRun; ++k) {
      const std::string seal = Named("seal_", k);
      // For n = 3, seal 2 pops, seals 0 and 1 stay and later ones are hidden, which is the state
      // in which n = 2 begins.
      if (k == n - 1) {
        // The released pipe's seal pops off as the roll passes it.
        Keys(a, seal, "scale", json::array({XY(0, 1, 1), XY(4, 1.35f, 1.35f), XY(8, 0.4f, 0.4f)}));
        for (const char* part : {"_back", "", "_mark"}) FadeOut(a, seal + part, 3, 8);
      } else {
        for (const char* part : {"_back", "", "_mark"}) Hold(a, seal + part, k < n - 1);
      }
    }
    // Runs longer than one pipe keep these slots in view to the last frame, because the next
    // animation picks up from there.
    for (const char* slot : frame) {
      if (n == 1) {
        FadeOut(a, slot, 13, 18);  // the last roll ends empty
      } else {
        Hold(a, slot, true);
      }
    }
  }
  return doc;
}

// ------------------------------------------------------------------ curtain

namespace {

constexpr float kCurtainHalf = 95;    // a one-pipe curtain is twice this wide
constexpr float kCurtainTop = 240;    // the rod, above the pipes' rims
constexpr float kCurtainHeight = 470;
// 190 for one pipe, plus one kRunSpacing for each further pipe.
float CurtainWidth(int n) { return 2 * kCurtainHalf + static_cast<float>(n - 1) * kRunSpacing; }
// Scales the colour and keeps the alpha: red's 226 at 0.72 comes out as 163.
engine::Color Darker(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. BuildCurtain uses the names as skins and BuildCurtainKey as animations, so an entry added
// here reaches both rigs.
const std::vector<KeyColor>& KeyColors() {
  static const std::vector<KeyColor> colors = {
      {"red", engine::Color::FromBytes(226, 64, 64)},     {"blue", engine::Color::FromBytes(58, 122, 230)},
      {"green", engine::Color::FromBytes(62, 178, 88)},   {"yellow", engine::Color::FromBytes(240, 196, 40)},
      {"purple", engine::Color::FromBytes(150, 84, 210)}, {"orange", engine::Color::FromBytes(242, 134, 40)}};
  return colors;
}

// Two drapes hung from a rod over the covered pipes, in the key's colour,
// and a padlock in the middle where the key lands. The opening: the lock
// bursts ("curtainUnlock_1"), the drapes gather aside and everything fades.
json BuildCurtain() {
  json doc;
  Builder b(doc);
  const float h = kCurtainHeight, top = kCurtainTop, half = kCurtainHalf;
  b.Bone("root", "", 0, 0);
  b.Bone("shadow", "root", 0, 0);
  // A drape's bone is at its outer top corner, so scaling changes its width from that edge and
  // leaves the edge in place.
  b.Bone("drape_l", "root", -half, top);
  b.Bone("drape_r", "root", half, top);
  b.Bone("rod", "root", 0, top);
  b.Bone("lock", "root", 0, kCurtainLockY);
  // The neutral colour of the setup pose, which the skins below replace.
  const engine::Color grey = engine::Color::FromBytes(150, 150, 160);
  // side is 1 for the left drape and -1 for the right. Each is `half` wide, so for one pipe they
  // meet at x = 0.
  auto drape = [&](float side, engine::Color c) {
    // Drawn from the rod down, towards the middle of the run.
    return Rect(half, h, side * half / 2, -h / 2, Hex(c).c_str(), 10);
  };
  b.Slot("shadow", "shadow", Rect(2 * half + 14, h + 8, 6, top - h / 2 - 8, "00000052", 16), kShown);
  b.Slot("drape_l", "drape_l", drape(1, grey), kShown);
  b.Slot("drape_r", "drape_r", drape(-1, grey), kShown);
  for (int side = 0; side < 2; ++side) {
    const char* bone = side == 0 ? "drape_l" : "drape_r";
    const float dir = side == 0 ? 1.f : -1.f;
    for (int i = 0; i < 3; ++i) {
      // 14, 42 and 70 in from the outer edge, with the shine 9 further; all of it stays inside the
      // drape's 95.
      const float x = dir * (14 + 28 * static_cast<float>(i));
      // Folds and shines are black and white at low alpha, so they shade whatever colour lies
      // under them and need no skin entry.
      b.Slot(Named(std::string(bone) + "_fold_", i + 1), bone, Rect(9, h - 24, x, -h / 2 - 4, "0000002e", 4), kShown);
      b.Slot(Named(std::string(bone) + "_shine_", i + 1), bone, Rect(4, h - 40, x + dir * 9, -h / 2 - 4, "ffffff2e", 2),
             kShown);
    }
    b.Slot(std::string(bone) + "_hem", bone, Rect(half, 16, dir * half / 2, -h + 8, "0000003d", 6), kShown);
  }
  b.Slot("valance", "rod", Rect(2 * half + 10, 46, 0, -20, Hex(Darker(grey, 0.75f)).c_str(), 12), kShown);
  b.Slot("valance_trim", "rod", Rect(2 * half + 10, 8, 0, -42, "ffe08aff", 4), kShown);
  b.Slot("rod", "rod", Rect(2 * half + 34, 14, 0, 6, "8a5a34ff", 7), kShown);
  b.Slot("rod_cap_l", "rod", Rect(22, 22, -half - 18, 6, "6b4226ff", 11), kShown);
  b.Slot("rod_cap_r", "rod", Rect(22, 22, half + 18, 6, "6b4226ff", 11), kShown);
  b.Slot("lock_shackle", "lock", Rect(44, 44, 0, 28, "d9dee8ff", 20), kShown);
  b.Slot("lock_shackle_hole", "lock", Rect(24, 30, 0, 24, Hex(Darker(grey, 0.75f)).c_str(), 11), kShown);
  b.Slot("lock_rim", "lock", Rect(84, 70, 0, -8, "3a2a10b3", 18), kShown);
  b.Slot("lock_body", "lock", Rect(76, 62, 0, -8, "ffd25aff", 14), kShown);
  b.Slot("lock_face", "lock", Rect(60, 46, 0, -8, Hex(grey).c_str(), 10), kShown);
  b.Slot("lock_hole", "lock", Rect(12, 12, 0, -2, "3a2a10ff", 6), kShown);
  b.Slot("lock_slot", "lock", Rect(6, 16, 0, -14, "3a2a10ff", 2), kShown);
  // A skin replaces the five coloured slots. Its rectangles repeat the size and place of the setup
  // ones, so the two sets have to be changed together.
  for (const KeyColor& k : KeyColors()) {
    b.SkinAttachment(k.name, "drape_l", drape(1, k.color));
    b.SkinAttachment(k.name, "drape_r", drape(-1, k.color));
    // The string from Hex lives until the end of this statement, so its pointer may be read here
    // but not kept.
    b.SkinAttachment(k.name, "valance", Rect(2 * half + 10, 46, 0, -20, Hex(Darker(k.color, 0.72f)).c_str(), 12));
    b.SkinAttachment(k.name, "lock_face", Rect(60, 46, 0, -8, Hex(k.color).c_str(), 10));
    b.SkinAttachment(k.name, "lock_shackle_hole", Rect(24, 30, 0, 24, Hex(Darker(k.color, 0.72f)).c_str(), 11));
  }
  const char* all[] = {"shadow", "drape_l", "drape_r", "valance", "valance_trim", "rod", "rod_cap_l", "rod_cap_r",
                       "drape_l_hem", "drape_r_hem"};
  const char* lock[] = {"lock_shackle", "lock_shackle_hole", "lock_rim", "lock_body", "lock_face", "lock_hole", "lock_slot"};
  auto pose = [&](json& a, int n) {
    // Scaled by sx a drape becomes w / 2 wide, and the shift puts its outer edge w / 2 from the
    // centre, so the two still meet at 0. The lock has its own bone, is not scaled and keeps its
    // shape over a wide run.
    const float w = CurtainWidth(n), sx = w / (2 * half), shift = w / 2 - half;
    Keys(a, "shadow", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(a, "rod", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(a, "drape_l", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(a, "drape_r", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(a, "drape_l", "translate", json::array({Held(XY(0, -shift, 0))}));
    Keys(a, "drape_r", "translate", json::array({Held(XY(0, shift, 0))}));
  };
  for (int n = 1; n <= kMaxRun; ++n) {
    const float w = CurtainWidth(n), sx = w / (2 * half), shift = w / 2 - half;
    json& idle = b.Anim(Named("normalState_", n), 36);
    pose(idle, n);
    // A breath of air through the drapes, then still.
    Keys(idle, "drape_l", "rotate", json::array({Rotate(0, 0), Rotate(12, 1.2f), Rotate(24, -0.6f), Rotate(36, 0)}));
    // Mirrors the left drape. The first and last keys are equal, so the idle can repeat without a
    // jump.
    Keys(idle, "drape_r", "rotate", json::array({Rotate(0, 0), Rotate(12, -1.2f), Rotate(24, 0.6f), Rotate(36, 0)}));
    Keys(idle, "lock", "translate", json::array({XY(0, 0, 0), XY(12, 0, 5), XY(24, 0, -2), XY(36, 0, 0)}));

    json& open = b.Anim(Named("unlockState_", n), 27);
    // The shadow and rod hold the idle's width, and the drape keys below start from its offset and
    // scale, so the opening begins where the idle rests.
    Keys(open, "shadow", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(open, "rod", "scale", json::array({Held(XY(0, sx, 1))}));
    Keys(open, "lock", "scale", json::array({XY(0, 1, 1), XY(4, 1.4f, 1.4f), XY(11, 0.5f, 0.5f)}));
    Keys(open, "lock", "rotate", json::array({Rotate(0, 0), Rotate(4, -8), Rotate(11, 20)}));
    // Raised on the frame where the lock is largest, just before its fade starts at 5.
    b.Event(open, 4, "curtainUnlock_1");
    for (const char* slot : lock) FadeOut(open, slot, 5, 11);
    // The drapes gather aside to the rod's ends and go.
    Keys(open, "drape_l", "translate", json::array({XY(0, -shift, 0), XY(5, -shift, 0), XY(20, -shift - 0.2f * w, 6)}));
    // For one pipe a drape moves 0.2 * 190 = 38 outwards and narrows to 95 * 0.28, about 27.
    Keys(open, "drape_r", "translate", json::array({XY(0, shift, 0), XY(5, shift, 0), XY(20, shift + 0.2f * w, 6)}));
    Keys(open, "drape_l", "scale", json::array({XY(0, sx, 1), XY(5, sx, 1), XY(20, sx * 0.28f, 0.96f)}));
    Keys(open, "drape_r", "scale", json::array({XY(0, sx, 1), XY(5, sx, 1), XY(20, sx * 0.28f, 0.96f)}));
    Keys(open, "rod", "translate", json::array({XY(0, 0, 0), XY(14, 0, 0), XY(27, 0, 40)}));
    for (const char* slot : all) FadeOut(open, slot, 14, 27);
    for (const char* bone : {"drape_l", "drape_r"})
      for (int i = 0; i < 3; ++i) {
        // The folds fade from 10, ahead of the drapes at 14, and are gone by 22 against 27.
        FadeOut(open, Named(std::string(bone) + "_fold_", i + 1), 10, 22);
        FadeOut(open, Named(std::string(bone) + "_shine_", i + 1), 10, 22);
      }
  }
  return doc;
}

// Behind the pipes once the curtain opens: a warm glow that swells and fades
// under the jumping pipes. At rest it is the drapes' dark lining.
json BuildCurtainBg() {
  // Uses the curtain's animation names and lengths (36 and 27 frames), so the same name fits both
  // rigs and they can run in step; a change to one has to be made in the other.
  json doc;
  Builder b(doc);
  const float half = kCurtainHalf, h = kCurtainHeight;
  b.Bone("root", "", 0, 0);
  b.Bone("glow", "root", 0, kCurtainTop - h / 2);
  b.Slot("lining", "glow", Rect(2 * half, h, 0, 0, "2a1830ff", 12), kShown);
  // The glow and its core are clear at rest, and the opening's colour keys bring them up.
  b.Slot("glow", "glow", Rect(2 * half + 10, h, 0, 0, "ffe9a0ff", 60), kClear);
  b.Slot("glow_core", "glow", Rect(2 * half - 40, h - 80, 0, 0, "fffbe6ff", 50), kClear);
  for (int n = 1; n <= kMaxRun; ++n) {
    const float sx = CurtainWidth(n) / (2 * half);
    json& idle = b.Anim(Named("normalState_", n), 36);
    Keys(idle, "glow", "scale", json::array({Held(XY(0, sx, 1))}));
    Hold(idle, "lining", true);
    json& open = b.Anim(Named("unlockState_", n), 27);
    Keys(open, "glow", "scale", json::array({XY(0, sx, 1), XY(8, sx * 1.08f, 1.05f), XY(27, sx * 1.2f, 1.1f)}));
    FadeOut(open, "lining", 0, 7);
    // Strongest at frame 6 with alpha 59 in hex, about a third, when the lining has nearly gone.
    // The colour digits stay the same, so the strength changes and the hue does not.
    SlotColors(open, "glow", json::array({Tint(0, "ffe9a000"), Tint(6, "ffe9a059"), Tint(22, "ffe9a000")}));
    SlotColors(open, "glow_core", json::array({Tint(0, "fffbe600"), Tint(5, "fffbe640"), Tint(16, "fffbe600")}));
  }
  return doc;
}

// A key lying flat across its layer, outlined in white so it reads over any
// water; each colour's animation tints it and, played, makes it glint.
json BuildCurtainKey() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("key", "root", -10, 4, 0.92f, 0.92f, 20);  // the bow and the teeth balanced over the glass
  b.Slot("key_shadow", "key", Rect(104, 22, 6, -6, "00000040", 10), kShown);
  b.Slot("bow_rim", "key", Rect(58, 58, -30, 0, "ffffffff", 29), kShown);
  b.Slot("shaft_rim", "key", Rect(70, 24, 22, 0, "ffffffff", 8), kShown);
  b.Slot("teeth_rim", "key", Rect(30, 28, 44, -10, "ffffffff", 6), kShown);
  // Drawn white because the slot's colour tints it: a white piece comes out in just the colour its
  // animation sets.
  b.Slot("bow", "key", Rect(48, 48, -30, 0, "ffffffff", 24), kShown);
  b.Slot("bow_hole", "key", Rect(18, 18, -30, 0, "ffffffff", 9), kShown);
  b.Slot("shaft", "key", Rect(64, 14, 22, 0, "ffffffff", 5), kShown);
  b.Slot("tooth_1", "key", Rect(10, 20, 50, -10, "ffffffff", 3), kShown);
  b.Slot("tooth_2", "key", Rect(10, 14, 36, -8, "ffffffff", 3), kShown);
  b.Slot("glint", "key", Rect(8, 30, -38, 4, "ffffffff", 4, -30), kClear);
  const char* tinted[] = {"bow", "shaft", "tooth_1", "tooth_2"};
  for (const KeyColor& k : KeyColors()) {
    json& a = b.Anim(k.name, 18);
    // The rims are not in `tinted` and stay white. bow_hole gets a darker shade of the same
    // colour, red's 226 falling to 102.
    for (const char* slot : tinted) SlotColors(a, slot, json::array({Held(Tint(0, Hex(k.color)))}));
    SlotColors(a, "bow_hole", json::array({Held(Tint(0, Hex(Darker(k.color, 0.45f))))}));
    Keys(a, "key", "scale", json::array({XY(0, 1, 1), XY(5, 1.22f, 1.22f), XY(12, 1, 1)}));
    // This moves nothing; it places a key on frame 18, the animation's length, while the other
    // timelines have their last key at 12 or before.
    Keys(a, "key", "translate", json::array({XY(0, 0, 0), XY(18, 0, 0)}));
    SlotColors(a, "glint", json::array({Tint(0, kClear), Tint(4, "ffffffd9"), Tint(12, kClear)}));
  }
  return doc;
}

// ------------------------------------------------------------------ cheer

// Confetti and stars burst from the neck of a pipe just emptied, over a flash.
json BuildCheer() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("flash", "root", 0, -40);
  constexpr int kRays = 10;
  for (int r = 0; r < kRays; ++r) {
    // Angles run anticlockwise from straight up, 36 degrees apart: ray 0 is at (0, 56) and ray 5
    // at (0, -56). The rectangle is turned by the same angle, which points its long side outwards.
    const float angle = 360.f * static_cast<float>(r) / kRays;
    const float rad = angle * 3.14159265f / 180;
    // Thin rays around the neck, each pointing outwards.
    b.Slot(Named("ray_", r), "flash", Rect(8, 46, -std::sin(rad) * 56, std::cos(rad) * 56, "fffbe6ff", 4, angle), kClear);
  }
  const char* colors[] = {"ff5a5aff", "ffd23cff", "4fc3f7ff", "7ed957ff", "c77dffff", "ff9f43ff"};
  // dx and dy set how far a bit flies and turn its whole spin in degrees; star picks a square set
  // on its corner over a plain strip.
  struct Bit { float dx, dy, turn; bool star; };
  const Bit bits[] = {{-150, 210, -200, false}, {-95, 290, 160, true},  {-40, 330, -120, false}, {30, 340, 220, true},
                      {90, 300, -160, false},   {155, 220, 180, true},  {-190, 120, 140, false}, {200, 130, -140, false},
                      {-120, 380, 90, false},   {120, 390, -90, false}, {0, 260, 300, true},     {-60, 170, -250, false}};
  int i = 0;
  for (const Bit& bit : bits) {
    const std::string bone = Named("bit_", i);
    b.Bone(bone, "root", 0, -40);
    // Twelve bits share six colours, so bit 6 has the colour of bit 0.
    const char* color = colors[i % 6];
    b.Slot(bone, bone, bit.star ? Rect(26, 26, 0, 0, color, 4, 45) : Rect(14, 28, 0, 0, color, 3), kClear);
    ++i;
  }
  json& a = b.Anim("Loop", 42);
  // The rays are drawn on this bone, so its scale also carries them outwards: their centres go
  // from 28 to 112 from the neck.
  Keys(a, "flash", "scale", json::array({XY(0, 0.5f, 0.5f), XY(8, 1.6f, 1.6f), XY(16, 2, 2)}));
  for (int r = 0; r < kRays; ++r)
    SlotColors(a, Named("ray_", r), json::array({Tint(0, "fffbe6ff"), Tint(6, "fffbe6ff"), Tint(16, "fffbe600")}));
  // Counted from 0 again, so a bit gets the bone name and colour it had in the first loop.
  i = 0;
  for (const Bit& bit : bits) {
    // Traced for the first bit (-150, 210): at (-127.5, 189) on frame 14, then down to (-150, 40)
    // on frame 42, since 170 is taken off dy.
    const std::string bone = Named("bit_", i);
    // Up and out fast, then drifting down as they fade.
    Keys(a, bone, "translate",
         json::array({XY(0, 0, 0), XY(14, bit.dx * 0.85f, bit.dy * 0.9f), XY(42, bit.dx, bit.dy - 170)}));
    Keys(a, bone, "rotate", json::array({Rotate(0, 0), Rotate(42, bit.turn)}));
    Keys(a, bone, "scale", json::array({XY(0, 0.4f, 0.4f), XY(6, 1.2f, 1.2f), XY(42, 0.8f, 0.8f)}));
    const char* color = colors[i % 6];
    // Keeps the colour digits and swaps the alpha: ff5a5aff fades to ff5a5a00.
    std::string shown = color, clear = std::string(color).substr(0, 6) + "00";
    SlotColors(a, bone, json::array({Tint(0, shown), Tint(24, shown), Tint(42, clear)}));
    ++i;
  }
  return doc;
}

// ------------------------------------------------------------------ small animal

// An animal's hop over 24 frames: its body squats, leaps height and lands
// with a squash, while the swing bone (a wing, a tail) flaps.
void Hop(json& anim, const char* swing, float height) {
  // Squat at frame 4, peak at 10, landing at 18 and rest at 24. The scale keys below use the same
  // frames and have to move with these.
  Keys(anim, "body", "translate", json::array({XY(0, 0, 0), XY(4, 0, -6), XY(10, 0, height), XY(18, 0, 0), XY(24, 0, 0)}));
  Keys(anim, "body", "scale", json::array({XY(0, 1, 1), XY(4, 1.12f, 0.86f), XY(10, 0.94f, 1.08f), XY(18, 1.1f, 0.9f),
                                            XY(24, 1, 1)}));
  // Two flaps of 50, one before the peak and one after it. swing has to name a bone of the rig
  // being built.
  Keys(anim, swing, "rotate", json::array({Rotate(0, 0), Rotate(6, 50), Rotate(10, -10), Rotate(14, 50), Rotate(24, 0)}));
}

// A duckling sitting on the big pipe's rim, its feet at the origin.
json BuildSmallAnimal() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("body", "root", 0, 0);
  // Head and wing are children of the body, so they ride along when it hops or leans.
  b.Bone("head", "body", 26, 66);
  b.Bone("wing", "body", -14, 34);
  // On root rather than body, so it stays on the rim while the bird leaps.
  b.Slot("shadow", "root", Rect(110, 16, 0, 0, "00000038", 8), kShown);
  b.Slot("foot_l", "body", Rect(26, 10, -18, 4, "f28c28ff", 5), kShown);
  b.Slot("foot_r", "body", Rect(26, 10, 16, 4, "f28c28ff", 5), kShown);
  b.Slot("body", "body", Rect(112, 72, 0, 40, "ffd84aff", 36), kShown);
  b.Slot("tail", "body", Rect(30, 22, -56, 56, "ffd84aff", 10, 30), kShown);
  b.Slot("wing", "wing", Rect(56, 32, 0, 0, "f2bf2eff", 16, -10), kShown);
  b.Slot("head", "head", Rect(64, 62, 0, 0, "ffd84aff", 31), kShown);
  b.Slot("cheek", "head", Rect(14, 10, 12, -10, "ff9e9e99", 5), kShown);
  b.Slot("eye", "head", Rect(10, 12, 10, 8, "2b2b36ff", 5), kShown);
  b.Slot("eye_shine", "head", Rect(4, 4, 12, 11, "ffffffff", 2), kShown);
  b.Slot("beak", "head", Rect(30, 14, 34, -4, "f28c28ff", 7), kShown);
  b.Slot("tuft", "head", Rect(8, 18, -4, 34, "ffd84aff", 4, -20), kShown);
  json& loop = b.Anim("loop", 48);
  Keys(loop, "body", "scale", json::array({XY(0, 1, 1), XY(24, 1.03f, 0.97f), XY(48, 1, 1)}));
  Keys(loop, "head", "rotate", json::array({Rotate(0, 0), Rotate(24, 6), Rotate(48, 0)}));
  json& pour = b.Anim("pour", 36);
  // Leans over by frame 8 and holds the angle until 26, while the wing flaps twice. The head's own
  // -16 adds to the body's -24.
  Keys(pour, "body", "rotate", json::array({Rotate(0, 0), Rotate(8, -24), Rotate(26, -24), Rotate(36, 0)}));
  Keys(pour, "head", "rotate", json::array({Rotate(0, 0), Rotate(8, -16), Rotate(26, -16), Rotate(36, 0)}));
  Keys(pour, "wing", "rotate", json::array({Rotate(0, 0), Rotate(6, 30), Rotate(12, 0), Rotate(18, 30), Rotate(24, 0)}));
  // vin and vin1 are the same hop with peaks of 50 and 90.
  Hop(b.Anim("vin", 24), "wing", 50);
  Hop(b.Anim("vin1", 24), "wing", 90);
  json& vinLoop = b.Anim("vin_loop", 24);
  Keys(vinLoop, "wing", "rotate", json::array({Rotate(0, 0), Rotate(6, 40), Rotate(12, 0), Rotate(18, 40), Rotate(24, 0)}));
  return doc;
}

// A golden piggy bank standing on the big pipe's rim in coin levels, its
// feet at the origin: it breathes ("loop") and, when the level is won, hops
// while a coin jumps out of its slot ("vin1"; "vin" and "vin_loop" as the
// duckling has them).
json BuildGoldPig() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("body", "root", 0, 0);
  b.Bone("head", "body", 40, 46);
  b.Bone("tail", "body", -58, 52);
  b.Bone("coin", "body", -6, 88);
  b.Slot("shadow", "root", Rect(120, 16, 0, 0, "00000038", 8), kShown);
  for (int i = 0; i < 4; ++i) {  // the legs, the far ones darker
    // Odd legs are the far ones and stand 8 further to the right, which puts the four at -30, -22,
    // 24 and 32.
    const bool far = i % 2 == 1;
    b.Slot("leg_" + std::to_string(i), "body",
           Rect(18, 22, (i < 2 ? -30.f : 24.f) + (far ? 8.f : 0.f), 10, far ? "d19a22ff" : "e8b02eff", 6), kShown);
  }
  b.Slot("tail", "tail", Rect(22, 10, 0, 0, "e8b02eff", 5, 40), kShown);
  // Listed before the body, so the body covers the part that overlaps it, and clear until "vin1"
  // shows it.
  b.Slot("coin", "coin", Rect(30, 30, 0, 0, "fff1b8ff", 15), kClear);
  b.Slot("body_rim", "body", Rect(124, 80, 0, 52, "c98a1cff", 40), kShown);
  b.Slot("body", "body", Rect(116, 72, 0, 52, "f7c948ff", 36), kShown);
  b.Slot("body_shine", "body", Rect(50, 12, -18, 74, "fff3c4b3", 6, 8), kShown);
  b.Slot("slot", "body", Rect(30, 7, -6, 86, "8a5a10ff", 3), kShown);
  b.Slot("ear", "head", Rect(18, 22, -6, 30, "e0a22aff", 6, 20), kShown);
  b.Slot("head", "head", Rect(58, 54, 0, 6, "f7c948ff", 27), kShown);
  b.Slot("snout", "head", Rect(24, 20, 28, 0, "f2b33aff", 9), kShown);
  b.Slot("nostril_l", "head", Rect(4, 6, 24, 0, "8a5a10ff", 2), kShown);
  b.Slot("nostril_r", "head", Rect(4, 6, 32, 0, "8a5a10ff", 2), kShown);
  b.Slot("cheek", "head", Rect(12, 8, 8, -10, "ff9e9e99", 4), kShown);
  b.Slot("eye", "head", Rect(9, 11, 10, 14, "2b2b36ff", 4), kShown);
  b.Slot("eye_shine", "head", Rect(4, 4, 12, 17, "ffffffff", 2), kShown);
  json& loop = b.Anim("loop", 48);
  Keys(loop, "body", "scale", json::array({XY(0, 1, 1), XY(24, 1.03f, 0.97f), XY(48, 1, 1)}));
  Keys(loop, "head", "rotate", json::array({Rotate(0, 0), Rotate(24, -5), Rotate(48, 0)}));
  Keys(loop, "tail", "rotate", json::array({Rotate(0, 0), Rotate(12, 25), Rotate(24, 0), Rotate(36, 25), Rotate(48, 0)}));
  Hop(b.Anim("vin", 24), "tail", 40);
  json& jump = b.Anim("vin1", 24);
  // Keys the body and the tail. The coin hangs on the body, so its own rise of 55 adds to the hop.
  Hop(jump, "tail", 45);
  // The coin leaps out of the slot and falls back in.
  Keys(jump, "coin", "translate", json::array({XY(0, 0, 0), XY(6, 0, 0), XY(14, 0, 55), XY(22, 0, 0), XY(24, 0, 0)}));
  // Squeezing the width to 0.2 at frames 10 and 18 makes the flat coin look as if it turned
  // edge-on.
  Keys(jump, "coin", "scale", json::array({XY(0, 1, 1), XY(10, 0.2f, 1), XY(14, 1, 1), XY(18, 0.2f, 1), XY(24, 1, 1)}));
  // Fully visible at 6, when the leap starts, and clear again at 22, the frame on which it is back
  // in the slot.
  SlotColors(jump, "coin", json::array({Tint(0, kClear), Tint(6, kShown), Tint(21, kShown), Tint(22, kClear)}));
  json& vinLoop = b.Anim("vin_loop", 24);
  Keys(vinLoop, "tail", "rotate", json::array({Rotate(0, 0), Rotate(6, 40), Rotate(12, 0), Rotate(18, 40), Rotate(24, 0)}));
  return doc;
}

// ------------------------------------------------------------------ coin and potion key

json BuildCoin() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("coin", "root", 0, 0);
  b.Slot("coin_rim", "coin", Rect(62, 62, 0, 0, "b7791fff", 31), kShown);
  b.Slot("coin_face", "coin", Rect(52, 52, 0, 0, "ffc93cff", 26), kShown);
  b.Slot("coin_inner", "coin", Rect(34, 34, 0, 0, "f0a92bff", 17), kShown);
  b.Slot("coin_mark", "coin", Rect(10, 24, 0, 0, "fff1b8ff", 4), kShown);
  b.Slot("coin_glint", "coin", Rect(8, 40, -12, 4, "ffffffff", 4, -30), kClear);
  json& show = b.Anim("show", 24);
  // The coin seems to spin because its width shrinks to 0.15 at frame 6 and returns at 12; it then
  // swells to 1.15. The glint, clear at rest, is brightest at 14, between the two.
  Keys(show, "coin", "scale", json::array({XY(0, 1, 1), XY(6, 0.15f, 1.05f), XY(12, 1, 1), XY(18, 1.15f, 1.15f), XY(24, 1, 1)}));
  SlotColors(show, "coin_glint", json::array({Tint(0, kClear), Tint(14, "ffffffcc"), Tint(22, kClear)}));
  return doc;
}

// The limited-time score token: a gold star that pops and spins once ("get").
json BuildScoreToken() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("star", "root", 0, 0);
  b.Slot("star_glow", "star", Rect(70, 70, 0, 0, "fff3a840", 35), kShown);
  // A bar runs right through the centre and shows at both ends, so turns of 0, 36, 72, 108 and 144
  // degrees space the tips evenly round the whole circle.
  for (int i = 0; i < 5; ++i)  // five points, each a long slim rectangle turned about the centre
    b.Slot("star_ray_" + std::to_string(i), "star", Rect(12, 80, 0, 0, "ffc93cff", 5, static_cast<float>(i) * 36),
           kShown);
  b.Slot("star_core", "star", Rect(30, 30, 0, 0, "ffe27aff", 15), kShown);
  b.Slot("star_shine", "star", Rect(10, 10, -6, 6, "ffffffe6", 5), kShown);
  json& get = b.Anim("get", 18);
  // Grows from a fifth of its size, overshoots to 1.25, dips to 0.95 and ends at 1. The turn below
  // reaches 0 on the same frame, so the star finishes in its setup pose.
  Keys(get, "star", "scale", json::array({XY(0, 0.2f, 0.2f), XY(6, 1.25f, 1.25f), XY(12, 0.95f, 0.95f), XY(18, 1, 1)}));
  Keys(get, "star", "rotate", json::array({Rotate(0, -40), Rotate(12, 8), Rotate(18, 0)}));
  return doc;
}

// A gold key with a purple disc in its bow. White rims behind the bow and shaft give it an
// outline, and its one animation, "idle", starts and ends on the same scale, so it can repeat
// without a jump.
json BuildPotionKey() {
  json doc;
  Builder b(doc);
  b.Bone("root", "", 0, 0);
  b.Bone("key", "root", -8, 2, 0.8f, 0.8f, -20);
  b.Slot("key_rim", "key", Rect(60, 60, -26, 0, "ffffffff", 30), kShown);
  b.Slot("shaft_rim", "key", Rect(66, 24, 22, 0, "ffffffff", 8), kShown);
  b.Slot("bow", "key", Rect(50, 50, -26, 0, "f6c445ff", 25), kShown);
  b.Slot("drop", "key", Rect(26, 26, -26, 0, "9b4fe0ff", 13, 45), kShown);
  b.Slot("drop_shine", "key", Rect(7, 7, -30, 5, "ffffffd9", 3), kShown);
  b.Slot("shaft", "key", Rect(60, 14, 22, 0, "f6c445ff", 5), kShown);
  b.Slot("tooth", "key", Rect(10, 18, 46, -10, "f6c445ff", 3), kShown);
  json& idle = b.Anim("idle", 30);
  Keys(idle, "key", "scale", json::array({XY(0, 0.8f, 0.8f), XY(15, 0.86f, 0.86f), XY(30, 0.8f, 0.8f)}));
  return doc;
}

// Builds the whole set anew on each call, as nothing is cached, and pairs each document with its
// file name. labelColors affects the label alone, giving one skin per colour. A new Build function
// has to be entered here to be part of the set.
std::vector<BlockerArt> ShippedBlockers(const std::vector<engine::Color>& labelColors) {
  return {{ClothFile, BuildCloth()},         {PackageFile, BuildPackage()}, {LabelFile, BuildLabel(labelColors)},
          {ShortPipeBaseFile, BuildShortPipeBase()}, {LinkFile, BuildLink()}, {ScrollFile, BuildScroll()},
          {CurtainFile, BuildCurtain()},     {CurtainBgFile, BuildCurtainBg()}, {CurtainKeyFile, BuildCurtainKey()},
          {CheerFile, BuildCheer()},         {SmallAnimalFile, BuildSmallAnimal()}, {GoldPigFile, BuildGoldPig()}, {CoinFile, BuildCoin()},
          {PotionKeyFile, BuildPotionKey()}, {ScoreTokenFile, BuildScoreToken()}};
}

}  // namespace ScriptsCode::UI::BlockerSkeletonAuthoring
