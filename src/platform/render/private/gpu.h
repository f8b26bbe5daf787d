// The graphics device's copies of meshes, pictures and shaders, and its render targets.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace Tovra {

class Shader {
 public:
  Shader(const std::string& vertexFile, const std::string& fragmentFile, const std::string& defines);
  Shader(const Shader&) = delete;
  ~Shader() { glDeleteProgram(program); }

  void Use() const { glUseProgram(program); }
  // A name must be a literal: its address is the cache's key.
  void Set(const char* name, int value) { glUniform1i(Locate(name), value); }
  void Set(const char* name, float value) { glUniform1f(Locate(name), value); }
  void Set(const char* name, Vec2 value) { glUniform2fv(Locate(name), 1, &value.x); }
  void Set(const char* name, Vec3 value) { glUniform3fv(Locate(name), 1, &value.x); }
  void Set(const char* name, Vec4 value) { Set(name, &value, 1); }
  void Set(const char* name, const Vec4* values, int count) { glUniform4fv(Locate(name), count, &values->x); }
  void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Locate(name), 1, GL_FALSE, &value[0].x); }

 private:
  GLint Locate(const char* name);

  GLuint program = glCreateProgram();
  std::unordered_map<const char*, GLint> locations;
};

class RenderTarget {
 public:
  enum class Kind { Color, ColorAndDepth, Shadow };

  explicit RenderTarget(Kind kind) : kind(kind) {}
  RenderTarget(const RenderTarget&) = delete;
  ~RenderTarget() { Release(); }

  // Makes it the place to draw, at that size.
  void Begin(glm::ivec2 newSize, int newSamples = 0);
  // Binds what was drawn to a texture unit.
  void BindTexture(int unit) const;
  // Gathers a multisampled picture into the texture, and makes it the place to read from.
  void Resolve() const;
  glm::ivec2 Size() const { return size; }

 private:
  void Release();

  Kind kind;
  glm::ivec2 size{0};
  int samples = 0;
  GLuint texture = 0;
  GLuint framebuffers[2] = {};   // with the texture; multisampled
  GLuint renderbuffers[2] = {};  // depth; multisampled colour
};

class Gpu {
 public:
  enum class Usage { Scene, Interface, PixelExact };

  Gpu();
  ~Gpu() { Release(true); }

  // `defines` is a blank-separated list of the shader's switches.
  Shader& UseShader(const std::string& vertexFile, const std::string& fragmentFile, const std::string& defines = "");
  void Bind(const Picture& picture, int unit, Usage usage);
  void Upload(const Mesh& mesh);
  void Draw(const Mesh& mesh);
  static void DrawFullScreen();
  // Frees the copies whose originals are gone, or all of them.
  void Release(bool everything);

  bool isSoftware = false;

 private:
  struct MeshCopy {
    std::weak_ptr<const MeshData> original;
    uint32_t version = 0;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
  };
  struct PictureCopy {
    std::weak_ptr<const Pixels> original;
    GLuint texture = 0;
    int qualityKey = -1;
  };

  // Fills the bound texture's smaller levels.
  void MakeMipmaps(const Pixels& picture) const;

  bool hasAnisotropy = false;
  size_t unsentTriangles = 0;
  std::map<std::string, Shader> shaders;
  std::unordered_map<const MeshData*, MeshCopy> meshes;
  std::unordered_map<const Pixels*, PictureCopy> pictures;
};

Picture ReadPixels(glm::ivec2 size);

}  // namespace Tovra
