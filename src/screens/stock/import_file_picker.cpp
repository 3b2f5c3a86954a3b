/*
 * Hands the import page a picker for the workbook: the installed one if there is one, else one
 * that opens Qt's file dialog.
 */
#include "screens/stock/import_file_picker.h"

#include "screens/stock/stock_texts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace wexa {

namespace {

// Not owned, so the picker must outlive its installation: current() dereferences it.
ImportFilePicker* installedPicker = nullptr;

class PlatformFilePicker : public ImportFilePicker {
public:
    std::optional<PickedFile> pick(QWidget* parent) override {
        const QString path = QFileDialog::getOpenFileName(parent, stock_text::kImportTitle, {},
                                                          QStringLiteral("Excel (*.xlsx)"));
        // Cancelling the dialog gives an empty path.
        if (path.isEmpty())
            return std::nullopt;
        // The bytes are read on the worker, not here.
        return PickedFile{path, QFileInfo(path).fileName(), {}};
    }
};

}  // namespace

ImportFilePicker& ImportFilePicker::current() {
    static PlatformFilePicker platform;
    return installedPicker != nullptr ? *installedPicker : platform;
}

void ImportFilePicker::install(ImportFilePicker* picker) {
    installedPicker = picker;
}

}  // namespace wexa
