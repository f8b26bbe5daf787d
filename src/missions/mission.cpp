/*
 * Turns a list of missions into the stored JSON text and back, and names mission types for the
 * log. Reading is all or nothing: one unusable item rejects the whole document.
 */
#include "missions/mission.h"

#include "platform/core/json.h"

namespace Tovra {

const char* MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::Distance: return "Distance";
    case MissionType::DriftCount: return "DriftCount";
    case MissionType::ReachSpeed: return "ReachSpeed";
    case MissionType::BuyPart: return "BuyPart";
    case MissionType::DeliverOrder: return "DeliverOrder";
    case MissionType::TimeChallenge: return "TimeChallenge";
  }
  // Reached by a value outside the enum, for instance one cast from an unchecked number.
  return "Unknown";
}

std::string MissionsToJson(const std::vector<Mission>& missions) {
  Json::Array items;
  for (const Mission& mission : missions) {
    items.emplace_back(Json::Members{{"id", mission.id},
                                     {"description", mission.description},
                                     {"type", int(mission.type)},
                                     {"target", mission.target},
                                     {"progress", mission.progress},
                                     {"reward", mission.reward},
                                     {"isCompleted", mission.isCompleted}});
  }
  return Json(Json::Members{{"missions", std::move(items)}}).ToText();
}

std::optional<std::vector<Mission>> MissionsFromJson(const std::string& text) {
  const std::optional<Json> document = Json::Parse(text);
  if (!document || !document->IsObject() || !(*document)["missions"].IsArray()) return std::nullopt;
  std::vector<Mission> missions;
  for (const Json& item : (*document)["missions"].Items()) {
    const int type = item["type"].AsInt();
    // The upper bound is TimeChallenge itself; a type numbered above it is refused until this
    // bound is raised. The check has to precede the cast to MissionType below.
    if (!item.IsObject() || type < 0 || type > int(MissionType::TimeChallenge)) return std::nullopt;
    missions.push_back({.id = item["id"].AsString(),
                        .description = item["description"].AsString(),
                        .type = MissionType(type),
                        .target = item["target"].AsInt(),
                        .progress = item["progress"].AsInt(),
                        .reward = item["reward"].AsInt(),
                        .isCompleted = item["isCompleted"].AsBool()});
  }
  return missions;
}

}  // namespace Tovra
