/*
 * Describes analytics events as data and maps them to and from JSON. The root holds the event list
 * beside lists of bind names, platforms, groups and selectable data, which TrackEventManager does
 * not consult when it formats. Parameters are polymorphic and held by shared pointer, so a Codec
 * of their own writes and rebuilds the right class, while the other structs describe themselves
 * through a Fields table. GetData loads the whole asset, and the manager then reads an event's two
 * formats and their parameter lists at send time.
 */
#pragma once
// The framework's data-driven analytics events: the designer asset
// ("ZELMOData/TrackEventConfigDatas") listing events by number, each with a
// category and a content format and the parameters that fill them. The game
// ships none; the formatter (TrackEventManager) is kept for completeness.
//
// A parameter is one of four kinds; in JSON it is an object whose "type" is
// the kind number, beside the kind's own members.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"

namespace ZelmoCoreEx {

// The numbers are stored in the JSON as "type", so renumbering a kind changes how existing assets
// are read. Zero is also what a parameter without a "type" becomes.
enum class TrackEventParameterTypes { eBase = 0, eCodeBind = 1, eCodeFill = 2, eListDataSelect = 3 };
ENGINE_ENUM_NAMES(TrackEventParameterTypes, {TrackEventParameterTypes::eBase, "eBase"},
                  {TrackEventParameterTypes::eCodeBind, "eCodeBind"}, {TrackEventParameterTypes::eCodeFill, "eCodeFill"},
                  {TrackEventParameterTypes::eListDataSelect, "eListDataSelect"})

class TrackEventParameterBase {
public:
  // The virtual members also make the class polymorphic, which the dynamic casts in the Codec's
  // Write depend on.
  virtual ~TrackEventParameterBase() = default;
  virtual TrackEventParameterTypes GetType() const { return TrackEventParameterTypes::eBase; }
  // Each kind overrides this. A kind that inherited it would be copied as its base part only,
  // giving an eBase parameter that has lost its texts and takes no slot in the format.
  virtual std::shared_ptr<TrackEventParameterBase> Clone() const { return std::make_shared<TrackEventParameterBase>(*this); }
  // The meaning depends on the kind; the formatter asks for it only on a code-bind parameter, as
  // the key of the provider to call.
  virtual std::string GetValue() const { return {}; }
};

// Takes its value at send time from the callback registered under this name, and so uses up none
// of the values the caller passes.
class TrackEventParameterCodeBind : public TrackEventParameterBase {
public:
  std::string mCodeBindName_;
  TrackEventParameterTypes GetType() const override { return TrackEventParameterTypes::eCodeBind; }
  std::shared_ptr<TrackEventParameterBase> Clone() const override {
    return std::make_shared<TrackEventParameterCodeBind>(*this);
  }
  std::string GetValue() const override { return mCodeBindName_; }
};

// Takes the next value of the caller's list. Name and tips play no part in formatting: values are
// matched by position, not by name.
class TrackEventParameterCodeFill : public TrackEventParameterBase {
public:
  std::string mCodeFillName_;
  std::string mCodeFillTips_;
  TrackEventParameterTypes GetType() const override { return TrackEventParameterTypes::eCodeFill; }
  std::shared_ptr<TrackEventParameterBase> Clone() const override {
    return std::make_shared<TrackEventParameterCodeFill>(*this);
  }
  std::string GetValue() const override { return mCodeFillName_; }
};

// Formatted just like a code-fill parameter, from the next value of the caller's list; the
// formatter does not check that value against the named data list.
class TrackEventParameterListDataSelect : public TrackEventParameterBase {
public:
  std::string mParameterName_;
  std::string mListDataSrcName_;
  TrackEventParameterTypes GetType() const override { return TrackEventParameterTypes::eListDataSelect; }
  std::shared_ptr<TrackEventParameterBase> Clone() const override {
    return std::make_shared<TrackEventParameterListDataSelect>(*this);
  }
  std::string GetValue() const override { return mListDataSrcName_; }
};

using TrackEventParameterPtr = std::shared_ptr<TrackEventParameterBase>;

}  // namespace ZelmoCoreEx

namespace engine::json {
// A pointer to a base class cannot be covered by a Fields table, since the members depend on the
// kind. The specialization has to be declared before anything makes the compiler instantiate the
// general Codec for this pointer type, hence its place ahead of TrackEventConfigData.
template <>
struct Codec<ZelmoCoreEx::TrackEventParameterPtr> {
  static void Write(const ZelmoCoreEx::TrackEventParameterPtr& value, OrderedJson& out, WriteOptions options);
  // Answers false on malformed input and then leaves value as it was; JSON null is valid and gives
  // a null pointer.
  static bool Read(const Json& in, ZelmoCoreEx::TrackEventParameterPtr& value);
};
}  // namespace engine::json

namespace ZelmoCoreEx {

// One event: two format texts, each with its own parameter list. The formatter reads only these
// and the target platform name; the remaining members are carried along as description.
struct TrackEventConfigData {
  std::string mName_;
  std::string mDescription_;
  std::string mGroupName_;
  // Optional, so that an event without an enum name stays distinct from one whose name is empty.
  std::optional<std::string> mEnumName_;
  bool mGenerateFunction_ = true;
  std::string mFunctionName_;
  // Handed to the send callback unchanged, as its third argument; the formatter does not look it
  // up in the platform list.
  std::string mTargetPlatformName_;
  bool mGenerateCustomTrackInfoes_ = false;
  // Also the category of a custom event that was begun with an empty category; it is then used as
  // it stands, without formatting.
  std::string mCategoryStr_;
  std::string mContentStr_;
  // Order matters: the parameters fill the format's arguments from 0 upwards, in list order.
  std::vector<TrackEventParameterPtr> mCategoryParametersList_;
  // Continues in the caller's values where the category list stopped. With one code-fill parameter
  // there and two here, the values a, b, c give the category a and the content b and c.
  std::vector<TrackEventParameterPtr> mContentParametersList_;

  // A deep copy of the event, without its target platform and custom-info flag.
  TrackEventConfigData Clone() const;

  // Pairs each JSON key with its member. The key text is what assets store, so renaming a member
  // is harmless to them only while its key stays the same.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mName_", &TrackEventConfigData::mName_),
      engine::json::F("mDescription_", &TrackEventConfigData::mDescription_),
      engine::json::F("mGroupName_", &TrackEventConfigData::mGroupName_),
      engine::json::F("mEnumName_", &TrackEventConfigData::mEnumName_),
      engine::json::F("mGenerateFunction_", &TrackEventConfigData::mGenerateFunction_),
      engine::json::F("mFunctionName_", &TrackEventConfigData::mFunctionName_),
      engine::json::F("mTargetPlatformName_", &TrackEventConfigData::mTargetPlatformName_),
      engine::json::F("mGenerateCustomTrackInfoes_", &TrackEventConfigData::mGenerateCustomTrackInfoes_),
      engine::json::F("mCategoryStr_", &TrackEventConfigData::mCategoryStr_),
      engine::json::F("mContentStr_", &TrackEventConfigData::mContentStr_),
      engine::json::F("mCategoryParametersList_", &TrackEventConfigData::mCategoryParametersList_),
      engine::json::F("mContentParametersList_", &TrackEventConfigData::mContentParametersList_));
};

// Describes a bind name for the people editing the asset; listing it here registers no provider,
// which takes a call to RegisterBindParameterCallBack.
struct TrackEventParameterCodeBindConfigData {
  std::string mBindName_;
  std::string mDescription_;
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("mBindName_", &TrackEventParameterCodeBindConfigData::mBindName_),
                           engine::json::F("mDescription_", &TrackEventParameterCodeBindConfigData::mDescription_));
};
// The wrapper structs make each list a JSON object with one named array inside, not a bare array;
// the nesting is part of the asset's layout.
struct TrackEventParameterCodeBindConfigDatas {
  std::vector<TrackEventParameterCodeBindConfigData> mTrackEventParameterCodeBindConfigDatas;
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mTrackEventParameterCodeBindConfigDatas",
                      &TrackEventParameterCodeBindConfigDatas::mTrackEventParameterCodeBindConfigDatas));
};

struct TrackEventTargetPlatformConfigData {
  std::string mTargetPlatformName_;
  std::string mDescription_;
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mTargetPlatformName_", &TrackEventTargetPlatformConfigData::mTargetPlatformName_),
      engine::json::F("mDescription_", &TrackEventTargetPlatformConfigData::mDescription_));
};
struct TrackEventTargetPlatformConfigDatas {
  std::vector<TrackEventTargetPlatformConfigData> mTrackEventTargetPlatformConfigDatas;
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mTrackEventTargetPlatformConfigDatas",
                      &TrackEventTargetPlatformConfigDatas::mTrackEventTargetPlatformConfigDatas));
};

struct TrackEventGroupData {
  std::string mGroupName_;
  static constexpr auto Fields = engine::json::Fields(engine::json::F("mGroupName_", &TrackEventGroupData::mGroupName_));
};
struct TrackEventGroupDatas {
  std::vector<TrackEventGroupData> mGroupList_;
  static constexpr auto Fields = engine::json::Fields(engine::json::F("mGroupList_", &TrackEventGroupDatas::mGroupList_));
};

struct TrackEventParameterListAtomData {
  std::string mDataContent_;
  std::string mDataSimpleDescription_;
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mDataContent_", &TrackEventParameterListAtomData::mDataContent_),
      engine::json::F("mDataSimpleDescription_", &TrackEventParameterListAtomData::mDataSimpleDescription_));
};
// A named list of choices, each a content text with a short description.
struct TrackEventParameterListData {
  std::string mName_;
  std::string mShowName_;
  std::vector<TrackEventParameterListAtomData> mDataList_;
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("mName_", &TrackEventParameterListData::mName_),
                           engine::json::F("mShowName_", &TrackEventParameterListData::mShowName_),
                           engine::json::F("mDataList_", &TrackEventParameterListData::mDataList_));
};
struct TrackEventParameterListDatasConfig {
  std::vector<TrackEventParameterListData> mDataList_;
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("mDataList_", &TrackEventParameterListDatasConfig::mDataList_));
};

// Root of the asset. The members beside mDatas_ may stay empty without affecting how events are
// formatted.
struct TrackEventConfigDatas {
  static constexpr const char* kResourcePath = "ZELMOData/TrackEventConfigDatas";

  // The position is the event number: TrackEvent(2) formats mDatas_[2], so inserting or removing
  // an entry renumbers those after it.
  std::vector<TrackEventConfigData> mDatas_;
  TrackEventParameterCodeBindConfigDatas mTrackEventParameterCodeBindConfigDatas_;
  TrackEventTargetPlatformConfigDatas mTrackEventTargetPlatformConfigDatas_;
  TrackEventGroupDatas mTrackEventGroupDatas_;
  TrackEventParameterListDatasConfig mTrackEventParameterListDatasConfig_;

  // The asset from the resources; null when there is none (the game ships none).
  static std::shared_ptr<TrackEventConfigDatas> GetData();

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mDatas_", &TrackEventConfigDatas::mDatas_),
      engine::json::F("mTrackEventParameterCodeBindConfigDatas_",
                      &TrackEventConfigDatas::mTrackEventParameterCodeBindConfigDatas_),
      engine::json::F("mTrackEventTargetPlatformConfigDatas_",
                      &TrackEventConfigDatas::mTrackEventTargetPlatformConfigDatas_),
      engine::json::F("mTrackEventGroupDatas_", &TrackEventConfigDatas::mTrackEventGroupDatas_),
      engine::json::F("mTrackEventParameterListDatasConfig_",
                      &TrackEventConfigDatas::mTrackEventParameterListDatasConfig_));
};

}  // namespace ZelmoCoreEx
