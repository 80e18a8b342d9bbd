/*
 * Makes one weighted pick through SystemExtend and discards the index.
 */
#include "runtime/config/features/LevelConfigs.h"

#include "core/collections/SystemExtend.h"

void SpecialLevelConfigs_Gold::test() const { (void)SystemExtend::GetRandomIndexForWeightArray({1}); }
