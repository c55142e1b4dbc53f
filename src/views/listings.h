#pragma once
// The two listings of the judgement: the degrees after every step in
// MemoProcess, and the adjacency matrix in MemoMatrix.

// Appends the degree line to MemoProcess: for each position, the vertex
// letter and its current degree in the format "%3s(%2d)".
void ShowJisuu();

// Replaces the lines of MemoMatrix by the adjacency matrix: one line per
// vertex in vertex order, each entry in the format "%2d".
void ShowMatrix();
