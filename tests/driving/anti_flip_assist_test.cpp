#include "driving/anti_flip_assist.h"
#include "content/cars/car_templates.h"
#include "platform/physics/rigid_body.h"
#include "support/player.h"

namespace Tovra {
namespace {

struct Situation {
  float kmh, tilt, sideways;  // km/h, degrees of roll, m/s
  int grounded;
  float slip;
};

// A car in the air whose controller and wheels stand still, so that each situation stays as it is set.
class AntiFlip : public testing::Test {
 protected:
  void SetUp() override {
    player.Stage([] { Instantiate(PlayerCarTemplates()[0], {0, 50, 0}, kNoRotation); });
    player.Frames(2);
    car = Find<CarController>();
    assist = car->object->Get<AntiFlipAssist>();
    car->SetEnabled(false);
    for (Wheel* wheel : car->Wheels()) wheel->SetEnabled(false);
  }

  // The amount that the assist settles on, after `seconds` of its steps from `start`.
  float Settle(const Situation& at, float seconds = 2, float start = 0) {
    car->object->SetRotation(Euler(0, 0, at.tilt));
    car->Body()->velocity = car->object->Rotation() * Vec3(at.sideways, 0, at.kmh / 3.6F);
    car->speed = at.kmh;
    int count = 0;
    for (Wheel* wheel : car->Wheels()) {
      wheel->isGrounded = count++ < at.grounded;
      wheel->sidewaysSlip = -at.slip;
    }
    assist->tovraAntiFlipAssistAmount = start;
    for (int step = RoundToInt(seconds / Time::Delta()); step > 0; --step) assist->TovraGameplayAntiFlip();
    return assist->tovraAntiFlipAssistAmount;
  }

  Player player;
  CarController* car = nullptr;
  AntiFlipAssist* assist = nullptr;
};

TEST_F(AntiFlip, HelpsInProportionToTheNeedAndLetsGoWhenTheCarIsLost) {
  const float base20 = 20.F / 28 * 0.78F;
  const std::vector<std::pair<Situation, float>> cases = {
      {{80, 20, 3, 4, 0.1F}, base20},            // tilt is the need
      {{80, 0, 9, 4, 0.1F}, 0.55F * 0.78F},      // sliding sideways is the need
      {{34.5F, 20, 3, 4, 0.1F}, base20 * 0.5F},  // half way to full strength
      {{80, 20, 3, 4, 0.82F}, base20 * 0.55F},   // a drift keeps some freedom
      {{80, 60, 3, 2, 0.1F}, 0.35F * 0.78F},     // past the extreme tilt, but steady
      {{80, 60, 3, 1, 0.1F}, 0},                 // one wheel on the road
      {{80, 60, 9.5F, 4, 0.1F}, 0},              // sliding too fast
      {{80, 70, 3, 4, 0.1F}, 0},                 // past the critical tilt
  };
  for (const auto& [situation, amount] : cases) {
    EXPECT_NEAR(Settle(situation), amount, 0.002F)
        << situation.kmh << " km/h, " << situation.tilt << " degrees, " << situation.grounded << " wheels";
  }
  EXPECT_NEAR(assist->GetTovraAntiFlipCOMOffset(), 0, 1e-6F);
  Settle({80, 20, 3, 4, 0.1F});
  EXPECT_NEAR(assist->GetTovraAntiFlipCOMOffset(), 0.22F * base20, 0.001F);
}

TEST_F(AntiFlip, FadesOutQuicklyWhenSlow) {
  EXPECT_NEAR(Settle({12, 40, 3, 4, 0}, 0.26F, 1), 0, 1e-6F);
  EXPECT_NEAR(Settle({80, 20, 3, 4, 0.1F}, 0.1F, 0), 0.35F, 0.001F) << "climbs at 3.5 a second";
}

TEST_F(AntiFlip, PushesTheCarUprightAndSwitchedOffDoesNothing) {
  Settle({80, 30, 3, 4, 0.1F});
  car->Body()->angularVelocity = kZero;
  car->Body()->isKinematic = false;
  player.Frames();  // the pushes of the last step act
  const float roll = Dot(car->Body()->angularVelocity, car->object->Forward());
  EXPECT_LT(roll, -0.1F) << "turns back toward upright";

  assist->useTovraGameplayAntiFlip = false;
  EXPECT_EQ(assist->GetTovraAntiFlipCOMOffset(), 0);
  EXPECT_EQ(Settle({80, 30, 3, 4, 0.1F}, 1, 0.4F), 0.4F);
}

}  // namespace
}  // namespace Tovra
