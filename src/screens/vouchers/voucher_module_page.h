/*
 * Declares the page that holds either the form or the history and exposes which one is shown.
 */
#pragma once

#include "access/app_user.h"
#include "screens/vouchers/voucher_form_view.h"
#include "screens/vouchers/voucher_history_view.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace wexa {

// The vouchers screen: the new voucher form or the history, under a header
// with the type badge and the two switches.
class VoucherModulePage : public QWidget {
    Q_OBJECT
public:
    VoucherModulePage(const AppUser& user, const VoucherPresets& presets = {},
                      QWidget* parent = nullptr);
    bool historyShown() const { return _history != nullptr; }
    // Rises with each saved voucher and each opening of the history; it never goes down.
    int historyVersion() const { return _historyVersion; }
    QString badgeType() const { return _badgeType; }
    // Null while the history is shown, as history() is while the form is. Do not keep either
    // pointer across a switch, since the view behind it is deleted.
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
    // Once the constructor is done, exactly one of these two is set between calls.
    VoucherFormView* _form = nullptr;
    VoucherHistoryView* _history = nullptr;
};

}  // namespace wexa
