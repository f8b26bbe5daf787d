// Facts about the machine that the game runs on, read afresh at every call unless a test has set them.
#pragma once

#include <optional>

namespace Tovra {

struct DeviceFacts {
  int systemMemoryMb = 0;
  int graphicsMemoryMb = 0;  // 0 when the driver does not say
  int processorCount = 1;
  int shaderLevel = 0;  // 30 for OpenGL ES 3.0, 45 for 3.1 and 50 for a desktop OpenGL 4.5 or later
};

namespace Device {
DeviceFacts Facts();
// Fixes what Facts returns for the rest of the run, or gives the real machine back.
void Pretend(std::optional<DeviceFacts> facts);

// Hands back memory that the game no longer uses: the drawing's copies, unused sounds and the heap's free pages.
void ReleaseUnusedMemory();
}  // namespace Device

}  // namespace Tovra
