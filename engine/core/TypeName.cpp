/*
 * Demangles a type's name, turns its namespace separators into dots and can cut out the last part,
 * counting template brackets so that arguments are never split.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledFullName(const std::type_info& type) {
  int status = 0;
  // The demangler returns malloc memory, hence std::free; if it fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? raw.get() : type.name();
  // Templates keep their arguments; only namespace separators change.
  std::string out;
  out.reserve(name.size());
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string SimpleNameOf(const std::string& fullName) {
  int depth = 0;
  size_t cut = 0;
  for (size_t i = 0; i < fullName.size(); ++i) {
    char c = fullName[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // A.B<C.D> gives B<C.D>: the dot inside the brackets does not move the cut.
    if (depth == 0 && c == '.') cut = i + 1;
  }
  return fullName.substr(cut);
}

}  // namespace engine
