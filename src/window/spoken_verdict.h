#pragma once
// What a screen reader learns beyond the controls themselves: the main
// window is presented as a window, and a verdict is announced as a
// notification, since Qt on Linux has no call that just speaks a sentence.

#include <QWidget>

// An invisible notification. Each Announce shows it anew with the sentence as
// its name; a screen reader presents a notification when it is shown. It
// paints nothing, takes no focus and lets every click through.
class SpokenVerdict : public QWidget {
    Q_OBJECT

public:
    explicit SpokenVerdict(QWidget* parent);

    void Announce(const QString& sentence);

protected:
    void paintEvent(QPaintEvent*) override {}
};

// Gives the main window the role of a window and SpokenVerdict the role of a
// notification. Safe to call more than once.
void InstallAccessibleRoles();
