// Keeps the graphics driver's libraries loaded until the process ends. The driver is unloaded with the last window,
// and the leak checker then sees its one-time allocations without the names that its suppressions match.
#pragma once

namespace Tovra {

// Call once a game that draws has opened its window.
void KeepGraphicsLibrariesLoaded();

}  // namespace Tovra
