#pragma once
// The program's windows are centred on the screen the first time they are
// shown and stay where the user puts them afterwards.

class QWidget;

// Centres the window on its screen when `placed` is still false, then sets it.
void centreOnScreenOnce(QWidget* window, bool& placed);
