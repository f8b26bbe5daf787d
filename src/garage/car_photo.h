// Pictures of car templates on a transparent background, for the market and the picture tool.
#pragma once

#include "platform/paint/picture.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace Tovra::CarPhoto {

// Places the car and holds it still: no body motion, no controller, no wheels, no sound.
Object& Pose(const Template& source, const Object& spot);
// The camera's view on a clear background; null without a display.
Picture Take(Camera& camera, int width, int height, int samples);
// A file name made safe for every platform's file system.
std::string SafeFileName(std::string_view name);

}  // namespace Tovra::CarPhoto
