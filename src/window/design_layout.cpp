/*
 * Computes the places from the window's size and the design constants alone, leaving Room's touch
 * flag and size hints unread.
 */
#include "window/design_layout.h"

#include <algorithm>

Places DesignLayout(const Room& room)
{
    Places p;
    const int width = room.size.width();
    // Stops at 0 when the window is lower than both strips together; the bottom strip then starts
    // right below the top one.
    const int middle = std::max(0, room.size.height() - Design::TopStripHeight - Design::BottomStripHeight);
    p.content = room.size;
    p.topStrip = QRect(0, 0, width, Design::TopStripHeight);
    p.caption = p.topStrip.adjusted(Design::TopStripBevel, Design::TopStripBevel, -Design::TopStripBevel,
                                    -Design::TopStripBevel);
    p.edit = Design::Edit;
    p.picture = QRect(0, Design::TopStripHeight, width, middle);
    // The same rectangle, so the listings cover the whole picture while shown.
    p.listings = p.picture;
    p.bottomStrip = QRect(0, Design::TopStripHeight + middle, width, Design::BottomStripHeight);
    for (int i = 0; i < ButtonCount; ++i)
        p.buttons[i] = QRect(QPoint(DesignButtonLefts[i], Design::ButtonTop), Design::ButtonSize);
    p.explanation = Design::Explanation;
    return p;
}
