#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

namespace wexa {

// Chooses an item without a card; the search runs over all of them.
class CardItemPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit CardItemPickerDialog(QWidget* parent = nullptr);
    std::optional<Row> chosen() const { return _chosen; }
    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }

signals:
    void searched();

private:
    void search();
    void choose(int row);

    QLineEdit* _search;
    QListWidget* _list;
    Rows _rows;
    NewestLoad _load{QStringLiteral("card item picker")};
    std::optional<Row> _chosen;
};

}  // namespace wexa
