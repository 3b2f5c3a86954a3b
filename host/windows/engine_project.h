// What the UI engine is started from: its assets, the ICU data, the
// application module and the arguments handed to the application's entry.
#pragma once

#include <string>
#include <vector>

#include "host_texts.h"

struct EngineProject {
    // Paths relative to the executable's folder, built from the data folder's name.
    explicit EngineProject(const std::wstring& dataFolder)
        : assetsPath(dataFolder + L"\\assets"),
          icuDataPath(dataFolder + L"" WEXA_HOST_ICU_DATA_FILE),
          applicationModulePath(dataFolder + L"" WEXA_HOST_APP_MODULE_FILE) {}

    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring applicationModulePath;
    std::vector<std::string> entryArguments;
};
