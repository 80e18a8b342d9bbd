// The clip file: the byte reader, every field of the layout read back from
// files the writer made, the layout's edge cases, the asset's parse-once and
// its logged failures, and the demo file cut and corrupted.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"
#include "runtime/animation/ClipAnimation.h"
#include "runtime/animation/ZelmoBinaryReader.h"
#include "tests/runtime_animation/ClipFixtures.h"

namespace {

using namespace cliptest;
using ZelmoCoreEx::ClipAnimationData;
using ZelmoCoreEx::ClipAnimationDataAsset;
using ZelmoCoreEx::MemoryByteStream;
using ZelmoCoreEx::ZelmoBinaryReader;

// Checks clip loading at every level, from single integers up to a whole demo file. Most tests
// start from a JSON description, which Write turns into bytes and Parse or an asset turns back
// into a record, so writer and reader are held to one layout. The section offsets the writer
// reports are used to measure blocks and to place cuts. Each test gets its own headless app, and
// its captured log is checked along with the data: a failed load must return null and, unless
// asked quietly, log one error. The last test drives damaged bytes through an asset into a live
// player.
class ClipFile : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
  // Must stay below app: members are initialised in declaration order, and this reference is taken
  // from app.
  engine::testing::LogCapture& log = app.log();
  std::vector<std::string> Errors() const { return log.Errors(); }
};

// ---------------------------------------------------------------------------
// The reader

TEST_F(ClipFile, IntegerReadsPastTheEndSetEveryBitFromTheMissingByteUp) {
  struct Case {
    std::vector<uint8_t> bytes;
    // A lambda without captures converts to this plain pointer. Widening to int64_t keeps signed
    // and unsigned answers apart: a short int32 gives -1, a short uint32 gives 4294967295.
    int64_t (*read)(ZelmoBinaryReader&);
    int64_t expected;
    const char* what;
  };
  // The J reads take the high byte first. With 0x12 alone, the missing low byte counts as -1, and
  // 0x1200 | -1 has every bit set: -1 signed, 65535 unsigned. The little-endian read misses its
  // high byte instead, so 0x12 survives beneath it as 0xFF12, which is -238.
  const Case cases[] = {
      {{}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadByte(); }, 255, "byte"},
      {{0x12, 0x34}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadJInt16(); }, 0x1234, "int16 whole"},
      {{0x12}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadJInt16(); }, -1, "int16 short"},
      {{0x12}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadUJInt16(); }, 65535, "uint16 short"},
      {{0x80, 0x00}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadJInt16(); }, -32768, "int16 sign"},
      {{1, 2, 3}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadJInt32(); }, -1, "int32 short"},
      {{1, 2, 3}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadUJInt32(); }, 0xFFFFFFFF, "uint32 short"},
      {{0xFF, 0xFF, 0xFF, 0xFE}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadJInt32(); }, -2, "int32 whole"},
      // Little-endian: the missing high byte sets the bits above the low one.
      {{0x12}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadInt16(); }, static_cast<int16_t>(0xFF12), "le int16 short"},
      {{0x34, 0x12}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadUInt16(); }, 0x1234, "le uint16"},
      {{4, 3, 2, 1}, [](ZelmoBinaryReader& r) -> int64_t { return r.ReadInt32(); }, 0x01020304, "le int32"},
  };
  for (const auto& c : cases) {
    // A new stream and reader for each row, so no row starts from a position another one left.
    MemoryByteStream stream(c.bytes);
    ZelmoBinaryReader reader(stream);
    EXPECT_EQ(c.read(reader), c.expected) << c.what;
  }
}

TEST_F(ClipFile, RunReadsFailOnlyWhenARequestBringsNothing) {
  const std::vector<uint8_t> bytes = {1, 2};
  {
    MemoryByteStream stream(bytes);
    ZelmoBinaryReader reader(stream);
    // A request for zero bytes brings nothing and therefore throws, although two bytes are
    // waiting. It takes none of them: the next read still gets both.
    std::vector<uint8_t> empty;
    EXPECT_THROW(reader.ReadBytes(empty), ZelmoCoreEx::EndOfDataError);
    // Filled with 9 so that untouched places show after the short read.
    std::vector<uint8_t> four(4, 9);
    reader.ReadBytes(four);  // a short read is taken; the rest keeps what it held
    EXPECT_EQ(four, (std::vector<uint8_t>{1, 2, 9, 9}));
    EXPECT_THROW(reader.ReadBytes(four), ZelmoCoreEx::EndOfDataError);
    // The stream is at its end here, yet a length of 0 or below returns without throwing or
    // writing. ReadFully differs in this from ReadBytes with an empty vector.
    uint8_t none[1] = {7};
    reader.ReadFully(none, 0, 0);
    reader.ReadFully(none, 0, -3);
    EXPECT_EQ(none[0], 7);
  }
  struct StringCase {
    std::vector<uint8_t> bytes;
    const char* expected;  // null: the read fails
  };
  // The length in front of a string is two bytes, high byte first, so {0, 40} announces 40 bytes.
  // The letters run a to z and then a to n, 26 + 14, which would show a buffer seam that lost or
  // repeated a byte.
  std::vector<uint8_t> forty = {0, 40};
  for (int i = 0; i < 40; ++i) forty.push_back('a' + i % 26);
  const StringCase strings[] = {
      {{0, 3, 'a', 'b', 'c'}, "abc"},
      {{0, 0}, ""},
      {forty, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn"},  // past the 32-byte buffer
      {{0, 3, 'a', 'b'}, nullptr},                          // cut short
      {{0xFF, 0xFF}, nullptr},                              // a negative length
  };
  for (const auto& c : strings) {
    MemoryByteStream stream(c.bytes);
    ZelmoBinaryReader reader(stream);
    if (c.expected) {
      EXPECT_EQ(reader.ReadStringUTF(), c.expected);
    } else {
      // Any exception will do here, since the two bad rows need not throw the same type. The
      // failure table further down pins the types: a cut name is EndOfDataError, a negative length
      // ClipDataError.
      EXPECT_ANY_THROW(reader.ReadStringUTF());
    }
  }
}

TEST_F(ClipFile, BrokenUtf8BecomesOneReplacementPerBrokenSequence) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  // What counts as one broken sequence is the longest start that could still have become valid. E2
  // 82 could, so it costs one replacement. ED must be followed by 80 to 9F, so in ED A0 80 the ED
  // fails alone and the two bytes after it are strays: three. A hex escape swallows every hex
  // digit after it, so a letter placed behind one must lie outside a to f, as z does.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xE5\xA4\xA7\xE5\xB0\x8F", "\xE5\xA4\xA7\xE5\xB0\x8F"},
      {"a\x80z", "a" + r + "z"},
      {"\xC3", r},                      // cut after the lead byte
      {"\xE2\x82", r},                  // a valid start, cut: one replacement
      {"\xE2\x82z", r + "z"},
      {"\xC0\xAF", r + r},              // overlong: no valid start
      {"\xED\xA0\x80", r + r + r},      // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\xFF\xFE", r + r},
  };
  for (const auto& [in, out] : cases) {
    const std::vector<uint8_t> bytes(in.begin(), in.end());
    EXPECT_EQ(ZelmoCoreEx::SanitizeUtf8(bytes), out) << in;
  }
}

// ---------------------------------------------------------------------------
// The layout, read back

json Everything() {
  return json::parse(R"({
    "header": 9,
    "textures": [{"name": "Body", "suits": ["Body_Red", "Body_\u957f"]}, {"name": "Fx"},
                 {"name": "a texture name longer than thirty-two bytes"}],
    "modules": [{"name": "a", "texture": 0, "rect": [1, 2, 30, 40]},
                {"name": "b", "texture": 1, "rect": [-5, 6, 7, 8]},
                {"name": "c", "texture": 2, "rect": [100, 200, 300, 400]}],
    "reserved": {"n": 3, "bytes": [1, 2, 3], "shorts": [4, 5, 6, 7], "ints": [8, -9]},
    "transforms": [{"name": "t0", "rotation": -45, "scale": [1.5, -0.25], "color": "#80FF4000"},
                   {"name": "t1", "rotation": 720, "scale": [0.01, 3]}],
    "frames": [
      {"name": "f0", "boxes": [3, 1], "sprites": [
        {"module": "a", "flip": 6, "at": [-12, 34], "particle": 5, "effect": -6, "transform": "t0", "skeleton": 7},
        {"module": "b", "flip": 1, "at": [0, 0]}]},
      {"name": "f1", "boxes": [0, 0], "sprites": [{"module": "c", "flip": 7, "at": [32767, -32768], "transform": "t1"}]},
      {"name": "empty"}],
    "actions": [
      {"mech": 4, "sequences": [
        {"frame": "f1", "duration": 5, "before": [1, 2, 3, 4], "after": [5, 6, 7], "pairs": [[1, 2], [3, 4]],
         "groups": [[1, 2, 3, 4, 5]]},
        {"frame": "f0", "duration": 255}]},
      {"mech": 0, "sequences": [{"frame": "empty", "duration": 0}]}],
    "collisionBoxes": [[-10, -20, 30, 40]],
    "attackBoxes": [[0, 0, 0, 0], [5, 6, 15, 26]],
    "mech": [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10]]
  })");
}

TEST_F(ClipFile, EveryFieldReadsBackAsWritten) {
  const auto d = Parse(Write(Everything()));
  // Fatal, because everything below dereferences the record.
  ASSERT_TRUE(d);
  EXPECT_EQ(d->UsedTextureCount_, 3);
  EXPECT_EQ(d->SourceTextureNamesArray_,
            (std::vector<std::string>{"Body", "Fx", "a texture name longer than thirty-two bytes"}));
  ASSERT_TRUE(d->SuitTextureNamesArray_[0]);
  EXPECT_EQ(*d->SuitTextureNamesArray_[0], (std::vector<std::string>{"Body_Red", "Body_\xE9\x95\xBF"}));
  EXPECT_FALSE(d->SuitTextureNamesArray_[1]) << "suitCount 0 keeps no array";
  EXPECT_FALSE(d->SuitTextureNamesArray_[2]);

  EXPECT_EQ(d->ModuleCount_, 3);
  EXPECT_EQ(d->ModuleMappingTextureIndexArray_, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(d->GetModuleRect(1).x, -5);
  EXPECT_EQ(d->GetModuleRect(2).height, 400);
  EXPECT_EQ(d->GetModuleImageIndex(2), 2);

  EXPECT_EQ(d->FrameCount_, 3);
  EXPECT_EQ(d->FrameBoxIndexArray_, (std::vector<uint8_t>{3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(d->FrameSpriteCountArray_, (std::vector<uint8_t>{2, 1, 0}));
  // Each entry is the sum of the sprite counts before it, with one more at the end: 2, 1, 0 gives
  // 0, 2, 3, 3. The empty frame starts where the table ends.
  EXPECT_EQ(d->FrameSpriteOffsetArray_, (std::vector<uint16_t>{0, 2, 3, 3}));

  EXPECT_EQ(d->SpriteCount_, 3);
  EXPECT_EQ(d->SpriteFlipArray_, (std::vector<uint8_t>{6, 1, 7}));
  EXPECT_EQ(d->SpriteModuleArray_, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(d->GetSpritePosition(0).x, -12);
  EXPECT_EQ(d->GetSpritePosition(0).y, 34);
  EXPECT_EQ(d->GetSpritePosition(2).x, 32767);
  EXPECT_EQ(d->GetSpritePosition(2).y, -32768);
  EXPECT_EQ(d->SpriteParticleArray_[0], 5);
  EXPECT_EQ(d->SpriteEffectArray_[0], -6);
  // A sprite that names no transform holds -1, so index 0 stays free to mean the first transform.
  EXPECT_EQ(d->SpriteRotateIndexArray_, (std::vector<int16_t>{0, -1, 1}));
  EXPECT_EQ(d->SpriteSkeletonArray_[0], 7);

  EXPECT_EQ(d->ActionCount_, 2);
  EXPECT_EQ(d->ActionMechModelIndexArray_, (std::vector<uint8_t>{4, 0}));
  EXPECT_EQ(d->ActionSequenceCountArray_, (std::vector<uint8_t>{2, 1}));
  EXPECT_EQ(d->ActionSequenceOffsetArray_, (std::vector<uint16_t>{0, 2, 3}));
  // Summed per action while loading: 5 + 255 = 260, held in 32 bits although each duration is a
  // byte.
  EXPECT_EQ(d->ActionTotalDurationArray_, (std::vector<int32_t>{260, 0}));

  EXPECT_EQ(d->SequenceCount_, 3);
  EXPECT_EQ(d->SequenceDurationArray_, (std::vector<uint8_t>{5, 255, 0}));
  // Steps name their frames, and the first step names f1, so the indices are not simply 0, 1, 2.
  EXPECT_EQ(d->SequenceFrameIndexArray_, (std::vector<uint16_t>{1, 0, 2}));
  EXPECT_EQ(d->SequenceSoundIndexArray_, (std::vector<int16_t>{0, 0, 0}));
  EXPECT_EQ(d->SequenceReservelValueArray_.size(), 3u);
  EXPECT_EQ(d->SequenceFlyDataArray_.size(), 3u);

  EXPECT_EQ(d->CollisionBoxCount_, 1);
  EXPECT_EQ(d->AttackBoxCount_, 2);
  // The file holds two corners, the record a corner and a size. From -10, -20 to 30, 40 the width
  // is 30 + 10 = 40 and the height 40 + 20 = 60.
  const engine::Rect c = d->CollisionRectArray_[0];
  EXPECT_EQ(std::vector<float>({c.x, c.y, c.width, c.height}), (std::vector<float>{-10, -20, 40, 60}));
  const engine::Rect a = d->AttackRectArray_[1];
  EXPECT_EQ(std::vector<float>({a.x, a.y, a.width, a.height}), (std::vector<float>{5, 6, 10, 20}));

  EXPECT_EQ(d->MechCount_, 2);
  // Laid end to end, five bytes to a model.
  EXPECT_EQ(d->MechModelArray_, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  EXPECT_EQ(d->TransformSpriteCount_, 2);
  EXPECT_EQ(d->GetTransformRotation(0), -45);
  EXPECT_EQ(d->GetTransformRotation(1), 720);
  EXPECT_FLOAT_EQ(d->GetTransformScaleX(0), 1.5f);
  EXPECT_FLOAT_EQ(d->GetTransformScaleY(0), -0.25f);
  EXPECT_FLOAT_EQ(d->GetTransformScaleX(1), 0.01f);
  // The text colour is alpha first: 80 is alpha 128, FF red, 40 green 64, 00 blue.
  const engine::Color tint = d->GetTransformColor(0);
  EXPECT_FLOAT_EQ(tint.a, 128 / 255.f);
  EXPECT_FLOAT_EQ(tint.r, 1);
  EXPECT_FLOAT_EQ(tint.g, 64 / 255.f);
  EXPECT_FLOAT_EQ(tint.b, 0);
  EXPECT_EQ(d->GetTransformColor(1), engine::Color::white());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ClipFile, ReservedBlockAndSequenceRecordsHaveTheirLengths) {
  struct Case {
    json reserved;
    size_t length;
  };
  // With n of 0 or more the block is the n count, n bytes, n + 1 shorts, the m count and m ints.
  // For n = 3 and two ints that is 2 + 3 + 8 + 2 + 8 = 23. With n = -1 the bytes and shorts are
  // both absent.
  const Case cases[] = {
      {json::parse(R"({"n": -1, "ints": [7]})"), 2 + 2 + 4},  // n = -1: the m count follows at once
      {json::parse(R"({"n": -1})"), 2 + 2},
      {json::parse(R"({"n": 0})"), 6},                    // one int16 between the counts
      {json::parse(R"({"n": 3, "ints": [1, 2]})"), 6 + 9 + 8},
  };
  for (const auto& c : cases) {
    json d = Everything();
    d["reserved"] = c.reserved;
    clipanim::Layout at;
    const auto bytes = Write(d, &at);
    // The frames section follows the reserved block directly, so the difference of the two offsets
    // is the block's length.
    EXPECT_EQ(at.frames - at.reserved, c.length) << c.reserved.dump();
    const auto data = Parse(bytes);
    // These tables lie behind the reserved block. A reader that took one byte too many or too few
    // would fill them with the wrong values.
    EXPECT_EQ(data->FrameSpriteOffsetArray_, (std::vector<uint16_t>{0, 2, 3, 3})) << "read on in step";
    EXPECT_EQ(data->TransformSpriteCount_, 2);
  }
  clipanim::Layout at;
  Write(Minimal(), &at);
  EXPECT_EQ(at.boxes - at.sequences, 2u + 21u) << "p = q = 0: a 21-byte sequence";
  // The variable tail adds 4 bytes for each pair and 10 for each group of five, so one pair and
  // two groups add 24.
  json withPairs = Minimal();
  withPairs["actions"][0]["sequences"][0]["pairs"] = json::parse("[[1, 2]]");
  withPairs["actions"][0]["sequences"][0]["groups"] = json::parse("[[1, 2, 3, 4, 5], [6, 7, 8, 9, 10]]");
  Write(withPairs, &at);
  EXPECT_EQ(at.boxes - at.sequences, 2u + 21u + 4u + 20u);
  EXPECT_EQ(Parse(Write(withPairs))->SequenceDurationArray_, (std::vector<uint8_t>{2}));
}

TEST_F(ClipFile, AFileCutInTheTransformsStillLoadsWithAllBitsSet) {
  clipanim::Layout at;
  const json d = Everything();
  // Written whole first, only to learn where the transforms begin; the cut is then counted from
  // there.
  Write(d, &at);
  json cut = d;
  // Past the section start come a 2-byte count and 14 bytes for the first transform. The last 3
  // bytes kept are the second one's 2-byte rotation and the first byte of its scale.
  cut["cut"] = at.transforms + 2 + 14 + 3;  // the second transform: its rotation and one byte of scale X
  const auto data = Parse(Write(cut));
  EXPECT_EQ(data->GetTransformRotation(0), -45);
  EXPECT_EQ(data->GetTransformRotation(1), 720);
  // Missing bytes make the stored integer -1, and scales are stored in hundredths, so -1 reads as
  // -0.01. The colour comes out with all bits set, which is opaque white.
  EXPECT_FLOAT_EQ(data->GetTransformScaleX(1), -0.01f);
  EXPECT_FLOAT_EQ(data->GetTransformScaleY(1), -0.01f);
  EXPECT_EQ(data->GetTransformColor(1), engine::Color::white());
  cut["cut"] = at.transforms + 2 + 14;  // nothing of the second
  EXPECT_EQ(Parse(Write(cut))->GetTransformRotation(1), -1);
}

TEST_F(ClipFile, TotalDurationsAddMinusOneForSequencesPastTheTable) {
  json d = Everything();
  // The count of two steps is unchanged, so they resolve to 64000 and 64001 in a table of three.
  // Each adds -1, giving -2. 64000 also fits the unsigned 16-bit offset but would be negative in a
  // signed one.
  d["sequenceOffsets"] = json::parse("[64000, 2, 3]");  // action 0's two steps lie past the table
  const auto data = Parse(Write(d));
  EXPECT_EQ(data->ActionTotalDurationArray_, (std::vector<int32_t>{-2, 0}));
  EXPECT_EQ(data->GetFrameID(0, 0), -1);
  EXPECT_EQ(data->GetSequenceDuration(data->GetSequenceIndex(0, 1)), -1);
}

TEST_F(ClipFile, AFrameByRunningTimeWalksTheStepsAndWrapsWhenLooping) {
  json d = Minimal();
  // Frames are given by number here, and 10 to 13 exceed the one frame in the file. The lookup
  // hands back the stored index without needing the frame to exist.
  d["actions"] = json::parse(R"([
    {"sequences": [{"frame": 10, "duration": 2}, {"frame": 11, "duration": 3}, {"frame": 12, "duration": 0},
                   {"frame": 13, "duration": 4}]},
    {"sequences": []}])");
  const auto data = Parse(Write(d));
  ASSERT_EQ(data->GetActionTotalDuration(0), 9);
  struct Case {
    int action, at;
    bool loop;
    int frame;
  };
  // Steps cover the times 0 to 1, 2 to 4 and 5 to 8; the step of duration 0 covers none, so frame
  // 12 never appears. Looping, 20 % 9 = 2 falls in the second step. C++ keeps the sign in a
  // remainder, so -1 stays -1 and ends on the last step. Action 1 has a total of 0, so its looping
  // row also proves that no remainder by zero is taken.
  const Case cases[] = {
      {0, 0, false, 10}, {0, 1, false, 10}, {0, 2, false, 11}, {0, 4, false, 11}, {0, 5, false, 13},
      {0, 8, false, 13}, {0, 9, false, 13},   // past the end: the last step
      {0, 9, true, 10},  {0, 20, true, 11},   // wrapped by the total
      {0, -1, true, 13},                      // a negative remainder matches nothing
      {0, INT_MIN, true, 13},
      {1, 0, true, 13},                       // no steps: step -1, the sequence before the action's
      {2, 0, true, -1}, {-3, 5, false, -1},   // no such action
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data->GetFrameIDByAdditiveDuration(c.action, c.at, c.loop), c.frame)
        << "action " << c.action << " at " << c.at << (c.loop ? " looping" : "");
  }
}

TEST_F(ClipFile, LookupsOutsideTheirTablesAnswerQuietlyAfterOneLoggedMiss) {
  const auto d = Parse(Write(Minimal()));
  // The name that the logged lines carry, checked below.
  d->source = "Fixture";
  EXPECT_EQ(d->GetFrameSpriteCount(5), 0);
  // The second miss in the frame table adds no line, which the count of seven depends on.
  EXPECT_EQ(d->GetFrameSpriteCount(-1), 0);
  EXPECT_EQ(d->GetSpriteFlip(99), 0);
  EXPECT_EQ(d->GetSpriteExDataIndex(99), -1);
  EXPECT_EQ(d->GetModuleRect(7).width, 0);
  EXPECT_EQ(d->GetTransformColor(0), engine::Color::white());
  EXPECT_EQ(d->GetTransformScaleX(0), 1);
  EXPECT_EQ(d->GetSourceImageName(3), "");
  EXPECT_EQ(d->GetSequenceIndex(-1, 0), -1);
  EXPECT_EQ(d->GetSequenceIndex(2, 0), -1);
  EXPECT_EQ(d->GetSequenceIndex(1, 0), 1) << "the offset table has one entry past the last action";
  EXPECT_EQ(d->GetSequenceIndex(0, INT_MAX), INT_MAX) << "no overflow";
  EXPECT_EQ(d->GetActionTotalDuration(1), 0);
  EXPECT_FALSE(d->GetFrameAttackRect(0)) << "box 0 of no attack boxes";
  // frame, sprite, module, transform, image name, action, box: one line each.
  const auto errors = Errors();
  EXPECT_EQ(errors.size(), 7u);
  for (const auto& e : errors) EXPECT_NE(e.find("[ClipAnimationData] Fixture: "), std::string::npos) << e;
  // A valid lookup still answers after its table has logged a miss.
  EXPECT_EQ(d->GetSourceImageName(0), "T0");
}

// ---------------------------------------------------------------------------
// Failures and the asset

TEST_F(ClipFile, FilesThatCannotLoadFailWithOneLoggedError) {
  struct Case {
    const char* what;
    // Merged into Minimal. A merge patch replaces arrays whole, so "mech": [] leaves no models,
    // while "counts" writes a count that disagrees with the data.
    json patch;
    const char* type;
  };
  // Emptying the frames also empties the action's steps, since the one step names a frame that
  // would be gone. The flip sets the top bit of the name's length: 0x0002 becomes 0x8002, or
  // -32766. The cut at 5 keeps one of the two name bytes.
  const Case cases[] = {
      {"mechCount 0", json::parse(R"({"mech": []})"), "ZelmoCoreEx.EndOfDataError"},
      {"frameCount 0", json::parse(R"({"frames": [], "actions": [{"sequences": []}]})"), "ZelmoCoreEx.EndOfDataError"},
      {"actionCount 0", json::parse(R"({"actions": []})"), "ZelmoCoreEx.EndOfDataError"},
      {"a negative mech count", json::parse(R"({"counts": {"mech": -1}})"), "ZelmoCoreEx.ClipDataError"},
      {"a negative transform count", json::parse(R"({"counts": {"transforms": -2}})"), "ZelmoCoreEx.ClipDataError"},
      {"a negative name length", json::parse(R"({"flips": [[2, 128]]})"), "ZelmoCoreEx.ClipDataError"},
      {"cut in a name", json::parse(R"({"cut": 5})"), "ZelmoCoreEx.EndOfDataError"},
  };
  for (const auto& c : cases) {
    json d = Minimal();
    d.merge_patch(c.patch);
    auto asset = MakeAsset(Write(d));
    log.Clear();
    // The quiet call goes first. As the loud call after it still logs, a failed parse is tried
    // again and not remembered.
    EXPECT_FALSE(asset->GetClipAnimationData(true)) << c.what;
    EXPECT_TRUE(Errors().empty()) << "quiet: " << c.what;
    EXPECT_FALSE(asset->GetClipAnimationData(false)) << c.what;
    EXPECT_FALSE(asset->IsLoaded());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << c.what;
    // rfind with position 0 matches at the start only, so this is a prefix test. The type must
    // then open a line of its own.
    EXPECT_EQ(errors[0].rfind("Error reading ClipAnimationBin file for ClipAnimationDataAsset: Fixture\n", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(std::string("\n") + c.type), std::string::npos) << errors[0];
  }
}

TEST_F(ClipFile, TheAssetParsesOnceAndLogsAMissingFileUnlessQuiet) {
  auto asset = MakeAsset(Write(Minimal()));
  // Set before the first parse, which copies the scale into the record. Later changes reach a
  // parsed record through DefaultScaleChanged.
  asset->DefaultScale_ = 0.02f;
  const auto first = asset->GetClipAnimationData(false);
  ASSERT_TRUE(first);
  EXPECT_EQ(asset->GetClipAnimationData(true), first) << "one record for every player";
  EXPECT_FLOAT_EQ(first->DefaultScale_, 0.02f);
  asset->DefaultScale_ = 0.5f;
  asset->DefaultScaleChanged();
  EXPECT_FLOAT_EQ(first->DefaultScale_, 0.5f);
  asset->Clear();
  EXPECT_FALSE(asset->IsLoaded());
  // first keeps the old record alive, so the new one cannot reuse its address and compare equal by
  // chance.
  EXPECT_NE(asset->GetClipAnimationData(true), first) << "parsed again after Clear";

  // The asset holds a parsed record at this point, yet without its file it hands out null and
  // counts as not loaded. Unlike the table misses, this error is logged on every loud call.
  asset->ClipAnimationBin_.reset();
  EXPECT_FALSE(asset->GetClipAnimationData(true));
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(asset->GetClipAnimationData(false));
  EXPECT_FALSE(asset->GetClipAnimationData(false));
  EXPECT_EQ(log.Count("ClipAnimationBin file not set for ClipAnimationDataAsset: Fixture"), 2);
  EXPECT_FALSE(asset->IsLoaded());
}

TEST_F(ClipFile, TheImportListNamesTheTexturesAndMakesTheirSlots) {
  const auto bytes = Write(Everything());
  MemoryByteStream stream(bytes);
  ZelmoBinaryReader reader(stream);
  ClipAnimationDataAsset asset;
  const auto list = asset.ReadMaterialsInfo(reader);
  // Three textures and two suits, each suit right after its source. Suits get .png added to their
  // names and a source index of -1; sources keep the plain name and have -1 as suit position.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].TextureName_, "Body");
  EXPECT_EQ(list[0].SourceMaterialIndex_, 0);
  EXPECT_EQ(list[0].SuitPositionIndex_, -1);
  EXPECT_EQ(list[0].Data_, &asset);
  EXPECT_EQ(list[2].TextureName_, "Body_\xE9\x95\xBF.png");
  EXPECT_EQ(list[2].SuitPositionIndex_, 0);
  EXPECT_EQ(list[2].SuitChangeIndex_, 1);
  EXPECT_EQ(list[2].SourceMaterialIndex_, -1);
  EXPECT_EQ(list[3].TextureName_, "Fx");
  EXPECT_EQ(list[4].SourceMaterialIndex_, 2);
  EXPECT_EQ(asset.SourceMaterialList_.size(), 3u);
  // Only the texture that has suits gets an entry, with one slot for each of them.
  ASSERT_EQ(asset.SuitMaterialsDic_.size(), 1u);
  EXPECT_EQ(asset.SuitMaterialsDic_[0].size(), 2u);
}

TEST_F(ClipFile, TheDemoAssetLoadsWithItsTexturesAndSuit) {
  engine::Resources::ResetForTests();
  auto asset = ClipAnimationDataAsset::Load("ClipAnimation/DemoClip");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->name, "DemoClip");
  EXPECT_FLOAT_EQ(asset->DefaultScale_, 0.01f);
  ASSERT_EQ(asset->SourceMaterialList_.size(), 2u);
  for (const auto& m : asset->SourceMaterialList_) {
    ASSERT_TRUE(m && m->mainTexture);
    EXPECT_EQ(m->mainTexture->width(), 512);
    EXPECT_EQ(m->mainTexture->height(), 256);
  }
  // Checked with count first, because operator[] on a missing key would add an empty list and the
  // [0] after it would read outside.
  ASSERT_EQ(asset->SuitMaterialsDic_.count(0), 1u);
  EXPECT_TRUE(asset->SuitMaterialsDic_[0][0]->mainTexture);
  const auto data = asset->GetClipAnimationData(false);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetActionCount(), 2);
  EXPECT_EQ(data->SourceTextureNamesArray_, (std::vector<std::string>{"DemoClipPic0", "DemoClipPic1"}));
  EXPECT_EQ(*data->SuitTextureNamesArray_[0], std::vector<std::string>{"DemoClipPic0_Mint"});
  std::set<int> codes(data->SpriteFlipArray_.begin(), data->SpriteFlipArray_.end());
  EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "every flip code";
  // Must come before the broken JSON below, which logs an error on purpose.
  EXPECT_TRUE(Errors().empty());
  EXPECT_FALSE(ClipAnimationDataAsset::FromJson("Broken.asset.json", "{ not json"));
  EXPECT_EQ(log.Count("Broken.asset.json is not a clip animation asset"), 1);
}

TEST_F(ClipFile, TheBytesKindKeepsALeadingByteOrderMark) {
  const auto root = std::filesystem::temp_directory_path() / "pourwell_clip_bom";
  std::filesystem::create_directories(root);
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // the load. Binary mode keeps the bytes as they are.
  std::ofstream(root / "Marked.bytes", std::ios::binary) << "\xEF\xBB\xBF\x01\x02";
  engine::Resources::SetRoot(root.string());
  ClipAnimationDataAsset::RegisterKinds();
  auto bin = engine::Resources::Load<ZelmoCoreEx::ClipAnimationBin>("Marked");
  // Done before the first assertion, since a fatal one leaves the test at once and the folder
  // would stay behind.
  engine::Resources::SetRoot("");
  std::filesystem::remove_all(root);
  ASSERT_TRUE(bin);
  EXPECT_EQ(bin->bytes, (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 1, 2}));
}

// The demo file cut at every length, and with bytes flipped: each loads or
// fails with one logged error, and what loads plays without reading outside
// its tables (the sanitizers watch).
TEST_F(ClipFile, TheDemoFileCutOrCorruptedLoadsOrFailsWithOneError) {
  engine::Resources::ResetForTests();
  auto demo = ClipAnimationDataAsset::Load("ClipAnimation/DemoClip");
  ASSERT_TRUE(demo && demo->ClipAnimationBin_);
  const std::vector<uint8_t> whole = demo->ClipAnimationBin_->bytes;
  engine::GameObject* go = engine::GameObject::Create("Player");
  // One player serves all trials, so each loadable file also tests the change from the damaged
  // asset before it.
  auto* player = go->AddComponent<ZelmoCoreEx::ClipAnimation>();

  int loaded = 0, failed = 0;
  auto trial = [&](const std::vector<uint8_t>& bytes, const std::string& what) {
    auto asset = MakeAsset(bytes, demo->SourceMaterialList_, "Damaged");
    log.Clear();
    const bool ok = asset->GetClipAnimationData(false) != nullptr;
    // A fatal assertion inside a lambda leaves only the lambda; the remaining trials still run.
    ASSERT_EQ(Errors().size(), ok ? 0u : 1u) << what;
    if (!ok) {
      ++failed;
      return;
    }
    ++loaded;
    player->SetClipAnimationDataAsset_(asset);
    // From -1 to the count itself, so one action beyond each end of the table is played too.
    for (int action = -1; action <= asset->ClipAnimationData_->GetActionCount(); ++action) {
      player->PlayAction(action, false);
      for (int frame = 0; frame < 12; ++frame) {
        player->Advance();
        player->BuildMesh();
      }
      player->SetOverrideActionData(action, 1000, ZelmoCoreEx::ClipAnimation::PlayType::eCircle);
      player->BuildMesh();
      player->DisableOverrideActionData();
    }
  };
  for (size_t n = 0; n < whole.size(); ++n) trial({whole.begin(), whole.begin() + static_cast<long>(n)}, "cut at " + std::to_string(n));
  // A fixed seed repeats the same cases in every run. Plain % is used because the standard
  // distributions may give different numbers in different libraries.
  std::mt19937 random(20260302);
  for (int i = 0; i < 600; ++i) {
    std::vector<uint8_t> bytes = whole;
    const int flips = 1 + static_cast<int>(random() % 4);
    // The mask is 1 to 255 and never 0, so each flip changes its byte. Since C++17 the right side
    // of ^= is evaluated first, which fixes the order of the two draws.
    for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
    trial(bytes, "flip case " + std::to_string(i));
  }
  // Without these two the test could pass with one of its branches never reached.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
