/*
 * Declares the Qt widget for one user's opening setup: a logic object holds the state, and plain
 * pointers keep the widgets that the private build and refresh methods work with. The public
 * actions return void, so a caller gets no result from the call itself, and loaded() is the one
 * signal the class declares. postingRuns() reads its flag straight from the logic object. The page
 * holds the logic and the dialogs itself, while the widget pointers stay null until they are
 * assigned.
 */
#pragma once

#include "screens/opening/opening_setup_logic.h"

#include <QWidget>

#include <memory>

// Forward declarations are enough because these types appear here as pointers; code that calls
// members on the result of recordsTable() has to include the Qt header itself.
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace wexa {

class BusyButton;
class PageHeader;

// The opening setup of the current company and fiscal year: rules, summary,
// the entry form of a new draft, the records, posting and the final close.
class OpeningSetupPage : public QWidget {
    Q_OBJECT
public:
    explicit OpeningSetupPage(const AppUser& user, QWidget* parent = nullptr);
    // Defined out of line so that _dialogs can be deleted where OpeningDialogs is a complete type.
    ~OpeningSetupPage() override;
    const OpeningSetupLogic& logic() const { return _logic; }
    bool postingRuns() const { return _logic.posting; }
    // The caller does not own the table, and gets null as long as _table is unassigned.
    QTableView* recordsTable() const { return _table; }
    bool spinnerShown() const;
    bool tilesStacked() const;

    void load();
    void postDrafts();
    void closeSetup();
    void deleteDraft(qint64 recordId);
    void addDraft();
    void quickAddBankAccount();

signals:
    void loaded();

private:
    void build();
    QWidget* buildSpinnerPage();
    QWidget* buildErrorPage();
    void buildHeaderActions();
    QWidget* buildRulesCard();
    QWidget* buildSummaryTiles();
    QWidget* buildRecordsCard();
    QWidget* buildForm();
    void addTypeChips(QVBoxLayout* body);
    void addDateAndAmount(QVBoxLayout* body);
    void pickDate();
    void addDestinationAndFunding(QVBoxLayout* body);
    void addDetailFields(QVBoxLayout* body);
    void addPreviewAndAdd(QVBoxLayout* body);
    void bindFormFields();
    // The references to pointers are out-parameters; their types fit both triples of fields,
    // receiving and paying, so one method can serve both rows.
    QWidget* bankRow(QComboBox*& choice, QPushButton*& plus, QLabel*& note);
    void refresh();
    void refreshForm();
    void fillRecords();
    void showError(const QString& text);
    void activateRecord(const QModelIndex& index);
    void resizeEvent(QResizeEvent* event) override;

    // Members die before the QWidget base deletes its child widgets, so a child's late signal must
    // not reach _logic. _dialogs, declared after it, is destroyed first.
    OpeningSetupLogic _logic;
    std::unique_ptr<OpeningDialogs> _dialogs;
    bool _syncing = false;
    QStackedLayout* _stack = nullptr;
    QLabel* _errorText = nullptr;
    QVBoxLayout* _contentColumn = nullptr;
    PageHeader* _header = nullptr;
    QPushButton* _post = nullptr;
    QPushButton* _close = nullptr;
    QPushButton* _refresh = nullptr;
    QLabel* _progress = nullptr;
    QLabel* _rulesTitle = nullptr;
    QLabel* _rulesLock = nullptr;
    QLabel* _chipLock = nullptr;
    QBoxLayout* _tilesRow = nullptr;
    bool _phone = false;
    QWidget* _rulesCard = nullptr;
    QList<QLabel*> _tiles;
    QWidget* _formCard = nullptr;
    QList<QPushButton*> _types;
    QLineEdit* _date = nullptr;
    QWidget* _amountBox = nullptr;
    QLineEdit* _amount = nullptr;
    QWidget* _destinationBox = nullptr;
    QComboBox* _destination = nullptr;
    QWidget* _receivingBox = nullptr;
    QComboBox* _receivingBank = nullptr;
    QPushButton* _receivingPlus = nullptr;
    QLabel* _receivingNote = nullptr;
    QWidget* _fundingBox = nullptr;
    QComboBox* _funding = nullptr;
    QWidget* _payingBox = nullptr;
    QComboBox* _payingBank = nullptr;
    QPushButton* _payingPlus = nullptr;
    QLabel* _payingNote = nullptr;
    QWidget* _categoryBox = nullptr;
    QLabel* _categoryLabel = nullptr;
    QComboBox* _category = nullptr;
    QWidget* _assetBox = nullptr;
    QLineEdit* _assetName = nullptr;
    QLineEdit* _usefulLife = nullptr;
    QWidget* _inventoryBox = nullptr;
    QComboBox* _item = nullptr;
    QLineEdit* _quantity = nullptr;
    QLineEdit* _unitCost = nullptr;
    QLineEdit* _stockValue = nullptr;
    QWidget* _creditorBox = nullptr;
    QLabel* _creditorLabel = nullptr;
    QLineEdit* _creditor = nullptr;
    QPlainTextEdit* _description = nullptr;
    QLabel* _preview = nullptr;
    BusyButton* _add = nullptr;
    QLabel* _recordsChip = nullptr;
    QLabel* _noRecords = nullptr;
    QStandardItemModel* _model = nullptr;
    QTableView* _table = nullptr;
    QWidget* _tableScroll = nullptr;
};

}  // namespace wexa
