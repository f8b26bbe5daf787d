/*
 * Sets up the city's missions in a driving scene: it puts lit zones at places named by the map,
 * adds offer cards and text lines to the driver's screen, and hands them to one manager for each
 * kind of mission. Deliveries and time challenges have two zones each and share an arrow template,
 * while traffic challenges need no place on the map. A zone that the map lacks is logged and
 * passed on as null, and the rest is still built.
 */
#include "content/missions/city_missions.h"

#include "missions/daily_deliver_manager.h"
#include "missions/daily_time_challenge_manager.h"
#include "missions/traffic_challenge_manager.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kBeaconHeight = 60;  // m: above the roofs, to be seen from across the city
constexpr Color kPickupColor = kAccent, kDropoffColor = kGood;
constexpr Color kStartColor = Color::Hex(0x3BA7FF), kFinishColor = Color::Hex(0xE35BD8);

// Scales the colour but sets alpha to 1, whatever it was: the accent (1, 0.66, 0) at 0.6 becomes
// (0.6, 0.396, 0).
constexpr Color Dim(Color color, float share) { return {color.r * share, color.g * share, color.b * share, 1}; }

// A lit disc on the road with a column of light above it, and a trigger as wide as the disc.
Object* AddZone(const CityMap& map, const std::string& id, Color color) {
  const auto zone = std::ranges::find(map.zones, id, &MapZone::id);
  if (zone == map.zones.end()) {
    Log::Warning("[CityMissions] The map has no zone " + id + ".");
    return nullptr;
  }
  const float radius = zone->radius;
  Object& object = NewObject("Zone_" + id, {zone->at.x, 0, zone->at.y});
  // Centred 2 m up and 4 m high, the trigger stands on the road. It is given a width and a depth,
  // so a radius of 5 makes it 10 by 10.
  AddTrigger(object, {0, 2, 0}, {radius * 2, 4, radius * 2});
  MeshBuilder ground;
  // The disc lies 3 to 6 cm above the ground, since two surfaces at one height would flicker.
  ground.Paint(color.WithAlpha(0.55F)).Tube({0, 0.03F, 0}, {0, 0.06F, 0}, radius, radius, 32);
  AddMesh(object, ground.Finish(),
          MakeMaterial({.emission = Dim(color, 0.6F), .blend = Blend::Transparent, .overlay = 2}));
  MeshBuilder beacon;
  // The column narrows upwards: for a radius of 5 it is 1.5 m in radius at the foot and 0.75 m at
  // the top.
  beacon.Paint(color.WithAlpha(0.12F)).Tube({0, 0, 0}, {0, kBeaconHeight, 0}, radius * 0.3F, radius * 0.15F, 16);
  // Additive light only brightens what is behind it. Without fog the column keeps its strength
  // from far away, and with both sides drawn it can also be seen from within.
  AddMesh(object, beacon.Finish(),
          MakeMaterial({.blend = Blend::Additive, .unlit = true, .fogged = false, .doubleSided = true}));
  return &object;
}

Template ArrowTemplate() {
  return Template::Of("MissionArrow", [](Object& root) {
    MeshBuilder mesh;
    mesh.Paint(kAccent).Tube({0, 0, -0.9F}, {0, 0, 0.2F}, 0.22F, 0.22F, 12);
    // The head starts where the shaft ends and narrows from 0.6 almost to a point, so the arrow
    // points along +z. Whatever turns it has to aim that axis.
    mesh.Paint(kAccent).Tube({0, 0, 0.2F}, {0, 0, 1.3F}, 0.6F, 0.02F, 12);
    AddMesh(root, mesh.Finish(), MakeMaterial({.emission = Color{0.6F, 0.35F, 0, 1}, .gloss = 0.4F}));
    root.Add<MissionArrow>();
  });
}

// Carries references from the builder of a card to the code that wires a manager. It owns none of
// the widgets, so it can go once they are handed over.
struct OfferCard {
  Panel& card;
  Label& description;
  Button& accept;
  Button& cancel;
};

OfferCard AddOfferCard(const DrivingScreen& screen, const std::string& title, const std::string& accept,
                       const std::string& cancel) {
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(kGap).Width(440);
  Kit::Text(card, title).Bold().Paint(kAccent);
  Label& description = Kit::Text(card).Centered();
  Panel& buttons = Kit::Row(card).Gap(kGap);
  Button& yes = Kit::PrimaryButton(buttons, accept, "check");
  Button& no = Kit::TextButton(buttons, cancel, "close");
  return {card, description, yes, no};
}

Label& AddLine(const DrivingScreen& screen) { return Kit::Text(screen.lines).Bold().Centered(); }

void AddDelivery(const CityMap& map, const DrivingScreen& screen, const Template& arrow) {
  auto& manager = NewObject("DailyDeliverManager").Add<DailyDeliverManager>();
  manager.arrowTemplate = arrow;
  const OfferCard offer = AddOfferCard(screen, "سفارش تحویل", "قبول سفارش", "بعداً");
  manager.deliverPanel = offer.card.object;
  manager.descriptionText = offer.description;
  manager.acceptButton = offer.accept;
  manager.cancelButton = offer.cancel;
  manager.resultText = AddLine(screen);
  const auto zone = [&](const std::string& id, Color color, DeliverZone::ZoneType type) {
    Object* object = AddZone(map, id, color);
    // Only a zone that was found gets its type; otherwise the null goes on to the manager.
    if (object) object->Add<DeliverZone>().zoneType = type;
    return object;
  };
  manager.pickupZone = zone("delivery_pickup", kPickupColor, DeliverZone::ZoneType::Pickup);
  manager.dropoffZone = zone("delivery_dropoff", kDropoffColor, DeliverZone::ZoneType::Dropoff);
}

void AddTimeChallenge(const CityMap& map, const DrivingScreen& screen, const Template& arrow) {
  auto& manager = NewObject("DailyTimeChallengeManager").Add<DailyTimeChallengeManager>();
  manager.arrowTemplate = arrow;
  const OfferCard offer = AddOfferCard(screen, "چالش زمانی", "شروع", "بعداً");
  manager.challengePanel = offer.card.object;
  manager.descriptionText = offer.description;
  manager.confirmButton = offer.accept;
  manager.cancelButton = offer.cancel;
  // Added after the card and before the result, which is the order in which `lines` holds the
  // three.
  manager.timerText = Kit::Title(screen.lines).Centered();
  manager.resultText = AddLine(screen);
  const auto zone = [&](const std::string& id, Color color, TimeChallengeZone::ZoneType type) {
    Object* object = AddZone(map, id, color);
    if (object) object->Add<TimeChallengeZone>().zoneType = type;
    return object;
  };
  manager.startZone = zone("time_start", kStartColor, TimeChallengeZone::ZoneType::Start);
  manager.finishZone = zone("time_finish", kFinishColor, TimeChallengeZone::ZoneType::Finish);
}

void AddTrafficChallenges(const DrivingScreen& screen) {
  auto& manager = NewObject("TrafficChallengeManager").Add<TrafficChallengeManager>();
  const OfferCard offer = AddOfferCard(screen, "چالش رانندگی", "قبول", "نه، ممنون");
  manager.offerPanel = offer.card.object;
  manager.descriptionText = offer.description;
  manager.acceptButton = offer.accept;
  // The shared card calls its second button `cancel`; here it serves to decline.
  manager.declineButton = offer.cancel;
  manager.statusText = AddLine(screen);
  manager.resultText = AddLine(screen);
}

}  // namespace

void AddCityMissions(const CityMap& map, const DrivingScreen& screen) {
  // Made once and given to both managers that use an arrow, so a change to its shape shows in both
  // missions.
  const Template arrow = ArrowTemplate();
  AddDelivery(map, screen, arrow);
  AddTimeChallenge(map, screen, arrow);
  AddTrafficChallenges(screen);
}

}  // namespace Tovra
