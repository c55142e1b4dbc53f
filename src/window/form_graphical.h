#pragma once
// The main window: the degree text, the four buttons, the two listings, the
// picture of the graph and the explanation floating over the middle.

#include "foundation/canvas.h"
#include "window/layout.h"

#include <QHash>
#include <QWidget>

#include <memory>

class GraphImage;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class PageScreen;
class QPushButton;
class QScrollArea;
class QTextEdit;
class SpokenVerdict;

class TFormGraphical : public QWidget {
    Q_OBJECT

public:
    explicit TFormGraphical(QWidget* parent = nullptr);
    ~TFormGraphical() override;

    // The size the window has at start (window/layout.h).
    static constexpr QSize DesignSize = Design::WindowSize;

    // The controls, bottom to top.
    GraphImage* ImageGraph = nullptr;         // the picture of the graph
    QFrame* PanelJisuu = nullptr;             // the top strip
    QLineEdit* EditJisuu = nullptr;           // the text box of the degrees
    QFrame* PanelMemo = nullptr;              // the strip of the two listings, over the picture
    QPlainTextEdit* MemoMatrix = nullptr;     // the adjacency listing
    QPlainTextEdit* MemoProcess = nullptr;    // the process listing
    QFrame* PanelBottom = nullptr;            // the bottom strip
    QPushButton* ButtonJudge = nullptr;       // 判定
    QPushButton* ButtonHyouji = nullptr;      // 表示切替
    QPushButton* ButtonClose = nullptr;       // 終了
    QPushButton* ButtonSetsumei = nullptr;    // 説明表示
    QTextEdit* MemoSetsumei = nullptr;        // the explanation

public slots:
    void ButtonCloseClick();
    void ButtonJudgeClick();
    void FormCreate();
    void ButtonHyoujiClick();
    void ButtonSetsumeiClick();
    void MemoSetsumeiClick();

    // What the layout that holds is given at the window's present size.
    Room PresentRoom() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpWindow();
    void createTopStrip();
    void createListings();
    void createBottomStrip();
    void createExplanation();
    void setTabOrders();
    QPushButton* createButton(const QString& name, const QString& caption, void (TFormGraphical::*handler)());
    void describeControls();
    void useLayout(bool small);
    void moveContentTo(QWidget* parent);
    void layOut();
    void apply(const Places& places);
    void scrollIntoView(QWidget* control);
    void tellControlsMovedLater();

    QLabel* captionJisuu_ = nullptr;
    SpokenVerdict* spokenVerdict_ = nullptr;
    PageScreen* pageScreen_ = nullptr;
    // The layout that holds: the design layout, or on a page's small screen
    // the small screen's (window/small_screen_layout.h).
    Places (*layout_)(const Room&) = nullptr;
    // Where the small screen's layout holds, the area that scrolls the
    // strips, the picture and the listings up and down; none otherwise.
    QScrollArea* scroll_ = nullptr;
    // The explanation's height at each width asked for since the layout
    // last changed: a turn or a zoom lays the window out twice.
    mutable QHash<int, int> explanationHeights_;
    bool tellingControlsMoved_ = false;
    QMetaObject::Connection followFocus_;
};

// The window's own colour, a light grey, which the picture of the graph
// fills itself with too.
inline constexpr TColor WindowColor = 0x00EEEEEE;

// The one main window of the program.
extern TFormGraphical* FormGraphical;

// Makes the main window, which is FormGraphical until it is deleted.
std::unique_ptr<TFormGraphical> CreateFormGraphical();

// The caption of the main window's title bar: the name, pushed towards the
// middle of the bar by 62 spaces, with a full-width hyphen. The boxes are
// captioned with ApplicationTitle instead (window/startup.h), the same name
// without the spaces and with an ASCII hyphen.
extern const QString FormCaption;

// The lines of the explanation text.
extern const QStringList ExplanationLines;
