#pragma once
// The degree table: the state of one judgement, shared by the reading, the
// Havel–Hakimi steps and the result views. Vertices are numbered 1 to 26 in
// the order their degrees were typed; positions 1 to VertexCount are places
// in the working order. Every entry is range checked.

#include "foundation/checked.h"

#include <QChar>

constexpr int MaxVertices = 26;

using VertexEntry = Subrange<0, MaxVertices>;   // a vertex number, a count or a degree

// How many vertices the last judgement read.
extern VertexEntry VertexCount;
// Jisuu[v]: the degree vertex v still has to receive. Slot 0 is unused.
extern CheckedArray<VertexEntry, MaxVertices + 1> Jisuu;
// Order[p]: the vertex at position p. Slot 0 is the sentinel of the sort.
extern CheckedArray<VertexEntry, MaxVertices + 1> Order;
// Adjacency[u][v] = 1 once the edge u–v is built; symmetric, zero diagonal.
extern CheckedArray<CheckedArray<Subrange<0, 1>, MaxVertices + 1>, MaxVertices + 1> Adjacency;
// The verdict: true while the judgement can still succeed.
extern bool IsGraphical;

// The letter of vertex v: 'A' for vertex 1 up to 'Z' for vertex 26.
QChar VertexLabel(Int v);
