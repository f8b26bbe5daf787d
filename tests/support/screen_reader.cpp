/*
 * Walks the laid-out widgets in drawing order, gathers labels, and lets each later panel raise the
 * cover of those it lies over; FindBlemishes then judges the labels still in view.
 */
#include "support/screen_reader.h"

#include "platform/ui/scroll_list.h"

namespace Tovra {
namespace {

void Read(Widget& widget, Rect clip, std::vector<SeenLabel>& seen) {
  if (widget.opacity <= 0) return;
  if (auto* label = dynamic_cast<Label*>(&widget)) {
    if (!label->text.empty() && label->color.a > 0) seen.push_back({label, label->TextRect().Intersection(clip)});
  } else if (widget.StopsPointer()) {
    // The labels gathered so far are those drawn beneath this panel. The strongest alpha counts,
    // not the sum: panels of 0.2 and 0.6 give 0.6. Shrinking by 4 ignores edges that barely touch.
    for (SeenLabel& below : seen) {
      if (!below.visible.Intersection(widget.rect.Intersection(clip)).Grown(-4).IsEmpty())
        below.cover = std::max(below.cover, widget.color.a);
    }
  }
  for (Widget* child : widget.ShownChildren())
    Read(*child, widget.clipsChildren ? clip.Intersection(widget.rect) : clip, seen);
}

bool Spills(Label& label) {
  const Rect text = label.TextRect().Grown(-4);
  // Climbs as far as the nearest list, where only the width is judged because the content scrolls
  // vertically. Transparent containers on the way set no limit.
  for (const Widget* around = &label; around; around = around->ParentWidget()) {
    if (dynamic_cast<const ScrollList*>(around)) return text.x < around->rect.x || text.Right() > around->rect.Right();
    const bool isFrame = around == &label || around->color.a > 0 || !around->ParentWidget();
    if (isFrame && Length(text.Intersection(around->rect).Size() - text.Size()) > 0.5F) return true;
  }
  return false;
}

}  // namespace

std::vector<SeenLabel> ReadScreen() {
  std::vector<SeenLabel> seen;
  // The clip starts far larger than the canvas, so only widgets with `clipsChildren` cut a text's
  // visible part.
  for (Canvas* canvas : Ui::LayOut()) Read(*canvas, canvas->rect.Grown(1e5F), seen);
  return seen;
}

std::vector<std::string> FindBlemishes() {
  std::vector<std::string> blemishes;
  std::vector<SeenLabel> seen = ReadScreen();
  std::erase_if(seen, [](const SeenLabel& one) { return one.cover > 0.3F; });
  for (size_t i = 0; i < seen.size(); ++i) {
    Label& label = *seen[i].label;
    if (label.Block().HasMissingGlyphs()) blemishes.push_back("missing glyph: " + label.text);
    if (Spills(label)) blemishes.push_back("does not fit: " + label.text);
    // Looking only at earlier labels reports each pair once.
    for (size_t j = 0; j < i; ++j) {
      if (seen[i].visible.Intersection(seen[j].visible).Grown(-4).IsEmpty()) continue;
      blemishes.push_back("overlap: " + label.text + " / " + seen[j].label->text);
    }
  }
  return blemishes;
}

}  // namespace Tovra
