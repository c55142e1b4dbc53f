#pragma once
// A sentence announced to a screen reader, since the desktop's Qt has no
// call that just speaks one (docs/qt-workarounds.md); in the browser the page
// speaks it through a live region.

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
