#include "support/graphics_libraries.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace Tovra {

void KeepGraphicsLibrariesLoaded() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* names) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"_dri.so", "libEGL", "libgallium", "libglapi", "libLLVM", "libGLES"}) {
          if (path.find(part) != std::string::npos) static_cast<std::vector<std::string>*>(names)->push_back(path);
        }
        return 0;
      },
      &loaded);
  // Opening a loaded library again with this flag only marks it to stay; the handle is kept on purpose.
  for (const std::string& path : loaded) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace Tovra
