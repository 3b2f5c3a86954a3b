#pragma once

#include "screens/stock/item_import_logic.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <optional>

class QPushButton;

namespace wexa {

class ExistingItemPickerDialog;

// The review of one row to review: skip, create, pick an item or link the
// suggestion. The answer is the resolution, nothing when closed.
class ImportReviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportReviewDialog(const ItemImportPreviewRow& row, const ItemImportLogic& logic,
                       QWidget* parent = nullptr);
    const std::optional<ImportResolution>& resolution() const { return _resolution; }
    QList<QPushButton*> actionButtons() const { return _buttons; }
    // The item picker while it is open.
    ExistingItemPickerDialog* picker() const { return _picker; }

private:
    void act(ReviewAction action);

    ItemImportPreviewRow _row;
    const ItemImportLogic& _logic;
    QList<QPushButton*> _buttons;
    QPointer<ExistingItemPickerDialog> _picker;
    std::optional<ImportResolution> _resolution;
};

}  // namespace wexa
