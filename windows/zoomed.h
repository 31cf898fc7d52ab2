#pragma once

class QWidget;

// A window of its own beside a lens window (a panel, a dialog) as large as that window's
// zoom: the application's font and the style's measures times `zoom`, for the window and every
// control in it. Called again with another zoom, it follows; 1.0 is the application's look.
void zoomWindow(QWidget* window, double zoom);
