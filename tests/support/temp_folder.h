// A fresh folder that is removed with all it holds.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "platform/storage/files.h"

namespace Tovra {

struct TempFolder {
  std::string path;

  explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
      : path(parent / "tovra-XXXXXX") {
    mkdtemp(path.data());
  }
  TempFolder(const TempFolder&) = delete;
  ~TempFolder() { Files::Remove(path); }

  std::string operator/(std::string_view name) const { return (path + '/').append(name); }
};

}  // namespace Tovra
