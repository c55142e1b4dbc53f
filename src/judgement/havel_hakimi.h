#pragma once
// The Havel–Hakimi judgement: is the degree sequence in the degree table
// graphical, and which graph does it build? Ties between equal degrees are
// broken at random.

#include "foundation/checked.h"

#include <QString>

// The text of the message that a sequence is not graphical.
extern const QString NotGraphicalMessage;

// Orders positions 1 to VertexCount by non-increasing degree, keeping the
// typed order among equal degrees, and appends the degree line.
void SortJisuu();

// Shuffles at random the vertices of the run of equal degrees around position p.
void ShuffleTies(Int p);

// Restores the non-increasing order behind the pivot after the degrees at the
// positions up to last have been lowered.
void RestoreOrder(Int last);

// Runs the steps, builds Adjacency and sets IsGraphical; then shows the
// matrix and the drawing, or the message that the sequence is not graphical.
void HavelHakimi();
