#pragma once
// Flashing a window's caption and task-bar button to draw the user's eye. This is the one place
// that calls the operating system for it; tests replace the handler to see what was asked.
#include <functional>

class QWidget;

// Interval between two flashes, in milliseconds.
inline constexpr int kFlashIntervalMs = 200;

// Flashes the top-level window of `window` `count` times, kFlashIntervalMs apart.
void FlashWindow(QWidget* window, int count);

// Replaces the code that does the flashing; returns the previous handler. An empty handler
// restores the system's own.
using FlashHandler = std::function<void(QWidget* window, int count, int intervalMs)>;
FlashHandler SetFlashHandler(FlashHandler handler);
