/*
 * Declares the parts of the partners screen together: the table model for statement lines, dialogs
 * for a partner, a movement and a day, and the page that holds the widgets. Data passes between
 * them as plain values: a dialog is built from what it should show and read back through values()
 * or day(), while the page reaches the data through PartnersLogic.
 */
#pragma once

#include "screens/partners/partners_logic.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QBoxLayout;
class QCalendarWidget;

namespace wexa {

class PyPageFrame;
class WexaCard;

// The statement lines of the selected partner.
class PartnerStatementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const Rows& rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The model's own member, so the table doesn't depend on the statement it was filled from
    // staying alive.
    Rows _rows;
};

// Adds or edits one partner; checks nothing itself.
class PartnerEditDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the same type that values() returns, so a form can be filled, changed and read back as
    // one value.
    PartnerEditDialog(const PartnerFormValues& values, QWidget* parent);
    PartnerFormValues values() const;
    QLineEdit* nameField() const { return _name; }

private:
    // Empty for a partner not saved yet, as there is no id to give; this tells an addition from an
    // edit.
    std::optional<qint64> _partnerId;
    QLineEdit* _name;
    QLineEdit* _share;
    QLineEdit* _phone;
    QLineEdit* _nationalId;
    QPlainTextEdit* _notes;
    QCheckBox* _active;
};

// Records one movement of a partner; checks nothing itself.
class PartnerMovementDialog : public QDialog {
    Q_OBJECT
public:
    PartnerMovementDialog(const QString& partnerName, QWidget* parent);
    PartnerMovementValues values() const;
    QComboBox* typeField() const { return _type; }
    QWidget* channelRow() const { return _channelRow; }

private:
    void showChannel();

    QComboBox* _type;
    // The amount and the date are free text, so what is typed may be no number or no date at all
    // until something outside the dialog checks it.
    QLineEdit* _amount;
    QLineEdit* _date;
    QWidget* _channelRow;
    QLabel* _channelLabel;
    QComboBox* _channel;
    QPlainTextEdit* _notes;
};

// Picks one end of the statement's period.
class PartnerDayDialog : public QDialog {
    Q_OBJECT
public:
    PartnerDayDialog(const QDate& current, QWidget* parent);
    QDate day() const;

private:
    // A calendar, unlike the typed date of the movement dialog, so what it yields is a QDate and
    // needs no parsing.
    QCalendarWidget* _calendar;
};

// The business's partners: shares, equity, and the selected partner's
// statement with its movements.
class PartnersPage : public QWidget {
    Q_OBJECT
public:
    explicit PartnersPage(const AppUser& user, QWidget* parent = nullptr);
    PartnersLogic& logic() { return *_logic; }
    // The dialog the page has open, if any (for tests and the tour).
    QDialog* openDialog() const { return _dialog; }
    QListView* partnerList() const { return _list; }
    QTableView* statementTable() const { return _table; }
    QString summaryText(int index) const;

    // The row is passed by pointer so that null can stand for a new partner.
    void edit(const Row* row);
    void movement(qint64 partnerId);
    void copyStatement();
    void pickDay(bool fromEnd);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildStatementPanel();
    void refresh();
    void refreshStatement();
    void relayoutBody();
    void showMenu(const QPoint& position);
    void notify(const QString& text);

    PartnersLogic* _logic;
    // A QPointer because the dialog may be deleted on closing; a plain pointer would be left
    // dangling and openDialog() would hand it out.
    QPointer<QDialog> _dialog;
    PyPageFrame* _frame;
    QPushButton* _refresh;
    QLabel* _summaryValues[3];
    QWidget* _body;
    QBoxLayout* _bodyLayout;
    QStackedWidget* _listStack;
    QListView* _list;
    QStandardItemModel* _listModel;
    WexaCard* _statementCard;
    // Three stacks, from the outside in: whether a partner is chosen, how the loading of the
    // statement stands, and, further down, whether it has lines.
    QStackedWidget* _statementStack;
    QStackedWidget* _stateStack;
    QLabel* _statementTitle;
    QPushButton* _fromButton;
    QPushButton* _toButton;
    QPushButton* _copyButton;
    // The one button with a null default, as it is created just for users who may edit.
    QPushButton* _movementButton = nullptr;
    QLabel* _minis[4];
    QStackedWidget* _linesStack;
    QTableView* _table;
    PartnerStatementModel* _model;
};

}  // namespace wexa
