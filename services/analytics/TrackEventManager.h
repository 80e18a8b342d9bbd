#pragma once
// The framework's data-driven event formatter: turns an event number of the
// tracking asset plus runtime values into a category text and a content
// text and hands them to one registered send callback. The game sends its
// analytics through LogServer and never starts this; it is here so the
// framework is complete. Its known quirks are kept: the shared temp array
// keeps older entries when it is long enough, a code-bind parameter without
// a provider takes no slot (later values move one slot left), and
// UnRegisterBindParameterCallBack always answers false.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "services/analytics/TrackEventConfigDatas.h"

namespace ZelmoCoreEx {

class TrackEventManager : public Singleton<TrackEventManager> {
public:
  // (category, content, target platform name)
  using ExecuteCallBack = std::function<void(const std::string&, const std::string&, const std::string&)>;

  struct CustomEventContentParameter {
    std::string mParaKey_;
    std::string mParaValue_;
  };

  // Loads the asset and sets the send callback.
  void Init(ExecuteCallBack callback);
  void RegisterTrackEventExecuteCallBack(ExecuteCallBack callback) { mExecuteCallBack_ = std::move(callback); }
  // The asset to format from (Init loads it from the resources).
  void SetTrackEventConfigDatas(std::shared_ptr<TrackEventConfigDatas> datas) { mTrackEventConfigDatas_ = std::move(datas); }

  void RegisterBindParameterCallBack(const std::string& parameterName, std::function<std::string()> callBack);
  bool UnRegisterBindParameterCallBack(const std::string& parameterName);

  void TrackEvent(int trackEventindex, const std::vector<std::string>& parameterList);

  void BeginTrackCustomEvent(int trackEventIndex, const std::string& category);
  void AddTrackCustomEventContentParameter(const std::string& paraKey, const std::string& paraValue);
  void EndTrackCustomEvent();

  std::size_t TempArraySize() const { return mTempUseStringArray_.size(); }

private:
  // Formats one text with its parameters, the cursor running on through the list.
  std::string FormatWith(const std::string& format, const std::vector<TrackEventParameterPtr>& parameters,
                         const std::vector<std::string>& parameterList, std::size_t& cursor);
  bool ValidIndex(int index) const;

  ExecuteCallBack mExecuteCallBack_;
  std::unordered_map<std::string, std::function<std::string()>> mRegisteredBindParameterCallBackDic_;
  std::shared_ptr<TrackEventConfigDatas> mTrackEventConfigDatas_;
  std::vector<std::optional<std::string>> mTempUseStringArray_ = std::vector<std::optional<std::string>>(10);
  std::vector<CustomEventContentParameter> mCustomEventContentParameterSaveList_;
  std::string mCustomEventCategory_;
  int mCustomEventIndex_ = -1;
};

}  // namespace ZelmoCoreEx
