#include "collections/card/CardTemplates.h"

#include "collections/card/ui/CardComplete.h"
#include "collections/card/ui/CardPackOpenUI.h"
#include "collections/card/view/CardItemView.h"
#include "ui/framework/UI_WindowRegisterData.h"

namespace Card::View {

void CardTemplates::Register() {
  CardItemView::RegisterTemplate();
  Zelmo::CardPackOpenUI::RegisterTemplate();
  Zelmo::CardComplete::RegisterTemplate();
  // The shipped registration lists them too; a window list read before the
  // start (tests) learns them here.
  if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
    windows->AddNewAtomData(Zelmo::CardPackOpenUI::NAME, "Card pack opening", Zelmo::CardPackOpenUI::NAME);
    windows->AddNewAtomData(Zelmo::CardComplete::NAME, "Card theme or collection reward", Zelmo::CardComplete::NAME);
  }
}

}  // namespace Card::View
