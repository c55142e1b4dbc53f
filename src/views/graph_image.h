#pragma once
// The picture control: shows its picture unscaled at its top-left corner and
// paints nothing while it has none, so the window's colour shows through.

#include "platform/canvas.h"

#include <QImage>
#include <QWidget>

class GraphImage : public QWidget {
    Q_OBJECT

public:
    explicit GraphImage(QWidget* parent = nullptr);

    // The drawing surface, sized to the control as it is now. A surface of
    // another size is replaced by a fresh one; the canvas keeps its pen,
    // brush and font.
    Canvas& DrawingCanvas();

    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    Canvas canvas_{picture_};
};
