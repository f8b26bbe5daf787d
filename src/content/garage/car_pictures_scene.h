// A developer's scene that writes a picture of every car, for the store pages and the market's artwork.
#pragma once

namespace Tovra {

void BuildCarPicturesScene();

}  // namespace Tovra
