#pragma once
// The game's version string (a build setting), as a new save records it.
#include <string>

namespace ScriptsCode {

const std::string& AppVersion();
// Tests pin the version so their expected texts do not follow the build; an
// empty text goes back to the build's version.
void SetAppVersionForTests(std::string version);

}  // namespace ScriptsCode
