#pragma once
// What the rules tell the board's presentation. Notifications come after the
// rule has changed; the views only show it. The Play* calls hand over a
// completion: call it once when the animation ends. A completion never runs
// inside the call that gave it: the board queues it and runs it at its next
// flush (each frame in play). Without a view every animation is a stand-in
// that completes at that flush, so no wait state or busy status is left
// behind before the real views exist.
#include <functional>

namespace ScriptsCode::UI {
struct PipeCurtainItemData;
struct PipeLinkItemData;
}  // namespace ScriptsCode::UI

namespace ScriptsCode::Pipe {

class PipeModel;
struct MagicPotionKeyData;
struct PipeCurtainKeyData;
struct PipeGoldData;
struct PipeScrollItemData;

class IBoardView {
public:
  using Done = std::function<void()>;
  virtual ~IBoardView() = default;

  virtual void OnPipeCreated(PipeModel& /*pipe*/) {}
  virtual void OnPipeAdded(PipeModel& /*pipe*/) {}
  virtual void OnPipePlaced(PipeModel& /*pipe*/) {}  // position, home or scale changed

  virtual void OnClothFall(PipeModel& /*pipe*/) {}
  virtual void OnBaseUnlock(PipeModel& /*pipe*/) {}
  virtual void OnPackageUnlock(PipeModel& /*pipe*/) {}
  virtual void OnLabelSet(PipeModel& /*pipe*/) {}
  virtual void OnLabelUnlock(PipeModel& /*pipe*/) {}

  virtual void OnCurtainCreated(const UI::PipeCurtainItemData& /*curtain*/) {}
  virtual void OnCurtainMoved(const UI::PipeCurtainItemData& /*curtain*/) {}
  // A curtain key was placed on a layer of the pipe.
  virtual void OnCurtainKeySet(PipeModel& /*pipe*/, const PipeCurtainKeyData& /*key*/) {}
  virtual void OnLinkCreated(const UI::PipeLinkItemData& /*link*/) {}
  virtual void OnLinkMoved(const UI::PipeLinkItemData& /*link*/) {}
  virtual void OnLinkUnlock(const UI::PipeLinkItemData& /*link*/) {}
  virtual void OnScrollCreated(const PipeScrollItemData& /*scroll*/) {}
  virtual void OnScrollMoved(const PipeScrollItemData& /*scroll*/) {}

  // A key leaves its pipe, flies to its curtain and the curtain opens;
  // `opened` when the opening animation ends.
  virtual void PlayCurtainKeyFlight(PipeModel& /*from*/, const PipeCurtainKeyData& /*key*/, Done opened) {
    opened();
  }
  // Goods: placed on a pipe (false when the view cannot show a potion key,
  // which then is not placed), and collected (the rules counted them first).
  virtual void OnGoldPlaced(PipeModel& /*pipe*/, const PipeGoldData& /*coin*/) {}
  virtual bool PlaceMagicPotionKey(PipeModel& /*pipe*/, const MagicPotionKeyData& /*key*/) { return true; }
  virtual void PlayGoldFlight(PipeModel& /*pipe*/, const PipeGoldData& /*coin*/) {}
  virtual void PlayPotionKeyCollect(PipeModel& /*pipe*/, const MagicPotionKeyData& /*key*/, int /*before*/,
                                    int /*now*/) {}
  // One scroll step: `released` is free already; `done` when the step ends.
  virtual void PlayScrollStep(const PipeScrollItemData& /*scroll*/, int /*coveredBefore*/, PipeModel& /*released*/,
                              bool /*isFirst*/, Done done) {
    done();
  }
  // A short pipe at rest refills from its base (colorId 0: nothing entered);
  // `done` after the fill and the base's shake.
  virtual void PlayShortPipeRefill(PipeModel& /*pipe*/, int /*colorId*/, Done done) { done(); }
  // The base counted a refill down and still stands (shortPipeBaseCount).
  virtual void OnShortPipeBaseCountChanged(PipeModel& /*pipe*/) {}
  virtual void OnShortPipeBaseBreak(PipeModel& /*pipe*/) {}
};

}  // namespace ScriptsCode::Pipe
