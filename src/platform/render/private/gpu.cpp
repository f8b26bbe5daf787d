/*
 * Compiles shaders, keeps device copies of meshes and pictures, and manages the textures and
 * framebuffers that passes draw into. Copies are made on first use and found again by the address
 * of the original; a weak pointer beside each tells whether that original still lives, and Release
 * frees those whose original is gone. Everything works on the current GL context and its bindings,
 * so the order of binding matters: a shader must be in use before its values are set, and a target
 * begun before drawing.
 */
#include "platform/render/private/gpu.h"

#include <GLES2/gl2ext.h>

#include <stdexcept>

#include "platform/core/text.h"
#include "platform/render/quality.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {

constexpr size_t kTrianglesPerHandOver = 6000;

// GLSL ES wants the version line first, so the switches go between it and the file's text. A file
// that cannot be read becomes an #error line, which fails to compile and so ends in the same
// exception as a faulty shader, with the reason in its report.
void AttachStage(GLuint program, GLenum stage, const std::string& file, const std::string& defines) {
  std::string source = "#version 300 es\nprecision highp float;\n";
  for (const std::string& name : Split(defines, ' ')) source += name.empty() ? "" : "#define " + name + '\n';
  source += Files::Read(Files::AssetPath("shaders/" + file)).value_or("#error the file is missing");
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char report[2048] = "";
  glGetShaderInfoLog(shader, sizeof report, nullptr, report);
  glAttachShader(program, shader);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(Format("The shader {0} does not compile: {1}", file, report));
}

void SetSampling(GLint minify, GLint magnify, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0. The
// call records the array buffer bound at that moment in the bound vertex array, so both must be
// bound first.
void Attribute(GLuint index, GLint count, GLenum type, size_t offset) {
  glEnableVertexAttribArray(index);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset into the bound buffer as a pointer.
  glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile, const std::string& defines) {
  AttachStage(program, GL_VERTEX_SHADER, vertexFile, defines);
  AttachStage(program, GL_FRAGMENT_SHADER, fragmentFile, defines);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error(Format("The shader {0} ({1}) does not link.", fragmentFile, defines));
}

// A name that the program does not use gives -1, which is cached like any other location. GL
// ignores values set at -1, so callers may set the same names on variants that lack some of them.
GLint Shader::Locate(const char* name) {
  const auto [entry, isNew] = locations.try_emplace(name);
  if (isNew) entry->second = glGetUniformLocation(program, name);
  return entry->second;
}

// GL skips names that are 0, so this also works on a target that was never begun.
void RenderTarget::Release() {
  glDeleteTextures(1, &texture);
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(2, renderbuffers);
}

void RenderTarget::Begin(glm::ivec2 newSize, int newSamples) {
  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  newSize = glm::max(newSize, 1);
  newSamples = std::min(newSamples, mostSamples);
  // Storage made by glTexStorage2D cannot be resized, so a new size or sample count rebuilds
  // everything. The stored size starts at 0 and the requested one is at least 1, so the first call
  // always gets here.
  if (size != newSize || samples != newSamples) {
    Release();
    size = newSize;
    samples = newSamples;
    glGenTextures(1, &texture);
    glGenFramebuffers(2, framebuffers);
    glGenRenderbuffers(2, renderbuffers);
    // Unit 7 serves as scratch, which leaves the pictures and shadow map that the passes keep on
    // units 0 to 2 bound.
    BindTexture(7);
    const bool shadow = kind == Kind::Shadow;
    glTexStorage2D(GL_TEXTURE_2D, 1, shadow ? GL_DEPTH_COMPONENT16 : GL_RGBA8, size.x, size.y);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // With this mode a lookup returns the outcome of comparing a reference depth with the stored
    // one, as shadow samplers in GLSL require.
    if (shadow) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, shadow ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                           0);
    const auto attach = [this](GLuint buffer, GLenum format, GLenum attachment) {
      glBindRenderbuffer(GL_RENDERBUFFER, buffer);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // With 4 samples the index is 1 and drawing goes to renderbuffers, to be gathered by Resolve;
    // with 0 it is 0 and drawing goes straight to the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[samples > 0]);
    if (samples > 0) attach(renderbuffers[1], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    if (kind == Kind::ColorAndDepth) attach(renderbuffers[0], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[samples > 0]);
  glViewport(0, 0, size.x, size.y);
}

void RenderTarget::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void RenderTarget::Resolve() const {
  // GL ES resolves samples only between equal rectangles, hence the same size twice. The texture's
  // framebuffer is then left bound for reading, because glReadPixels cannot read a multisampled
  // one.
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[0]);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
}

Gpu::Gpu() {
  const auto describe = [](GLenum what) { return ToLower(reinterpret_cast<const char*>(glGetString(what))); };
  isSoftware = Contains(describe(GL_RENDERER), "llvmpipe") || Contains(describe(GL_RENDERER), "soft");
  hasAnisotropy = !isSoftware && Contains(describe(GL_EXTENSIONS), "texture_filter_anisotropic");
  // Clockwise faces are the front throughout; code that flips this for mirrored objects has to set
  // it back.
  glFrontFace(GL_CW);
  glDisable(GL_DITHER);
}

Shader& Gpu::UseShader(const std::string& vertexFile, const std::string& fragmentFile, const std::string& defines) {
  // The shader is compiled only when its key is new, and a map's entries stay in place, so the
  // reference remains valid as others are added. The vertex file is not part of the key: one
  // fragment file with the same switches must go with one vertex file.
  Shader& shader = shaders.try_emplace(fragmentFile + ' ' + defines, vertexFile, fragmentFile, defines).first->second;
  shader.Use();
  return shader;
}

void Gpu::Bind(const Picture& picture, int unit, Usage usage) {
  PictureCopy& copy = pictures[picture.get()];
  if (!copy.texture) glGenTextures(1, &copy.texture);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, copy.texture);
  // Expired means either a new entry or an address that a later picture has taken over. The
  // texture's name is kept and its content replaced, while qualityKey falls back to -1 so that the
  // sampling is set again below.
  if (copy.original.expired()) {
    copy = {picture, copy.texture};
    // A reused texture may still start at a smaller level from its last picture, and
    // glGenerateMipmap works from the base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    if (usage != Usage::PixelExact) MakeMipmaps(*picture);
  }
  const bool scene = usage == Usage::Scene;
  // Only scene pictures at least 64 pixels on their shorter side lose levels: with a limit of 2,
  // one of 256 is sampled from its 64-pixel level.
  const int dropped =
      scene && std::min(picture->width, picture->height) >= 64 ? std::clamp(Quality().textureMipmapLimit, 0, 3) : 0;
  const int anisotropy = scene ? 1 + 4 * int(Quality().anisotropicFiltering) : 1;
  // Dropped levels and usage both stay below 4, so each setting has its own number: anisotropy 5,
  // one dropped level and Scene give (20 + 1) * 4 + 0 = 84. Sampling parameters stay with the
  // texture, so an unchanged key needs no GL calls.
  const int qualityKey = (anisotropy * 4 + dropped) * 4 + int(usage);
  if (std::exchange(copy.qualityKey, qualityKey) == qualityKey) return;
  const GLint mipmapped = isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  SetSampling(usage == Usage::PixelExact ? GL_LINEAR : mipmapped, GL_LINEAR, scene ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, dropped);
  if (hasAnisotropy) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

void Gpu::MakeMipmaps(const Pixels& picture) const {
  if (!isSoftware) return glGenerateMipmap(GL_TEXTURE_2D);
  // A software rasteriser makes mipmaps by drawing, which took half a second of start-up; halving here takes a few
  // milliseconds.
  const Pixels* above = &picture;
  Pixels level;
  // The loop runs down to 1 by 1, since GL treats a mipmapped texture with a level absent as
  // incomplete.
  for (int index = 1; above->width > 1 || above->height > 1; ++index) {
    level = Halved(*above);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.rgba.data());
    above = &level;
  }
}

void Gpu::Upload(const Mesh& mesh) {
  MeshCopy& copy = meshes[mesh.get()];
  const bool isNew = !copy.vertexArray;
  if (isNew) {
    glGenVertexArrays(1, &copy.vertexArray);
    glGenBuffers(2, copy.buffers);
  }
  glBindVertexArray(copy.vertexArray);
  // The vertex array is bound before this return because Draw relies on it. The weak pointer
  // catches a new mesh at an old address, the version a mesh that has changed.
  if (!copy.original.expired() && copy.version == mesh->version) return;
  copy.original = mesh;
  copy.version = mesh->version;
  // A mesh sent a second time is likely to change again, so its buffers are then marked for
  // streaming.
  const GLenum usage = isNew ? GL_STATIC_DRAW : GL_STREAM_DRAW;
  glBindBuffer(GL_ARRAY_BUFFER, copy.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(), usage);
  // The index buffer's binding is stored in the vertex array, so Draw needs to bind only the
  // latter.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
               usage);
  Attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  Attribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
  Attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
  Attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void Gpu::Draw(const Mesh& mesh) {
  Upload(mesh);
  glDrawElements(GL_TRIANGLES, GLsizei(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
  // A software rasteriser's threads start on what this thread has sent only once it is handed over. Doing so every
  // few thousand triangles lets them fill in the picture while this thread prepares the rest.
  unsentTriangles += mesh->indices.size() / 3;
  if (isSoftware && unsentTriangles > kTrianglesPerHandOver) {
    glFlush();
    unsentTriangles = 0;
  }
}

// No attributes are supplied, so the vertex shader has to place the three corners from the vertex
// index alone.
void Gpu::DrawFullScreen() {
  glBindVertexArray(0);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Gpu::Release(bool everything) {
  std::erase_if(meshes, [&](const auto& entry) {
    if (!everything && !entry.second.original.expired()) return false;
    glDeleteVertexArrays(1, &entry.second.vertexArray);
    glDeleteBuffers(2, entry.second.buffers);
    return true;
  });
  std::erase_if(pictures, [&](const auto& entry) {
    if (!everything && !entry.second.original.expired()) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
}

// Reads the framebuffer bound for reading, so a RenderTarget must be resolved first. GL starts at
// the bottom row and Pixels at the top: of three rows, row 0 is taken from row 2.
Picture ReadPixels(glm::ivec2 size) {
  const size_t stride = size_t(size.x) * 4;
  std::vector<uint8_t> upsideDown(stride * size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  auto pixels = std::make_shared<Pixels>(Pixels{size.x, size.y, upsideDown});
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&upsideDown[stride * (size.y - 1 - y)], stride, &pixels->rgba[stride * y]);
  return pixels;
}

}  // namespace Tovra
