/*
 * Turns a resting board into a byte string and back, writing layers in full but blockers only as
 * what is left of a remembered start. The constructor keeps the starting types, keys, queues and
 * list items, so a copy needs just presence bits and counts, and Restore rebuilds the live lists
 * from those remembered items. Save with SavePipe, Restore with RestorePipe, and the size sum in
 * Split must agree on field order and width, so change them together. Pending pours and animations
 * are not written, which is why Save needs IsAtRest and Matches to hold first.
 */
#include "puzzle/model/BoardStateCodec.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"
#include "puzzle/model/PipeCurtainControl.h"
#include "puzzle/model/PipeLinkControl.h"
#include "puzzle/model/PipeScrollControl.h"

namespace ScriptsCode::Pipe {

namespace {

// Each value is a separate bit, so one byte holds all the flags of a pipe. SavePipe and
// RestorePipe share these numbers, and changing one makes existing copies unreadable.
enum BlockerBit : std::uint8_t {
  kCloth = 1,
  kBase = 2,
  kPackage = 4,
  kLink = 8,
  kLabel = 16,
  kCurtain = 32,
  kScroll = 64,
};

// Rounds up to whole bytes: 8 bits take 1 byte, 9 take 2, and an empty list takes none.
int MaskBytes(size_t count) { return static_cast<int>((count + 7) / 8); }

void PutMask(std::string& out, const std::vector<bool>& bits) {
  for (int b = 0; b < MaskBytes(bits.size()); ++b) {
    std::uint8_t v = 0;
    // Bit k of byte b stands for entry 8 * b + k, so entry 10 is bit 2 of byte 1; Reader::Mask
    // uses the same rule. The second test stops at the last entry and leaves the padding bits 0.
    for (int k = 0; k < 8 && 8 * b + k < static_cast<int>(bits.size()); ++k)
      if (bits[8 * b + k]) v |= static_cast<std::uint8_t>(1u << k);
    out.push_back(static_cast<char>(v));
  }
}

// Reads a byte stream, remembering whether it ran short.
struct Reader {
  std::string_view s;
  size_t at = 0;
  bool ok = true;
  // Past the end this returns 0 and clears ok for good, so callers can read on and test ok once,
  // after the last field.
  int Byte() {
    if (at >= s.size()) {
      ok = false;
      return 0;
    }
    // The cast keeps bytes above 127 from turning negative where char is signed.
    return static_cast<std::uint8_t>(s[at++]);
  }
  std::vector<bool> Mask(size_t count) {
    std::vector<bool> bits(count, false);
    for (int b = 0; b < MaskBytes(count); ++b) {
      const int v = Byte();
      for (int k = 0; k < 8 && 8 * b + k < static_cast<int>(count); ++k) bits[8 * b + k] = (v >> k) & 1;
    }
    return bits;
  }
};

// Compares pointers, not contents: an item counts as present only while the same object is still
// in the live list. The result follows the order of the start list.
template <class T>
std::vector<bool> Present(const std::vector<std::shared_ptr<T>>& start, const std::vector<std::shared_ptr<T>>& now) {
  std::vector<bool> bits(start.size(), false);
  for (size_t i = 0; i < start.size(); ++i)
    bits[i] = std::find(now.begin(), now.end(), start[i]) != now.end();
  return bits;
}

// Curtain keys are held by value, so they have no object identity to compare and are matched on
// these fields instead.
bool SameKey(const PipeCurtainKeyData& a, const PipeCurtainKeyData& b) {
  return a.row == b.row && a.pipeIndex == b.pipeIndex && a.waterLayer == b.waterLayer && a.keyId == b.keyId;
}

// Keys only ever leave a list, so the present ones are a subsequence of the start.
std::vector<bool> PresentKeys(const std::vector<PipeCurtainKeyData>& start, const std::vector<PipeCurtainKeyData>& now) {
  // Walks both lists once, moving j only on a match: start A, B, C against A, C gives 1, 0, 1. A
  // live list in another order would lose bits.
  std::vector<bool> bits(start.size(), false);
  size_t j = 0;
  for (size_t i = 0; i < start.size() && j < now.size(); ++i) {
    if (SameKey(start[i], now[j])) {
      bits[i] = true;
      ++j;
    }
  }
  return bits;
}

}  // namespace

BoardStateCodec::BoardStateCodec(BoardModel& board) : board_(&board) {
  auto refuse = [this](const std::string& why) {
    // usable_ turns false on the first refusal, so later reasons are not logged. Construction
    // still runs to its end, and Restore then refuses every copy.
    if (usable_) engine::Debug::LogError("[BoardStateCodec] " + why);
    usable_ = false;
  };
  starts_.reserve(board.Pipes.size());
  for (const auto& p : board.Pipes) {
    PipeStart s;
    s.cloth = p->ClothType;
    s.base = p->BaseType;
    s.package = p->PackageType;
    s.link = p->LinkType;
    s.label = p->LabelType;
    s.curtain = p->curtainType;
    s.scroll = p->scrollType;
    s.keys = p->curtainKeyControls;
    // Copied by value, because colours drawn from the live queue are gone from it and Restore has
    // to put them back.
    if (p->shortPipeData) s.queue.assign(p->shortPipeData->colorIds.begin(), p->shortPipeData->colorIds.end());
    s.y = p->localPosition.y;
    s.baseHeight = p->shortPipeBaseHeightCache;
    if (s.keys.size() > 8) refuse(Data::text::Format("{0} carries more than 8 curtain keys", p->Name()));
    if (s.queue.size() > 255 || p->maxVolume > 255 || p->WaterCount() > 255)
      refuse(Data::text::Format("{0} holds more than 255 layers", p->Name()));
    // Each colour is written as one byte, so an id outside 0 to 255 would come back as a different
    // colour.
    for (const auto& w : p->Container)
      if (w.colorId < 0 || w.colorId > 255) refuse(Data::text::Format("colour id {0} past 255", w.colorId));
    for (int c : s.queue)
      if (c < 0 || c > 255) refuse(Data::text::Format("colour id {0} past 255", c));
    starts_.push_back(std::move(s));
  }
  // The copied shared pointers keep items alive after the live list drops them, so Restore can
  // return the very same objects.
  if (board.pipeLinkControl) links_ = board.pipeLinkControl->pipeLinkItemDatas;
  if (board.pipeCurtainControl) {
    curtains_ = board.pipeCurtainControl->pipeCurtianItemDatas;
    curtainKeys_ = board.pipeCurtainControl->pipeCurtainKeyDatas;
  }
  // The covered pipes are copied apart from the item, since Restore overwrites the item's own
  // list.
  if (board.pipeScrollControl)
    for (const auto& item : board.pipeScrollControl->PipeScrollItemDatas) scrolls_.push_back({item, item->scrollPipeControls});
  for (const auto& s : scrolls_)
    if (s.covered.size() > 255) refuse("a scroll covers more than 255 pipes");
}

bool BoardStateCodec::IsAtRest() const {
  const BoardModel& b = *board_;
  // These lists and the deferred queue have no place in a copy; Restore empties them, so saving
  // while one is filled would lose the pending work.
  if (!b.curPouringAndReceivePipes.empty() || !b.waitCheckLostStates.empty() || b.HasDeferred()) return false;
  for (const auto& p : b.Pipes)
    if (IsBusyStatus(p->status) || !p->allPouringPipes.empty() || !p->releasedCurtainKeyIds.empty()) return false;
  return true;
}

void BoardStateCodec::SavePipe(const PipeModel& p, const PipeStart& start, std::string& out) const {
  // Holds the place of the length byte, which is filled in at the end once the size is known. A
  // pipe that is not short, with 2 layers, 4 marks and no starting keys, takes 8 bytes and stores
  // length 7.
  const size_t lengthAt = out.size();
  out.push_back(0);
  out.push_back(static_cast<char>(p.status));
  out.push_back(static_cast<char>(p.WaterCount()));
  for (const auto& w : p.Container) out.push_back(static_cast<char>(w.colorId));
  out.push_back(static_cast<char>(p.MarkData.size()));
  PutMask(out, p.MarkData);
  // Only whether a blocker still stands is written; its type number comes from PipeStart on
  // restore.
  std::uint8_t bits = 0;
  if (p.ClothType > 0) bits |= kCloth;
  if (p.BaseType > 0) bits |= kBase;
  if (p.PackageType > 0) bits |= kPackage;
  if (p.LinkType > 0) bits |= kLink;
  if (p.LabelType > 0) bits |= kLabel;
  if (p.curtainType > 0) bits |= kCurtain;
  if (p.scrollType > 0) bits |= kScroll;
  out.push_back(static_cast<char>(bits));
  PutMask(out, PresentKeys(start.keys, p.curtainKeyControls));
  if (p.IsShortPipe()) {
    const size_t queued = p.shortPipeData ? p.shortPipeData->colorIds.size() : 0;
    // Writes how many colours have left the queue: 5 at the start and 3 now gives 2. The min keeps
    // the result at 0 if the queue has grown.
    out.push_back(static_cast<char>(start.queue.size() - std::min(queued, start.queue.size())));
    out.push_back(static_cast<char>(std::clamp(p.shortPipeBaseCount, 0, 255)));
    out.push_back(static_cast<char>(p.shortPipeBaseBroken ? 1 : 0));
  }
  out[lengthAt] = static_cast<char>(out.size() - lengthAt - 1);
}

void BoardStateCodec::Save(std::string& out) const {
  const BoardModel& b = *board_;
  out.push_back(static_cast<char>(b.won_ ? 1 : 0));
  // A control missing since construction left an empty start list, so its mask takes no bytes,
  // just as Split expects.
  PutMask(out, Present(links_, b.pipeLinkControl ? b.pipeLinkControl->pipeLinkItemDatas : links_));
  PutMask(out, Present(curtains_, b.pipeCurtainControl ? b.pipeCurtainControl->pipeCurtianItemDatas : curtains_));
  PutMask(out, PresentKeys(curtainKeys_, b.pipeCurtainControl ? b.pipeCurtainControl->pipeCurtainKeyDatas : curtainKeys_));
  for (const auto& s : scrolls_) {
    const auto& now = b.pipeScrollControl->PipeScrollItemDatas;
    const bool present = std::find(now.begin(), now.end(), s.item) != now.end();
    out.push_back(static_cast<char>(present ? 1 : 0));
    // Just the count of covered pipes is kept, which is enough as long as pipes leave the covered
    // list from its end.
    out.push_back(static_cast<char>(s.item->scrollPipeControls.size()));
  }
  // The smaller size keeps an added pipe from indexing past starts_; such a pipe gets no segment.
  for (size_t i = 0; i < std::min(b.Pipes.size(), starts_.size()); ++i) SavePipe(*b.Pipes[i], starts_[i], out);
}

bool BoardStateCodec::Matches() const { return board_->Pipes.size() == starts_.size(); }

bool BoardStateCodec::RestorePipe(PipeModel& p, const PipeStart& start, std::string_view segment) {
  Reader r{segment};
  p.status = static_cast<PipeStatusEnum>(r.Byte());
  const int n = r.Byte();
  // Status is already overwritten here, so a false result leaves the pipe partly changed.
  if (n > p.maxVolume) return false;
  p.Container.clear();
  // The first layer gets the highest stage: three layers get stages 3, 2, 1.
  for (int i = 0; i < n; ++i) p.Container.emplace_back(r.Byte(), n - i, 1);
  const int marks = r.Byte();
  p.MarkData = r.Mask(marks);
  p.tempMarkData = p.MarkData;  // at rest the display flags have caught up
  for (auto& w : p.Container) {
    // Mark slots count down from the full height: with maxVolume 4, stage 3 reads slot 1 and stage
    // 1 reads slot 3.
    const int slot = p.maxVolume - w.stage;
    w.IsMark = slot >= 0 && slot < marks && p.MarkData[slot];
  }
  const int bits = r.Byte();
  p.ClothType = bits & kCloth ? start.cloth : 0;
  p.BaseType = bits & kBase ? start.base : 0;
  p.PackageType = bits & kPackage ? start.package : 0;
  p.LinkType = bits & kLink ? start.link : 0;
  p.LabelType = bits & kLabel ? start.label : 0;
  p.curtainType = bits & kCurtain ? start.curtain : 0;
  p.scrollType = bits & kScroll ? start.scroll : 0;
  const auto keys = r.Mask(start.keys.size());
  p.curtainKeyControls.clear();
  // Refilling in start order keeps the live keys a subsequence, which PresentKeys needs at the
  // next save.
  for (size_t k = 0; k < start.keys.size(); ++k)
    if (keys[k]) p.curtainKeyControls.push_back(start.keys[k]);
  if (p.IsShortPipe()) {
    const int consumed = r.Byte();
    // Guards the iterator below. With queue 3, 5, 7 and consumed 1, the live queue becomes 5, 7.
    if (consumed > static_cast<int>(start.queue.size())) return false;
    if (p.shortPipeData) p.shortPipeData->colorIds.assign(start.queue.begin() + consumed, start.queue.end());
    p.shortPipeBaseCount = r.Byte();
    p.shortPipeBaseBroken = r.Byte() != 0;
    p.shortPipeBaseHeightCache = start.baseHeight;
    // Worked out from the starting height, not the present one, so repeated restores never add up:
    // start 10 and base height 2 give 8 once broken.
    p.localPosition.y = p.shortPipeBaseBroken ? start.y - start.baseHeight : start.y;
    p.position_Origion = p.localPosition;
  }
  p.allPouringPipes.clear();
  p.releasedCurtainKeyIds.clear();
  p.target = nullptr;
  p.pouringPipeData_A.CleanData();
  // Both a segment that ran short and one with bytes left over are refused.
  return r.ok && r.at == segment.size();
}

bool BoardStateCodec::Split(std::string_view bytes, std::string_view& boardPart,
                            std::vector<std::string_view>& pipes) const {
  // One win byte, three masks and two bytes per scroll: 3 links, no curtains, 9 keys and 1 scroll
  // make 1 + 1 + 0 + 2 + 2 = 6.
  const size_t head = 1 + MaskBytes(links_.size()) + MaskBytes(curtains_.size()) + MaskBytes(curtainKeys_.size()) +
                      2 * scrolls_.size();
  if (bytes.size() < head) return false;
  boardPart = bytes.substr(0, head);
  pipes.clear();
  size_t at = head;
  while (at < bytes.size()) {
    // The length does not count its own byte, so the step below is at least 1 and the loop ends
    // even on a zero length.
    const size_t length = static_cast<std::uint8_t>(bytes[at]);
    if (at + 1 + length > bytes.size()) return false;
    pipes.push_back(bytes.substr(at, length + 1));
    at += length + 1;
  }
  return pipes.size() == board_->Pipes.size();
}

bool BoardStateCodec::Restore(std::string_view bytes) {
  if (!usable_) return false;
  std::string_view head;
  std::vector<std::string_view> segments;
  // Runs before any change, so a copy with the wrong shape leaves the board as it was. Failures
  // further down can leave it half restored.
  if (!Split(bytes, head, segments)) return false;
  BoardModel& b = *board_;
  Reader r{head};
  b.won_ = r.Byte() != 0;
  b.lostReported_ = false;
  const auto links = r.Mask(links_.size());
  const auto curtains = r.Mask(curtains_.size());
  const auto keys = r.Mask(curtainKeys_.size());
  if (b.pipeLinkControl) {
    auto& list = b.pipeLinkControl->pipeLinkItemDatas;
    list.clear();
    for (size_t i = 0; i < links_.size(); ++i)
      if (links[i]) list.push_back(links_[i]);
  }
  if (b.pipeCurtainControl) {
    auto& items = b.pipeCurtainControl->pipeCurtianItemDatas;
    items.clear();
    for (size_t i = 0; i < curtains_.size(); ++i)
      if (curtains[i]) items.push_back(curtains_[i]);
    auto& list = b.pipeCurtainControl->pipeCurtainKeyDatas;
    list.clear();
    for (size_t i = 0; i < curtainKeys_.size(); ++i)
      if (keys[i]) list.push_back(curtainKeys_[i]);
  }
  if (b.pipeScrollControl) {
    auto& list = b.pipeScrollControl->PipeScrollItemDatas;
    list.clear();
    for (auto& s : scrolls_) {
      const bool present = r.Byte() != 0;
      const size_t covered = static_cast<size_t>(r.Byte());
      if (covered > s.covered.size()) return false;
      // The first entries are the ones still covered: a count of 2 out of 5 restores the first two
      // pipes.
      s.item->scrollPipeControls.assign(s.covered.begin(), s.covered.begin() + static_cast<long>(covered));
      if (present) list.push_back(s.item);
    }
  }
  if (!r.ok) return false;
  b.curPouringAndReceivePipes.clear();
  b.waitCheckLostStates.clear();
  b.deferred_.clear();
  b.SelectedPipe = nullptr;
  b.TargetPipe = nullptr;
  for (size_t i = 0; i < segments.size(); ++i)
    if (!RestorePipe(*b.Pipes[i], starts_[i], segments[i].substr(1))) return false;
  return true;
}

// Reads the live board, not a copy, so ask while the position in question stands on it. An index
// out of range counts as not plain.
bool BoardStateCodec::IsPlainPipe(int index) const {
  const BoardModel& b = *board_;
  if (index < 0 || index >= static_cast<int>(b.Pipes.size())) return false;
  const PipeModel& p = *b.Pipes[index];
  if (p.PipeType != EPipeType::Normal || p.IsShortPipe()) return false;
  if (p.ClothType > 0 || p.BaseType > 0 || p.PackageType > 0 || p.LinkType > 0 || p.LabelType > 0 ||
      p.curtainType > 0 || p.scrollType > 0 || !p.curtainKeyControls.empty())
    return false;
  // A completion opens the packages beside it, so its place matters.
  for (const auto& q : b.Pipes)
    if (q.get() != &p && q->PackageType > 0 && q->PipeRow == p.PipeRow && std::abs(q->PipeIndex_Row - p.PipeIndex_Row) == 1)
      return false;
  return true;
}

}  // namespace ScriptsCode::Pipe
