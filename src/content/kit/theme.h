// The colours and measures of every screen.
#pragma once

#include "platform/core/math.h"

namespace Tovra::Theme {

inline constexpr Color kPanel{0.06F, 0.065F, 0.07F, 0.92F};
inline constexpr Color kSheet = kPanel.WithAlpha(1);  // nothing behind a sheet shows through its texts
inline constexpr Color kRaised{1, 1, 1, 0.06F};       // a row or a card on a panel
inline constexpr Color kControl{0.19F, 0.2F, 0.22F, 1};
inline constexpr Color kGlass{0.06F, 0.065F, 0.07F, 0.55F};  // a control over the road
inline constexpr Color kEdge{1, 1, 1, 0.1F};
inline constexpr Color kBackdrop{0, 0, 0, 0.6F};
inline constexpr Color kAccent{1, 0.66F, 0, 1};
inline constexpr Color kOnAccent{0.1F, 0.07F, 0.02F, 1};
inline constexpr Color kText{0.95F, 0.95F, 0.94F, 1};
inline constexpr Color kMuted{0.66F, 0.68F, 0.71F, 1};
inline constexpr Color kGood = Color::Hex(0x4CD37B);
inline constexpr Color kBad = Color::Hex(0xF0564A);

inline constexpr float kTitleSize = 28, kTextSize = 20, kNoteSize = 16;
inline constexpr float kGap = 8, kMargin = 16;
inline constexpr float kTouch = 56;  // the least size of anything that is tapped
inline constexpr float kRadius = 12, kPanelRadius = 18;

// The order of canvases.
enum Order { kSceneOrder = 0, kSurvivorOrder = 10, kNoticeOrder = 20, kLoadingOrder = 30 };

}  // namespace Tovra::Theme
