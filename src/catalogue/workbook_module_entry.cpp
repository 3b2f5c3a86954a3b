#include "catalogue/workbook_module.h"
#include "support/app_module_version.h"

namespace {

class LinkedWorkbookModule final : public wexa::WorkbookModule {
public:
    wexa::XlsxWorkbook read(const QByteArray& bytes, const wexa::XlsxColumnChoice& columns,
                            const wexa::XlsxLimits& limits) const override {
        return wexa::readXlsx(bytes, columns, limits);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const wexa::WorkbookModule* wexaWorkbookModule() {
    static const LinkedWorkbookModule module;
    return &module;
}

WEXA_MODULE_INTERFACE_VERSION(wexaWorkbookModule, wexa::kWorkbookModuleVersion)
