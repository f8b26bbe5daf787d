// The picture behind the start-up and loading screens: a road into the city at sunset, under the game's name.
#pragma once

#include "platform/paint/picture.h"

namespace Tovra {

Picture TitlePicture();

}  // namespace Tovra
