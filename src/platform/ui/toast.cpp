/*
 * Shows one message at a time in a bubble that is built on first use and then reused. Show fills
 * in the text and the hiding time and activates the object; its own OnFrame hides it again.
 */
#include "platform/ui/toast.h"

#include "platform/ui/label.h"

namespace Tovra {
namespace {

constexpr int kToastOrder = 40;  // above the loading screens
constexpr Color kBackground{0.12F, 0.12F, 0.13F, 0.94F};
constexpr float kLift = 96;  // above the bottom rows of buttons

class ToastView : public Component {
 public:
  Ref<Label> text;
  double hideAt = 0;

  void OnFrame() override {
    if (Time::RealNow() >= hideAt) object->SetActive(false);
  }
};

struct Toasts {
  Ref<ToastView> view;
};

ToastView& View() {
  Ref<ToastView>& view = PerGame<Toasts>().view;
  if (view) return *view;
  Object& root = NewObject("Toast");
  // Without this the bubble would go with the scene in which it was first shown.
  KeepAcrossScenes(root);
  auto& canvas = root.Add<Canvas>();
  canvas.order = kToastOrder;
  // The canvas fills the screen, so it must let touches through to what lies below.
  canvas.Fill().IgnorePointer();
  auto& bubble = canvas.Child<Panel>("Bubble").Paint(kBackground).Round(24).Pad(24, 12);
  bubble.At(Anchor::kBottom, {0, kLift});
  auto& label = bubble.Child<Label>("Message");
  label.TextSize(18).Centered();
  auto& toast = root.Add<ToastView>();
  toast.text = label;
  view = toast;
  return toast;
}

}  // namespace

void Toast::Show(const std::string& message, float seconds) {
  ToastView& view = View();
  view.text->text = message;
  view.hideAt = Time::RealNow() + seconds;
  view.object->SetActive(true);
}

std::string Toast::Shown() {
  // Reads the stored view directly, so that asking does not build the bubble.
  const Ref<ToastView>& view = PerGame<Toasts>().view;
  return view && view->object->IsShown() ? view->text->text : "";
}

}  // namespace Tovra
