#pragma once
// The daily challenge's window templates, built in code with the game's art kit.

namespace Zelmo::dailychallenge {

void RegisterTemplates();

}  // namespace Zelmo::dailychallenge
