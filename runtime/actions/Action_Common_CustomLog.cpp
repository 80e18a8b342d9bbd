/*
 * Places a callback in the parent sequence that logs a copy of the text, so later edits to the
 * step do not reach a sequence already built.
 */
#include "runtime/actions/Action_Common_CustomLog.h"

#include "engine/core/Log.h"

namespace ZelmoCoreEx {

std::shared_ptr<engine::Tween> Action_Common_CustomLog::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                                        engine::Sequence* parentSequence) {
  if (!parentSequence) return nullptr;
  PlaceCallback(*parentSequence, [info = logInfo] { engine::Debug::Log(info); });
  return nullptr;
}

}  // namespace ZelmoCoreEx
