#pragma once

// Gives a process started under a debugger a console for its standard output
// and error.
void openDebugConsole();
