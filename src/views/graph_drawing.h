#pragma once
// The picture of a graph: the vertices evenly spaced on a circle with their
// letters outside it, the edges as red lines.

#include "foundation/canvas.h"

#include <QList>
#include <QRect>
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

// Where the drawing of a picture of size puts its circle, its dots and the
// cells of its labels, whatever the number of vertices: the circle around
// the picture's centre with a radius of a third of its height, each label's
// cell, 32 pixels high and at most 32 wide, its corner 10 pixels left of and
// 15 above a point 16 pixels further out, and two pixels kept clear around
// the cells so that no glyph touches the picture's edge.
QRect WholeGraphBounds(QSize size);

// Whether a picture of size shows the whole graph: its circle and every
// label inside.
bool ShowsWholeGraph(QSize size);

// The lowest height of a picture that shows the whole graph where it is wide
// enough, and stays whole at every height above it.
int LowestWholePicture();

// The highest picture that shows the whole graph at width; below
// LowestWholePicture() where none does.
int HighestWholePicture(int width);
