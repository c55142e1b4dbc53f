#pragma once
// The picture of a graph: the vertices evenly spaced on a circle with their
// letters outside it, the edges as red lines.

#include <QList>

#include <utility>

class GraphImage;

// What a drawing shows, kept apart from the degree table so that the same
// graph can be drawn again when the control changes its size or its screen.
struct DrawnGraph {
    int VertexCount = 0;
    // Vertex numbers, the lower first, in the order of the matrix rows.
    QList<std::pair<int, int>> Edges;

    bool operator==(const DrawnGraph&) const = default;
};

// The graph of the degree table after a graphical verdict.
DrawnGraph GraphOfTable();

// Draws the graph of the degree table on ImageGraph.
void DrawGraph();

// Draws graph on image, laid out for the control's current size.
void DrawGraphOn(GraphImage& image, const DrawnGraph& graph);
