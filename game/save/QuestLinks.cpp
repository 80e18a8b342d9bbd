/*
 * Holds the one shared QuestLinks, built on the first Get() with both links empty.
 */
#include "game/save/QuestLinks.h"

namespace Zelmo {

QuestLinks& QuestLinks::Get() {
  static QuestLinks links;
  return links;
}

}  // namespace Zelmo
