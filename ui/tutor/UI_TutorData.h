#pragma once
// The designers' tutorials for the framework's tutor player: named lists of
// steps, stored as our JSON (each step by its class name with every field)
// at ZelmoCoreExData/UI_TutorData. The game's own tutorials are another
// system (ui/tutorial) and share nothing with these.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/SingletonHideInHierarchy.h"
#include "engine/text/Json.h"

namespace ZelmoCoreEx {

class UI_TutorLayer;

// One step of a tutorial; the kinds derive from it.
class UI_TutorAtomBaseData {
public:
  UI_TutorAtomBaseData() = default;
  UI_TutorAtomBaseData(const UI_TutorAtomBaseData&) = default;
  virtual ~UI_TutorAtomBaseData() = default;

  virtual void OnBeginTutor(UI_TutorLayer* /*l*/) {}
  virtual void OnEndTutor(UI_TutorLayer* /*l*/) {}
  // The same configuration, nothing of a run.
  virtual std::unique_ptr<UI_TutorAtomBaseData> Clone() const { return std::make_unique<UI_TutorAtomBaseData>(); }

  static std::string GetShowInMenuName() { return "UI_TutorAtomBaseData"; }
  static std::unique_ptr<UI_TutorAtomBaseData> Create() { return std::make_unique<UI_TutorAtomBaseData>(); }
};
using TutorStepPtr = std::shared_ptr<UI_TutorAtomBaseData>;

// One tutorial: its name (the key for starting it), a note and its steps.
class UI_TutorAtomData {
public:
  UI_TutorAtomData() = default;
  UI_TutorAtomData(std::string name, std::string des) : Name(std::move(name)), Description(std::move(des)) {}

  std::string Name;
  std::string Description;
  std::vector<TutorStepPtr> dataList_;

  // A new tutorial with every step cloned.
  std::shared_ptr<UI_TutorAtomData> Clone(const std::string& name, const std::string& des) const;
  int GetDataCount() const { return static_cast<int>(dataList_.size()); }
  UI_TutorAtomBaseData* GetDataByIndex(int index) const {
    return index >= 0 && index < GetDataCount() ? dataList_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The designers' list editor; nothing at run time.
  void OnBeginListElementGUI(int) {}
  void OnEndListElementGUI(int) {}
  void ShowAddMenu() {}
};
using TutorPtr = std::shared_ptr<UI_TutorAtomData>;

class UI_TutorData {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "UI_TutorData.asset";

  std::vector<TutorPtr> dataList_;
  std::map<std::string, TutorPtr> dataDic_;

  // Loads the asset (logged and null when missing or broken) and indexes it.
  static std::shared_ptr<UI_TutorData> GetData();
  static std::string ResourcePath();

  void Init();
  void ClearData() { dataDic_.clear(); }
  bool IsDataNameExist(const std::string& name) const { return dataDic_.count(name) > 0; }
  UI_TutorAtomData* GetTutorAtomData(const std::string& name) const;
  bool AddTutorAtomData(const std::string& name, const std::string& des);
  void RenameTutorAtomData(const std::string& srcName, const std::string& newName, const std::string& des);
  void CloneAndAddTutorAtomDataByName(const std::string& srcName, const std::string& desName, const std::string& des);
  bool DeleteTutorData(const std::string& name);

  engine::json::OrderedJson ToJson() const;
  bool FromJson(const engine::json::Json& in, std::string* error);
};

// The creators of the step kinds by name, for the designers' add-step menu.
class UI_TutorAtomBaseDataManager : public SingletonHideInHierarchy<UI_TutorAtomBaseDataManager> {
public:
  using CreateTutorAtomBaseDataDelegate = std::function<std::unique_ptr<UI_TutorAtomBaseData>()>;

  void RegistTutorAtomBaseData(const std::string& DataName, CreateTutorAtomBaseDataDelegate delegateFunc) {
    RegistCreateTutorAtomBaseDataDic_[DataName] = std::move(delegateFunc);
  }
  std::map<std::string, CreateTutorAtomBaseDataDelegate>& GetRegistCreateTutorAtomBaseDataDic() {
    return RegistCreateTutorAtomBaseDataDic_;
  }

private:
  friend class SingletonHideInHierarchy<UI_TutorAtomBaseDataManager>;
  UI_TutorAtomBaseDataManager() = default;
  std::map<std::string, CreateTutorAtomBaseDataDelegate> RegistCreateTutorAtomBaseDataDic_;
};

}  // namespace ZelmoCoreEx
