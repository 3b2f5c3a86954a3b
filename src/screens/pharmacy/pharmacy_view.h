#pragma once

#include "access/app_user.h"
#include "screens/pharmacy/batches_logic.h"
#include "screens/pharmacy/medicine_cards_logic.h"
#include "screens/pharmacy/pharmacy_alerts_logic.h"
#include "screens/pharmacy/pharmacy_overview_logic.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QVBoxLayout;

namespace wexa {

class BusyButton;
class BusyIndicator;

// The pharmacy page: a header, five tabs, and the shown tab's view, made
// afresh each time its tab is chosen so it always reads current data.
class PharmacyMedicinesPage : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyMedicinesPage(const AppUser& user, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return _tabs; }
    QWidget* currentTab() const { return _current; }

private:
    void showTab(int index);

    AppUser _user;
    QTabBar* _tabs;
    QVBoxLayout* _holder;
    QWidget* _current = nullptr;
};

// The stock overview: five tiles and the two nearest lists.
class PharmacyOverviewTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyOverviewTab(QWidget* parent = nullptr);
    void reload();
    bool loading() const { return _loading; }

signals:
    void loaded();

private:
    void showData(const PharmacyOverviewData& overview);

    bool _loading = true;
    PharmacyOverviewLogic _logic;
    BusyIndicator* _spinner;
    QWidget* _scroll;
    QVBoxLayout* _column;
};

// The medicine cards register.
// What the cards and batches tabs share: a search field, the spinner of the
// first load, and the table whose rows are acted on by Enter or by a click on
// one column; reads run on a worker and the newest answer is shown.
class PharmacyTableTab : public QWidget {
    Q_OBJECT
public:
    bool loading() const { return _loading; }
    QLineEdit* searchField() const { return _search; }
    QTableView* table() const { return _table; }

signals:
    void loaded();

protected:
    PharmacyTableTab(const AppUser& user, QWidget* parent);
    QLineEdit* makeSearch(const QString& hint, int minimumWidth);
    // The spinner and the table under the command bar; `act` gets the row of
    // an activated line or of a click in `actionColumn`.
    void placeTable(QVBoxLayout* column, QAbstractItemModel* model, int columnWidth,
                    int actionColumn, std::function<void(int)> act);
    // `start(show, fail)` starts the logic's read; `show` gets the newest answer.
    template <class Start, class Show>
    void load(Start start, Show show);

    AppUser _user;

private:
    void refresh();

    bool _loading = true;
    bool _firstLoad = true;
    QLineEdit* _search = nullptr;
    BusyIndicator* _spinner = nullptr;
    QTableView* _table = nullptr;
    QWidget* _scroll = nullptr;
};

class MedicineCardsTab : public PharmacyTableTab {
    Q_OBJECT
public:
    explicit MedicineCardsTab(const AppUser& user, QWidget* parent = nullptr);
    void reload();
    void addCard();
    void editRow(int row);
    CardsTableModel* model() const { return _model; }

private:
    QPushButton* _refresh;
    QPushButton* _add;
    CardsTableModel* _model;
    MedicineCardsLogic _logic;
};

// The editor of one medicine card. Saving asks for confirmation and saves in
// place; a failed save leaves the dialog open with its values and says why.
class MedicineCardDialog : public QDialog {
    Q_OBJECT
public:
    MedicineCardDialog(const CardEditorState& start, QWidget* parent = nullptr);
    CardEditorState state() const;
    QLineEdit* field(const QString& key) const;
    QLabel* message() const { return _message; }
    QLabel* stockLine() const { return _stockLine; }

private:
    void save();
    void redraw();

    CardEditorState _start;
    QMap<QString, QLineEdit*> _fields;
    QComboBox* _schedule;
    QCheckBox* _prescription;
    QPushButton* _boxChip;
    QPushButton* _stripChip;
    QPushButton* _baseChip;
    QComboBox* _saleUnit;
    QComboBox* _purchaseUnit;
    QLabel* _stockLine;
    QLabel* _message;
    QPushButton* _saveButton;
};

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
    MedicineCardsLogic _logic;
    std::optional<Row> _chosen;
};

// The batches with their expiry, days left and status.
class BatchesTab : public PharmacyTableTab {
    Q_OBJECT
public:
    explicit BatchesTab(const AppUser& user, QWidget* parent = nullptr);
    void reload();
    void changeStatusAt(int row);
    QComboBox* statusFilter() const { return _status; }
    BatchesTableModel* model() const { return _model; }

private:
    QComboBox* _status;
    QPushButton* _refresh;
    BatchesTableModel* _model;
    BatchesLogic _logic;
};

// The current branch's expiry and reorder alerts.
class PharmacyAlertsTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyAlertsTab(QWidget* parent = nullptr);
    void reload();
    bool loading() const { return _loading; }

signals:
    void loaded();

private:
    void showData(const PharmacyAlertsData& alerts);

    bool _loading = true;
    bool _firstLoad = true;
    PharmacyAlertsLogic _logic;
    BusyIndicator* _spinner;
    QWidget* _scroll;
    QVBoxLayout* _column;
};

// The stock report written on request.
class PharmacyReportTab : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyReportTab(QWidget* parent = nullptr);
    void analyze();
    QString reportText() const;
    BusyButton* analyzeButton() const { return _analyze; }

signals:
    void analyzed();

private:
    BusyButton* _analyze;
    QPlainTextEdit* _report;
    PharmacyAlertsLogic _logic;
};

}  // namespace wexa
