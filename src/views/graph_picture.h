#pragma once

// Draws the graph of the degree table on ImageGraph: the vertices evenly
// spaced on a circle with their letters outside it, the edges as red lines.
void DrawGraph();
