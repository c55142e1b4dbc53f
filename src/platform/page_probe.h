#pragma once
// What the page's tests and benchmarks ask the program: where each named
// control stands. The page's interface offers it (platform/web_page.cpp).

#include <string>

class QWidget;

// The window whose controls are asked for.
void ProbeControlsOf(QWidget* window);

// As JSON, in CSS pixels of the page: the window's client area under its
// own name, its frame as "frame", and each named control under its name,
// each as x, y, width, height and whether it is shown.
std::string PlacesOfControls();
