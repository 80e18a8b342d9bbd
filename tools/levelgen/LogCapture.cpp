/*
 * Hands each engine log line to the innermost capture open on the current thread. The constructor
 * remembers the capture that was open before and the destructor puts it back, so captures on one
 * thread must close in the reverse order of opening. While an inner one is open, the outer one
 * gets nothing.
 */
#include "tools/levelgen/LogCapture.h"

#include <mutex>

namespace levelgen {

namespace {
thread_local LogCapture* current = nullptr;
thread_local std::vector<CapturedLine>* currentLines = nullptr;

void InstallSink() {
  // One sink serves the whole process and stays registered; it finds its target through the
  // thread's own pointer and drops the line when no capture is open.
  static std::once_flag once;
  std::call_once(once, [] {
    engine::Debug::AddSink([](engine::LogLevel level, std::string_view text) {
      if (currentLines) currentLines->push_back({level, std::string(text)});
    });
  });
}
}  // namespace

LogCapture::LogCapture() : outer_(current) {
  InstallSink();
  current = this;
  currentLines = &lines_;
}

LogCapture::~LogCapture() {
  current = outer_;
  currentLines = outer_ ? &outer_->lines_ : nullptr;
}

bool LogCapture::Has(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> errors;
  for (const auto& l : lines_)
    if (l.level >= engine::LogLevel::Error) errors.push_back(l.text);
  return errors;
}

}  // namespace levelgen
