# Compiler settings shared by every target, and the two helpers that declare targets.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# No fused multiply-add: the same seed must give the same game on every processor.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -g1 -pipe)
if(TOVRA_SANITIZE AND TOVRA_THREAD_SANITIZE)
  message(FATAL_ERROR "The address and thread sanitizers cannot be built together")
endif()
if(TOVRA_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -D_GLIBCXX_ASSERTIONS -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
elseif(TOVRA_THREAD_SANITIZE)
  add_compile_options(-O1 -fsanitize=thread -fno-omit-frame-pointer -Wno-maybe-uninitialized -Wno-tsan)
  add_link_options(-fsanitize=thread)
else()
  # g++ 12 reports false overlaps inside std::string at -O2.
  add_compile_options(-O2 -Wno-restrict)
endif()
include_directories(${CMAKE_SOURCE_DIR}/src)

set(TOVRA_BASE_HEADERS <algorithm> <array> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <unordered_map> <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Compiles every source of the given folders into an existing target.
function(tovra_sources target)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  target_sources(${target} PRIVATE ${sources})
  target_precompile_headers(${target} PRIVATE ${TOVRA_BASE_HEADERS})
endfunction()

function(tovra_library target)
  add_library(${target} STATIC)
  tovra_sources(${target} ${ARGN})
endfunction()
