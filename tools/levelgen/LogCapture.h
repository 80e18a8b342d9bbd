#pragma once
// Collects the engine log lines written by this thread while a capture is
// open, so checks running side by side on several threads each see only
// their own board's lines.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace levelgen {

struct CapturedLine {
  engine::LogLevel level;
  std::string text;
};

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<CapturedLine>& lines() const { return lines_; }
  bool Has(std::string_view part) const;
  // Errors and exceptions.
  std::vector<std::string> Errors() const;
  void Clear() { lines_.clear(); }

private:
  std::vector<CapturedLine> lines_;
  LogCapture* outer_;
};

}  // namespace levelgen
