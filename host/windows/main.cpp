// wexa_desk: creates the application's window, starts the engine with the
// application module from the data folder and runs the message loop until the
// window is closed.
#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

#include <cstdlib>
#include <memory>

#include "debug_console.h"
#include "engine_project.h"
#include "host_texts.h"
#include "main_window.h"
#include "text_conversion.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
        openDebugConsole();
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project(L"" WEXA_HOST_DATA_FOLDER);
    project.entryArguments = commandLineArgs();

    auto window = std::make_unique<MainWindow>(project);
    if (!window->open(L"" WEXA_HOST_TITLE, {10, 10}, {1280, 720})) {
        window.reset();
        return EXIT_FAILURE;
    }
    window->quitOnClose(true);

    // GetMessageW gives -1 on an error; that ends the loop rather than spinning on it.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    window.reset();
    return EXIT_SUCCESS;
}
