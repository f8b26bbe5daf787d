/*
 * Switches between pages: the index is clamped, so with three pages 7 shows the last and -1 the
 * first.
 */
#include "shell/tovra_simple_tabs.h"

namespace Tovra {

void TovraSimpleTabs::ShowPage(int index) {
  if (pages.empty()) return;
  const int shown = std::clamp(index, 0, int(pages.size()) - 1);
  for (size_t i = 0; i < pages.size(); ++i) SetActive(pages[i], int(i) == shown);
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i]) tabs[i]->SetOnSilently(int(i) == shown);
  }
}

}  // namespace Tovra
