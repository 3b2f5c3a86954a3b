#pragma once

#include "screens/invoices/shared/debounced_search.h"
#include "support/row.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace wexa {

class BusyIndicator;

namespace pickers {

// The ranked item search: best matches first, arrows and Enter, and a button
// that creates a new item and returns it at once.
class ItemSearchDialog : public QDialog {
    Q_OBJECT
public:
    using AddNew = std::function<std::optional<Row>()>;
    ItemSearchDialog(QWidget* parent, const Rows& rows, const QString& initialQuery,
                     AddNew onAddNew, SearchFunction search);
    std::optional<Row> picked() const { return _picked; }
    int selectedIndex() const { return _selected; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void redraw();
    void chooseFirstOrSelected();

    AddNew _onAddNew;
    DebouncedSearch* _search;
    QLineEdit* _field;
    BusyIndicator* _busy;
    QLabel* _failure;
    QLabel* _empty;
    QListWidget* _list;
    Rows _shown;
    int _selected = 0;
    std::optional<Row> _picked;
};

}  // namespace pickers
}  // namespace wexa
