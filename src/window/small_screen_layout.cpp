/*
 * Works out the rectangles of the small-screen layout from the room alone, keeping no state
 * between calls. stripsFor measures the top and bottom strips at a given width, and
 * SmallScreenLayout gives the height left between them to the picture and the listings. The width
 * has to be settled first, because a scroll bar narrows it and the strips' heights depend on it.
 * The explanation comes last, since it is fitted over the finished middle.
 */
#include "window/small_screen_layout.h"

#include "views/graph_drawing.h"

#include <algorithm>

namespace {

// Room between controls and around them.
constexpr int Gap = 8;
// The narrowest text box beside its caption.
constexpr int EditMinimumWidth = 200;

// The strips at a width: their heights and what lies on them.
struct Strips {
    int width = 0;
    int top = 0;
    QRect caption, edit;
    // A height, unlike QRect::bottom(), which is a y coordinate.
    int bottom = 0;
    std::array<QRect, ButtonCount> buttons;
};

Strips stripsFor(const Room& room, int width)
{
    Strips s;
    s.width = width;
    const int target = TargetHeight(room.touch);
    const int editHeight = std::max(Design::Edit.height(), target);
    const QSize caption = room.captionHint;
    constexpr int topBevel = Design::TopStripBevel;
    // A caption 250 wide needs 250 + 8 + 200 + 8 = 466 to share its line with the text box.
    if (caption.width() + Gap + EditMinimumWidth + Gap <= width) {
        s.top = std::max(Design::TopStripHeight, editHeight + 2 * Gap + 2 * topBevel);
        s.caption = QRect(topBevel, topBevel, caption.width(), s.top - 2 * topBevel);
        const int left = caption.width() + Gap;
        s.edit = QRect(left, (s.top - editHeight) / 2, width - left - Gap, editHeight);
    } else {
        s.caption = QRect(topBevel, topBevel + Gap / 2, width - 2 * topBevel, caption.height());
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below
        // it.
        s.edit = QRect(Gap, s.caption.bottom() + 1 + Gap / 2, width - 2 * Gap, editHeight);
        s.top = s.edit.bottom() + 1 + Gap;
    }

    int buttonWidth = Design::ButtonSize.width();
    // The widest hint decides for all four, so that the buttons stay equally wide.
    for (const QSize hint : room.buttonHints)
        buttonWidth = std::max(buttonWidth, hint.width());
    constexpr int bottomBevel = Design::BottomStripBevel;
    if (ButtonCount * buttonWidth + (ButtonCount + 1) * Gap <= width) {
        // Buttons grow to at most 200 and the gaps share the rest: width 600 gives buttons of 140
        // and gaps of 8, width 1000 gives 200 and 40.
        const int each = std::min(2 * Design::ButtonSize.width(), (width - (ButtonCount + 1) * Gap) / ButtonCount);
        const int space = (width - ButtonCount * each) / (ButtonCount + 1);
        s.bottom = std::max(Design::BottomStripHeight, target + 2 * Gap + 2 * bottomBevel);
        for (int i = 0; i < ButtonCount; ++i)
            s.buttons[i] = QRect(space + i * (each + space), (s.bottom - target) / 2, each, target);
    } else {
        const int each = (width - 3 * Gap) / 2;
        // i % 2 picks the column and i / 2 the row, so Judge and Hyouji stand above Setsumei and
        // Close.
        for (int i = 0; i < ButtonCount; ++i)
            s.buttons[i] = QRect(Gap + (i % 2) * (each + Gap), Gap + bottomBevel + (i / 2) * (target + Gap), each,
                                 target);
        s.bottom = 2 * target + 3 * Gap + 2 * bottomBevel;
    }
    return s;
}

} // namespace

int TargetHeight(bool touch)
{
    return touch ? 44 : 24;
}

Places SmallScreenLayout(const Room& room)
{
    const int height = room.size.height();
    const int lowest = LowestWholePicture();
    Strips s = stripsFor(room, room.size.width());
    // The narrower width may push a strip onto two lines, so both strips are measured again.
    if (s.top + lowest + s.bottom > height)
        s = stripsFor(room, room.size.width() - room.scrollBarWidth);
    // Never below lowest; in a shorter room this makes the content higher than the room, which
    // sets scrolls.
    const int middle = std::max(lowest, height - s.top - s.bottom);

    Places p;
    p.content = QSize(s.width, s.top + middle + s.bottom);
    p.scrolls = p.content.height() > height;
    p.topStrip = QRect(0, 0, s.width, s.top);
    p.caption = s.caption;
    p.edit = s.edit;
    const QRect middleRect(0, s.top, s.width, middle);
    const int pictureHeight = std::min(middle, std::max(lowest, HighestWholePicture(s.width)));
    p.picture = QRect(0, s.top + (middle - pictureHeight) / 2, s.width, pictureHeight);
    p.listings = middleRect;
    // Half the middle at most, so the adjacency listing keeps its share: a middle of 302 gives
    // 150.
    p.processListingHeight = std::min(Design::ProcessListingHeight, (middle - 2 * Design::ListingsBevel) / 2);
    p.bottomStrip = QRect(0, middleRect.bottom() + 1, s.width, s.bottom);
    p.buttons = s.buttons;
    p.textsScroll = true;

    // Over what is seen of the middle before any scroll; where its text
    // needs more, over the whole room, as it lies above everything. Where
    // that too is short, it scrolls inside itself.
    const QRect window(0, 0, s.width, height);
    QRect area = middleRect.intersected(window).adjusted(Gap, Gap, -Gap, -Gap);
    const auto needs = [&](int width) {
        // Calling an empty std::function throws, so without one the design height stands in.
        return std::max(Design::Explanation.height(), room.explanationHeight ? room.explanationHeight(width) : 0);
    };
    int explanationWidth = std::min(area.width(), Design::Explanation.width());
    int needed = needs(explanationWidth);
    if (needed > area.height()) {
        area = window.adjusted(Gap, Gap, -Gap, -Gap);
        explanationWidth = std::min(area.width(), Design::Explanation.width());
        needed = needs(explanationWidth);
    }
    // Centred in area; when the text needs more than area holds, the offset stays 0 and the height
    // is cut to area's.
    p.explanation = QRect(area.left() + (area.width() - explanationWidth) / 2,
                          area.top() + std::max(0, (area.height() - needed) / 2), explanationWidth,
                          std::min(area.height(), needed));
    return p;
}
