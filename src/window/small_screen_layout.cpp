#include "window/small_screen_layout.h"

#include "platform/accessibility.h"
#include "platform/page_screen.h"
#include "views/graph_image.h"
#include "window/form_graphical.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace {

// Room between controls and around them.
constexpr int Gap = 8;
// The height of a button and of the text box: a finger's on a touch
// screen, elsewhere the smallest target that the web's guidelines allow.
int targetHeight()
{
    return OnTouchScreen() ? 44 : 24;
}
constexpr int ScrollBarWidth = 24;
// The design layout's sizes, which the controls keep where they can (the
// strips' heights are the form's own).
constexpr int DesignButtonWidth = 100;
constexpr int DesignEditHeight = 23;
constexpr QSize DesignExplanationSize{592, 265};
// The narrowest text box beside its caption.
constexpr int EditMinimumWidth = 200;

// The graph is drawn around the picture's centre with a radius of a third
// of its height, its labels 32 pixels high and up to 32 wide, 16 pixels
// further out (views/graph_drawing.cpp). The whole circle with its labels
// stands inside a picture at least this high, and no higher than
// highestWholePicture allows for its width.
constexpr int LowestWholePicture = 204;
int highestWholePicture(int width)
{
    return width * 3 / 2 - 120;
}

// Where each part of the window goes, in the coordinates of the content
// (which scrolls where it is higher than the window).
struct Places {
    int width = 0;
    QRect caption, edit;
    int topHeight = 0;
    std::array<QRect, 4> buttons;   // 判定, 表示切替, 説明表示, 終了, left to right, top to bottom
    int bottomHeight = 0;
};

Places placesFor(int width, const QLabel* caption, const std::array<QPushButton*, 4>& buttons)
{
    Places p;
    p.width = width;
    const int target = targetHeight();
    const int editHeight = std::max(DesignEditHeight, target);
    const QSize captionSize = caption->sizeHint();
    if (captionSize.width() + Gap + EditMinimumWidth + Gap <= width) {
        p.topHeight = std::max(TFormGraphical::TopStripHeight, editHeight + 2 * Gap + 2);
        p.caption = QRect(1, 1, captionSize.width(), p.topHeight - 2);
        const int left = captionSize.width() + Gap;
        p.edit = QRect(left, (p.topHeight - editHeight) / 2, width - left - Gap, editHeight);
    } else {
        p.caption = QRect(1, 1 + Gap / 2, width - 2, captionSize.height());
        p.edit = QRect(Gap, p.caption.bottom() + 1 + Gap / 2, width - 2 * Gap, editHeight);
        p.topHeight = p.edit.bottom() + 1 + Gap;
    }

    int buttonWidth = DesignButtonWidth;
    for (const QPushButton* button : buttons)
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    if (4 * buttonWidth + 5 * Gap <= width) {
        const int each = std::min(2 * DesignButtonWidth, (width - 5 * Gap) / 4);
        const int space = (width - 4 * each) / 5;
        p.bottomHeight = std::max(TFormGraphical::BottomStripHeight, target + 2 * Gap + 4);
        for (int i = 0; i < 4; ++i)
            p.buttons[i] = QRect(space + i * (each + space), (p.bottomHeight - target) / 2, each, target);
    } else {
        const int each = (width - 3 * Gap) / 2;
        for (int i = 0; i < 4; ++i)
            p.buttons[i] = QRect(Gap + (i % 2) * (each + Gap), Gap + 2 + (i / 2) * (target + Gap), each, target);
        p.bottomHeight = 2 * target + 3 * Gap + 4;
    }
    return p;
}

// The height that the explanation's text takes at width, its long lines
// wrapped.
int explanationHeight(const QTextEdit* explanation, int width)
{
    const std::unique_ptr<QTextDocument> text(explanation->document()->clone());
    text->setTextWidth(width);
    return int(text->size().height()) + 1;
}

} // namespace

SmallScreenLayout::SmallScreenLayout(TFormGraphical* form, std::function<void()> relayout)
    : QObject(form), form_(form), caption_(form->findChild<QLabel*>(QStringLiteral("PanelJisuuCaption"))),
      relayout_(std::move(relayout))
{
    FollowPageScreen(form, TFormGraphical::DesignSize, form->minimumSize(), [this](bool small, bool resized) {
        if (small == holds_)
            return;
        if (small)
            take();
        else
            giveBack();
        // Not laid out at the old size when the new one follows: K26 would
        // be drawn twice.
        if (!resized)
            relayout_();
        // Once the design layout, laid out at the new size, stands.
        if (!small)
            QMetaObject::invokeMethod(this, [this] { TellControlsMoved(form_); }, Qt::QueuedConnection);
    });
    // The control that takes the focus, also from the keyboard, comes into
    // view; the text box stays in view as a touch keyboard comes up below it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (holds_ && now != nullptr && form_->isAncestorOf(now))
            scrollIntoView(now);
    });
    // Connected after the form's own handler: once judged, the graph.
    connect(form->ButtonJudge, &QAbstractButton::clicked, this, [this] {
        if (holds_)
            scrollIntoView(form_->ImageGraph);
    });
}

void SmallScreenLayout::take()
{
    holds_ = true;
    designGeometry_.clear();
    for (QWidget* control : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(form_->EditJisuu),
                             static_cast<QWidget*>(form_->ButtonJudge), static_cast<QWidget*>(form_->ButtonHyouji),
                             static_cast<QWidget*>(form_->ButtonClose), static_cast<QWidget*>(form_->ButtonSetsumei),
                             static_cast<QWidget*>(form_->MemoSetsumei)})
        designGeometry_.emplace_back(control, control->geometry());
    // The listings and the explanation scroll inside themselves.
    form_->MemoMatrix->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    form_->MemoSetsumei->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (scroll_ == nullptr) {
        scroll_ = new QScrollBar(Qt::Vertical, form_);
        scroll_->setObjectName(QStringLiteral("SmallScreenScroll"));
        scroll_->setFocusPolicy(Qt::NoFocus);
        connect(scroll_, &QScrollBar::valueChanged, this, [this] { Place(); });
        for (QWidget* surface : {static_cast<QWidget*>(form_->PanelJisuu), static_cast<QWidget*>(caption_),
                                 static_cast<QWidget*>(form_->ImageGraph), static_cast<QWidget*>(form_->PanelBottom),
                                 form_->MemoSetsumei->viewport()})
            surface->installEventFilter(this);
        form_->installEventFilter(this);
    }
    scroll_->stackUnder(form_->MemoSetsumei);
    scroll_->setValue(0);
}

void SmallScreenLayout::giveBack()
{
    holds_ = false;
    scroll_->hide();
    scroll_->setValue(0);
    for (const auto& [control, geometry] : designGeometry_)
        control->setGeometry(geometry);
    form_->MemoProcess->setFixedHeight(TFormGraphical::ProcessListingHeight);
    form_->MemoMatrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_->MemoSetsumei->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SmallScreenLayout::Place()
{
    if (!holds_)
        return;
    const std::array<QPushButton*, 4> buttons = {form_->ButtonJudge, form_->ButtonHyouji, form_->ButtonSetsumei,
                                                 form_->ButtonClose};
    const int width = form_->width();
    const int height = form_->height();
    Places p = placesFor(width, caption_, buttons);
    bool scrolls = p.topHeight + LowestWholePicture + p.bottomHeight > height;
    if (scrolls)
        p = placesFor(width - ScrollBarWidth, caption_, buttons);
    const int middle = std::max(LowestWholePicture, height - p.topHeight - p.bottomHeight);
    const int content = p.topHeight + middle + p.bottomHeight;
    scrolls = content > height;

    scroll_->setVisible(scrolls);
    if (scrolls) {
        const QSignalBlocker quiet(scroll_);
        scroll_->setGeometry(width - ScrollBarWidth, 0, ScrollBarWidth, height);
        scroll_->setRange(0, content - height);
        scroll_->setPageStep(height);
        scroll_->setSingleStep(20);
    }
    const int offset = scrolls ? scroll_->value() : 0;

    form_->PanelJisuu->setGeometry(0, -offset, p.width, p.topHeight);
    caption_->setGeometry(p.caption);
    form_->EditJisuu->setGeometry(p.edit);

    const QRect middleRect(0, p.topHeight - offset, p.width, middle);
    const int pictureHeight = std::min(middle, std::max(LowestWholePicture, highestWholePicture(p.width)));
    form_->ImageGraph->setGeometry(0, middleRect.top() + (middle - pictureHeight) / 2, p.width, pictureHeight);
    form_->PanelMemo->setGeometry(middleRect);
    form_->MemoProcess->setFixedHeight(std::min(TFormGraphical::ProcessListingHeight, (middle - 2) / 2));

    form_->PanelBottom->setGeometry(0, middleRect.bottom() + 1, p.width, p.bottomHeight);
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(p.buttons[i]);

    // Over what is seen of the middle; where its text needs more, over the
    // whole window, as it lies above everything. Where that too is short,
    // it scrolls inside itself.
    const QRect window(0, 0, p.width, height);
    QRect area = middleRect.intersected(window).adjusted(Gap, Gap, -Gap, -Gap);
    int explanationWidth = std::min(area.width(), DesignExplanationSize.width());
    int needed = std::max(DesignExplanationSize.height(), explanationHeight(form_->MemoSetsumei, explanationWidth));
    if (needed > area.height()) {
        area = window.adjusted(Gap, Gap, -Gap, -Gap);
        explanationWidth = std::min(area.width(), DesignExplanationSize.width());
        needed = std::max(DesignExplanationSize.height(), explanationHeight(form_->MemoSetsumei, explanationWidth));
    }
    const int explanationTop = area.top() + std::max(0, (area.height() - needed) / 2);
    form_->MemoSetsumei->setGeometry(area.left() + (area.width() - explanationWidth) / 2, explanationTop,
                                     explanationWidth, std::min(area.height(), needed));
    TellControlsMoved(form_);
}

void SmallScreenLayout::scrollIntoView(const QWidget* control)
{
    if (control == form_->MemoSetsumei || form_->MemoSetsumei->isAncestorOf(control))
        return;
    const QRect shown(control->mapTo(form_, QPoint()), control->size());
    scrollIntoView(shown.translated(0, scroll_->value()));
}

void SmallScreenLayout::scrollIntoView(QRect content)
{
    if (!scroll_->isVisible())
        return;
    const int value = scroll_->value();
    const int height = form_->height();
    if (content.top() < value)
        scroll_->setValue(content.top());
    else if (content.bottom() + 1 > value + height)
        scroll_->setValue(std::min(content.top(), content.bottom() + 1 - height));
}

// A finger dragged over the strips or the picture, or the wheel anywhere on
// the window, scrolls the content; dragged over the explanation, it scrolls
// the explanation. A drag ends in no click: the explanation stays open.
bool SmallScreenLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (!holds_ || scroll_ == nullptr)
        return false;
    QScrollBar* bar = watched == form_->MemoSetsumei->viewport() ? form_->MemoSetsumei->verticalScrollBar() : scroll_;
    if (bar->maximum() <= bar->minimum() || (bar == scroll_ && !scroll_->isVisible()))
        return false;
    switch (event->type()) {
    case QEvent::Wheel:
        if (watched == form_)
            return QApplication::sendEvent(scroll_, event);
        return false;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (watched == form_ || press->button() != Qt::LeftButton)
            return false;
        dragStart_ = int(press->globalPosition().y());
        dragValue_ = bar->value();
        dragging_ = false;
        return false;
    }
    case QEvent::MouseMove: {
        if (dragStart_ < 0 || watched == form_)
            return false;
        const int moved = int(static_cast<QMouseEvent*>(event)->globalPosition().y()) - dragStart_;
        if (std::abs(moved) > Gap)
            dragging_ = true;
        if (dragging_)
            bar->setValue(dragValue_ - moved);
        return dragging_;
    }
    case QEvent::MouseButtonRelease: {
        if (watched == form_)
            return false;
        const bool dragged = dragging_;
        dragStart_ = -1;
        dragging_ = false;
        return dragged;
    }
    default:
        return false;
    }
}
