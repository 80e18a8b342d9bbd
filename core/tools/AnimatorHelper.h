#pragma once
// Visits the animation clips of the animators on an object and its active
// descendants, and adds animation events to them at run time. The events go
// into the shared clip assets, so every animator playing a clip fires them,
// and adding the same event twice fires it twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/text/Format.h"

namespace engine {
class GameObject;
}

namespace ZelmoCoreEx::Tools {

class AnimatorHelper {
public:
  // Animators depth first (inactive objects skipped), each controller's
  // clips in its order (a clip of several states comes several times); with
  // a stateName only the clips of exactly that name.
  static void FindAnimationClips(engine::GameObject* gameObject,
                                 const std::function<void(const std::shared_ptr<engine::AnimationClip>&)>& handle,
                                 std::string_view stateName = {});

  // The parameter's kind decides the event's parameter: a text gives the
  // text (the clip's name with callbackStateName), a 32-bit int, a float or
  // an engine object give that parameter, anything else none.
  template <class T>
  static void FindAndAddStateStartEvent(engine::GameObject* gameObject, const std::string& functionName, const T& parameter,
                                        std::string_view stateName = {}, bool callbackStateName = false) {
    AddToClips(gameObject, stateName, [&](engine::AnimationClip& clip) {
      clip.AddEvent(MakeEvent(0, functionName, parameter, clip, callbackStateName, false));
    });
  }
  // At the clip's length. An end event always carries a text (the clip's
  // name with callbackStateName, else the parameter's text form: numbers as
  // "7" or "0.5", an object by its name), and the typed parameter as well.
  template <class T>
  static void FindAndAddStateEndEvent(engine::GameObject* gameObject, const std::string& functionName, const T& parameter,
                                      std::string_view stateName = {}, bool callbackStateName = false) {
    AddToClips(gameObject, stateName, [&](engine::AnimationClip& clip) {
      clip.AddEvent(MakeEvent(clip.length(), functionName, parameter, clip, callbackStateName, true));
    });
  }
  template <class T>
  static void FindAndAddEvent(engine::GameObject* gameObject, const std::string& functionName, const T& parameter,
                              float triggerTime, std::string_view stateName = {}, bool callbackStateName = false) {
    AddToClips(gameObject, stateName, [&](engine::AnimationClip& clip) {
      clip.AddEvent(MakeEvent(triggerTime, functionName, parameter, clip, callbackStateName, false));
    });
  }

private:
  static void AddToClips(engine::GameObject* gameObject, std::string_view stateName,
                         const std::function<void(engine::AnimationClip&)>& add);

  template <class T>
  static constexpr bool kIsText = std::is_convertible_v<const T&, std::string_view>;
  template <class T>
  struct RefTarget : std::false_type {};
  template <class U>
  struct RefTarget<engine::Ref<U>> : std::is_base_of<engine::Object, U> {};
  template <class T>
  static constexpr bool kIsObject =
      (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) ||
      RefTarget<T>::value;

  template <class T>
  static engine::Object* ObjectOf(const T& parameter) {
    if constexpr (std::is_pointer_v<T>) {
      return const_cast<engine::Object*>(static_cast<const engine::Object*>(parameter));
    } else {
      return parameter.get();
    }
  }

  template <class T>
  static std::string TextOf(const T& parameter) {
    if constexpr (kIsText<T>) {
      return std::string(std::string_view(parameter));
    } else if constexpr (kIsObject<T>) {
      engine::Object* object = ObjectOf(parameter);
      return object ? object->name() : std::string();
    } else if constexpr (std::is_arithmetic_v<T>) {
      return engine::ToString(parameter);
    } else {
      return engine::FullTypeName<T>();
    }
  }

  template <class T>
  static engine::AnimationEvent MakeEvent(float time, const std::string& functionName, const T& parameter,
                                          const engine::AnimationClip& clip, bool callbackStateName, bool isEnd) {
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = functionName;
    if constexpr (kIsText<T>) {
      event.stringParameter = callbackStateName ? clip.name : TextOf(parameter);
    } else {
      if (isEnd) event.stringParameter = callbackStateName ? clip.name : TextOf(parameter);
      if constexpr (std::is_same_v<T, std::int32_t>) {
        event.intParameter = parameter;
      } else if constexpr (std::is_same_v<T, float>) {
        event.floatParameter = parameter;
      } else if constexpr (kIsObject<T>) {
        event.objectReferenceParameter = engine::Ref<engine::Object>(ObjectOf(parameter));
      }
    }
    return event;
  }
};

}  // namespace ZelmoCoreEx::Tools
