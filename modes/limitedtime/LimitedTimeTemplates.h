#pragma once
// The limited-time level's window templates: its result and the finish notice.

namespace Zelmo::limitedtime {

void RegisterTemplates();

}  // namespace Zelmo::limitedtime
