#pragma once
// A picture that a widget shows unscaled at its top-left corner, held in the
// device pixels of the widget's screen, so that it is as sharp as the text
// beside it at any scale factor. Its device pixel ratio is the screen's, so
// that it is drawn on, and drawn, in the widget's logical pixels.

#include <QImage>

class QWidget;

// Whether picture covers widget exactly, at the pixel ratio it has now.
bool SurfaceFits(const QImage& picture, const QWidget* widget);

// A fresh white picture that covers widget at the pixel ratio it has now.
QImage SurfaceFor(const QWidget* widget);
