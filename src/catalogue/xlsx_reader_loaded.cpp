#include "catalogue/workbook_module.h"

#include "support/app_modules.h"

// The reader's entries in the application: each read goes to the workbook
// module, loaded at the first one.
namespace wexa {

namespace {

const WorkbookModule& workbookModule() {
    // A failed load throws out of the initialisation, so the next read tries again.
    static const WorkbookModule& module = loadAppModule<WorkbookModule>(
        kWorkbookModuleFile, kWorkbookModuleEntry, kWorkbookModuleVersion);
    return module;
}

}  // namespace

XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxLimits& limits) {
    return workbookModule().read(bytes, XlsxColumnChoice{}, limits);
}

XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxColumnChoice& columns,
                      const XlsxLimits& limits) {
    return workbookModule().read(bytes, columns, limits);
}

}  // namespace wexa
