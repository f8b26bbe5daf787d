// The styled pieces that every screen is composed from. Each adds itself to `parent`.
#pragma once

#include "content/kit/theme.h"
#include "platform/ui/ui.h"

namespace Tovra::Kit {

Canvas& Screen(Object& object, int order = Theme::kSceneOrder);

// Containers. A row runs from the right.
Panel& Stack(Widget& parent);
Panel& Row(Widget& parent);
Panel& RowLeftToRight(Widget& parent);
Panel& Column(Widget& parent);
Panel& Grid(Widget& parent, int columns);
// A dark rounded column that stands on the picture, and a lighter row that lies on such a panel.
Panel& Card(Widget& parent);
Panel& Tile(Widget& parent);
// Takes up whatever room a row or a column has left.
Panel& Spacer(Widget& parent);
// Takes up the height that its parent has left.
ScrollList& List(Widget& parent);
// The same, under a note with an icon that shows while the list has no rows, and hides `besideRows` meanwhile.
ScrollList& List(Widget& parent, std::string whenEmpty, const std::string& icon, Ref<Object> besideRows = {});
// The text of that note, for a list whose emptiness can mean more than one thing; null for a list without one.
Label* EmptyNote(const ScrollList& list);

// The three text sizes.
Label& Title(Widget& parent, std::string text = "");
Label& Text(Widget& parent, std::string text = "");
Label& Note(Widget& parent, std::string text = "");

// assets/icons/NAME.svg; most icons are white, to be tinted.
Image& Symbol(Widget& parent, const std::string& icon, float size = 28, Color tint = kWhite);
// An icon with an amount beside it; returns the amount's label.
Label& Amount(Widget& parent, const std::string& icon);

Button& PrimaryButton(Widget& parent, std::string text, const std::string& icon = "");
Button& TextButton(Widget& parent, std::string text, const std::string& icon = "");
// Its object is named after the icon.
Button& IconButton(Widget& parent, const std::string& icon, float size = Theme::kTouch);
// An icon above its caption.
Button& MenuButton(Widget& parent, const std::string& icon, std::string caption);

Toggle& Switch(Widget& parent, std::string text);
// One of several choices; the chips of one parent exclude each other.
Toggle& Chip(Widget& parent, std::string text, const std::string& icon = "");
// Equally wide chips in rows of `columns`, or in one row; the first is on.
std::vector<Toggle*> Tabs(Widget& parent, const std::vector<std::string>& captions,
                          const std::function<void(int)>& onSelect, int columns = 0);

Slider& Handle(Widget& parent);
Slider& Bar(Widget& parent, float height = 10);
TextField& Field(Widget& parent, std::string placeholder);

// A titled panel that starts hidden. Its close button, and Escape, hide it again.
struct Sheet {
  Panel& root;    // what is shown and hidden
  Panel& header;  // a row, between the title and the close button
  Label& title;
  Button& close;
  Panel& body;  // a column

  // Makes the button show it, in front of its siblings.
  const Sheet& OpenedBy(Button& button) const;
};

// Centred over a backdrop that shields the screen below. Give a height when it holds a list.
Sheet Dialog(Widget& parent, std::string title, float width = 560, float height = Widget::kFit);
// Fills the height of its parent at the right, and leaves the rest of the screen usable.
Sheet SideSheet(Widget& parent, std::string title, float width = 472);
// A dialog with one text and one button to dismiss it, in front of its siblings whenever it is shown.
Sheet Message(Widget& parent, std::string title, std::string text);

// A template whose copies are made by `build` under a widget.
Template WidgetTemplate(std::string name, std::function<Widget&(Widget& parent)> build);

}  // namespace Tovra::Kit
