/*
 * Loads the board's configurations and skeleton data once and hands the same copies to every
 * caller. Get creates the shared instance and reads the four configurations; skeletons are read
 * later, when first asked for. Each skeleton request ends in LoadChecked, which reads the file,
 * runs the check chosen by the caller, logs what is lacking and caches the result by path. The
 * Missing... functions hold the lists of names a rig must carry, so a new animation, event, slot
 * or skin played by the board belongs there too.
 */
#include "puzzle/board/BoardAssets.h"

#include <algorithm>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/text/Json.h"
#include "core/util/PathString.h"
#include "puzzle/board/BlockerSkeletonAuthoring.h"
#include "puzzle/board/PipeSkeletonAuthoring.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/board/RigTypes.h"

namespace ScriptsCode::Pipe {

namespace {

// Holds the one instance behind Get and Reset. After a Reset the next Get builds and loads a new
// one, so a reference taken from Get must not be kept across it.
std::unique_ptr<BoardAssets>& Instance() {
  static std::unique_ptr<BoardAssets> instance;
  return instance;
}

std::string AssetFile(const std::string& path) { return engine::Resources::Root() + "/" + path + ".json"; }

// Leaves out as it was when the file is missing, so the caller's default values stand. The error
// text comes from FromJson alone; for text that is not JSON at all the brackets in the log are
// empty.
template <class T>
void ReadConfig(const std::string& path, T& out) {
  auto text = engine::Files::ReadAllText(AssetFile(path), engine::ReadLimit::Config);
  if (!text) {
    engine::Debug::LogError("[BoardAssets] missing " + path + "; defaults used");
    return;
  }
  auto json = engine::json::Parse(*text);
  std::string error;
  if (!json || !engine::json::FromJson(*json, out, &error))
    engine::Debug::LogError("[BoardAssets] " + path + " does not read (" + error + "); defaults used");
}

// An animation without an event timeline counts as lacking the event.
bool HasEvent(const engine::SkeletonAnimationData& anim, const std::string& name) {
  const auto* timeline = anim.eventTimeline();
  if (!timeline) return false;
  return std::any_of(timeline->events().begin(), timeline->events().end(),
                     [&](const engine::SkeletonEventKey& k) { return k.name() == name; });
}

// Looks names up in one skeleton and adds each one not found to the caller's list. It holds
// references to both, so it must not outlive the function that made them.
class Checker {
public:
  Checker(const engine::SkeletonData& data, std::vector<std::string>& missing) : data_(data), missing_(missing) {}
  const engine::SkeletonAnimationData* Anim(const std::string& name) {
    const auto* anim = data_.FindAnimation(name);
    if (!anim) missing_.push_back(name);
    return anim;
  }
  // When the animation itself is missing, only its name is reported, not each of its events as
  // well.
  void Events(const std::string& animName, const std::vector<std::string>& events) {
    const auto* anim = Anim(animName);
    if (!anim) return;
    for (const auto& e : events)
      if (!HasEvent(*anim, e)) missing_.push_back(animName + ":" + e);
  }
  void Slot(const std::string& name) {
    if (data_.FindSlotIndex(name) < 0) missing_.push_back("slot " + name);
  }

private:
  const engine::SkeletonData& data_;
  std::vector<std::string>& missing_;
};

std::string Numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

}  // namespace

BoardAssets& BoardAssets::Get() {
  auto& instance = Instance();
  if (!instance) {
    instance = std::make_unique<BoardAssets>();
    instance->Load();
  }
  return *instance;
}

void BoardAssets::Reset() { Instance().reset(); }

void BoardAssets::Load() {
  ReadConfig("Configs/PipeAnimationConfigs", animation);
  ReadConfig("Configs/ColorList", colors);
  ReadConfig("Configs/PipeCommonConfigs", layout);
  ReadConfig("Configs/PipeConfigs", pipes);
}

// The cache is looked up by path alone, so the check passed with the first request is the one that
// runs; later requests for the same path return at once. A failed load is cached as null too,
// which means it is logged once and not read again until Reset. Gaps found by the check are only
// logged and the data is still returned, so a caller that cannot work with a gap has to test for
// it, as GoldPigSkeleton does.
std::shared_ptr<const engine::SkeletonData> BoardAssets::LoadChecked(
    const std::string& path, const std::function<std::vector<std::string>(const engine::SkeletonData&)>& check) {
  if (auto it = skeletons_.find(path); it != skeletons_.end()) return it->second;
  std::shared_ptr<const engine::SkeletonData> data;
  if (auto text = engine::Files::ReadAllText(AssetFile(path), engine::ReadLimit::Asset)) {
    data = engine::SkeletonData::FromJson(*text, path);
  } else {
    engine::Debug::LogError("[BoardAssets] skeleton data missing: " + path);
  }
  if (data) {
    const auto missing = check(*data);
    if (!missing.empty()) {
      std::string list;
      for (const auto& m : missing) list += (list.empty() ? "" : ", ") + m;
      engine::Debug::LogError("[BoardAssets] " + path + " lacks " + list);
    }
  }
  skeletons_[path] = data;
  return data;
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::Skeleton(const std::string& path, PipeRigKind kind,
                                                                  int capacity) {
  // The column's file is recognised by its path and gets its own check, which ignores kind and
  // capacity. Capturing by reference works because LoadChecked runs the check before it returns
  // and does not store it.
  return LoadChecked(path, [&](const engine::SkeletonData& data) {
    return path == UI::PipeSkeletonAuthoring::ColumnFile ? MissingColumnContent(data)
                                                         : MissingPipeContent(data, kind, capacity);
  });
}

const char* BoardAssets::BlockerFile(BlockerRig rig) {
  namespace art = UI::BlockerSkeletonAuthoring;
  switch (rig) {
    case BlockerRig::Cloth: return art::ClothFile;
    case BlockerRig::Package: return art::PackageFile;
    case BlockerRig::Label: return art::LabelFile;
    case BlockerRig::ShortPipeBase: return art::ShortPipeBaseFile;
    case BlockerRig::Link: return art::LinkFile;
    case BlockerRig::Scroll: return art::ScrollFile;
    case BlockerRig::Curtain: return art::CurtainFile;
    case BlockerRig::CurtainBg: return art::CurtainBgFile;
    case BlockerRig::CurtainKey: return art::CurtainKeyFile;
    case BlockerRig::Cheer: return art::CheerFile;
    case BlockerRig::SmallAnimal: return art::SmallAnimalFile;
    case BlockerRig::Coin: return art::CoinFile;
    case BlockerRig::PotionKey: return art::PotionKeyFile;
    case BlockerRig::ScoreToken: return art::ScoreTokenFile;
  }
  // Reached only by a value outside the enum, as every rig has a case above.
  return "";
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::BlockerSkeleton(BlockerRig rig) {
  const std::string path = BlockerFile(rig);
  // LoadChecked would find the cached rig as well, but looking here first spares repeated requests
  // the work of gathering run lengths and key colours.
  if (auto it = skeletons_.find(path); it != skeletons_.end()) return it->second;
  // Only these four rigs have animations per run length. The others get an empty list, which also
  // keeps them from causing a read of the level files.
  const bool runs = rig == BlockerRig::Link || rig == BlockerRig::Scroll || rig == BlockerRig::Curtain ||
                    rig == BlockerRig::CurtainBg;
  const std::vector<int> lengths = runs ? ShippedRunLengths(rig) : std::vector<int>{};
  const int colorCount = colors.Count();
  const std::vector<std::string> keyColors = KeyColorNames();
  return LoadChecked(path, [&](const engine::SkeletonData& data) {
    return MissingBlockerContent(data, rig, lengths, colorCount, keyColors);
  });
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::GoldPigSkeleton(const std::string& path) {
  auto data = LoadChecked(path, [](const engine::SkeletonData& data) {
    std::vector<std::string> missing;
    Checker check(data, missing);
    for (const char* name : {"loop", "vin1"}) check.Anim(name);
    return missing;
  });
  if (!data) return nullptr;
  // LoadChecked caches and returns the data even when a name is lacking, so the test is repeated
  // on each call to turn an incomplete rig into null.
  for (const char* name : {"loop", "vin1"})
    if (!data->FindAnimation(name)) return nullptr;
  return data;
}

std::vector<engine::Color> BoardAssets::LabelColors() const {
  std::vector<engine::Color> out;
  // Colour id c is entry c - 1, and the last id is left out: a Count of 5 gives ids 1 to 4, from
  // entries 0 to 3.
  for (int id = 1; id < colors.Count(); ++id) out.push_back(colors.colorList[static_cast<size_t>(id - 1)].color);
  return out;
}

std::vector<std::string> BoardAssets::KeyColorNames() const {
  std::vector<std::string> names;
  for (const auto& entry : layout.PipeCurtainKeyConfigs) names.push_back(entry.keyColor);
  return names;
}

// Collects the distinct run lengths from the level files' raw text, sorted because they pass
// through a set. Each of the three lists is an optional, so even an empty result is remembered and
// the files are not read again. A rig that is neither the link nor one of the curtains gets the
// scroll's list. The returned reference points into this instance and ends with it.
const std::vector<int>& BoardAssets::ShippedRunLengths(BlockerRig rig) {
  const bool curtain = rig == BlockerRig::Curtain || rig == BlockerRig::CurtainBg;
  auto& cached = rig == BlockerRig::Link ? linkRuns_ : curtain ? curtainRuns_ : scrollRuns_;
  if (cached) return *cached;
  using Common::PathString;
  // Links are listed with "," between items, scrolls and curtains with "|"
  // (a curtain's run comes before its key, after a ",").
  const std::string key = rig == BlockerRig::Link ? "\"linkData\":\""
                          : curtain               ? "\"curtainData\":\""
                                                  : "\"scrollData\":\"";
  const char separator = rig == BlockerRig::Link ? ',' : '|';
  std::set<int> lengths;
  if (curtain) lengths = {1, 2};
  for (const char* file : {PathString::AllNormalLeveData, PathString::AllNormalLeveData_2, PathString::AllNormalLeveData_3,
                           PathString::AllNormalLevelData_New, PathString::AllNormalLevelData_New2,
                           PathString::ABDifficultLevelData}) {
    auto text = engine::Files::ReadAllText(engine::Resources::Root() + "/" + file + ".txt", engine::ReadLimit::LevelFile);
    // A level file that cannot be read is skipped without a log; its runs just add nothing to the
    // list.
    if (!text) continue;
    // The text is searched for the key rather than parsed as JSON. For links,
    // "linkData":"0_2_3,1_0_2" splits into 0_2_3 and 1_0_2, whose third numbers add the lengths 3
    // and 2.
    for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
      const size_t begin = at + key.size();
      const size_t end = text->find('"', begin);
      // Without a closing quote from here on there can be no further key either, since the key
      // itself contains quotes.
      if (end == std::string::npos) break;
      for (auto item : Data::text::Split(std::string_view(*text).substr(begin, end - begin), separator)) {
        // Drops the key part that follows the run: 0_1_2,5 becomes 0_1_2 and counts as length 2.
        // An item without a comma stays whole.
        if (curtain) item = item.substr(0, item.find(','));
        // Items that do not parse, or whose length is zero or less, are passed over.
        if (auto v = Data::text::ParseInts(item, '_', 3); v && (*v)[2] > 0) lengths.insert((*v)[2]);
      }
    }
  }
  cached = std::vector<int>(lengths.begin(), lengths.end());
  return *cached;
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::PipeSkeleton(PipeRigKind kind) {
  // Common and Special both map to type 1; a big pipe's own skeleton is fetched through
  // SpecialSkeleton instead.
  const int type = kind == PipeRigKind::Small ? 2 : kind == PipeRigKind::Short ? 3 : 1;
  const auto path = pipes.GetSkeletonPath(type);
  if (!path) {
    engine::Debug::LogError("[BoardAssets] no skeleton set for pipe type " + std::to_string(type));
    return nullptr;
  }
  // The short pipe is checked for one layer and the others for four, which sets how many numbered
  // names MissingPipeContent asks for.
  return Skeleton(*path, kind, kind == PipeRigKind::Short ? 1 : 4);
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::SpecialSkeleton(const std::string& path) {
  return Skeleton(path.empty() ? std::string(UI::PipeSkeletonAuthoring::DefaultSpecialFile) : path, PipeRigKind::Special,
                  UI::PipeSkeletonAuthoring::SpecialCapacity);
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::SmallSkeleton(const std::string& path) {
  return path.empty() ? PipeSkeleton(PipeRigKind::Small) : Skeleton(path, PipeRigKind::Small, 4);
}

std::shared_ptr<const engine::SkeletonData> BoardAssets::ColumnSkeleton() {
  // The kind and capacity only fill the parameters here, because Skeleton picks the column check
  // by the path.
  return Skeleton(UI::PipeSkeletonAuthoring::ColumnFile, PipeRigKind::Common, 0);
}

// Builds the expected names from the capacity, so one list serves pipes of different sizes. With
// capacity 4, "rig_in" must carry s1 to s4, and rig_wave1 to rig_wave4 and their _end forms must
// exist. An empty result means nothing is lacking.
std::vector<std::string> BoardAssets::MissingPipeContent(const engine::SkeletonData& data, PipeRigKind kind,
                                                         int capacity) {
  std::vector<std::string> missing;
  Checker check(data, missing);
  std::vector<std::string> fill;
  for (int k = 1; k <= capacity; ++k) fill.push_back(Numbered("s", k));
  check.Events("rig_in", fill);
  for (int k = 1; k <= capacity; ++k) {
    check.Anim(Numbered("rig_wave", k));
    check.Anim(Numbered("rig_wave_end", k));
  }
  if (kind == PipeRigKind::Special) {
    // The big pipe has one "rig_stand" for all its stages, so its length is checked instead of
    // numbered copies. The small tolerance keeps float rounding from reporting an animation of
    // exactly the right length.
    if (const auto* stand = check.Anim("rig_stand"))
      if (stand->duration() + 1e-4f < Rig::FrameToTime(Rig::FrameNumber_OneAnimation * capacity))
        missing.push_back("rig_stand (shorter than " + std::to_string(capacity) + " stages)");
    // The big pipe's water slots carry no number, and it returns before the pouring, jump and neck
    // checks, which apply to the other kinds.
    for (const char* prefix : {UI::RigSlotName::WaterObject, UI::RigSlotName::WaterFace, UI::RigSlotName::WaterLink})
      check.Slot(prefix);
    return missing;
  }
  // Counts down to p0, so there is one event more than the capacity: p4, p3, p2, p1 and p0 for
  // capacity 4.
  std::vector<std::string> pours;
  for (int k = capacity; k >= 0; --k) pours.push_back(Numbered("p", k));
  check.Events("rig_out_left", pours);
  check.Events("rig_out_right", pours);
  // The start level stops at 3: capacity 4 asks for p0 to p3 on each side, capacity 1 for p0 and
  // p1.
  for (int s = 0; s <= std::min(3, capacity); ++s) {
    check.Anim(Numbered("rig_out_left_p", s));
    check.Anim(Numbered("rig_out_right_p", s));
  }
  // Starts at 0 because the empty pipe needs a standing pose too: rig_stand0 to rig_stand4 for
  // capacity 4.
  for (int s = 0; s <= capacity; ++s) check.Anim(Numbered("rig_stand", s));
  if (kind != PipeRigKind::Short) check.Anim("rig_full");
  check.Anim("rig_jump");
  for (int k = 1; k <= capacity; ++k)
    for (const char* prefix : {UI::RigSlotName::WaterObject, UI::RigSlotName::WaterFace, UI::RigSlotName::WaterLink})
      check.Slot(Numbered(prefix, k));
  for (const char* slot : {UI::RigSlotName::pipeNeck, UI::RigSlotName::WaterStart_left, UI::RigSlotName::WaterStart_right})
    check.Slot(slot);
  return missing;
}

std::vector<std::string> BoardAssets::MissingColumnContent(const engine::SkeletonData& data) {
  std::vector<std::string> missing;
  Checker check(data, missing);
  for (const char* name : {"rig_line_1", "rig_line_2", "rig_line_3"}) check.Anim(name);
  // rfind from position 0 is a test for the prefix, so one slot whose name begins with it is
  // enough, whatever follows.
  const bool hasLine = std::any_of(data.slots().begin(), data.slots().end(), [](const engine::SlotData& s) {
    return s.name.rfind(UI::RigSlotName::WaterLine_, 0) == 0;
  });
  if (!hasLine) missing.push_back("slot WaterLine*");
  return missing;
}

std::vector<std::string> BoardAssets::MissingClipEvents(const engine::AnimationClip& clip,
                                                        const std::vector<std::string>& events) {
  std::vector<std::string> missing;
  for (const auto& name : events) {
    // Clip events are matched by functionName, and an event counts wherever it lies in the clip.
    const bool found = std::any_of(clip.events().begin(), clip.events().end(),
                                   [&](const engine::AnimationEvent& e) { return e.functionName == name; });
    if (!found) missing.push_back(clip.name + ":" + name);
  }
  return missing;
}

// Lists what each rig must hold under the exact names the data uses: a link run of 2 needs
// linkState2_idle and linkState2_Unlock, a scroll run of 2 needs unlockState_2. Rigs without runs,
// colours or keys ignore those arguments.
std::vector<std::string> BoardAssets::MissingBlockerContent(const engine::SkeletonData& data, BlockerRig rig,
                                                            const std::vector<int>& runLengths, int colorCount,
                                                            const std::vector<std::string>& keyColors) {
  std::vector<std::string> missing;
  Checker check(data, missing);
  switch (rig) {
    case BlockerRig::Cloth: check.Anim("show"); break;
    case BlockerRig::Package: check.Anim("show_da1"); break;
    case BlockerRig::Label:
      check.Anim("normalState");
      check.Anim("unlockState");
      for (int id = 1; id < colorCount; ++id)
        if (!data.FindSkin(Numbered("skin_", id))) missing.push_back(Numbered("skin skin_", id));
      break;
    case BlockerRig::ShortPipeBase: check.Anim("Unlock"); break;
    case BlockerRig::Link:
      for (int n : runLengths) {
        check.Anim(Numbered("linkState", n) + "_idle");
        check.Anim(Numbered("linkState", n) + "_Unlock");
      }
      break;
    case BlockerRig::Scroll:
      for (int n : runLengths) check.Anim(Numbered("unlockState_", n));
      break;
    case BlockerRig::Curtain:
    case BlockerRig::CurtainBg:
      for (int n : runLengths) {
        check.Anim(Numbered("normalState_", n));
        const auto* open = check.Anim(Numbered("unlockState_", n));
        // A missing animation was already reported by Anim, and the background rig needs no event,
        // so both skip the event check.
        if (!open || rig != BlockerRig::Curtain) continue;
        // The break's sound plays at an event named "curtainUnlock_...".
        const auto* timeline = open->eventTimeline();
        const bool breaks = timeline && std::any_of(timeline->events().begin(), timeline->events().end(),
                                                     [](const engine::SkeletonEventKey& k) {
                                                       return k.name().rfind("curtainUnlock_", 0) == 0;
                                                     });
        if (!breaks) missing.push_back(Numbered("unlockState_", n) + ":curtainUnlock_");
      }
      // The background shares the curtain's animation names but has no skins, so only the curtain
      // is asked for one per key colour.
      if (rig == BlockerRig::Curtain)
        for (const auto& color : keyColors)
          if (!data.FindSkin(color)) missing.push_back("skin " + color);
      break;
    case BlockerRig::CurtainKey:
      for (const auto& color : keyColors) check.Anim(color);
      break;
    case BlockerRig::Cheer: check.Anim("Loop"); break;
    case BlockerRig::Coin: check.Anim("show"); break;
    case BlockerRig::PotionKey: check.Anim("idle"); break;
    case BlockerRig::ScoreToken: check.Anim("get"); break;
    case BlockerRig::SmallAnimal:
      for (const char* name : {"loop", "pour", "vin", "vin1", "vin_loop"}) check.Anim(name);
      break;
  }
  return missing;
}

}  // namespace ScriptsCode::Pipe
