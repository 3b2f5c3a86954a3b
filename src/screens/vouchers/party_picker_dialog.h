#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace wexa {

// The picker of a party: a search over every party of the kind, each row its
// name and, under it, its phone; the newest search wins.
class PartyPickerDialog : public QDialog {
public:
    PartyPickerDialog(QWidget* parent, const QString& kind, const QString& title);
    std::optional<Row> picked() const { return _picked; }

private:
    void search();
    void take(int index);

    QString _kind;
    QLineEdit* _field;
    QListWidget* _list;
    QLabel* _empty;
    Rows _rows;
    NewestLoad _search{QStringLiteral("party picker")};
    std::optional<Row> _picked;
};

}  // namespace wexa
