#pragma once
// The picture control: shows its picture unscaled at its top-left corner and
// paints nothing while it has none, so the window's colour shows through.
// The picture is drawn at the screen's resolution, and the last graph drawn
// is drawn again whenever the control changes its size or its screen.

#include "platform/canvas.h"
#include "views/graph_picture.h"

#include <QImage>
#include <QWidget>

#include <optional>

class GraphImage : public QWidget {
    Q_OBJECT

public:
    explicit GraphImage(QWidget* parent = nullptr);

    // Keeps graph as the one the control shows and draws it.
    void ShowGraph(DrawnGraph graph);
    // The last graph drawn, if any.
    const std::optional<DrawnGraph>& Graph() const { return graph_; }

    // The drawing surface, in the control's logical pixels: the control's
    // size times its device pixel ratio. A surface of another size or ratio
    // is replaced by a fresh one; the canvas keeps its pen, brush and font.
    Canvas& DrawingCanvas();

    const QImage& Picture() const { return picture_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawAgain();
    // The control's size in device pixels, and whether the picture has it.
    QSize surfaceSize() const;
    bool surfaceFits() const;

    QImage picture_;
    Canvas canvas_{picture_};
    std::optional<DrawnGraph> graph_;
};
