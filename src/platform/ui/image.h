// A picture of the interface, tinted by its colour.
#pragma once

#include "platform/ui/widget.h"

namespace Tovra {

class Image : public WidgetOf<Image> {
 public:
  enum class Fit { Inside, Cover, Stretch };

  Picture picture;
  Fit fit = Fit::Inside;

  Image() { color = kWhite; }

  void Draw(DrawList& list) override;
  bool StopsPointer() const override { return takesPointer; }
};

}  // namespace Tovra
