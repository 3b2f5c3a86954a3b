#include "catalogue/workbook_module.h"

#include "support/app_modules.h"
#include "support/errors.h"

// The reader's entries in the application: each read goes to the workbook
// module, loaded at the first one.
namespace wexa {

namespace {

const WorkbookModule& workbookModule() {
    // A failed load throws out of the initialisation, so the next read tries again.
    static const WorkbookModule& module = [&]() -> const WorkbookModule& {
        const auto entry = reinterpret_cast<WorkbookModuleEntry>(
            loadAppModuleEntry(QString::fromLatin1(kWorkbookModuleFile), kWorkbookModuleEntry));
        const WorkbookModule* loaded = entry();
        if (loaded == nullptr) {
            throw StateError(QStringLiteral("the workbook module gave no object"));
        }
        return *loaded;
    }();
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
