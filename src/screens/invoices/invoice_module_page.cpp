/*
 * Puts one module, sales or purchases depending on the constructor, into three tabs at fixed
 * indexes: new operation 0, return 1, archive 2. Both constructors build the tab widget, store the
 * user and the rights, and then add the tabs in that order, because the functions that make the
 * pages read those members. An archive row goes through openReturn() into a fresh return page; for
 * a correction, the `done` callback leads back to tab 0 with a new operation. Pages are swapped by
 * replaceTab(), which keeps the index and deletes the old page later.
 */
#include "screens/invoices/invoice_module_page.h"

#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_access.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "support/shared_texts.h"
#include "ui/keyboard_focus.h"
#include "ui/page_header.h"
#include "ui/wexa_card.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa {

namespace {

// The stretches above and below keep the card in the middle of the tab. The holder has no parent
// here; the tab widget that receives it takes it over.
QWidget* permissionMessage(const QString& message) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    auto* label = new QLabel(message);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-weight:bold;"));
    auto* card = new WexaCard;
    card->setChild(label);
    card->setMaximumWidth(520);
    column->addStretch();
    column->addWidget(card, 0, Qt::AlignCenter);
    column->addStretch();
    return holder;
}

}  // namespace

InvoiceModulePage::InvoiceModulePage(const AppUser& user, sales::SalesDialogs* dialogs,
                                     sales::ModuleParty party, QWidget* parent)
    : QWidget(parent), _party(std::move(party)), _salesDialogs(dialogs) {
    setLayoutDirection(Qt::RightToLeft);
    const sales::InvoiceModuleAccess access = sales::salesModuleAccess(user);
    addHeaderAndTabs(shared_text::kPointOfSale, QStringLiteral("point_of_sale"));
    // The page keeps its own AppUser, because later pages are built from it when the constructor's
    // reference may be gone.
    _user = std::make_unique<AppUser>(user);
    _mayCreate = access.mayCreate;
    _tabs->addTab(makeNewOperation(), sales_text::kTabNew);
    addArchiveTabs(user, true, access.mayEdit, sales_text::kNoReturnPermission);
}

InvoiceModulePage::InvoiceModulePage(const AppUser& user, InvoiceMode mode,
                                     purchase::PurchaseDialogs* dialogs, sales::ModuleParty party,
                                     QWidget* parent)
    : QWidget(parent), _mode(mode), _party(std::move(party)), _purchaseDialogs(dialogs) {
    setLayoutDirection(Qt::RightToLeft);
    addHeaderAndTabs(shared_text::kMedicinePurchases, QStringLiteral("shopping_cart"));
    _user = std::make_unique<AppUser>(user);
    // Has to be set before makeNewOperation(), which would otherwise find the default false and
    // return the permission message.
    _mayCreate = user.hasPermission(QStringLiteral("purchase.create"));
    _tabs->addTab(makeNewOperation(), sales_text::kTabNew);
    addArchiveTabs(user, false, user.hasPermission(QStringLiteral("purchase.edit")),
                   purchase_text::kModuleNoReturn);
}

void InvoiceModulePage::addHeaderAndTabs(const QString& title, const QString& icon) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _header = new PageHeader(title, sales_text::kSubtitle, {}, icon);
    column->addWidget(_header);
    _tabs = new QTabWidget;
    _tabs->setDocumentMode(true);
    // The tabs are switched with the mouse or Ctrl+Tab; the bar draws no focus.
    _tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Lower tabs than elsewhere: the working page under them needs the height.
    _tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 12px; }"));
    column->addWidget(_tabs, 1);
    // The keys go with the tab shown, to its working field, never to what
    // the window finds first when the old tab's control is hidden.
    connect(_tabs, &QTabWidget::currentChanged, this, [this] {
        // The zero delay lets the tab switch finish, along with the focus change it causes. The
        // conditions are tested when the timer fires, since by then the page may be hidden or a
        // modal dialog may hold the keys. With `this` as context the call is dropped if the page
        // is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && QApplication::activeModalWidget() == nullptr)
                focusWorkingField(_tabs->currentWidget());
        });
    });
}

void InvoiceModulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page's own height decides: at 759 pixels the subtitle goes, at 760 it is back.
    _header->setSubtitle(height() < kCompactHeight ? QString() : sales_text::kSubtitle);
}

void InvoiceModulePage::addArchiveTabs(const AppUser& user, bool isSales, bool mayEdit,
                                       const QString& noReturnMessage) {
    // Stored before makeArchive() runs, which reads both flags.
    _isSales = isSales;
    _mayEdit = mayEdit;
    if (mayEdit) {
        _return = new ReturnInvoicePage(user, isSales);
        _tabs->addTab(_return, sales_text::kTabReturn);
    } else {
        _tabs->addTab(permissionMessage(noReturnMessage), sales_text::kTabReturn);
    }
    // An empty placeholder, so that index 2 exists when makeArchive() swaps the real page in
    // through replaceTab().
    _tabs->addTab(new QWidget, sales_text::kTabArchive);
    makeArchive();
    // Each visit of the archive starts from its first page with no filters.
    connect(_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kArchiveTab)
            makeArchive();
    });
}

QWidget* InvoiceModulePage::makeNewOperation() {
    const bool sales = _mode == InvoiceMode::sales;
    // Without the right to create, _counter and _purchases both stay null.
    if (!_mayCreate)
        return permissionMessage(sales ? sales_text::kNoCreatePermission
                                       : purchase_text::kModuleNoCreate);
    if (sales) {
        // The party is read at the moment the page is made, so a page built after a correction
        // request gets that document's party.
        _counter = new CounterSalesPage(*_user, _salesDialogs, _party.id(), _party.name());
        return _counter;
    }
    _purchases = new PurchaseInvoicePage(*_user, _purchaseDialogs, _party.id(), _party.name());
    return _purchases;
}

void InvoiceModulePage::makeArchive() {
    InvoiceArchivePage::RowCallback onCancel;
    InvoiceArchivePage::RowCallback onCorrection;
    // Without the right to edit, both callbacks stay empty and the archive is given no way into
    // openReturn().
    if (_mayEdit) {
        onCancel = [this](const Row& row) { openReturn(row, false); };
        onCorrection = [this](const Row& row) { openReturn(row, true); };
    }
    _archive = new InvoiceArchivePage(*_user, _isSales, onCancel, onCorrection);
    replaceTab(kArchiveTab, _archive, sales_text::kTabArchive);
}

void InvoiceModulePage::openReturn(const Row& row, bool correction) {
    Row prefill = row;
    // A row without an invoice_number is looked up by its doc_no: an empty number with doc_no 57
    // prefills 57.
    const QVariant number = row.value(QStringLiteral("invoice_number"));
    prefill.set(QStringLiteral("invoice_number"), number.isNull() || number.toString().isEmpty()
                                                      ? row.value(QStringLiteral("doc_no"))
                                                      : number);
    // A correction's party stays with every new operation made from now on,
    // until a cancellation is asked for.
    _party.archiveRequest(row, correction);
    // Stays empty for a cancellation, which leaves the new operation on tab 0 as it is.
    std::function<void()> done;
    if (correction) {
        // The corrected invoice is entered anew, on a fresh page.
        done = [this] {
            // The return tab stays, but as a plain one: a later return must
            // never enter the corrected invoice anew over the cart on tab 0.
            if (_return != nullptr)
                _return->leaveCorrection();
            replaceTab(0, makeNewOperation(), sales_text::kTabNew);
            // The signal block inside replaceTab() has ended, so this switch emits currentChanged
            // and the fresh page gets the keys.
            _tabs->setCurrentIndex(0);
            makeArchive();
        };
    }
    _return = new ReturnInvoicePage(*_user, _isSales, prefill, correction, done);
    replaceTab(kReturnTab, _return, sales_text::kTabReturn);
    _tabs->setCurrentIndex(kReturnTab);
}

void InvoiceModulePage::replaceTab(int index, QWidget* page, const QString& label) {
    QWidget* old = _tabs->widget(index);
    // Without the block, rebuilding the archive while it is shown would emit currentChanged for
    // its index again, and the handler would call makeArchive() without end.
    const QSignalBlocker block(_tabs);
    // Asked before the removal, which moves the current index to another tab.
    const bool current = _tabs->currentIndex() == index;
    _tabs->removeTab(index);
    _tabs->insertTab(index, page, label);
    if (current)
        _tabs->setCurrentIndex(index);
    // removeTab() only takes the page out of the tabs and does not delete it, so that is done
    // here.
    if (old != nullptr) {
        old->hide();
        // The old page may be the one whose button brought us here.
        old->deleteLater();
    }
}

}  // namespace wexa
