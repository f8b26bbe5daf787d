// Short random challenges offered while driving in the city every one to two minutes: reach a speed in time, hold a
// speed, or drive a distance without a crash. A success pays coins and experience.
#pragma once

#include <optional>

#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

enum class TrafficChallengeType { ReachSpeed = 0, MaintainSpeed = 1, DistanceNoCrash = 2 };

const char* TrafficChallengeTypeName(TrafficChallengeType type);

struct TrafficChallengeDefinition {
  TrafficChallengeType type = TrafficChallengeType::ReachSpeed;
  std::string descriptionTemplate = "در {0} ثانیه به سرعت {1} برس!";
  float targetSpeed = 120;  // km/h
  float timeLimit = 20;     // s; for MaintainSpeed also the time to hold
  float distance = 300;     // m
  int rewardCoins = 200;
  int rewardXP = 50;
};

class TrafficChallengeManager;

// Watches the player's car for a crash while a challenge runs.
class TrafficChallengeCrashReporter : public Component {
 public:
  float minImpactForCrash = 0.5F;  // m/s
  float minSpeedForCrash = 30;     // km/h
  Ref<TrafficChallengeManager> manager;
  Ref<CarController> car;

  void OnCreate() override;
  void OnCollision(const Collision& collision) override;
};

class TrafficChallengeManager : public Singleton<TrafficChallengeManager> {
 public:
  Ref<Object> offerPanel;
  Ref<Label> descriptionText, statusText;
  Ref<Button> acceptButton, declineButton;
  Ref<Label> resultText;
  std::vector<TrafficChallengeDefinition> challenges;
  float minDelayBetweenOffers = 60;  // s
  float maxDelayBetweenOffers = 120;
  float debugMaxSpeedClamp = 400;  // km/h

  std::optional<TrafficChallengeDefinition> currentDef;
  bool offerActive = false;
  bool challengeRunning = false;
  double nextOfferTime = 0;  // s of game time
  float timer = 0;
  float maintainTimer = 0;
  float distanceTraveled = 0;
  Vec3 lastPosition = kZero;
  bool noCrash = true;
  Ref<CarController> playerCar;
  Ref<TrafficChallengeCrashReporter> attachedCrashReporter;

  void AcceptChallenge();
  void DeclineChallenge();
  void NotifyCrash();
  void ScheduleNextOffer();
  void Generate100Challenges();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void SetupButtons();
  void TryStartOffer();
  void FindPlayerCar();
  void AttachCrashReporter(CarController& car);
  void DetachCrashReporter();
  void UpdateDistanceNoCrash();
  void UpdateMaintainSpeed(float speed, float dt);
  void UpdateReachSpeed(float speed);
  void UpdateStatusText();
  void CompleteChallenge();
  void FailChallenge(const std::string& reason);
  void ShowResult(const std::string& text, Color color);

  RoutineHandle hideRoutine;
};

}  // namespace Tovra
