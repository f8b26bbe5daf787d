/*
 * Moves between waiting, an open offer and a running challenge, all driven from OnFrame. When the
 * wait is over, one generated definition is copied into currentDef and offered. Accepting it
 * resets the measurements and links a crash reporter on the car to this manager; declining it
 * starts a new wait. While a challenge runs, OnFrame adds up time and distance and checks the goal
 * of its type, ending in CompleteChallenge or FailChallenge. A crash merely clears noCrash, which
 * the distance check reads on its next update.
 */
#include "missions/traffic_challenge_manager.h"

#include <cmath>

#include "missions/daily_deliver_manager.h"
#include "missions/daily_time_challenge_manager.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "shell/coin_manager.h"
#include "shell/player_xp_manager.h"

namespace Tovra {

const char* TrafficChallengeTypeName(TrafficChallengeType type) {
  switch (type) {
    case TrafficChallengeType::ReachSpeed: return "ReachSpeed";
    case TrafficChallengeType::MaintainSpeed: return "MaintainSpeed";
    case TrafficChallengeType::DistanceNoCrash: return "DistanceNoCrash";
  }
  return "";
}

void TrafficChallengeManager::OnCreate() { ClaimInstance(); }

void TrafficChallengeManager::OnStart() {
  // An instance that is not the claimed one leaves the buttons alone. Its challenge list also
  // stays empty, and TryStartOffer makes no offer from an empty list.
  if (Instance != this) return;
  SetActive(offerPanel, false);
  SetActive(statusText, false);
  SetActive(resultText, false);
  SetupButtons();
  ScheduleNextOffer();
  Generate100Challenges();
}

void TrafficChallengeManager::SetupButtons() {
  Rewire(acceptButton, this, &TrafficChallengeManager::AcceptChallenge);
  Rewire(declineButton, this, &TrafficChallengeManager::DeclineChallenge);
}

void TrafficChallengeManager::ScheduleNextOffer() {
  // An absolute game time, drawn anew on each call, so the pause counts from the moment an offer
  // is declined or a challenge ends.
  nextOfferTime = Time::Now() + Random().Range(minDelayBetweenOffers, maxDelayBetweenOffers);
}

void TrafficChallengeManager::Generate100Challenges() {
  // Emptied first, so that a second call replaces the list of 40 + 30 + 30 definitions instead of
  // doubling it.
  challenges.clear();
  RandomSource& random = Random();
  for (int i = 0; i < 40; ++i) {
    TrafficChallengeDefinition def;
    def.type = TrafficChallengeType::ReachSpeed;
    def.targetSpeed = float(random.RangeInt(80, 200));
    def.timeLimit = float(random.RangeInt(5, 20));
    def.rewardCoins = random.RangeInt(100, 400);
    def.rewardXP = random.RangeInt(20, 100);
    def.descriptionTemplate = "در {0} ثانیه به سرعت {1} کیلومتر برس!";
    challenges.push_back(def);
  }
  for (int i = 0; i < 30; ++i) {
    TrafficChallengeDefinition def;
    def.type = TrafficChallengeType::MaintainSpeed;
    def.targetSpeed = float(random.RangeInt(100, 160));
    def.timeLimit = float(random.RangeInt(5, 15));
    def.rewardCoins = random.RangeInt(150, 450);
    def.rewardXP = random.RangeInt(30, 120);
    def.descriptionTemplate = "برای {0} ثانیه سرعتت را بالای {1} نگه دار!";
    challenges.push_back(def);
  }
  for (int i = 0; i < 30; ++i) {
    TrafficChallengeDefinition def;
    def.type = TrafficChallengeType::DistanceNoCrash;
    // timeLimit keeps its default for this type and has no effect, because OnFrame exempts
    // distance challenges from the time limit.
    def.distance = float(random.RangeInt(200, 600));
    def.rewardCoins = random.RangeInt(180, 500);
    def.rewardXP = random.RangeInt(40, 130);
    def.descriptionTemplate = "بدون تصادف {0} متر رانندگی کن!";
    challenges.push_back(def);
  }
  Log::Info(Format("🚀 ساخته شد: {0} چالش ترافیکی آماده!", challenges.size()));
}

namespace {

// The car that the player drives: none while the player is on foot, when the car's controller is off.
CarController* DrivenCar() {
  CarController* car = Vehicles::FindPlayerCar();
  return car && car->IsEnabled() ? car : nullptr;
}

// A car with a maxSpeed of 150 is refused a target of 160 but accepted for 150. Distance
// challenges set no speed, so they suit any car.
bool CanBeWon(const TrafficChallengeDefinition& definition, const CarController& car) {
  return definition.type == TrafficChallengeType::DistanceNoCrash || definition.targetSpeed <= car.maxSpeed;
}

}  // namespace

void TrafficChallengeManager::OnFrame() {
  if (!challengeRunning) {
    // An offer is only for a driver: one on screen is withdrawn when the player steps out of the car.
    if (offerActive && !DrivenCar()) return DeclineChallenge();
    if (!offerActive && Time::Now() >= nextOfferTime) TryStartOffer();
    return;
  }
  // The car is looked up again if the reference has become empty. If none is found, the challenge
  // ends as failed before anything is read from it.
  if (!playerCar) FindPlayerCar();
  if (!playerCar) return FailChallenge("ماشین پیدا نشد، چالش لغو شد.");
  const float dt = Time::Delta();
  timer += dt;
  const float speed = playerCar->speed;
  const Vec3 position = playerCar->object->Position();
  // Adds the length of the path frame by frame, not the distance from the start: 200 m out and 200
  // m back count as 400 m.
  distanceTraveled += Length(position - lastPosition);
  lastPosition = position;
  switch (currentDef->type) {
    case TrafficChallengeType::DistanceNoCrash: UpdateDistanceNoCrash(); break;
    case TrafficChallengeType::MaintainSpeed: UpdateMaintainSpeed(speed, dt); break;
    case TrafficChallengeType::ReachSpeed: UpdateReachSpeed(speed); break;
  }
  UpdateStatusText();
  // Tested after the goal, so that reaching it in the very frame in which time runs out still
  // wins. challengeRunning is read again because the update above may have ended the challenge.
  if (challengeRunning && currentDef->type != TrafficChallengeType::DistanceNoCrash && timer >= currentDef->timeLimit)
    FailChallenge("زمان چالش تمام شد!");
}

void TrafficChallengeManager::UpdateDistanceNoCrash() {
  // Comes before the distance check, so a crash loses even if the same frame completes the
  // distance.
  if (!noCrash) return FailChallenge("تصادف کردی!");
  if (distanceTraveled >= currentDef->distance) CompleteChallenge();
}

void TrafficChallengeManager::UpdateMaintainSpeed(float speed, float dt) {
  // The clamp makes a negative speed count as zero. The speed must be held without a break: one
  // frame below the target sets maintainTimer back to zero, however much had been gathered.
  if (Clamp(speed, 0, debugMaxSpeedClamp) >= currentDef->targetSpeed) {
    maintainTimer += dt;
    if (maintainTimer >= currentDef->timeLimit) CompleteChallenge();
  } else {
    maintainTimer = 0;
  }
}

void TrafficChallengeManager::UpdateReachSpeed(float speed) {
  if (Clamp(speed, 0, debugMaxSpeedClamp) >= currentDef->targetSpeed) CompleteChallenge();
}

void TrafficChallengeManager::UpdateStatusText() {
  if (!statusText || !currentDef) return;
  switch (currentDef->type) {
    case TrafficChallengeType::ReachSpeed: {
      // Rounded up for display, so 0.2 s left still shows 1, and 0 appears when the time is really
      // used up.
      const float left = std::max(0.F, currentDef->timeLimit - timer);
      return SetText(statusText, Format("زمان باقی\u200cمانده: {0} ثانیه", int(std::ceil(left))));
    }
    case TrafficChallengeType::MaintainSpeed:
      return SetText(statusText, Format("نگهداری سرعت: {0:F1} / {1:F1} ثانیه", maintainTimer, currentDef->timeLimit));
    case TrafficChallengeType::DistanceNoCrash:
      return SetText(statusText, Format("مسافت بدون تصادف: {0} / {1} متر", RoundToInt(distanceTraveled),
                                        RoundToInt(currentDef->distance)));
  }
}

void TrafficChallengeManager::TryStartOffer() {
  const bool timeRunning = DailyTimeChallengeManager::Instance && DailyTimeChallengeManager::Instance->challengeRunning;
  const bool ordering = DailyDeliverManager::Instance && DailyDeliverManager::Instance->hasActiveOrder;
  const CarController* car = DrivenCar();
  // A whole new delay is drawn when no offer is possible, instead of trying again on the next
  // frame.
  if (challenges.empty() || timeRunning || ordering || !car) return ScheduleNextOffer();
  // A speed that the car cannot reach is passed over for the next definition that it can win.
  const int count = int(challenges.size()), first = Random().RangeInt(0, count);
  int pick = first;
  // Walks round the list from a random start. With 100 definitions and first at 98 it tries 98,
  // 99, 0 and so on up to 97; coming back to 98 means that this car can win none of them.
  while (!CanBeWon(challenges[size_t(pick)], *car)) {
    pick = (pick + 1) % count;
    if (pick == first) return ScheduleNextOffer();
  }
  // A copy, so that refilling the challenges list does not alter the offer or the running
  // challenge.
  currentDef = challenges[size_t(pick)];
  offerActive = true;
  SetActive(offerPanel, true);
  SetActive(statusText, false);
  SetActive(resultText, false);
  if (currentDef->type == TrafficChallengeType::DistanceNoCrash) {
    SetText(descriptionText, Format(currentDef->descriptionTemplate, RoundToInt(currentDef->distance)));
  } else {
    // The order must match the templates: {0} is the time and {1} the speed. The distance template
    // above has {0} alone, for the metres.
    SetText(descriptionText, Format(currentDef->descriptionTemplate, RoundToInt(currentDef->timeLimit),
                                    RoundToInt(currentDef->targetSpeed)));
  }
}

void TrafficChallengeManager::FindPlayerCar() { playerCar = Vehicles::FindPlayerCar(); }

void TrafficChallengeManager::AcceptChallenge() {
  CarController* car = Vehicles::FindPlayerCar();
  if (!currentDef || !car) return DeclineChallenge();
  playerCar = car;
  offerActive = false;
  challengeRunning = true;
  SetActive(offerPanel, false);
  SetText(statusText, "");
  SetActive(statusText, true);
  SetActive(resultText, false);
  timer = maintainTimer = distanceTraveled = 0;
  // Distance is measured from here. With an old position left in place, the first frame would add
  // the whole gap to it.
  lastPosition = car->object->Position();
  noCrash = true;
  Log::Info(Format("🚦 TrafficChallenge شروع شد: {0}", TrafficChallengeTypeName(currentDef->type)));
  AttachCrashReporter(*car);
}

void TrafficChallengeManager::DeclineChallenge() {
  currentDef.reset();
  offerActive = false;
  SetActive(offerPanel, false);
  SetActive(statusText, false);
  ScheduleNextOffer();
}

void TrafficChallengeManager::AttachCrashReporter(CarController& car) {
  if (!attachedCrashReporter) {
    // A reporter already on the car is reused, so that repeated challenges do not stack
    // components. It stays there afterwards; the manager link set below is what makes it report.
    attachedCrashReporter = car.object->Get<TrafficChallengeCrashReporter>();
    if (!attachedCrashReporter) attachedCrashReporter = &car.object->Add<TrafficChallengeCrashReporter>();
  }
  attachedCrashReporter->manager = this;
}

void TrafficChallengeManager::DetachCrashReporter() {
  // The component remains but goes quiet, since its OnCollision returns at once without a manager.
  if (attachedCrashReporter) attachedCrashReporter->manager = nullptr;
}

// Records the crash without ending the challenge. Just UpdateDistanceNoCrash reads the flag, so a
// crash during a speed challenge has no effect on its outcome.
void TrafficChallengeManager::NotifyCrash() {
  if (!challengeRunning) return;
  noCrash = false;
  Log::Info("⚠️ TrafficChallenge: تصادف ثبت شد.");
}

void TrafficChallengeManager::ShowResult(const std::string& text, Color color) {
  SetActive(statusText, false);
  if (!resultText) return;
  SetText(resultText, text, color);
  SetActive(resultText, true);
  // The hide routine of an earlier result is stopped first, or it could hide this text before its
  // own 5 seconds are over.
  hideRoutine.Stop();
  hideRoutine = Start(ZoneMissions::HideResultAfterDelay(resultText, 5));
}

void TrafficChallengeManager::CompleteChallenge() {
  // Cleared before paying, so that the time check later in the same OnFrame cannot fail a
  // challenge just won. currentDef is kept, as the rewards and the status text still read it.
  challengeRunning = false;
  DetachCrashReporter();
  Log::Info("✅ TrafficChallenge با موفقیت انجام شد.");
  if (CoinManager::Instance && currentDef->rewardCoins > 0) CoinManager::Instance->AddCoins(currentDef->rewardCoins);
  if (PlayerXPManager::Instance && currentDef->rewardXP > 0) PlayerXPManager::Instance->AddXP(currentDef->rewardXP);
  ShowResult("چالش با موفقیت انجام شد!", kYellow);
  ScheduleNextOffer();
}

void TrafficChallengeManager::FailChallenge(const std::string& reason) {
  challengeRunning = false;
  DetachCrashReporter();
  Log::Info("❌ TrafficChallenge شکست خورد: " + reason);
  ShowResult("چالش انجام نشد!", kRed);
  ScheduleNextOffer();
}

void TrafficChallengeCrashReporter::OnCreate() {
  car = object->GetInParents<CarController>();
  if (!car) Log::Warning("TrafficChallengeCrashReporter: no CarController found on this object or its parents.");
}

void TrafficChallengeCrashReporter::OnCollision(const Collision& collision) {
  if (!manager) return;
  const float impact = Length(collision.relativeVelocity);
  float speed = 0;
  if (car) {
    speed = car->speed;
  } else if (const RigidBody* body = object->GetInParents<RigidBody>()) {
    // Converts m/s to km/h to match the controller's speed: 10 m/s becomes 36, which is over the
    // default minimum of 30.
    speed = Length(body->velocity) * 3.6F;
  }
  Log::Info(Format("[TrafficChallengeCrashReporter] Hit {0} | Impact = {1} | Speed = {2}",
                   collision.other ? collision.other->name : std::string(), impact, speed));
  // Both limits must be met. With the defaults, a hit at 25 km/h does not count however hard it
  // is, nor does being struck while standing still.
  if (impact >= minImpactForCrash && speed >= minSpeedForCrash) {
    manager->NotifyCrash();
    Log::Info(
        "⚠️ TrafficChallengeCrashReporter: تصادف ثبت شد، چالش DistanceNoCrash باید fail "
        "شود.");
  }
}

}  // namespace Tovra
