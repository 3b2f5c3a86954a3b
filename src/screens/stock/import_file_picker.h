#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace wexa {

// A workbook the user picked: its path and name, and its bytes when the
// picker read them (else they are read from the path on the worker).
struct PickedFile {
    QString path;
    QString name;
    QByteArray bytes;
};

// How the import screen asks for a workbook, so a test can answer in place of
// the platform's file dialog.
class ImportFilePicker {
public:
    virtual ~ImportFilePicker() = default;
    // Nothing when the user cancelled.
    virtual std::optional<PickedFile> pick(QWidget* parent) = 0;
    static ImportFilePicker& current();
    // nullptr puts the platform's dialog back; the caller keeps the picker.
    static void install(ImportFilePicker* picker);
};

}  // namespace wexa
