#include "window/form_graphical.h"

#include "foundation/random.h"
#include "judgement/degree_table.h"
#include "judgement/havel_hakimi.h"
#include "judgement/reading.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/page_screen.h"
#include "platform/plain_text_edit.h"
#include "platform/screen_limits.h"
#include "platform/scrolling.h"
#include "platform/shipped_fonts.h"
#include "platform/spoken_verdict.h"
#include "platform/touch_screen.h"
#include "views/graph_image.h"
#include "window/design_layout.h"
#include "window/small_screen_layout.h"
#include "window/text_limits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

TFormGraphical* FormGraphical = nullptr;

const QString FormCaption = QString(62, QChar(u' ')) + QStringLiteral("Ｈａｖｅｌ－Ｈａｋｉｍｉ の判定法");

const QStringList ExplanationLines = {
    QString(),
    QStringLiteral("     グラフの各頂点の次数(そこから出ている辺の数)を指定したとき"),
    QStringLiteral("     そのようなグラフが存在するかどうか Havel-Hakimi の判定法に"),
    QStringLiteral("     従って判定し，存在するときはグラフを描きます．"),
    QStringLiteral("     "),
    QStringLiteral("     条件を満たすグラフは１個だけとは限らないので"),
    QStringLiteral("     判定ボタンを何回か押してみてください．"),
    QStringLiteral("     違うグラフが描かれるかもしれません．"),
    QString(),
    QStringLiteral("     しかし，Havel-Hakimi の判定法に従ったグラフしか作れません．"),
    QStringLiteral("     たとえば，3 2 2 2 1 を指定したとき"),
    QStringLiteral("     三角形に長い尻尾がついたグラフを作りますが，"),
    QStringLiteral("     四角形に短い尻尾がついたグラフは作りません．"),
    QString(),
    QString(),
    QStringLiteral("                             ［閉じる］"),
    QString(),
};

namespace {

constexpr QRgb TopStripColor = qRgb(255, 204, 255);
constexpr QRgb BottomStripColor = qRgb(255, 255, 187);
constexpr QRgb ExplanationColor = qRgb(204, 238, 238);
// Text that stands on one of the fixed light colours above is black, as the
// window was designed, whatever colour a dark or high-contrast theme gives
// its text.
constexpr QRgb TextOnFixedColor = qRgb(0, 0, 0);

constexpr int ExplanationLineHeight = 15;

// Fonts by their face and the height of their characters in pixels. The
// Windows faces come first where they are installed; elsewhere the IPA faces
// stand in, whose Gothic is fixed-pitch for half-width characters as the
// listings need.
QFont minchoFont(int pixels)
{
    QFont font;
    font.setFamilies(FamiliesFor(MinchoFace(), QStringLiteral("serif")));
    font.setPixelSize(pixels);
    return font;
}

QFont gothicFont(int pixels)
{
    QFont font;
    font.setFamilies(FamiliesFor(GothicFace(), QStringLiteral("monospace")));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    return font;
}

void setColor(QWidget* widget, QPalette::ColorRole role, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Names a control for its parent's code and UI automation, and for screen readers.
template <typename Control>
Control* named(Control* control, const QString& objectName, const QString& spokenName = {})
{
    control->setObjectName(objectName);
    if (!spokenName.isEmpty())
        control->setAccessibleName(spokenName);
    return control;
}

QPlainTextEdit* createMemo(QWidget* parent, const QString& name, const QString& spokenName, const QFont& font)
{
    auto* memo = named(new PlainTextEdit(parent), name, spokenName);
    memo->setFont(font);
    memo->setTabChangesFocus(true);
    LimitLength(memo, TextLimitFor(spokenName, MaxListingLength));
    return memo;
}

QFrame* createPanel(QWidget* parent, const QString& name, const QString& spokenName, int bevel)
{
    auto* panel = named(new QFrame(parent), name, spokenName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(bevel);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

TFormGraphical::TFormGraphical(QWidget* parent) : QWidget(parent)
{
    setUpWindow();
    // Created bottom to top: each later control lies above the earlier ones.
    ImageGraph = named(new GraphImage(WindowColor, this), QStringLiteral("ImageGraph"), QStringLiteral("グラフの図"));
    createTopStrip();
    createListings();
    createBottomStrip();
    createExplanation();
    setTabOrders();
    spokenVerdict_ = new SpokenVerdict(this);
    describeControls();
    // The page's screen may be smaller than the design layout needs.
    pageScreen_ = new PageScreen(this, DesignSize, minimumSize());
    connect(pageScreen_, &PageScreen::SmallChanged, this, &TFormGraphical::useLayout);
    // The control that takes the focus, also from the keyboard, comes into
    // view; the text box stays in view as a touch keyboard comes up below it.
    followFocus_ = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget*, QWidget* now) { scrollIntoView(now); });
    // Connected after the judgement: once judged, the graph.
    connect(ButtonJudge, &QAbstractButton::clicked, this, [this] { scrollIntoView(ImageGraph); });
    useLayout(pageScreen_->Small());
    EditJisuu->setFocus();
    EditJisuu->selectAll();
    FormCreate();
}

// The window itself: its name, caption, face, colour and sizes.
void TFormGraphical::setUpWindow()
{
    // Qt presents a plain top-level widget as a client area (a "filler" on
    // Linux); ours is the application's window. Given before anything asks
    // for the window's accessible interface.
    GiveAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QStringLiteral("FormGraphical"));
    setWindowTitle(FormCaption);
    setFont(minchoFont(13));
    setColor(this, QPalette::Window, ToQColor(WindowColor));
    setAutoFillBackground(true);
    resize(DesignSize);
    setMinimumSize(Design::MinimumSize);
    // Where the screens are smaller than the design size, the window may
    // still have that size.
    KeepWithinScreens(this, DesignSize);
}

// The top strip: the caption and the text box of the degrees.
void TFormGraphical::createTopStrip()
{
    // Unnamed: its caption label carries the words, and a screen reader
    // that met them on the strip as well would read them twice.
    PanelJisuu = createPanel(this, QStringLiteral("PanelJisuu"), QString(), Design::TopStripBevel);
    PanelJisuu->setFont(gothicFont(15));
    setColor(PanelJisuu, QPalette::Window, QColor(TopStripColor));
    setColor(PanelJisuu, QPalette::WindowText, QColor(TextOnFixedColor));
    // The caption is a label of its own beside the text box, inside the
    // bevel, so that it can label the text box for a screen reader.
    captionJisuu_ = new QLabel(QStringLiteral("　各頂点の次数の列 （26個以下）"), PanelJisuu);
    captionJisuu_->setObjectName(QStringLiteral("PanelJisuuCaption"));
    captionJisuu_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    captionJisuu_->setIndent(0);   // from the bevel on; the caption brings its own space

    EditJisuu = named(new QLineEdit(QStringLiteral("4 1 2 3 2 2 3 2 1"), PanelJisuu),
                      QStringLiteral("EditJisuu"), QStringLiteral("各頂点の次数の列 （26個以下）"));
    captionJisuu_->setBuddy(EditJisuu);
    LimitLength(EditJisuu, TextLimitFor(QStringLiteral("次数の列"), MaxDegreeTextLength));
    // Half-width digits and spaces are what the reading takes.
    AskForDigits(EditJisuu);
}

// The strip of the two listings over the picture, hidden at the start.
void TFormGraphical::createListings()
{
    PanelMemo = createPanel(this, QStringLiteral("PanelMemo"), QStringLiteral("判定の過程と隣接行列"), Design::ListingsBevel);
    setColor(PanelMemo, QPalette::Window, palette().color(QPalette::Button));
    MemoMatrix = createMemo(PanelMemo, QStringLiteral("MemoMatrix"), QStringLiteral("隣接行列"), gothicFont(16));
    MemoMatrix->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoMatrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMatrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoProcess = createMemo(PanelMemo, QStringLiteral("MemoProcess"), QStringLiteral("判定の過程"), gothicFont(12));
    MemoProcess->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoProcess->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoProcess->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* memos = new QVBoxLayout(PanelMemo);
    memos->setContentsMargins(0, 0, 0, 0);   // inside the bevel
    memos->setSpacing(0);
    memos->addWidget(MemoProcess);
    memos->addWidget(MemoMatrix);
    PanelMemo->hide();
}

// The bottom strip of the four buttons.
void TFormGraphical::createBottomStrip()
{
    PanelBottom = createPanel(this, QStringLiteral("PanelBottom"), QStringLiteral("操作ボタン"), Design::BottomStripBevel);
    setColor(PanelBottom, QPalette::Window, QColor(BottomStripColor));
    ButtonJudge = createButton(QStringLiteral("ButtonJudge"), QStringLiteral("判定 (&J)"), &TFormGraphical::ButtonJudgeClick);
    ButtonHyouji = createButton(QStringLiteral("ButtonHyouji"), QStringLiteral("表示切替 (&D)"), &TFormGraphical::ButtonHyoujiClick);
    ButtonClose = createButton(QStringLiteral("ButtonClose"), QStringLiteral("終了 (&X)"), &TFormGraphical::ButtonCloseClick);
    ButtonSetsumei = createButton(QStringLiteral("ButtonSetsumei"), QStringLiteral("説明表示 (&H)"), &TFormGraphical::ButtonSetsumeiClick);
}

// The explanation floating over the middle, shown at the start.
void TFormGraphical::createExplanation()
{
    MemoSetsumei = named(new QTextEdit(this), QStringLiteral("MemoSetsumei"), QStringLiteral("説明"));
    MemoSetsumei->setFont(minchoFont(15));
    MemoSetsumei->setPlainText(ExplanationLines.join(QChar(u'\n')));
    // Lines as close as the Windows Mincho face sets them, one em apart, so
    // that the whole explanation fits its box; the IPA face's own spacing is
    // wider.
    FixedLineHeight(MemoSetsumei, ExplanationLineHeight);
    MemoSetsumei->setReadOnly(true);
    MemoSetsumei->setTextInteractionFlags(Qt::NoTextInteraction);
    MemoSetsumei->setFrameStyle(QFrame::NoFrame);
    MemoSetsumei->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSetsumei->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSetsumei->setFocusPolicy(Qt::NoFocus);
    MemoSetsumei->viewport()->setCursor(Qt::ArrowCursor);
    WhenClicked(MemoSetsumei, [this] { HandleEvent([this] { MemoSetsumeiClick(); }); });
    setColor(MemoSetsumei, QPalette::Base, QColor(ExplanationColor));
    setColor(MemoSetsumei, QPalette::Text, QColor(TextOnFixedColor));
}

// From the text box through the listings to the buttons, left to right.
void TFormGraphical::setTabOrders()
{
    setTabOrder(EditJisuu, MemoMatrix);
    setTabOrder(MemoMatrix, MemoProcess);
    setTabOrder(MemoProcess, ButtonJudge);
    setTabOrder(ButtonJudge, ButtonHyouji);
    setTabOrder(ButtonHyouji, ButtonClose);
    setTabOrder(ButtonClose, ButtonSetsumei);
}

TFormGraphical::~TFormGraphical()
{
    // The focus moves as the controls go, when the form is no more.
    disconnect(followFocus_);
    if (FormGraphical == this)
        FormGraphical = nullptr;
}

std::unique_ptr<TFormGraphical> CreateFormGraphical()
{
    auto form = std::make_unique<TFormGraphical>();
    FormGraphical = form.get();
    return form;
}

QPushButton* TFormGraphical::createButton(const QString& name, const QString& caption,
                                          void (TFormGraphical::*handler)())
{
    auto* button = named(new QPushButton(caption, PanelBottom), name);
    // The window has no default button: Enter in the text box judges nothing.
    // Enter on a button itself presses it, as Space does.
    button->setAutoDefault(false);
    button->setDefault(false);
    PressOnEnter(button);
    ClickAtOnceOnShortcut(button);
    connect(button, &QPushButton::clicked, this, [this, handler] { HandleEvent([&] { (this->*handler)(); }); });
    return button;
}

Room TFormGraphical::PresentRoom() const
{
    Room room;
    room.size = size();
    room.touch = OnTouchScreen();
    room.captionHint = captionJisuu_->sizeHint();
    room.buttonHints = {ButtonJudge->sizeHint(), ButtonHyouji->sizeHint(), ButtonSetsumei->sizeHint(),
                        ButtonClose->sizeHint()};
    room.scrollBarWidth = scroll_ != nullptr ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    room.explanationHeight = [this](int width) {
        const auto known = explanationHeights_.constFind(width);
        if (known != explanationHeights_.constEnd())
            return *known;
        const std::unique_ptr<QTextDocument> text(MemoSetsumei->document()->clone());
        text->setTextWidth(width);
        const int height = int(text->size().height()) + 1;
        explanationHeights_.insert(width, height);
        return height;
    };
    return room;
}

// The layout for a small screen, or the design layout again. The strips,
// the picture and the listings move onto the content of a scroll area, or
// back onto the window.
void TFormGraphical::useLayout(bool small)
{
    const auto layout = small ? &SmallScreenLayout : &DesignLayout;
    if (layout == layout_)
        return;
    const bool first = layout_ == nullptr;
    layout_ = layout;
    explanationHeights_.clear();
    if (small && scroll_ == nullptr) {
        scroll_ = CreateVerticalScrollArea(this);
        scroll_->setWidget(new QWidget);
        scroll_->setGeometry(rect());
        moveContentTo(scroll_->widget());
        scroll_->stackUnder(MemoSetsumei);
        scroll_->show();
        // A scroll moves the content alone; the elements for screen
        // readers follow it.
        connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &TFormGraphical::tellControlsMovedLater);
    } else if (!small && scroll_ != nullptr) {
        moveContentTo(this);
        scroll_->deleteLater();
        scroll_->hide();
        scroll_ = nullptr;
    }
    layOut();
    if (!first)
        tellControlsMovedLater();
}

// Once the window, laid out at the size that follows, stands: the elements
// for screen readers placed over their controls once for every change.
void TFormGraphical::tellControlsMovedLater()
{
    if (tellingControlsMoved_)
        return;
    tellingControlsMoved_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            tellingControlsMoved_ = false;
            TellControlsMoved(this);
        },
        Qt::QueuedConnection);
}

// Onto parent, in their order from the bottom up, as they were; shown as
// they were, the focus and the order of the Tab key kept.
void TFormGraphical::moveContentTo(QWidget* parent)
{
    const QPointer<QWidget> focused = focusWidget();
    for (QWidget* control : {static_cast<QWidget*>(ImageGraph), static_cast<QWidget*>(PanelJisuu),
                             static_cast<QWidget*>(PanelMemo), static_cast<QWidget*>(PanelBottom)}) {
        const bool shown = !control->isHidden();
        control->setParent(parent);
        control->setVisible(shown);
    }
    MemoSetsumei->raise();
    setTabOrders();
    if (focused)
        focused->setFocus();
}

void TFormGraphical::layOut()
{
    if (layout_ != nullptr)
        apply(layout_(PresentRoom()));
}

// Each control at its place; nothing else changes.
void TFormGraphical::apply(const Places& places)
{
    if (scroll_ != nullptr) {
        scroll_->setGeometry(rect());
        scroll_->widget()->resize(places.content);
    }
    const std::pair<QWidget*, QRect> geometries[] = {
        {PanelJisuu, places.topStrip},     {captionJisuu_, places.caption},
        {EditJisuu, places.edit},          {ImageGraph, places.picture},
        {PanelMemo, places.listings},      {PanelBottom, places.bottomStrip},
        {ButtonJudge, places.buttons[Judge]}, {ButtonHyouji, places.buttons[Hyouji]},
        {ButtonSetsumei, places.buttons[Setsumei]}, {ButtonClose, places.buttons[Close]},
        {MemoSetsumei, places.explanation},
    };
    for (const auto& [control, geometry] : geometries)
        control->setGeometry(geometry);
    MemoProcess->setFixedHeight(places.processListingHeight);
    const Qt::ScrollBarPolicy inside = places.textsScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    MemoMatrix->setVerticalScrollBarPolicy(inside);
    MemoSetsumei->setVerticalScrollBarPolicy(inside);
    if (scroll_ != nullptr)
        tellControlsMovedLater();
}

void TFormGraphical::scrollIntoView(QWidget* control)
{
    if (scroll_ != nullptr && control != nullptr && scroll_->widget()->isAncestorOf(control))
        scroll_->ensureWidgetVisible(control, 0, 0);
}

void TFormGraphical::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TFormGraphical::FormCreate()
{
    Randomize();
    MemoSetsumei->show();
}

void TFormGraphical::ButtonJudgeClick()
{
    MemoProcess->clear();
    ReadJisuu();
    SortJisuu();
    HavelHakimi();
    // The not-graphical box speaks for itself; a drawn graph does not.
    if (IsGraphical && ImageGraph->Graph())
        spokenVerdict_->Announce(ImageGraph->Announcement());
}

// What each control is for, in words a listener can use; the names say what
// each one is.
void TFormGraphical::describeControls()
{
    const QList<std::pair<QWidget*, QString>> descriptions = {
        {EditJisuu, QStringLiteral("0 から 26 までの整数を空白で区切って、26 個まで")},
        {ButtonJudge, QStringLiteral("次数の列を持つグラフがあるかを判定し、あれば描きます")},
        {ButtonHyouji, QStringLiteral("グラフの図と、判定の過程・隣接行列の表示を切り替えます")},
        {ButtonSetsumei, QStringLiteral("説明を表示します。もう一度押すと隠します")},
        {ButtonClose, QStringLiteral("プログラムを終了します")},
        {MemoProcess, QStringLiteral("判定の各段階の次数。各項は頂点の文字と、かっこの中のその時点の次数")},
        {MemoMatrix, QStringLiteral("隣接行列。行と列は頂点 A から順に並び、1 はその 2 頂点を結ぶ辺があることを示します")},
        {MemoSetsumei, QStringLiteral("クリックすると閉じます")},
    };
    for (const auto& [control, description] : descriptions)
        control->setAccessibleDescription(description);
}

void TFormGraphical::ButtonHyoujiClick()
{
    PanelMemo->setVisible(PanelMemo->isHidden());
}

void TFormGraphical::ButtonSetsumeiClick()
{
    MemoSetsumei->setVisible(MemoSetsumei->isHidden());
}

void TFormGraphical::MemoSetsumeiClick()
{
    MemoSetsumei->hide();
}

void TFormGraphical::ButtonCloseClick()
{
    close();
}
