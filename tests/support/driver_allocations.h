// The graphics driver keeps allocations for the whole process, in a library that is unloaded before they are
// counted, so no suppression can name it. Its first drawing allocates too. Hold one of these around both.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Tovra {

#if defined(__SANITIZE_ADDRESS__)
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {
  DriverAllocations() {}  // a guard in name only, where nothing counts leaks
};
#endif

}  // namespace Tovra
