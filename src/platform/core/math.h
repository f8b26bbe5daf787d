// Vectors, rotations, colours and the small numeric helpers that everything uses.
// Space is left-handed: X right, Y up, Z forward, in metres. Angles are degrees unless a name says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <utility>

namespace Tovra {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979F;
inline constexpr float kKmhPerMps = 3.6F;
inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color Scaled(float brightness) const { return {r * brightness, g * brightness, b * brightness, a}; }
  constexpr Vec3 Rgb() const { return {r, g, b}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kYellow{1, 0.92156863F, 0.015686275F, 1};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 point) const { return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom(); }
  Rect Grown(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  Rect Intersection(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
// Not-a-number gives `low`.
constexpr float Clamp(float value, float low, float high) { return value > low ? (value < high ? value : high) : low; }
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
constexpr float Sign(float value) { return value < 0 ? -1.F : 1.F; }
constexpr float InverseLerp(float from, float to, float value) { return Clamp01((value - from) / (to - from)); }
constexpr float SmoothStep(float t) { return Clamp01(t) * Clamp01(t) * (3 - 2 * Clamp01(t)); }

// Interpolation limits `t` to 0..1.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
Color Lerp(Color from, Color to, float t);
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
// The share of a gap that closes in `seconds` at `rate` per second, whatever the frame rate.
inline float Approach(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }
constexpr float MoveTowards(float from, float to, float step) { return from + Clamp(to - from, -step, step); }
// The shortest turn from one angle to another, -180..180.
inline float DeltaAngle(float from, float to) { return std::remainder(to - from, 360.F); }
// Critically damped smoothing; `velocity` is the caller's state.
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float seconds);

// Halves go to the even neighbour, the 32-bit limits saturate and not-a-number gives 0.
int RoundToInt(double value);
constexpr int Saturate(int64_t value) {
  return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
constexpr int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }
constexpr int SaturatingMultiply(int a, int b) { return Saturate(int64_t{a} * b); }

inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }
// Zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 v);
// Unsigned; 0 when either vector has no length.
float Angle(Vec3 a, Vec3 b);
// The yaw that faces along `direction`.
inline float Heading(Vec3 direction) { return Degrees(std::atan2(direction.x, direction.z)); }

inline Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(Radians(degrees), axis); }
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }
// Applied roll, pitch, yaw. Positive yaw turns right and positive pitch looks down.
Quat Euler(float pitch, float yaw, float roll);
// Pitch, yaw and roll, each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Mat4 Pose(Vec3 position, Quat rotation = kNoRotation, Vec3 scale = Vec3(1));

}  // namespace Tovra
