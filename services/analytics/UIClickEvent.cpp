/*
 * Both click entry points meet in OnClick, which logs an error and sends nothing when the track
 * name is empty.
 */
#include "services/analytics/UIClickEvent.h"

#include "engine/core/Log.h"
#include "services/analytics/LogServer.h"

namespace ScriptsCode {

void UIClickEvent::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void UIClickEvent::OnClick() {
  if (trackName.empty()) {
    engine::Debug::LogError("tackName is null");
    return;
  }
  LogServer::TraceButtonClick(trackName);
}

}  // namespace ScriptsCode
