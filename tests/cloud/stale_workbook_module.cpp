#include "catalogue/workbook_module.h"
#include "support/app_module_version.h"

// A workbook module as another version of the application would have built
// it: the same file and entry, another interface. Its entry must never be
// called.
extern "C" __attribute__((visibility("default"))) const wexa::WorkbookModule* wexaWorkbookModule() {
    return nullptr;
}

WEXA_MODULE_INTERFACE_VERSION(wexaWorkbookModule, wexa::kWorkbookModuleVersion + 1)
