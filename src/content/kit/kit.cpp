/*
 * Builds styled pieces of interface through small functions that add a widget to a parent, set the
 * theme's looks and return it, so that a caller can chain its own settings over the defaults.
 * Larger pieces are made of smaller ones: a message is a dialog, and dialogs and side sheets both
 * get their title row and body from Furnish. Several handlers hold plain references to
 * neighbouring widgets, so a piece must not be taken apart while its handler can still run.
 */
#include "content/kit/kit.h"

namespace Tovra::Kit {
namespace {

// Brings a panel in front of its siblings whenever it is shown, since a message is often opened from inside a
// dialog that was itself brought to the front.
class ComesToFront : public Component {
 public:
  void OnEnable() override { object->MoveToEnd(); }
};

// Says so while a list has no rows, and hides what only means something beside them.
class SaysWhenEmpty : public Component {
 public:
  Ref<Widget> list;
  Ref<Object> note, besideRows;
  Ref<Label> text;
  void OnFrame() override {
    // A missing list does not count as an empty one: the note stays hidden and what stands beside
    // the rows is shown.
    const bool empty = list && list->ShownChildren().empty();
    SetActive(note, empty);
    SetActive(besideRows, !empty);
  }
};

using namespace Theme;

Button& LabelledButton(Widget& parent, std::string text, const std::string& icon, Color fill, Color ink) {
  Button& button = parent.Child<Button>("Button").Paint(fill).Round(kRadius).AtLeast(96, kTouch).Pad(20, 4);
  button.Arrange(Flow::Row).AlignItems(Align::Center).Justify(Align::Center).Gap(kGap);
  // The coin and diamond icons bring their own colours, which a white tint leaves alone; other
  // icons take the colour of the caption.
  if (!icon.empty())
    Symbol(button, icon, 26, icon == "coin" || icon == "diamond" || icon == "green_coin" ? kWhite : ink);
  button.label = Text(button, std::move(text)).Bold().Centered().Paint(ink);
  return button;
}

// For a dialog `root` is the backdrop and `frame` the card on it, so hiding the root takes both
// away. For a side sheet the two are one panel, and the calls on `frame` then style the root
// itself.
Sheet Furnish(Panel& root, Panel& frame, std::string title) {
  // The title also names the object, so it is copied here before the caption takes it by move.
  root.Named(title).Hidden();
  frame.Paint(kSheet).Pad(24, 20).Gap(kMargin);
  Panel& top = Row(frame);
  Label& caption = Title(top, std::move(title));
  Panel& header = Row(top).FillWidth().Justify(Align::End);
  Button& close =
      IconButton(top, "close").Paint(kRaised).Keys({Key::Escape}).OnClick([&root] { SetActive(&root, false); });
  // The body is added last, below the title row, and takes the height that the row leaves in a
  // frame of fixed height.
  return {root, header, caption, close, Column(frame).Gap(12).FillHeight()};
}

}  // namespace

Canvas& Screen(Object& object, int order) {
  Canvas& canvas = object.Add<Canvas>();
  canvas.order = order;
  return canvas;
}

Panel& Stack(Widget& parent) { return parent.Child<Panel>("Panel"); }
Panel& Row(Widget& parent) { return Stack(parent).Arrange(Flow::Row).AlignItems(Align::Center).Gap(kGap); }
Panel& RowLeftToRight(Widget& parent) { return Row(parent).Arrange(Flow::RowLeftToRight); }
Panel& Column(Widget& parent) { return Stack(parent).Arrange(Flow::Column).Gap(kGap); }

Panel& Grid(Widget& parent, int columns) {
  Panel& grid = Stack(parent).Arrange(Flow::Grid).Gap(kGap);
  grid.columns = columns;
  return grid;
}

Panel& Card(Widget& parent) { return Column(parent).Paint(kPanel).Border(kEdge, 1).Round(kPanelRadius).Pad(kMargin); }
Panel& Tile(Widget& parent) { return Row(parent).Paint(kRaised).Round(kRadius).Pad(kMargin, 10).Gap(12); }

Panel& Spacer(Widget& parent) {
  // The free direction follows from the parent's flow, so arrange the parent before adding a
  // spacer. Anything but a column is treated as a row.
  return parent.flow == Flow::Column ? Stack(parent).FillHeight() : Stack(parent).FillWidth();
}

ScrollList& List(Widget& parent) { return parent.Child<ScrollList>("List").Gap(kGap).Fill(); }

ScrollList& List(Widget& parent, std::string whenEmpty, const std::string& icon, Ref<Object> besideRows) {
  // The watcher goes on the parent, where EmptyNote looks for it, and not on the list. The note is
  // added before the list, so it comes first in the parent.
  auto& says = parent.object->Add<SaysWhenEmpty>();
  Panel& note = Column(parent).AlignItems(Align::Center).Gap(12).Pad(0, 48).Hidden();
  Symbol(note, icon, 48, kMuted);
  says.text = Text(note, std::move(whenEmpty)).Paint(kMuted).Centered();
  says.note = note.object;
  says.besideRows = besideRows;
  ScrollList& list = List(parent);
  says.list = list;
  return list;
}

Label* EmptyNote(const ScrollList& list) {
  for (const auto& component : list.object->Parent()->Components()) {
    const auto* says = dynamic_cast<const SaysWhenEmpty*>(component.get());
    // A parent can hold several lists, each with a watcher of its own, so the match is on the list
    // and not on the first watcher found.
    if (says && says->list.Get() == &list) return says->text;
  }
  return nullptr;
}

Label& Text(Widget& parent, std::string text) {
  Label& label = parent.Child<Label>("Label").TextSize(kTextSize).Paint(kText);
  label.text = std::move(text);
  return label;
}

Label& Title(Widget& parent, std::string text) { return Text(parent, std::move(text)).TextSize(kTitleSize).Bold(); }
Label& Note(Widget& parent, std::string text) {
  return Text(parent, std::move(text)).TextSize(kNoteSize).Paint(kMuted);
}

Image& Symbol(Widget& parent, const std::string& icon, float size, Color tint) {
  Image& image = parent.Child<Image>("Icon").Size(size, size).Paint(tint);
  // The picture is asked for at twice the size it is shown at: 28 gives 56. The fraction is cut
  // before doubling, so 28.5 gives 56 too.
  image.picture = Icon(icon, int(size) * 2);
  return image;
}

Label& Amount(Widget& parent, const std::string& icon) {
  Panel& pill = Row(parent).Paint(kPanel).Border(kEdge, 1).Round(22).Height(44).AtLeast(88, 0);
  pill.padding = {16, 0, 8, 0};
  Symbol(pill, icon, 30);
  return Text(pill, "0").Bold();
}

Button& PrimaryButton(Widget& parent, std::string text, const std::string& icon) {
  return LabelledButton(parent, std::move(text), icon, kAccent, kOnAccent);
}

Button& TextButton(Widget& parent, std::string text, const std::string& icon) {
  return LabelledButton(parent, std::move(text), icon, kControl, kText);
}

Button& IconButton(Widget& parent, const std::string& icon, float size) {
  // A radius of half the size makes the button round. The icon gets the same half, rounded to a
  // whole number: 56 gives 28, and 45 gives a radius of 22.5 with an icon of 23.
  Button& button = parent.Child<Button>(icon).Size(size, size).Paint(kPanel).Round(size / 2);
  Symbol(button, icon, std::round(size / 2), kText);
  return button;
}

Button& MenuButton(Widget& parent, const std::string& icon, std::string caption) {
  Button& button =
      parent.Child<Button>(icon).Paint(kPanel).Border(kEdge, 1).Round(kPanelRadius).AtLeast(104, 68).Pad(6, 4);
  button.Arrange(Flow::Column).AlignItems(Align::Center).Justify(Align::Center).Gap(2);
  Symbol(button, icon, 32, kAccent);
  button.label = Note(button, std::move(caption)).Paint(kText).Centered();
  return button;
}

Toggle& Switch(Widget& parent, std::string text) {
  Toggle& toggle = parent.Child<Toggle>("Switch").Arrange(Flow::Row).AlignItems(Align::Center).Gap(12);
  toggle.AtLeast(0, kTouch).Round(kRadius);
  Text(toggle, std::move(text)).FillWidth();
  Panel& track = Stack(toggle).Size(56, 32).Round(16);
  Panel& knob = Stack(track).Size(24, 24).Round(12).Paint(kText);
  toggle.look = [&track, &knob](bool on) {
    track.color = on ? kAccent : kControl;
    // On is at the left, in keeping with rows that run from the right. The offset of 4 equals the
    // room above and below the knob, (32 - 24) / 2.
    knob.At(on ? Anchor::kLeft : Anchor::kRight, {4, 0});
  };
  return toggle;
}

Toggle& Chip(Widget& parent, std::string text, const std::string& icon) {
  Toggle& chip = parent.Child<Toggle>("Chip").Round(kRadius).AtLeast(kTouch, kTouch).Pad(kGap, 4);
  chip.Arrange(Flow::Row).AlignItems(Align::Center).Justify(Align::Center).Gap(kGap);
  // The first chip adds the group to the parent and later ones find it there. Two separate choices
  // therefore need two parents, or their chips would switch each other off.
  chip.group = parent.object->Get<ToggleGroup>();
  if (!chip.group) chip.group = parent.object->Add<ToggleGroup>();
  Image* symbol = icon.empty() ? nullptr : &Symbol(chip, icon, 26);
  Label& label = Text(chip, std::move(text)).Centered();
  chip.look = [&chip, &label, symbol](bool on) {
    chip.color = on ? kAccent : kControl;
    label.color = on ? kOnAccent : kText;
    // Reads the label's colour, so it has to come after the line that sets it.
    if (symbol) symbol->color = label.color;
  };
  return chip;
}

std::vector<Toggle*> Tabs(Widget& parent, const std::vector<std::string>& captions,
                          const std::function<void(int)>& onSelect, int columns) {
  // The tabs get a grid of their own, which also keeps their group apart from other chips under
  // `parent`. With `columns` at 0, three captions give three columns.
  Panel& grid = Grid(parent, columns > 0 ? columns : int(captions.size()));
  std::vector<Toggle*> tabs;
  for (const std::string& caption : captions) {
    Toggle& tab = Chip(grid, caption);
    // The first tab is turned on silently and before its handler is bound, so building the tabs
    // does not call `onSelect`. The caller has to bring up the first page itself.
    tab.SetOnSilently(tabs.empty());
    tab.onValueChanged.Bind([onSelect, index = int(tabs.size())](bool on) {
      // A change to off is dropped, so going from tab 0 to tab 2 calls `onSelect` once, with 2.
      if (on) onSelect(index);
    });
    tabs.push_back(&tab);
  }
  return tabs;
}

Slider& Handle(Widget& parent) {
  // Only the widget grows to the touch height of 56, to give the finger room; `barHeight` keeps
  // the 8 passed to Bar, so the line stays thin.
  Slider& slider = Bar(parent, 8).Height(kTouch).TakePointer();
  slider.handleSize = 28;
  return slider;
}

Slider& Bar(Widget& parent, float height) {
  Slider& bar = parent.Child<Slider>("Slider").Paint(kAccent).Size(Widget::kFill, height);
  bar.barHeight = height;
  return bar;
}

TextField& Field(Widget& parent, std::string placeholder) {
  TextField& field = parent.Child<TextField>("Field").Size(Widget::kFill, kTouch).Pad(kMargin, 0);
  field.Paint(kBlack.WithAlpha(0.45F)).Border(kEdge, 2).Round(kRadius);
  field.focusColor = kAccent;
  field.placeholder = Text(field, std::move(placeholder)).Paint(kMuted.WithAlpha(0.7F)).SingleLine().At(Anchor::kRight);
  return field;
}

const Sheet& Sheet::OpenedBy(Button& button) const {
  // Keeps the object and not the sheet, since a Sheet is only a bundle of references that the
  // caller may drop once the button is wired.
  button.OnClick([object = root.object] {
    object->MoveToEnd();
    object->SetActive(true);
  });
  return *this;
}

Sheet Dialog(Widget& parent, std::string title, float width, float height) {
  Panel& backdrop = Stack(parent).Fill().Paint(kBackdrop);
  backdrop.object->Add<Modal>();
  return Furnish(backdrop, Card(backdrop).Size(width, height), std::move(title));
}

Sheet SideSheet(Widget& parent, std::string title, float width) {
  Panel& frame = Card(parent).Size(width, Widget::kFill).At(Anchor::kRight);
  return Furnish(frame, frame, std::move(title));
}

Sheet Message(Widget& parent, std::string title, std::string text) {
  const Sheet dialog = Dialog(parent, std::move(title), 480);
  dialog.root.object->Add<ComesToFront>();
  Text(dialog.body, std::move(text));
  // Raises the close button's own click, so handlers that a caller adds to `close` run for both
  // buttons. The capture refers to the button itself, not to the local `dialog`, and so stays good
  // after the return.
  PrimaryButton(dialog.body, "باشه").OnClick([&close = dialog.close] { close.onClick(); });
  return dialog;
}

Template WidgetTemplate(std::string name, std::function<Widget&(Widget&)> build) {
  // The object that a copy is placed under must carry a widget, since `build` is given a reference
  // to it.
  return {std::move(name),
          [build = std::move(build)](Object* parent) -> Object& { return *build(*parent->Get<Widget>()).object; }};
}

}  // namespace Tovra::Kit
