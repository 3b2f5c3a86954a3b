#pragma once

#include "catalogue/xlsx_reader.h"

// The interface of the workbook module: the reader with libzip, pugixml and
// zlib, loaded at the first read so that a start maps none of them. No state
// is kept here.
namespace wexa {

class WorkbookModule {
public:
    // readXlsx, as the module carries it.
    virtual XlsxWorkbook read(const QByteArray& bytes, const XlsxColumnChoice& columns,
                              const XlsxLimits& limits) const = 0;

protected:
    ~WorkbookModule() = default;
};

// The module's file beside the application module, and its entry.
inline constexpr char kWorkbookModuleFile[] = "libwexa_workbook.so";
inline constexpr char kWorkbookModuleEntry[] = "wexaWorkbookModule";
// Raised whenever WorkbookModule or the reader's values change.
inline constexpr int kWorkbookModuleVersion = 1;
using WorkbookModuleEntry = const WorkbookModule* (*)();

}  // namespace wexa
