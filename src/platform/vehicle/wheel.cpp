/*
 * Simulates suspension and tyre for one wheel, and poses its visual. Each physics step casts a ray
 * down, turns its length into compression and load, and feeds that load with the sliding velocity
 * to TyreForce. A nearly still braked wheel gets HoldingForce instead. The slips and rolling speed
 * stored on the way serve Skid and OnFrame later.
 */
#include "platform/vehicle/wheel.h"

#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace Tovra {
namespace {

constexpr float kRayHeadroom = 0.35F;  // the ray starts this far above the hub
constexpr float kPeakSlipAngle = 6;
constexpr float kBumpStopStiffness = 4;  // times the spring's
constexpr float kForceHeight = 0.7F;     // of the way from the road up to the centre of mass
constexpr float kStandingSpeed = 0.3F;
constexpr float kBestCamber = -3;

}  // namespace

float Wheel::Skid() const {
  if (!isGrounded) return 0;
  // Sideways scrubbing starts at a slip of 0.3, which is 9 degrees, and is full at 0.8, or 24.
  return std::max(InverseLerp(0.3F, 0.8F, std::abs(sidewaysSlip)), InverseLerp(0.15F, 0.8F, std::abs(forwardSlip)));
}

void Wheel::OnPhysicsStep() {
  if (!body || body->isKinematic) return;
  const Vec3 up = body->object->Up();
  const float restLength = kRayHeadroom + radius;
  // Reaches as far as full droop. With the default radius the rest length is 0.67 m, so a hit at
  // 0.62 m means 0.05 m of compression.
  const auto hit = Physics::Raycast(Center() + up * kRayHeadroom, -up, restLength + travel, {.except = body->object});
  // Surfaces more than about 66 degrees from the car's floor, such as walls, do not carry the
  // wheel.
  isGrounded = hit && Dot(hit->normal, up) > 0.4F;
  compression = isGrounded ? restLength - hit->distance : -travel;
  if (!isGrounded) {
    sidewaysSlip = forwardSlip = 0;
    anchored = false;
    return;
  }

  contactPoint = hit->point;
  // Past the travel the bump stop joins in: with 0.13 m of travel, 0.15 m of compression counts as
  // 0.15 + 4 * 0.02 = 0.23 m.
  const float spring = springRate * (compression + kBumpStopStiffness * Clamp(compression - travel, 0, 0.05F));
  const float damper = damperRate * Dot(body->VelocityAt(contactPoint), hit->normal);
  // The gravity term alone carries a quarter of the car, which is why zero compression is the rest
  // position. The floor of 0 keeps a rebounding wheel from pulling the car down.
  const float load = CarriedMass() * std::max(Physics::kGravity + spring - damper, 0.F);
  body->AddForceAt(hit->normal * load, contactPoint);

  const Vec3 side = Normalized(Cross(hit->normal, AngleAxis(steerAngle, up) * body->object->Forward()));
  const Vec3 forward = Cross(side, hit->normal);
  // Applying the tyre force nearer to the centre of mass shortens its lever, so the car rolls and
  // pitches less.
  const Vec3 point = contactPoint + up * Dot(body->WorldCenterOfMass() - contactPoint, up) * kForceHeight;
  const Vec3 velocity = body->VelocityAt(point);
  const Vec2 slide{Dot(velocity, side), Dot(velocity, forward)};
  rollingSpeed = slide.y;
  // Needed even when the holding force replaces the result, because it also updates the slips.
  const Vec2 force = TyreForce(slide, load);
  if (Length(slide) < kStandingSpeed && brakeTorque > std::abs(driveTorque)) {
    body->AddForceAt(HoldingForce(side * slide.x + forward * slide.y, grip * load), point);
  } else {
    anchored = false;
    body->AddForceAt(side * force.x + forward * force.y, point);
  }
}

Vec2 Wheel::TyreForce(Vec2 slide, float load) {
  // The floor of 3 m/s keeps small sideways motion of a slow car from reading as a huge slip
  // angle.
  const float slipAngle = Degrees(std::atan(slide.x / std::max(std::abs(slide.y), 3.F)));
  sidewaysSlip = slipAngle / 30;
  const float camberGrip = 1.02F - 0.007F * std::abs(camber - kBestCamber);
  // At least 1 N, since the limit is divided by below.
  const float limit = std::max(grip * gripScale * camberGrip * load, 1.F);
  // More than this would reverse the slide within one step.
  const Vec2 stopping = glm::abs(slide) * 0.5F * CarriedMass() / Time::Delta();

  float sideways = -Sign(slide.x) * std::min(limit * std::min(std::abs(slipAngle) / kPeakSlipAngle, 1.F), stopping.x);
  // What the friction circle leaves beside cornering, but at least 45% of the limit, so a sliding
  // car can still drive and brake.
  const float spare = std::max(std::sqrt(std::max(limit * limit - sideways * sideways, 0.F)), 0.45F * limit);
  const float drive = limitsSpin ? Clamp(driveTorque / radius, -spare, spare) : driveTorque / radius;
  const float brake = std::min({brakeTorque / radius, stopping.y, limitsLock ? spare : 1e9F});
  float along = drive - Sign(slide.y) * brake;

  // Demand beyond grip: 1.2 times the limit gives 0.6, and from 4/3 on it is 1.
  const float excess = Clamp01((std::abs(along) / limit - 1) * 3);
  forwardSlip = std::abs(drive) > brake ? excess : -excess;
  // A spinning or locked tyre has little left for steering, and less for stopping too.
  sideways *= 1 - 0.5F * excess;
  along = Clamp(along, -limit, limit) * (1 - 0.15F * excess);
  const Vec2 force{sideways, along};
  return force / std::max(Length(force) / limit, 1.F);
}

// Friction alone lets a braked car creep down a slope.
Vec3 Wheel::HoldingForce(Vec3 velocity, float limit) {
  const Vec3 hub = Horizontal(Center());
  // Takes a new anchor on first standing still or after being moved over 0.1 m, so the car is not
  // dragged back to an old spot.
  if (!std::exchange(anchored, true) || Distance(anchor, hub) > 0.1F) anchor = hub;
  const Vec3 force = CarriedMass() * ((anchor - hub) * 120.F - velocity * 18.F);
  return force / std::max(Length(force) / std::max(limit, 1.F), 1.F);
}

void Wheel::OnFrame() {
  if (!visual) return;
  // A locked wheel, at -1, stands still; a slip of 0.5 adds 6 m/s in the direction of drive.
  const float rimSpeed =
      forwardSlip < 0 ? rollingSpeed * (1 + forwardSlip) : rollingSpeed + forwardSlip * 12 * Sign(driveTorque);
  spin = std::fmod(spin + Degrees(rimSpeed / radius) * Time::Delta(), 360.F);
  shownCompression = Lerp(shownCompression, std::min(compression, travel), Approach(40, Time::Delta()));
  visual->SetLocalPosition(kUp * shownCompression);
  // The spin is applied first, about the axle, and steering and lean then tilt the spinning wheel.
  // The side's sign mirrors the camber.
  visual->SetLocalRotation(Euler(0, steerAngle, -camber * Sign(object->LocalPosition().x)) * AngleAxis(spin, kRight));
}

}  // namespace Tovra
