#pragma once
// Compact copies of a board at rest, for searches that try many pours from
// one position (the level tool's solver): everything pours, completions and
// unlocks change, as bytes. What a level fixes (layout, rows, blocker texts)
// stays on the board; a copy only restores onto the board it was taken from.
//
// Layout of a copy: the board part, then one segment per pipe in board
// order, each led by its byte length. A pipe with no blocker role left
// (`IsPlainSegment`) has a segment that fits any other such pipe, so a search
// may sort those segments to merge positions that differ only in which
// interchangeable pipe holds what.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/PipeCurtainKeyData.h"

namespace ScriptsCode::UI {
struct PipeCurtainItemData;
struct PipeLinkItemData;
}  // namespace ScriptsCode::UI

namespace ScriptsCode::Pipe {

class BoardModel;
class PipeModel;
struct PipeScrollItemData;

class BoardStateCodec {
public:
  // Remembers the level's starting blockers; make it right after the build.
  explicit BoardStateCodec(BoardModel& board);

  // False (with the reason logged once) when the board has more than the
  // copy can hold: colour ids past 255, more than 8 keys on one pipe.
  bool IsUsable() const { return usable_; }
  // No pour, fill, refill, curtain or scroll animation pending.
  bool IsAtRest() const;
  // The board still has the pipes it was built with (a prop may add one).
  bool Matches() const;

  // Appends the board's present state. Only meaningful at rest, on a board
  // that Matches().
  void Save(std::string& out) const;
  // Puts a saved state back, the win latch included; false on a copy that
  // does not fit this board (nothing is guaranteed about the board then).
  bool Restore(std::string_view bytes);

  // Splits a copy into its board part and its pipe segments (length byte
  // included); false when it does not fit this board.
  bool Split(std::string_view bytes, std::string_view& boardPart, std::vector<std::string_view>& pipes) const;
  // Whether pipe i, as the board stands now, has no blocker role: a normal
  // pipe with nothing on or around it that a pour, a completion or an
  // unlock could tell apart from another such pipe.
  bool IsPlainPipe(int index) const;

private:
  struct ScrollStart {
    std::shared_ptr<PipeScrollItemData> item;
    std::vector<PipeModel*> covered;
  };
  struct PipeStart {
    int cloth = 0, base = 0, package = 0, link = 0, label = 0, curtain = 0, scroll = 0;
    std::vector<PipeCurtainKeyData> keys;
    std::vector<int> queue;  // a short pipe's colours still queued at the start
    float y = 0;             // a short pipe's home before its base breaks
    float baseHeight = 0;
  };

  void SavePipe(const PipeModel& pipe, const PipeStart& start, std::string& out) const;
  bool RestorePipe(PipeModel& pipe, const PipeStart& start, std::string_view segment);

  BoardModel* board_;
  bool usable_ = true;
  std::vector<PipeStart> starts_;
  std::vector<std::shared_ptr<UI::PipeLinkItemData>> links_;
  std::vector<std::shared_ptr<UI::PipeCurtainItemData>> curtains_;
  std::vector<PipeCurtainKeyData> curtainKeys_;
  std::vector<ScrollStart> scrolls_;
};

}  // namespace ScriptsCode::Pipe
