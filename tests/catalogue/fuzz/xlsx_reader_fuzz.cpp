// Feeds arbitrary bytes to the workbook reader: every input must end in a
// workbook or a UserError, never in a crash, a hang or a runaway allocation.
#include "catalogue/xlsx_reader.h"
#include "support/errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        wexa::readXlsx(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                               static_cast<qsizetype>(size)));
    } catch (const wexa::UserError&) {
    }
    return 0;
}
