#pragma once

// Replaces the lines of MemoMatrix by the adjacency matrix: one line per
// vertex in vertex order, each entry in the format "%2d".
void ShowMatrix();
