#include "platform/scrolling.h"

#include <QScrollArea>
#include <QScrollBar>

#if QT_CONFIG(scroller)
#include <QScroller>
#include <QScrollerProperties>
#else
#include <QEvent>
#include <QMouseEvent>

#include <cstdlib>
#endif

namespace {

#if QT_CONFIG(scroller)

void scrollByDrag(QScrollArea* area)
{
    // The mouse's gesture, which a finger's touch makes too: it lets a tap
    // through to the control under it once it is plainly no drag.
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // The content stops at its ends, as the page itself does not bounce.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
}

#else

// The page's Qt is built without QScroller (docs/qt-workarounds.md): a drag
// of the mouse or a finger over what the content does not take itself (the
// strips, the caption, the picture) reaches the viewport, and scrolls it.
// Once moved further than a tap, it is a drag and ends in no click.
class DragScroll : public QObject {
public:
    explicit DragScroll(QScrollArea* area) : QObject(area), bar_(area->verticalScrollBar())
    {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton)
                return false;
            start_ = int(press->globalPosition().y());
            startValue_ = bar_->value();
            dragging_ = false;
            return false;
        }
        case QEvent::MouseMove: {
            if (start_ < 0)
                return false;
            const int moved = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - start_;
            if (std::abs(moved) > TapDistance)
                dragging_ = true;
            if (dragging_)
                bar_->setValue(startValue_ - moved);
            return dragging_;
        }
        case QEvent::MouseButtonRelease: {
            const bool dragged = dragging_;
            start_ = -1;
            dragging_ = false;
            return dragged;
        }
        default:
            return false;
        }
    }

private:
    // How far a tap may wander.
    static constexpr int TapDistance = 8;
    QScrollBar* bar_;
    int start_ = -1;
    int startValue_ = 0;
    bool dragging_ = false;
};

void scrollByDrag(QScrollArea* area)
{
    new DragScroll(area);
}

#endif

} // namespace

QScrollArea* CreateVerticalScrollArea(QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(false);
    area->setFocusPolicy(Qt::NoFocus);
    area->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area->verticalScrollBar()->setSingleStep(20);
    scrollByDrag(area);
    return area;
}
