#pragma once
// Where a window opens: at the size its layout asks for unless it was given one, never larger
// than the screen's available area, centred over the window that opens it (or the screen), and
// wholly on the screen even when that window is near an edge.
class QWidget;

// Sizes and moves `window` (a top-level window not shown yet); `over` is the window it opens
// over, nullptr for the screen.
void PlaceWindow(QWidget* window, QWidget* over);
