#pragma once

#include "screens/entities/entity_records_logic.h"
#include "screens/entities/entity_rows_model.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace wexa {

class BusyIndicator;
class PyTableScroll;
class WexaCard;

// The screens a quick action leads to, made by whoever composes the
// application (the records screen knows none of them). Each returns the
// screen to show over the records, or nullptr when there is none yet; then
// the action's hint is shown instead.
struct EntityRecordsNavigation {
    // entityKind customer, supplier or employee; tab 0 the statement, 1 the invoices.
    std::function<QWidget*(const AppUser& user, const QString& entityKind, qint64 partyId,
                           const QString& partyName, int tab)>
        openStatement;
    std::function<QWidget*(const AppUser& user, InvoiceMode mode, qint64 partyId,
                           const QString& partyName)>
        openInvoices;
    // entityType CUSTOMER, SUPPLIER or EMPLOYEE; voucherType RECEIPT or PAYMENT.
    std::function<QWidget*(const AppUser& user, const QString& entityType, qint64 partyId,
                           const QString& partyName, const QString& voucherType)>
        openVouchers;
};

// One table's records: a page of rows beside the form of the selected one,
// with New (F4), Save (F2, Ctrl+S), Delete (Del outside a text field),
// F5 to read the page again, and the quick actions under the form, whose
// screens open over the records and return to them as they were left.
class OfficialEntityCrudPage : public QWidget {
    Q_OBJECT
public:
    OfficialEntityCrudPage(EntityRecordsConfig config, const AppUser& user,
                           EntityRecordsNavigation navigation = {}, QWidget* parent = nullptr);
    ~OfficialEntityCrudPage() override;

    EntityRecordsLogic& logic() { return _logic; }
    QTableView* table() const { return _table; }
    EntityRowsModel* model() const { return _model; }
    QLineEdit* searchField() const { return _search; }
    QWidget* field(const QString& column) const { return _editors.value(column); }
    QPushButton* newButton() const { return _new; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* deleteButton() const { return _delete; }
    QList<QPushButton*> quickButtons() const { return _quickButtons; }
    QLabel* pageLabel() const { return _pageLabel; }
    QLabel* formBadge() const { return _badge; }
    // The screen shown over the records, nullptr when none.
    QWidget* openedScreen() const;
    bool sideBySide() const { return _sideBySide; }

public slots:
    void closeOpenedScreen();

public:
    // Selects the row shown at that place, as a click on it does.
    void selectRecord(int row);
    void load(bool resetPage = false);
    void newRecord();
    void save();
    void remove();
    void runQuickAction(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    WexaCard* buildGridCard();
    WexaCard* buildFormCard();
    QWidget* makeEditor(const QString& column);
    void showState();
    void pushTexts();
    void notice(const QString& text);
    void open(QWidget* screen, const QString& title);
    // F2 and Ctrl+S save, F4 starts a new record, F5 reads the list again,
    // Delete deletes the chosen record, while the focus is in the records.
    void declareKeys();
    void relayout();
    void highlight(int row);
    // Reads the page; `reportFailure` after a committed write.
    void read(bool resetPage, bool reportFailure);

    EntityRecordsLogic _logic;
    EntityRecordsNavigation _navigation;
    QStackedWidget* _routes;
    QWidget* _records;
    QScrollArea* _bodyScroll = nullptr;
    QBoxLayout* _bodyLayout = nullptr;
    WexaCard* _gridCard = nullptr;
    WexaCard* _formCard = nullptr;
    QLineEdit* _search = nullptr;
    QPushButton* _new = nullptr;
    QPushButton* _save = nullptr;
    QPushButton* _delete = nullptr;
    QLabel* _pageLabel = nullptr;
    QToolButton* _previous = nullptr;
    QToolButton* _next = nullptr;
    BusyIndicator* _busy = nullptr;
    QStackedWidget* _gridBody = nullptr;
    PyTableScroll* _tableScroll = nullptr;
    QTableView* _table = nullptr;
    EntityRowsModel* _model = nullptr;
    QLabel* _badge = nullptr;
    QHash<QString, QWidget*> _editors;
    QList<QPushButton*> _quickButtons;
    bool _sideBySide = true;
    bool _pushing = false;  // the form is being filled from the logic
};

}  // namespace wexa
