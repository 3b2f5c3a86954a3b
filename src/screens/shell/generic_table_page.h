#pragma once

#include "screens/shell/generic_table_logic.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace wexa {

class RecordActionsDelegate;
class RecordTableModel;

// Lists, searches, adds, edits and deletes the rows of registered tables.
class GenericTablePage : public QWidget {
    Q_OBJECT
public:
    GenericTablePage(const QString& title, const QList<TableDefinition>& tables,
                     bool readOnly = false, std::optional<AppUser> user = std::nullopt,
                     const QString& permissionPrefix = {}, QWidget* parent = nullptr);

    GenericTableLogic& state() { return _state; }
    QTableView* table() const { return _table; }
    RecordTableModel* model() const { return _model; }
    RecordActionsDelegate* actionsDelegate() const { return _delegate; }
    QLineEdit* searchField() const { return _search; }
    QPushButton* addButton() const { return _add; }
    QToolButton* refreshButton() const { return _refresh; }
    // Shows the busy indicator (0), the empty notice (1) or the table (2).
    int shownPart() const;

    void load();
    void setTables(const QList<TableDefinition>& tables);
    void add();
    void edit(int row);
    void remove(int row);

    // The rows shown without going through the repository (the benchmark).
    void showRows(const Rows& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeaderTools();
    void setUpTable();
    void rebuildHeader();
    void showState();
    // The data columns fitted to the table's width, the actions column kept.
    void fitTableColumns();

    GenericTableLogic _state;
    QWidget* _headerHolder;
    QLineEdit* _search = nullptr;
    QComboBox* _chooser = nullptr;
    QToolButton* _refresh = nullptr;
    QPushButton* _add = nullptr;
    QStackedWidget* _body;
    QTableView* _table;
    RecordTableModel* _model;
    RecordActionsDelegate* _delegate;
};

}  // namespace wexa
