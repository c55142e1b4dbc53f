#include "window/form_graphical.h"

#include "foundation/random.h"
#include "judgement/degree_table.h"
#include "judgement/havel_hakimi.h"
#include "judgement/reading.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/plain_text_edit.h"
#include "platform/screen_limits.h"
#include "platform/shipped_fonts.h"
#include "platform/spoken_verdict.h"
#include "views/graph_image.h"
#include "window/small_screen_layout.h"
#include "window/text_limits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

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
    smallScreen_ = new SmallScreenLayout(this, [this] { layoutStrips(); });
    layoutStrips();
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
    // Small enough to shrink, large enough to keep the text box, the buttons
    // and the explanation, which do not move with the window, in sight.
    setMinimumSize(760, 400);
    // Where the screens are smaller than the design size, the window may
    // still have that size.
    KeepWithinScreens(this, DesignSize);
}

// The top strip: the caption and the text box of the degrees.
void TFormGraphical::createTopStrip()
{
    // Unnamed: its caption label carries the words, and a screen reader
    // that met them on the strip as well would read them twice.
    PanelJisuu = createPanel(this, QStringLiteral("PanelJisuu"), QString(), 1);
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
    EditJisuu->setGeometry(251, 12, 497, 23);
    captionJisuu_->setBuddy(EditJisuu);
    LimitLength(EditJisuu, TextLimitFor(QStringLiteral("次数の列"), MaxDegreeTextLength));
    // Half-width digits and spaces are what the reading takes.
    AskForDigits(EditJisuu);
}

// The strip of the two listings over the picture, hidden at the start.
void TFormGraphical::createListings()
{
    PanelMemo = createPanel(this, QStringLiteral("PanelMemo"), QStringLiteral("判定の過程と隣接行列"), 1);
    setColor(PanelMemo, QPalette::Window, palette().color(QPalette::Button));
    MemoMatrix = createMemo(PanelMemo, QStringLiteral("MemoMatrix"), QStringLiteral("隣接行列"), gothicFont(16));
    MemoMatrix->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoMatrix->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMatrix->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoProcess = createMemo(PanelMemo, QStringLiteral("MemoProcess"), QStringLiteral("判定の過程"), gothicFont(12));
    MemoProcess->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoProcess->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoProcess->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoProcess->setFixedHeight(ProcessListingHeight);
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
    PanelBottom = createPanel(this, QStringLiteral("PanelBottom"), QStringLiteral("操作ボタン"), 2);
    setColor(PanelBottom, QPalette::Window, QColor(BottomStripColor));
    ButtonJudge = createButton(QStringLiteral("ButtonJudge"), QStringLiteral("判定 (&J)"), 66, &TFormGraphical::ButtonJudgeClick);
    ButtonHyouji = createButton(QStringLiteral("ButtonHyouji"), QStringLiteral("表示切替 (&D)"), 248, &TFormGraphical::ButtonHyoujiClick);
    ButtonClose = createButton(QStringLiteral("ButtonClose"), QStringLiteral("終了 (&X)"), 613, &TFormGraphical::ButtonCloseClick);
    ButtonSetsumei = createButton(QStringLiteral("ButtonSetsumei"), QStringLiteral("説明表示 (&H)"), 431, &TFormGraphical::ButtonSetsumeiClick);
}

// The explanation floating over the middle, shown at the start.
void TFormGraphical::createExplanation()
{
    MemoSetsumei = named(new QTextEdit(this), QStringLiteral("MemoSetsumei"), QStringLiteral("説明"));
    MemoSetsumei->setFont(minchoFont(15));
    MemoSetsumei->setGeometry(117, 93, 592, 265);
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
    if (FormGraphical == this)
        FormGraphical = nullptr;
}

std::unique_ptr<TFormGraphical> CreateFormGraphical()
{
    auto form = std::make_unique<TFormGraphical>();
    FormGraphical = form.get();
    return form;
}

QPushButton* TFormGraphical::createButton(const QString& name, const QString& caption, int left,
                                          void (TFormGraphical::*handler)())
{
    auto* button = named(new QPushButton(caption, PanelBottom), name);
    button->setGeometry(left, 11, 100, 24);
    // The window has no default button: Enter in the text box judges nothing.
    // Enter on a button itself presses it, as Space does.
    button->setAutoDefault(false);
    button->setDefault(false);
    PressOnEnter(button);
    ClickAtOnceOnShortcut(button);
    connect(button, &QPushButton::clicked, this, [this, handler] { HandleEvent([&] { (this->*handler)(); }); });
    return button;
}

void TFormGraphical::layoutStrips()
{
    if (smallScreen_ != nullptr && smallScreen_->Holds()) {
        smallScreen_->Place();
        return;
    }
    const int middleHeight = std::max(0, height() - TopStripHeight - BottomStripHeight);
    PanelJisuu->setGeometry(0, 0, width(), TopStripHeight);
    captionJisuu_->setGeometry(PanelJisuu->contentsRect());
    PanelBottom->setGeometry(0, TopStripHeight + middleHeight, width(), BottomStripHeight);
    ImageGraph->setGeometry(0, TopStripHeight, width(), middleHeight);
    PanelMemo->setGeometry(0, TopStripHeight, width(), middleHeight);
}

void TFormGraphical::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrips();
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
