#pragma once
// The main window's design, in numbers named once, and what its two
// layouts (window/design_layout.h, window/small_screen_layout.h) take and
// give: from the room, a touch screen or not and the controls' size hints,
// the rectangle of every control.

#include <QRect>
#include <QSize>

#include <array>
#include <functional>

// The window as it was designed, at its design size.
namespace Design {

// The size the window has at start, and the smallest that its design
// layout keeps: the text box, the buttons and the explanation, which do
// not move with the window, stay in sight.
inline constexpr QSize WindowSize{784, 530};
inline constexpr QSize MinimumSize{760, 400};

// The top strip, its bevel, and the text box of the degrees on it.
inline constexpr int TopStripHeight = 43;
inline constexpr int TopStripBevel = 1;
inline constexpr QRect Edit{251, 12, 497, 23};

// The strip of the listings over the picture, its bevel, and the height of
// its process listing; the adjacency listing takes the rest.
inline constexpr int ListingsBevel = 1;
inline constexpr int ProcessListingHeight = 252;

// The bottom strip, its bevel, and its four buttons, all on one line.
inline constexpr int BottomStripHeight = 41;
inline constexpr int BottomStripBevel = 2;
inline constexpr QSize ButtonSize{100, 24};
inline constexpr int ButtonTop = 11;

// The explanation floating over the middle.
inline constexpr QRect Explanation{117, 93, 592, 265};

} // namespace Design

// The four buttons, in the order of the layouts' rectangles: left to right
// in the design, then top to bottom where they take two rows.
enum ButtonIndex { Judge, Hyouji, Setsumei, Close, ButtonCount };

// The buttons' left edges in the design layout, in that order.
inline constexpr std::array<int, ButtonCount> DesignButtonLefts{66, 248, 431, 613};

// What a layout is given.
struct Room {
    QSize size;                 // the window's client area
    bool touch = false;         // on a touch screen, whose targets are a finger's
    QSize captionHint;          // the top strip's caption
    std::array<QSize, ButtonCount> buttonHints;
    int scrollBarWidth = 0;     // the width a vertical scroll bar takes
    // The height that the explanation's text takes at a width, its long
    // lines wrapped.
    std::function<int(int width)> explanationHeight;
};

// What a layout gives: each rectangle in its parent's coordinates. The
// strips, the picture and the listings lie on the content, which scrolls up
// and down where it is higher than the room; the caption and the text box
// lie on the top strip, the buttons on the bottom strip; the explanation
// lies over the room, above everything, and does not scroll with the content.
struct Places {
    QSize content;
    bool scrolls = false;       // the content is higher than the room
    QRect topStrip, caption, edit;
    QRect picture, listings;
    int processListingHeight = Design::ProcessListingHeight;
    QRect bottomStrip;
    std::array<QRect, ButtonCount> buttons;
    QRect explanation;
    // Whether the listings and the explanation scroll inside themselves
    // where their text is longer than they are.
    bool textsScroll = false;

    bool operator==(const Places&) const = default;
};
