#pragma once

#include "screens/vouchers/voucher_form_logic.h"
#include "screens/vouchers/voucher_history_logic.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTableView;

namespace wexa {

class BusyIndicator;
class PyFormGrid;

// The dialogs of the vouchers screens, behind one interface so that tests can
// answer them without a window.
class VoucherDialogs {
public:
    virtual ~VoucherDialogs() = default;
    // The party chosen in the picker of that kind, or none.
    virtual std::optional<Row> pickParty(QWidget* parent, const QString& kind,
                                         const QString& title) = 0;
    // The reason of a write-off, trimmed and not empty, or none.
    virtual std::optional<QString> askReason(QWidget* parent) = 0;
    // The edit dialog's values with the reason, or none.
    virtual std::optional<VoucherEditForm> editVoucher(QWidget* parent, const QString& title,
                                                       const VoucherEditForm& start) = 0;

    static VoucherDialogs& current();
    // Puts dialogs in force (nullptr: the real ones); the caller keeps them.
    static void install(VoucherDialogs* dialogs);
};

// The new voucher form.
class VoucherFormView : public QWidget {
    Q_OBJECT
public:
    VoucherFormView(const AppUser& user, const VoucherPresets& presets, QWidget* parent = nullptr);
    const VoucherFormLogic& logic() const { return _logic; }

signals:
    void voucherTypeChanged(const QString& type);
    void voucherSaved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F2 saves, as the save button says, while the focus is in the form.
    bool pageKeysActive() const;
    void build();
    void load();
    void readNumber();
    void refresh();
    void setMode(const QString& type);
    void pickParty();
    void pickDate();
    void askClear();
    void save();
    void pushFields();

    VoucherFormLogic _logic;
    quint64 _numberGeneration = 0;
    BusyIndicator* _spinner = nullptr;
    QWidget* _content = nullptr;
    QLabel* _header = nullptr;
    QPushButton* _receiptMode = nullptr;
    QPushButton* _paymentMode = nullptr;
    QLineEdit* _date = nullptr;
    QLabel* _weekday = nullptr;
    QComboBox* _kind = nullptr;
    QWidget* _partyBox = nullptr;
    QPushButton* _party = nullptr;
    QWidget* _otherBox = nullptr;
    QLineEdit* _otherName = nullptr;
    QWidget* _employeePayBox = nullptr;
    QComboBox* _employeePay = nullptr;
    QComboBox* _method = nullptr;
    QWidget* _chequeBox = nullptr;
    QLineEdit* _chequeNo = nullptr;
    QLineEdit* _chequeBank = nullptr;
    QLineEdit* _chequeDue = nullptr;
    QLineEdit* _paid = nullptr;
    QLineEdit* _discount = nullptr;
    QLabel* _balance = nullptr;
    QPlainTextEdit* _notes = nullptr;
    QPushButton* _clear = nullptr;
    QPushButton* _save = nullptr;
};

// The vouchers history with its administrative edit and write-off.
class VoucherHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit VoucherHistoryView(const AppUser& user, QWidget* parent = nullptr);
    const VoucherHistoryLogic& logic() const { return _logic; }
    QTableView* table() const { return _table; }
    void reload();

private:
    void showRows();
    void refresh();
    void selectAt(const QModelIndex& index);
    void writeOff();
    void edit();

    VoucherHistoryLogic _logic;
    VoucherTableModel* _model;
    QLineEdit* _search = nullptr;
    QComboBox* _filter = nullptr;
    QPushButton* _refresh = nullptr;
    QPushButton* _edit = nullptr;
    QPushButton* _writeOff = nullptr;
    QLabel* _chip = nullptr;
    BusyIndicator* _spinner = nullptr;
    QTableView* _table = nullptr;
    QWidget* _tableScroll = nullptr;
    QLabel* _empty = nullptr;
};

// The vouchers screen: the new voucher form or the history, under a header
// with the type badge and the two switches.
class VoucherModulePage : public QWidget {
    Q_OBJECT
public:
    VoucherModulePage(const AppUser& user, const VoucherPresets& presets = {},
                      QWidget* parent = nullptr);
    bool historyShown() const { return _history != nullptr; }
    int historyVersion() const { return _historyVersion; }
    QString badgeType() const { return _badgeType; }
    VoucherFormView* form() const { return _form; }
    VoucherHistoryView* history() const { return _history; }
    void showForm();
    void showHistory();

private:
    void setBadge(const QString& type);
    void styleSwitches();

    AppUser _user;
    VoucherPresets _presets;
    QString _badgeType = QStringLiteral("RECEIPT");
    int _historyVersion = 0;
    QLabel* _badge = nullptr;
    QPushButton* _newButton = nullptr;
    QPushButton* _historyButton = nullptr;
    QWidget* _body = nullptr;
    VoucherFormView* _form = nullptr;
    VoucherHistoryView* _history = nullptr;
};

}  // namespace wexa
