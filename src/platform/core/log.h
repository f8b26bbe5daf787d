// The game's log: standard error, unless a sink takes the lines.
#pragma once

#include <functional>
#include <string_view>

namespace Tovra::Log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, std::string_view)>;

void SetSink(Sink sink);
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

}  // namespace Tovra::Log
