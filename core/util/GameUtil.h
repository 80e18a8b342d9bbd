#pragma once
// The game's small helpers: version comparison, the no-network toast, clip
// helpers over the legacy Animation component, text-to-array/list parsing,
// removal from a stack by predicate, lenient enum parsing and a particle
// colour setter.
//
// The network check, the toast's term and the toast itself belong to
// subsystems above the core library; they reach GameUtil through Services,
// which those subsystems install at start-up. Until then the defaults are
// those of a build without the SDK: the network counts as connected and no
// toast can show.
#include <cstdint>
#include <functional>
#include <iostream>
#include <stack>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/detail/NumberParse.h"
#include "core/detail/TextOf.h"
#include "engine/core/Math.h"
#include "engine/text/Delegate.h"
#include "engine/text/EnumTable.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

namespace ScriptsCode::Common {

class GameUtil {
public:
  struct Services {
    // Brantle::DorvickSDK::Instance()->IsNetworkConnected(); empty: connected.
    std::function<bool()> isNetworkConnected;
    // The localisation term GameManager::GameCommonConfigs()->GameLanguageConfigs.NoNetwork.
    std::function<std::string()> noNetworkTerm;
    // Zelmo::ToastPanelUI::Show(message, textKey); empty: no toast window.
    std::function<void(const std::string& message, const std::string& textKey)> showToast;
  };
  // Installed once by the game's start-up; not cleared by test resets
  // (tests that install fakes put the old services back).
  static void SetServices(Services services);
  static const Services& GetServices();

  // -1, 0 or 1, part by part on "."; a missing part counts as 0. A part that
  // is not a whole number (an empty one too) throws std::invalid_argument,
  // one beyond the int range std::overflow_error.
  static int CompareVersions(std::string_view version1, std::string_view version2);

  static bool CheckIsNetworkStatus();
  // True when the network is down, after toasting the translated NoNetwork
  // term (the term itself as the fallback text).
  static bool TryShowNoNetworkTips();

  // Sets the constant start colour on the system and on every other system
  // below it. A missing system logs a warning.
  static void SetParticleSystemColor(engine::ParticleSystem* particleSystem, const engine::Color& color);

  // Poses the named clip at its first frame now without playing it.
  static void RestartAnimationToFirstFrame(engine::Animation& animation, const std::string& animationName);
  // The clip's length in seconds; 0 for an empty name, a missing state or a state without a clip.
  static float GetClipLength(engine::Animation& ani, const std::string& clipName);
  // Plays the clip and returns at once; onComplete runs once the component no
  // longer reports the clip as playing (checked once a frame). A looping clip
  // never calls back. If the component is destroyed first, the callback does
  // not run and the failure goes to the task library's unobserved-error log.
  static void PlayAnimation(engine::Animation& animation, const std::string& animationName, engine::Action<> onComplete);
  static void PlayInAnimation(engine::Animation& animation, engine::Action<> onComplete) {
    PlayAnimation(animation, "UIopen", std::move(onComplete));
  }
  static void PlayOutAnimation(engine::Animation& animation, engine::Action<> onComplete) {
    PlayAnimation(animation, "UIcolse", std::move(onComplete));
  }

  // Splits input on separator and converts each item to T (std::string,
  // int, double or bool). Empty or white-space input gives nothing. Any
  // failure prints "转换失败：" and the error to standard output and gives an
  // empty array: one bad item drops the whole list.
  template <class T>
  static std::vector<T> ConvertToArray(std::string_view input, char separator, bool removeEmptyEntries, bool trimItems) {
    if (core::detail::TrimWhite(input).empty()) return {};
    try {
      std::vector<T> out;
      for (std::string_view item : Split(input, separator, removeEmptyEntries)) {
        out.push_back(ConvertItem<T>(trimItems ? core::detail::TrimWhite(item) : item));
      }
      return out;
    } catch (const std::exception& e) {
      std::cout << "转换失败：" << e.what() << std::endl;
      return {};
    }
  }

  // Splits on "," dropping empty items; numbers and bools are read trimmed.
  // Failures print "转换过程中发生错误：" and the error and give an empty list.
  template <class T>
  static std::vector<T> ConvertToList(std::string_view inputString) {
    if (inputString.empty()) return {};
    try {
      std::vector<T> out;
      for (std::string_view item : Split(inputString, ',', true)) {
        if constexpr (std::is_same_v<T, std::string>) {
          out.push_back(ConvertItem<T>(item));
        } else {
          out.push_back(ConvertItem<T>(core::detail::TrimWhite(item)));
        }
      }
      return out;
    } catch (const std::exception& e) {
      std::cout << "转换过程中发生错误：" << e.what() << std::endl;
      return {};
    }
  }

  // Drops every element match holds for; the others keep their order. A
  // missing stack or predicate throws std::invalid_argument.
  template <class T, class Pred>
  static void RemoveAll(std::stack<T>* stack, const Pred& match) {
    if (!stack) throw std::invalid_argument("Value cannot be null. (Parameter 'stack')");
    if constexpr (std::is_constructible_v<bool, const Pred&>) {
      if (!static_cast<bool>(match)) throw std::invalid_argument("Value cannot be null. (Parameter 'match')");
    }
    std::vector<T> topFirst;
    while (!stack->empty()) {
      topFirst.push_back(std::move(stack->top()));
      stack->pop();
    }
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
      if (!match(*it)) stack->push(std::move(*it));
    }
  }
  template <class T, class Pred>
  static void RemoveAll(std::stack<T>& stack, const Pred& match) {
    RemoveAll(&stack, match);
  }

  // Drops the topmost match, printing "找到并删除：" and its text; true when one went.
  template <class T, class Pred>
  static bool RemoveFirst(std::stack<T>& stack, const Pred& match) {
    std::stack<T> held;
    bool removed = false;
    while (!stack.empty()) {
      T top = std::move(stack.top());
      stack.pop();
      if (match(top)) {
        std::cout << "找到并删除：" << core::detail::TextOf(top) << std::endl;
        removed = true;
        break;
      }
      held.push(std::move(top));
    }
    while (!held.empty()) {
      stack.push(std::move(held.top()));
      held.pop();
    }
    return removed;
  }

  // The enum value named (or numbered) by the text, or defaultValue when the
  // text is empty, unreadable or not a declared value.
  template <class TEnum>
  static TEnum StringToEnum(std::string_view enumString, bool ignoreCase, TEnum defaultValue) {
    if (core::detail::TrimWhite(enumString).empty()) return defaultValue;
    const auto parsed = engine::TryParseEnum<TEnum>(enumString, ignoreCase);
    if (!parsed || !engine::IsDefined(*parsed)) return defaultValue;
    return *parsed;
  }

private:
  static std::vector<std::string_view> Split(std::string_view input, char separator, bool removeEmptyEntries);

  template <class T>
  static T ConvertItem(std::string_view item) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(item);
    } else if constexpr (std::is_same_v<T, int>) {
      return core::detail::ParseInt32(item);
    } else if constexpr (std::is_same_v<T, double>) {
      return core::detail::ParseDouble(item);
    } else if constexpr (std::is_same_v<T, bool>) {
      return core::detail::ParseBool(item);
    } else {
      throw std::invalid_argument("不支持的类型转换：" + core::detail::ReadableName<T>());
    }
  }
};

}  // namespace ScriptsCode::Common
