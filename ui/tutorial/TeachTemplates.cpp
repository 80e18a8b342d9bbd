/*
 * Passes the start-up call on to four classes whose own RegisterTemplate does the work; another
 * tutorial template needs its line here.
 */
#include "ui/tutorial/TeachTemplates.h"

#include "engine/object/GameObject.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/tutorial/GuideUI.h"
#include "ui/tutorial/TeachPlayerUI.h"
#include "ui/tutorial/TeachUI.h"

namespace Zelmo {

void TeachTemplates::Register() {
  TeachFingerNewController::RegisterTemplate();
  TeachUI::RegisterTemplate();
  TeachPlayerUI::RegisterTemplate();
  GuideUI::RegisterTemplate();
}

}  // namespace Zelmo
