// The host's own texts, as narrow literals so that both the C++ sources
// (prefixed with L"" where a wide text is needed) and the resource script use them.
#pragma once

#define WEXA_HOST_TITLE "Dr. Ostrel Dizaz"
#define WEXA_HOST_WINDOW_CLASS "GLINT_RUNNER_WIN32_WINDOW"
#define WEXA_HOST_FILE_DESCRIPTION "Dr. Ostrel Dizaz - WEXA Pharmacy"
#define WEXA_HOST_VERSION_TEXT "0.2.0+67"
#define WEXA_HOST_INTERNAL_NAME "DrOstrelPharm"
#define WEXA_HOST_ORIGINAL_FILENAME "wexa_desk.exe"
#define WEXA_HOST_DATA_FOLDER "data"
#define WEXA_HOST_ICU_DATA_FILE "\\icudtl.dat"
#define WEXA_HOST_APP_MODULE_FILE "\\app.so"
#define WEXA_HOST_USER32 "User32.dll"
#define WEXA_HOST_NON_CLIENT_DPI_SCALING "EnableNonClientDpiScaling"
#define WEXA_HOST_PERSONALIZE_KEY \
    "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"
#define WEXA_HOST_LIGHT_THEME_VALUE "AppsUseLightTheme"
#define WEXA_HOST_CONSOLE_OUTPUT "CONOUT$"
