#pragma once
// The program's entry procedure: prepares AppData and the process switches, creates the main
// window (which runs the login) and runs the message loop until the main window closes. Needs a
// QApplication; the windows of the other subsystems are registered with ShellWindows first.
// Returns the message loop's exit code (0 after a cancelled login).
int MAIN();
