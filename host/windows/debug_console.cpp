/*
 * Opens a console for the process and reopens standard output and error on it, then brings the C++
 * streams and the engine's output into line.
 */
#include "debug_console.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <iostream>

#include "host_texts.h"
#include "view_controller.h"

void openDebugConsole() {
    if (!AllocConsole()) {
        return;
    }
    FILE* unused = nullptr;
    if (freopen_s(&unused, WEXA_HOST_CONSOLE_OUTPUT, "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, WEXA_HOST_CONSOLE_OUTPUT, "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    resyncEngineOutputStreams();
}
