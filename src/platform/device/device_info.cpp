/*
 * Measures the machine through sysconf, the standard library and the current OpenGL context, and
 * gives memory back on request. Facts puts the numbers together unless Pretend has stored a set
 * for this game, in which case nothing is measured. The two graphics figures need a context that
 * is current on the calling thread and are 0 without one.
 */
#include "platform/device/device_info.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/core/per_game.h"
#include "platform/render/renderer.h"

namespace Tovra {
namespace {

// Drivers that report their memory do it through one of these.
constexpr GLenum kDedicatedMemoryKb = 0x9047;  // GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
constexpr GLenum kFreeTextureMemory = 0x87FC;  // TEXTURE_FREE_MEMORY_ATI

struct Pretence {
  std::optional<DeviceFacts> facts;
};

bool HasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (extension && std::string_view(extension) == name) return true;
  }
  return false;
}

int GraphicsMemoryMb() {
  if (!SDL_GL_GetCurrentContext()) return 0;
  // The ATI query writes four values, so the array must hold four although only the first is used.
  // It stays 0 when neither extension is there.
  GLint kilobytes[4] = {};
  if (HasExtension("GL_NVX_gpu_memory_info")) {
    glGetIntegerv(kDedicatedMemoryKb, kilobytes);
  } else if (HasExtension("GL_ATI_meminfo")) {
    glGetIntegerv(kFreeTextureMemory, kilobytes);
  }
  glGetError();
  return kilobytes[0] / 1024;
}

int ShaderLevel() {
  if (!SDL_GL_GetCurrentContext()) return 0;
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool embedded = version && std::string_view(version).starts_with("OpenGL ES");
  if (!embedded) return major > 4 || (major == 4 && minor >= 5) ? 50 : major >= 4 ? 45 : 35;
  // ES 3.2 gives 45 and 3.0 gives 30. An ES 2 context does not know the two version queries, so
  // both numbers stay 0 and the result is 20.
  return major > 3 || minor >= 1 ? 45 : major == 3 ? 30 : 20;
}

int SystemMemoryMb() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  // Multiplied in 64 bits, since the byte count can pass what a 32-bit long holds: 2,097,152 pages
  // of 4,096 bytes are 8,192 MB.
  return pages > 0 && pageSize > 0 ? int(int64_t{pages} * pageSize / (1 << 20)) : 0;
}

}  // namespace

DeviceFacts Device::Facts() {
  if (const std::optional<DeviceFacts>& pretended = PerGame<Pretence>().facts) return *pretended;
  return {.systemMemoryMb = SystemMemoryMb(),
          .graphicsMemoryMb = GraphicsMemoryMb(),
          .processorCount = int(std::max(1U, std::thread::hardware_concurrency())),
          .shaderLevel = ShaderLevel()};
}

void Device::Pretend(std::optional<DeviceFacts> facts) { PerGame<Pretence>().facts = facts; }

void Device::ReleaseUnusedMemory() {
  if (Renderer* renderer = Renderer::Current()) renderer->ReleaseCaches();
  Mixer::Get().ReleaseUnusedSounds();
  // Last, so that heap blocks freed by the two calls above can go back to the system too.
  malloc_trim(0);
}

}  // namespace Tovra
