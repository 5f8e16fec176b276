#pragma once

// Starts the application with the main window; the first argument names a list file to open.
int RunProgram(int argc, char* argv[]);
