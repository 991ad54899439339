// The program's start: choose the display, start the window system, run the
// application object, stop. main() (afx_main.cpp) only calls AfxWinMain.
#pragma once

// Starts the platform on the chosen display, calls the application object's
// InitInstance and, if that returns TRUE, Run. Returns the exit status: 0
// when InitInstance returns FALSE, ExitInstance's after Run, 2 when there is
// no display, 1 when there is no application object or the screenshot could
// not be saved.
int AfxWinMain(int argc, char** argv);
