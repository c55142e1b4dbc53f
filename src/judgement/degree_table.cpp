/*
 * Holds the global state of one judgement and turns vertex numbers into letters.
 */
#include "judgement/degree_table.h"

VertexEntry VertexCount;
CheckedArray<VertexEntry, MaxVertices + 1> Jisuu;
CheckedArray<VertexEntry, MaxVertices + 1> Order;
CheckedArray<CheckedArray<Subrange<0, 1>, MaxVertices + 1>, MaxVertices + 1> Adjacency;
bool IsGraphical = false;

QChar VertexLabel(Int v)
{
    // Storing into the range checks v: 0 would give '@' and raises ERangeError.
    const Subrange<'A', 'Z'> code = Int('@') + v;
    return QChar(static_cast<char16_t>(code.value()));
}
