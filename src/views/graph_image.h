#pragma once
// The picture control: shows its picture unscaled at its top-left corner and
// paints nothing while it has none, so the window's colour shows through.
// It keeps the last graph drawn, draws it at the screen's resolution, and
// draws it again once the control has changed its size or its screen, when
// it is next painted or asked for its picture: at the size it ends with,
// however many steps a turn or a zoom takes. It
// also holds the graph in words: its accessible description, and the
// sentence that announces a graph found.

#include "foundation/canvas.h"
#include "views/graph_drawing.h"

#include <QImage>
#include <QWidget>

#include <optional>

class GraphImage : public QWidget {
    Q_OBJECT

public:
    // background: the colour of the window around the picture.
    explicit GraphImage(TColor background, QWidget* parent = nullptr);

    // Keeps graph as the one the control shows and draws it.
    void ShowGraph(DrawnGraph graph);
    // The last graph drawn, if any.
    const std::optional<DrawnGraph>& Graph() const { return graph_; }

    // The sentence that tells a listener a graph was found, and how large.
    QString Announcement() const;

    // The picture at the control's present size and ratio.
    const QImage& Picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw();
    void drawLater();
    void bringUpToDate();
    TColor background_;
    QImage picture_;
    Canvas canvas_{picture_};
    std::optional<DrawnGraph> graph_;
    bool stale_ = false;
    bool waitingForScreen_ = false;
};

// Draws the graph of the degree table after a graphical verdict on ImageGraph.
void DrawGraph();

// The graph of the degree table.
DrawnGraph GraphOfTable();
