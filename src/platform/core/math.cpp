/*
 * Holds the longer numeric, rotation and matrix helpers, which guard against zero lengths,
 * rounding and overflow before they divide, take an arcsine or convert.
 */
#include "platform/core/math.h"

namespace Tovra {

Rect Rect::Intersection(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float top = std::max(y, other.y);
  // Rectangles apart give a negative size, which IsEmpty reports: spans 0..10 and 20..30 give left
  // 20 and width -10.
  return {left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top};
}

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Lerp(Quat from, Quat to, float t) {
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - Clamp01(t)) + to * Clamp01(t));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float seconds) {
  // The lower limit keeps a smoothing time of 0 from dividing by zero.
  const float stiffness = 2 / std::max(smoothTime, 0.0001F);
  const float decay = std::exp(-stiffness * seconds);
  const Vec3 gap = from - to;
  const Vec3 drift = (velocity + stiffness * gap) * seconds;
  // Position and velocity both come from the spring's exact solution, so a long frame stays
  // stable. `drift` needs the old velocity and must be computed first.
  velocity = (velocity - stiffness * drift) * decay;
  return to + (gap + drift) * decay;
}

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  // Clamped before the cast, because converting a double outside the int64_t range is undefined.
  return Saturate(int64_t(std::nearbyint(std::clamp(value, -1e12, 1e12))));
}

Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length > 1e-5F ? v / length : kZero;
}

float Angle(Vec3 a, Vec3 b) {
  if (Dot(a, a) * Dot(b, b) < 1e-20F) return 0;
  // The arctangent needs no unit vectors and stays accurate for nearly parallel ones.
  return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b)));
}

Quat Euler(float pitch, float yaw, float roll) {
  return AngleAxis(yaw, kUp) * AngleAxis(pitch, kRight) * AngleAxis(roll, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const Vec3 forward = rotation * kForward;
  // Rounding noise just below 0 becomes 0 instead of almost 360; -90 becomes 270.
  const auto wrap = [](float degrees) { return degrees < -1e-4F ? degrees + 360 : std::max(degrees, 0.F); };
  const float pitch = Degrees(std::asin(Clamp(-forward.y, -1, 1)));
  const float roll = Degrees(std::atan2((rotation * kRight).y, (rotation * kUp).y));
  return {wrap(pitch), wrap(Heading(forward)), wrap(roll)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == kZero) return kNoRotation;
  Vec3 x = Normalized(Cross(up, z));
  // `up` runs along `forward` or is zero, so another axis that cannot be parallel to z stands in.
  if (x == kZero) x = Normalized(Cross(std::abs(z.y) > 0.9F ? kForward : kUp, z));
  return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Scaling the columns applies scale first, then rotation, then position.
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace Tovra
