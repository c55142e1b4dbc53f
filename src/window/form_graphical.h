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

    QFrame* PanelJisuu = nullptr;
    QLineEdit* EditJisuu = nullptr;
    GraphImage* ImageGraph = nullptr;
    QFrame* PanelMemo = nullptr;
    QPlainTextEdit* MemoMatrix = nullptr;
    QPlainTextEdit* MemoProcess = nullptr;
    QFrame* PanelBottom = nullptr;
    QPushButton* ButtonJudge = nullptr;
    QPushButton* ButtonHyouji = nullptr;
    QPushButton* ButtonClose = nullptr;
    QPushButton* ButtonSetsumei = nullptr;
    QTextEdit* MemoSetsumei = nullptr;

public slots:
    void ButtonCloseClick();
    void ButtonJudgeClick();
    void FormCreate();
    void ButtonHyoujiClick();
    void ButtonSetsumeiClick();
    void MemoSetsumeiClick();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* createButton(const QString& name, const QString& caption, int left, void (TFormGraphical::*handler)());
    void layoutStrips();
    void describeControls();
    void fitToScreens();

    QLabel* captionJisuu_ = nullptr;
    SpokenVerdict* spokenVerdict_ = nullptr;
};

// The one main window of the program.
extern TFormGraphical* FormGraphical;

// The caption of the main window's title bar.
extern const QString FormCaption;

// The lines of the explanation text.
extern const QStringList ExplanationLines;
