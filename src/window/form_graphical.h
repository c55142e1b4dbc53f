#pragma once
// The main window: the degree text, the four buttons, the two listings, the
// picture of the graph and the explanation floating over the middle.

#include <QWidget>

class GraphImage;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class SpokenVerdict;

class TFormGraphical : public QWidget {
    Q_OBJECT

public:
    explicit TFormGraphical(QWidget* parent = nullptr);

    // The size the window has at start.
    static constexpr QSize DesignSize{784, 530};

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* createButton(const QString& name, const QString& caption, int left, void (TFormGraphical::*handler)());
    void layoutStrips();
    void describeControls();

    QLabel* captionJisuu_ = nullptr;
    SpokenVerdict* spokenVerdict_ = nullptr;
};

// The one main window of the program.
extern TFormGraphical* FormGraphical;

// The caption of the main window's title bar.
extern const QString FormCaption;

// The lines of the explanation text.
extern const QStringList ExplanationLines;

// The longest texts the text box and each listing take, in UTF-16 code
// units, and how many characters inserted and removed the undo history of
// each may hold before it is dropped. A hundred times what 26 degrees need,
// and twice the longest process listing; in scripts whose shaping costs
// most, such as Hangul and Devanagari, a line of this length still takes a
// twentieth of a second to lay out, which Qt does for every key.
inline constexpr qsizetype MaxDegreeTextLength = 10'000;
inline constexpr qsizetype MaxListingLength = 10'000;
inline constexpr qsizetype UndoHistoryBudget = 4 * 10'000;

// The message shown when an edit that would make the text of the control
// named name `attempted` code units long is refused.
QString TextTooLongMessage(const QString& name, qsizetype limit, qsizetype attempted);

// How many emoji (characters drawn from a colour face) each editable text
// takes. Qt decodes each one again at every key and blink, about a third of
// a millisecond for each; at this many a paste and a key still answer within
// a tenth of a second, in the text box as in the listings.
inline constexpr qsizetype MaxColorGlyphs = 100;

// The message shown when an edit that would put `attempted` emoji into the
// text of the control named name is refused.
QString TooManyEmojiMessage(const QString& name, qsizetype limit, qsizetype attempted);
