/*
 * Declares a dialog that takes its candidate items ready-made through the constructor and hands
 * the choice back through picked(). The import review opens it modally and reads the choice when
 * exec() returns Accepted.
 */
#pragma once

#include "screens/stock/item_import_logic.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;

namespace wexa {

// The existing-item picker: a search over the items found near the row's name.
class ExistingItemPickerDialog : public QDialog {
    Q_OBJECT
public:
    ExistingItemPickerDialog(QList<ItemImportExistingItem> items, QWidget* parent = nullptr);
    // A reference into the dialog, so the caller copies the item before the dialog is destroyed.
    const std::optional<ItemImportExistingItem>& picked() const { return _picked; }
    QLineEdit* searchField() const { return _search; }
    QListView* list() const { return _list; }
    QList<ItemImportExistingItem> shownItems() const { return _shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter();
    void pick(int row);

    QList<ItemImportExistingItem> _items;
    QList<ItemImportExistingItem> _shown;
    QLineEdit* _search;
    QListView* _list;
    QLabel* _empty;
    std::optional<ItemImportExistingItem> _picked;
};

}  // namespace wexa
