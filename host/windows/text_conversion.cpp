/*
 * Converts UTF-16 to UTF-8 in two passes, one to measure and one to write, and splits command
 * lines into converted arguments without the program name.
 */
#include "text_conversion.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>

namespace {

constexpr size_t kMaxUtf16Units = 32767;

}  // namespace

std::string toUtf8(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    // The length is passed explicitly, so the measured size counts no terminator: "é" is one unit
    // and gives two bytes.
    const int units = static_cast<int>(wcsnlen(text, kMaxUtf16Units));
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                         nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    std::string utf8(static_cast<size_t>(size), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(),
                                            size, nullptr, nullptr);
    if (written == 0) {
        return {};
    }
    return utf8;
}

std::vector<std::string> argumentsOfCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr) {
        return {};
    }
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) {
        // An argument that fails to convert stays as an empty text, so later ones keep their
        // positions.
        result.push_back(toUtf8(arguments[i]));
    }
    LocalFree(arguments);
    return result;
}

std::vector<std::string> commandLineArgs() {
    return argumentsOfCommandLine(GetCommandLineW());
}
