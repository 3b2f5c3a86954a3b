#include "screens/invoices/invoice_module_page.h"

#include "screens/invoices/counter_sales_view.h"
#include "screens/invoices/purchase_invoice_view.h"
#include "screens/invoices/purchase_texts.h"
#include "screens/invoices/sales_texts.h"
#include "ui/page_frames.h"
#include "ui/shared_views.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace wexa {

namespace text = sales_text;

namespace {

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
                                     QWidget* parent)
    : QWidget(parent) {
    setLayoutDirection(Qt::RightToLeft);
    const sales::InvoiceModuleAccess access = sales::salesModuleAccess(user);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new PageHeader(text::kTitle, text::kSubtitle, {}, QStringLiteral("point_of_sale")));
    _tabs = new QTabWidget;
    _tabs->setDocumentMode(true);
    // The tabs are switched with the mouse or Ctrl+Tab; the bar draws no focus.
    _tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    if (access.mayCreate) {
        _counter = new CounterSalesPage(user, dialogs);
        _tabs->addTab(_counter, text::kTabNew);
    } else {
        _tabs->addTab(permissionMessage(text::kNoCreatePermission), text::kTabNew);
    }
    _tabs->addTab(access.mayEdit ? permissionMessage(text::kTabReturn + QStringLiteral(" — ") +
                                                     text::kNotYetAvailable)
                                 : permissionMessage(text::kNoReturnPermission),
                  text::kTabReturn);
    _tabs->addTab(
        permissionMessage(text::kTabArchive + QStringLiteral(" — ") + text::kNotYetAvailable),
        text::kTabArchive);
    column->addWidget(_tabs, 1);
}

InvoiceModulePage::InvoiceModulePage(const AppUser& user, InvoiceMode mode,
                                     purchase::PurchaseDialogs* dialogs, QWidget* parent)
    : QWidget(parent), _mode(mode) {
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageHeader(purchase_text::kModuleTitle, text::kSubtitle, {},
                                     QStringLiteral("shopping_cart")));
    _tabs = new QTabWidget;
    _tabs->setDocumentMode(true);
    // The tabs are switched with the mouse or Ctrl+Tab; the bar draws no focus.
    _tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    if (user.hasPermission(QStringLiteral("purchase.create"))) {
        _purchases = new PurchaseInvoicePage(user, dialogs);
        _tabs->addTab(_purchases, text::kTabNew);
    } else {
        _tabs->addTab(permissionMessage(purchase_text::kModuleNoCreate), text::kTabNew);
    }
    _tabs->addTab(
        user.hasPermission(QStringLiteral("purchase.edit"))
            ? permissionMessage(text::kTabReturn + QStringLiteral(" — ") + text::kNotYetAvailable)
            : permissionMessage(purchase_text::kModuleNoReturn),
        text::kTabReturn);
    _tabs->addTab(
        permissionMessage(text::kTabArchive + QStringLiteral(" — ") + text::kNotYetAvailable),
        text::kTabArchive);
    column->addWidget(_tabs, 1);
}

}  // namespace wexa
