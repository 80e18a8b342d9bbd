#include "collections/card/CardTemplates.h"

#include "collections/card/ui/CardCheckUI.h"
#include "collections/card/ui/CardChooseUI.h"
#include "collections/card/ui/CardComplete.h"
#include "collections/card/ui/CardExchangeUI.h"
#include "collections/card/ui/CardPackOpenUI.h"
#include "collections/card/ui/CardRedeem.h"
#include "collections/card/ui/CardThemeUI.h"
#include "collections/card/view/CardItemView.h"
#include "collections/card/view/SmallThemeItemView.h"
#include "ui/framework/UI_WindowRegisterData.h"

#include <utility>

namespace Card::View {

void CardTemplates::Register() {
  // The views first: the windows' templates place them.
  CardItemView::RegisterTemplate();
  SmallThemeItemView::RegisterTemplate();
  Zelmo::CardPackOpenUI::RegisterTemplate();
  Zelmo::CardComplete::RegisterTemplate();
  Zelmo::CardThemeUI::RegisterTemplate();
  Zelmo::CardCheckUI::RegisterTemplate();
  Zelmo::CardRedeem::RegisterTemplate();
  Zelmo::CardExchangeUI::RegisterTemplate();
  Zelmo::CardChooseUI::RegisterTemplate();
  // The shipped registration lists them too; a window list read before the
  // start (tests) learns them here.
  if (auto windows = ZelmoCoreEx::UI_WindowRegisterData::getData()) {
    const std::pair<const char*, const char*> listed[] = {
        {Zelmo::CardPackOpenUI::NAME, "Card pack opening"},
        {Zelmo::CardComplete::NAME, "Card theme or collection reward"},
        {Zelmo::CardThemeUI::NAME, "Cards of a theme"},
        {Zelmo::CardCheckUI::NAME, "One card held up"},
        {Zelmo::CardRedeem::NAME, "Card packs for dust"},
        {Zelmo::CardExchangeUI::NAME, "The daily card swap"},
        {Zelmo::CardChooseUI::NAME, "A card to swap"}};
    for (const auto& [name, description] : listed) windows->AddNewAtomData(name, description, name);
  }
}

}  // namespace Card::View
