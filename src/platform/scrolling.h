#pragma once
// A content higher than its window, scrolled up and down by Qt's own
// classes: a QScrollArea, whose scroll bar, wheel and keyboard Qt handles,
// and a QScroller for a finger (or the mouse) dragged over the content.

class QScrollArea;
class QWidget;

// A scroll area over parent that scrolls its content up and down only,
// without a frame, by its scroll bar, the wheel, and a drag over the
// content that stops at its ends. A drag ends in no click; a tap still
// reaches the control under it.
QScrollArea* CreateVerticalScrollArea(QWidget* parent);
