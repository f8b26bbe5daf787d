#include "content/driving/drive_result_tracker.h"

#include "platform/scene/scene.h"

namespace Tovra {

// A later copy removes itself, so the run that is under way goes on.
void AddDriveResultTracker() { NewObject("DrivingResultTracker").Add<TovraDrivingResultTracker>(); }

}  // namespace Tovra
