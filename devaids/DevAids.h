#pragma once
// The development library's one entry: the binaries that link it call
// Install before the engine starts. A binary without it has no test panel
// and ignores the debug switch.
namespace Zelmo::devaids {

// Marks the aids present, builds the test panel's template and lists the
// window "GameTestUI" on the popup layer.
void Install();

}  // namespace Zelmo::devaids
