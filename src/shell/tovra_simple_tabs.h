// Shows one page of a panel at a time; the panel reopens on its default page.
#pragma once

#include "platform/ui/toggle.h"

namespace Tovra {

class TovraSimpleTabs : public Component {
 public:
  std::vector<Ref<Object>> pages;
  int defaultPageIndex = 0;
  std::vector<Ref<Toggle>> tabs;  // one a page, marked with it; may be empty

  void ShowPage(int index);

  void OnEnable() override { ShowPage(defaultPageIndex); }
};

}  // namespace Tovra
