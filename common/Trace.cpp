/*
 * Formats printf-style lines into an optional trace sink through a 160-byte stack buffer, or
 * straight to a stream with a newline and an immediate flush.
 */
#include "common/Trace.h"

namespace pen {

void TraceLine(ITrace* trace, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  VTraceLine(trace, fmt, args);
  va_end(args);
}

void VTraceLine(ITrace* trace, const char* fmt, std::va_list args) {
  if (!trace) return;
  char line[160];
  std::vsnprintf(line, sizeof line, fmt, args);
  trace->Line(line);
}

void PrintLine(std::FILE* out, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(out, fmt, args);
  va_end(args);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace pen
