#pragma once
// The main window's second layout, for a screen lower or narrower than the
// window's design size: the page on a phone upright or on its side, in a
// tablet's split view or Slide Over, or zoomed. The controls, their texts
// and their fonts are the window's own; only their places and sizes differ.
//
// The top strip takes the text box below its caption where the two do not
// fit on one line; the bottom strip takes its four buttons in two rows where
// they do not fit in one, each as wide as its row allows and, on a touch
// screen, 44 pixels high. The picture keeps a shape in which the graph's
// whole circle and its 26 labels stand inside it. The explanation lies over
// what is seen of the middle, its long lines wrapped. Where even that does
// not fit, the window's content scrolls up and down (by a scroll bar at its
// right, the wheel, or a finger dragged over the strips or the picture),
// never sideways; the control that takes the focus is scrolled into view,
// and after 判定 the picture.

#include <QObject>
#include <QRect>

#include <functional>
#include <vector>

class QLabel;
class QScrollBar;
class QWidget;
class TFormGraphical;

class SmallScreenLayout : public QObject {
public:
    // Lays the form out with relayout when the layout that holds changes.
    SmallScreenLayout(TFormGraphical* form, std::function<void()> relayout);

    // Whether this layout holds: the page's screen is smaller than the
    // window's design layout needs (platform/page_screen.h).
    bool Holds() const { return holds_; }

    // Places the controls at the form's present size.
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    void giveBack();
    void scrollIntoView(const QWidget* control);
    void scrollIntoView(QRect content);

    TFormGraphical* form_;
    QLabel* caption_;
    std::function<void()> relayout_;
    bool holds_ = false;
    // What the design layout had set, given back when it holds again.
    std::vector<std::pair<QWidget*, QRect>> designGeometry_;
    QScrollBar* scroll_ = nullptr;
    int dragStart_ = -1;
    int dragValue_ = 0;
    bool dragging_ = false;
};
