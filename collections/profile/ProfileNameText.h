#pragma once
// A name the player typed, or one taken from the cloud, goes into the save,
// the cloud document and every board: it must stay one line of valid UTF-8.
#include <string>

namespace UI::Window::Profile {

struct ProfileNameText {
  // Drops control characters (line breaks too) and broken byte sequences,
  // and trims white space at both ends.
  static std::string Clean(const std::string& text);
  // Characters (code points) of a valid text.
  static int CharCount(const std::string& text);
};

}  // namespace UI::Window::Profile
