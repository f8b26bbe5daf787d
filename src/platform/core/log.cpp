/*
 * Sends each line to the sink in per-game state, or to standard error when none is set; an empty
 * sink restores that default.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/per_game.h"

namespace Tovra::Log {
namespace {

struct Output {
  Sink sink;
};

void Write(Level level, const char* label, std::string_view line) {
  if (const Sink& sink = PerGame<Output>().sink) return sink(level, line);
  // The explicit length matters because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s: %.*s\n", label, int(line.size()), line.data());
}

}  // namespace

void SetSink(Sink sink) { PerGame<Output>().sink = std::move(sink); }
void Info(std::string_view line) { Write(Level::Info, "info", line); }
void Warning(std::string_view line) { Write(Level::Warning, "warning", line); }
void Error(std::string_view line) { Write(Level::Error, "error", line); }

}  // namespace Tovra::Log
