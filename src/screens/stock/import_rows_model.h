#pragma once

#include "screens/stock/item_import_logic.h"

#include <QAbstractListModel>
#include <QList>

namespace wexa {

// The rows the filter shows, as a list model: one line per preview row,
// drawn by the delegate, so a catalogue of 50k rows scrolls like a short one.
class ImportRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LineRole = Qt::UserRole + 1, PreviewIndexRole, DetailCountRole };
    explicit ImportRowsModel(QObject* parent = nullptr);
    void setRows(const ItemImportPreview* preview, QList<int> shown);
    // Tells the views that the lines changed without changing which are shown.
    void refreshLines();
    int previewIndex(int row) const { return _shown.value(row, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ItemImportPreview* _preview = nullptr;
    QList<int> _shown;
};

}  // namespace wexa
