#pragma once
// The picture of a graph: the vertices evenly spaced on a circle with their
// letters outside it, the edges as red lines.

#include "foundation/canvas.h"

#include <QList>
#include <QSize>

#include <utility>

// What a drawing shows, kept apart from the degree table so that the same
// graph can be drawn again when the picture changes its size or its screen.
struct DrawnGraph {
    int VertexCount = 0;
    // Vertex numbers, the lower first, in the order of the matrix rows.
    QList<std::pair<int, int>> Edges;

    bool operator==(const DrawnGraph&) const = default;
};

// Draws graph on canvas, laid out for a picture of size, in logical pixels.
// The drawing starts by filling the whole picture with background, the
// colour of the window around it, so that the picture keeps the window's
// look around the graph.
void DrawGraphOn(Canvas& canvas, QSize size, const DrawnGraph& graph, TColor background);
