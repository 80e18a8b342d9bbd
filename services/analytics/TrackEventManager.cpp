/*
 * Loads and saves event parameters as JSON, and turns an event number plus values into the two
 * texts given to the send callback. TrackEvent formats category and then content through
 * FormatWith, which draws on registered providers and on the caller's values. Custom events take
 * another path: Begin, any number of Adds, then End, which joins the collected pairs instead of
 * formatting. Both paths share the asset and the callback, and send nothing for an index outside
 * the asset. The temporary array and the custom event's fields are members without locking, so
 * calls must not overlap.
 */
#include "services/analytics/TrackEventManager.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/text/Format.h"
#include "runtime/config/ConfigAsset.h"

namespace engine::json {

void Codec<ZelmoCoreEx::TrackEventParameterPtr>::Write(const ZelmoCoreEx::TrackEventParameterPtr& value, OrderedJson& out,
                                                      WriteOptions) {
  using namespace ZelmoCoreEx;
  // A null entry is kept as JSON null, which Read turns back into a null pointer, so list
  // positions survive a round trip.
  if (!value) {
    out = nullptr;
    return;
  }
  out = OrderedJson::object();
  out["type"] = static_cast<int>(value->GetType());
  // A plain base parameter matches none of the casts and is written as its "type" alone. A new
  // kind needs a branch here and a case in Read.
  if (auto* bind = dynamic_cast<const TrackEventParameterCodeBind*>(value.get())) {
    out["mCodeBindName_"] = bind->mCodeBindName_;
  } else if (auto* fill = dynamic_cast<const TrackEventParameterCodeFill*>(value.get())) {
    out["mCodeFillName_"] = fill->mCodeFillName_;
    out["mCodeFillTips_"] = fill->mCodeFillTips_;
  } else if (auto* select = dynamic_cast<const TrackEventParameterListDataSelect*>(value.get())) {
    out["mParameterName_"] = select->mParameterName_;
    out["mListDataSrcName_"] = select->mListDataSrcName_;
  }
}

bool Codec<ZelmoCoreEx::TrackEventParameterPtr>::Read(const Json& in, ZelmoCoreEx::TrackEventParameterPtr& value) {
  using namespace ZelmoCoreEx;
  if (in.is_null()) {
    value.reset();
    return true;
  }
  if (!in.is_object()) return false;
  // Stays 0, which is eBase, when the object has no "type"; a "type" that is not an integer fails
  // the read.
  int type = 0;
  if (auto it = in.find("type"); it != in.end()) {
    if (!it->is_number_integer()) return false;
    type = it->get<int>();
  }
  // Fetches an optional text: a missing or null member leaves the empty default and succeeds,
  // while any other non-text value fails the whole parameter.
  auto text = [&](const char* key, std::string& out) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  switch (static_cast<TrackEventParameterTypes>(type)) {
    case TrackEventParameterTypes::eBase: value = std::make_shared<TrackEventParameterBase>(); return true;
    case TrackEventParameterTypes::eCodeBind: {
      // Filled through a local pointer and assigned only once every text has been read, so a
      // failure leaves the caller's value alone.
      auto p = std::make_shared<TrackEventParameterCodeBind>();
      if (!text("mCodeBindName_", p->mCodeBindName_)) return false;
      value = p;
      return true;
    }
    case TrackEventParameterTypes::eCodeFill: {
      auto p = std::make_shared<TrackEventParameterCodeFill>();
      if (!text("mCodeFillName_", p->mCodeFillName_) || !text("mCodeFillTips_", p->mCodeFillTips_)) return false;
      value = p;
      return true;
    }
    case TrackEventParameterTypes::eListDataSelect: {
      auto p = std::make_shared<TrackEventParameterListDataSelect>();
      if (!text("mParameterName_", p->mParameterName_) || !text("mListDataSrcName_", p->mListDataSrcName_)) return false;
      value = p;
      return true;
    }
  }
  // Reached by a number outside the four kinds, such as 7.
  return false;
}

}  // namespace engine::json

namespace ZelmoCoreEx {

// The two members not copied keep their defaults in the copy: an empty platform name and a false
// flag.
TrackEventConfigData TrackEventConfigData::Clone() const {
  TrackEventConfigData copy;
  copy.mName_ = mName_;
  copy.mDescription_ = mDescription_;
  copy.mGenerateFunction_ = mGenerateFunction_;
  copy.mFunctionName_ = mFunctionName_;
  copy.mGroupName_ = mGroupName_;
  copy.mEnumName_ = mEnumName_;
  copy.mCategoryStr_ = mCategoryStr_;
  copy.mContentStr_ = mContentStr_;
  // Copying the pointers would leave both events sharing the same parameter objects, so each one
  // is cloned; nulls are kept in place.
  for (const auto& p : mCategoryParametersList_) copy.mCategoryParametersList_.push_back(p ? p->Clone() : nullptr);
  for (const auto& p : mContentParametersList_) copy.mContentParametersList_.push_back(p ? p->Clone() : nullptr);
  return copy;
}

std::shared_ptr<TrackEventConfigDatas> TrackEventConfigDatas::GetData() {
  runtime::RegisterConfigKind<TrackEventConfigDatas>();
  return engine::Resources::Load<TrackEventConfigDatas>(kResourcePath);
}

// Replaces the asset and the callback. When no asset is found the pointer is null, ValidIndex
// refuses every number, and events end silently until one is set.
void TrackEventManager::Init(ExecuteCallBack callback) {
  mTrackEventConfigDatas_ = TrackEventConfigDatas::GetData();
  mExecuteCallBack_ = std::move(callback);
}

void TrackEventManager::RegisterBindParameterCallBack(const std::string& parameterName,
                                                      std::function<std::string()> callBack) {
  // Registering a name again replaces its provider; an empty function counts as no provider when
  // formatting.
  mRegisteredBindParameterCallBackDic_[parameterName] = std::move(callBack);
}

bool TrackEventManager::UnRegisterBindParameterCallBack(const std::string& parameterName) {
  mRegisteredBindParameterCallBackDic_.erase(parameterName);
  return false;  // as the framework always has
}

// Also refuses -1, the custom event index when no custom event is open.
bool TrackEventManager::ValidIndex(int index) const {
  return mTrackEventConfigDatas_ && index >= 0 && static_cast<std::size_t>(index) < mTrackEventConfigDatas_->mDatas_.size();
}

std::string TrackEventManager::FormatWith(const std::string& format, const std::vector<TrackEventParameterPtr>& parameters,
                                          const std::vector<std::string>& parameterList, std::size_t& cursor) {
  // Without parameters the text is returned as it stands, so its placeholders are not processed
  // and no caller value is used up.
  if (format.empty() || parameters.empty()) return format;
  // The array only grows: it starts with 10 entries, 3 parameters leave it at 10, and 12 replace
  // it with a fresh array of 12.
  if (mTempUseStringArray_.size() < parameters.size()) {
    mTempUseStringArray_ = std::vector<std::optional<std::string>>(parameters.size());
  }
  std::size_t slot = 0;
  for (const auto& parameter : parameters) {
    if (!parameter) continue;
    switch (parameter->GetType()) {
      case TrackEventParameterTypes::eCodeBind: {
        auto it = mRegisteredBindParameterCallBackDic_.find(parameter->GetValue());
        if (it != mRegisteredBindParameterCallBackDic_.end() && it->second) mTempUseStringArray_[slot++] = it->second();
        break;
      }
      case TrackEventParameterTypes::eCodeFill:
      case TrackEventParameterTypes::eListDataSelect:
        if (cursor < parameterList.size()) {
          mTempUseStringArray_[slot++] = parameterList[cursor++];
        } else {
          engine::Debug::LogError("[TrackEventManager] fewer values than parameters; the rest stay empty");
          // The slot is still written and counted, so that later parameters keep their positions.
          mTempUseStringArray_[slot++] = std::string();
        }
        break;
      case TrackEventParameterTypes::eBase: break;
    }
  }
  std::vector<engine::detail::FormatArg> args;
  args.reserve(mTempUseStringArray_.size());
  // Passes the whole array, not just the slots filled in this call; an entry never set counts as
  // empty text.
  for (const auto& entry : mTempUseStringArray_) {
    args.push_back(entry ? engine::detail::MakeFormatArg(*entry) : engine::detail::MakeFormatArg(""));
  }
  return engine::detail::FormatArgs(format, args);
}

void TrackEventManager::TrackEvent(int trackEventindex, const std::vector<std::string>& parameterList) {
  if (!ValidIndex(trackEventindex)) return;
  const auto& d = mTrackEventConfigDatas_->mDatas_[static_cast<std::size_t>(trackEventindex)];
  // One cursor serves both calls, so the category must be formatted first: it takes its values
  // from the front of the list and the content takes the next ones.
  std::size_t cursor = 0;
  std::string category, content;
  // An exception from formatting or from a provider drops the whole event, so the callback never
  // gets one text without the other. The callback itself runs outside the try, and what it throws
  // reaches the caller.
  try {
    category = FormatWith(d.mCategoryStr_, d.mCategoryParametersList_, parameterList, cursor);
    content = FormatWith(d.mContentStr_, d.mContentParametersList_, parameterList, cursor);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[TrackEventManager] event " + std::to_string(trackEventindex) + ": " + e.what());
    return;
  }
  if (mExecuteCallBack_) mExecuteCallBack_(category, content, d.mTargetPlatformName_);
}

void TrackEventManager::BeginTrackCustomEvent(int trackEventIndex, const std::string& category) {
  // Pairs left over from a custom event that was never ended are discarded here. The index is
  // stored unchecked and tested only at the end.
  mCustomEventContentParameterSaveList_.clear();
  mCustomEventCategory_ = category;
  mCustomEventIndex_ = trackEventIndex;
}

void TrackEventManager::AddTrackCustomEventContentParameter(const std::string& paraKey, const std::string& paraValue) {
  mCustomEventContentParameterSaveList_.push_back({paraKey, paraValue});
}

void TrackEventManager::EndTrackCustomEvent() {
  if (ValidIndex(mCustomEventIndex_)) {
    const auto& d = mTrackEventConfigDatas_->mDatas_[static_cast<std::size_t>(mCustomEventIndex_)];
    std::string content;
    // Joins keys and values with commas in the order they were added: (level, 3) and (step, 1)
    // give "level,3,step,1".
    for (std::size_t i = 0; i < mCustomEventContentParameterSaveList_.size(); ++i) {
      if (i > 0) content += ',';
      content += mCustomEventContentParameterSaveList_[i].mParaKey_ + "," + mCustomEventContentParameterSaveList_[i].mParaValue_;
    }
    const std::string category = mCustomEventCategory_.empty() ? d.mCategoryStr_ : mCustomEventCategory_;
    if (mExecuteCallBack_) mExecuteCallBack_(category, content, d.mTargetPlatformName_);
  }
  // Runs for an invalid index too, so a second End without a new Begin sends nothing.
  mCustomEventContentParameterSaveList_.clear();
  mCustomEventIndex_ = -1;
}

}  // namespace ZelmoCoreEx
