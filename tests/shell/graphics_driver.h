// The system's graphics libraries are unloaded when the window closes, and the few allocations that they never free
// are then reported without a name, past the leak checker's list of known library leaks. Keeping them loaded keeps
// their names.
#pragma once

#include <dlfcn.h>

#include <fstream>
#include <string>

namespace Tovra {

// Call once the game has opened its window.
inline void KeepGraphicsDriverLoaded() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path == std::string::npos || line.find(".so") == std::string::npos) continue;
    dlopen(line.substr(path).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace Tovra
