/*
 * Walks the application, from its splash to the states of a synchronisation, as an ordered list of
 * stops, and hands a visitor the stops' widgets at several sizes and themes. tourStops() builds
 * the list; AppTour::run() enters each stop, arranges and settles it, gathers what is out of view
 * and calls the visitor. Stops share one window and one database, and later ones build on what
 * earlier ones wrote or left open, so their order matters and even the ones not pictured are
 * entered. A problem inside a stop is recorded by fail() and makes run() return false at the end.
 */
#include "screens/tour/app_tour.h"
#include "screens/tour/audit_portal_stops.h"
#include "screens/tour/column_audit.h"
#include "screens/tour/company_stops.h"
#include "screens/tour/layout_audit.h"
#include "screens/tour/opening_stops.h"
#include "screens/tour/partner_stops.h"
#include "screens/tour/payment_review_stops.h"
#include "screens/tour/pharmacy_stops.h"
#include "screens/tour/record_stops.h"
#include "screens/tour/report_stops.h"
#include "screens/tour/statement_stops.h"
#include "screens/tour/stock_stops.h"
#include "screens/tour/treasury_stops.h"
#include "screens/tour/user_stops.h"

#include "access/auth_service.h"
#include "app_composition.h"
#include "cloud/cloud_texts.h"
#include "context/installation_binding_service.h"
#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/invoice_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/frame/first_run_admin_screen.h"
#include "screens/frame/login_screen.h"
#include "screens/frame/startup_error_screen.h"
#include "screens/frame/wexa_app.h"
#include "screens/invoices/counter/cart_line_widget.h"
#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/counter_sales_page.h"
#include "screens/invoices/counter/credit_limit_dialog.h"
#include "screens/invoices/counter/drafts_sheet.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/package_choice_dialog.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/invoice_module_page.h"
#include "screens/invoices/purchases/add_medicine_dialog.h"
#include "screens/invoices/purchases/item_quick_edit_dialog.h"
#include "screens/invoices/purchases/purchase_invoice_page.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/returns/delete_reason_dialog.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/returns/return_invoice_page.h"
#include "screens/invoices/shared/entity_picker_dialog.h"
#include "screens/invoices/shared/item_picker_dialog.h"
#include "screens/invoices/shared/item_search_dialog.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "screens/invoices/shared/save_choice_dialog.h"
#include "screens/invoices/shared/text_fields_dialog.h"
#include "screens/shell/dashboard_page.h"
#include "screens/shell/edit_record_dialog.h"
#include "screens/shell/generic_table_page.h"
#include "screens/shell/main_shell.h"
#include "screens/shell/record_table_model.h"
#include "screens/shell/reset_dialog.h"
#include "screens/shell/shell_texts.h"
#include "screens/shell/system_settings_page.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/busy_button.h"
#include "ui/confirmation_dialog.h"
#include "ui/dialogs.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/wexa_summary_strip.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// Says yes to every request without showing a dialog, so a click that asks for confirmation goes
// straight through instead of waiting for an answer. The confirmation dialog's own looks are shown
// by stops that build it directly, see confirmation().
class AlwaysConfirm : public DialogPresenter {
public:
    bool confirm(QWidget*, const ConfirmationRequest&) override { return true; }
};

AlwaysConfirm& confirmations() {
    static AlwaysConfirm always;
    return always;
}

// A few customers, so the table screen has rows to show.
// Items in stock for the counter: medicines by box, strip and pill.
void addSampleStock() {
    const QStringList names = {
        QStringLiteral("بنادول إكسترا 500 ملغ"), QStringLiteral("أموكسيسيلين 250 ملغ"),
        QStringLiteral("فيتامين سي فوار"),       QStringLiteral("شراب السعال للأطفال"),
        QStringLiteral("أوميبرازول 20 ملغ"),     QStringLiteral("مرهم مضاد حيوي"),
        QStringLiteral("قطرة عين مرطبة"),        QStringLiteral("إيبوبروفين 400 ملغ"),
        QStringLiteral("شاش طبي معقم"),          QStringLiteral("ميتفورمين 850 ملغ"),
        QStringLiteral("لوراتادين 10 ملغ"),      QStringLiteral("محلول ملحي للأنف"),
    };
    const auto db = AppDatabase::instance().db();
    // Twelve items with rising figures: barcodes 62210100 to 62210111, quantities 60 to 170, sale
    // prices 12.50 to 45.50 and purchase prices 8 to 30, so each sells above its cost. Twelve is
    // also more than the five lines the till checks look for.
    for (int i = 0; i < names.size(); ++i) {
        const qint64 id =
            db.rawInsert(QStringLiteral("INSERT INTO items (name, barcode, quantity, sale_price, "
                                        "purchase_price, company_id) VALUES (?, ?, ?, ?, ?, 1)"),
                         {names[i], QStringLiteral("62210%1").arg(100 + i), 60 + 10 * i,
                          12.5 + 3 * i, 8 + 2 * i});
        // Every third item, so 0, 3, 6 and 9, gets a drug profile of 10 units a strip and 3 strips
        // a box, 30 to the box; the others stay plain items. INSERT OR IGNORE keeps a profile that
        // the item may already have.
        if (i % 3 == 0) {
            db.rawInsert(QStringLiteral("INSERT OR IGNORE INTO pharmacy_drug_profiles (item_id, "
                                        "is_medicine, units_per_strip, strips_per_box, "
                                        "allow_strip_sale, allow_base_sale) "
                                        "VALUES (?, 1, 10, 3, 1, 1)"),
                         {id});
        }
    }
}

// Goes to the sales page and returns its counter. A missing page has already been recorded by
// openShellPage(); the failure here also covers a page that came without a counter. Callers only
// test for nullptr.
CounterSalesPage* openCounter(AppTour& tour) {
    auto* module = qobject_cast<InvoiceModulePage*>(
        tour.openShellPage(QStringLiteral("sales"), "wexa::InvoiceModulePage"));
    if (module == nullptr || module->counter() == nullptr) {
        tour.fail(QStringLiteral("no counter on the sales page"));
        return nullptr;
    }
    return module->counter();
}

PurchaseInvoicePage* openPurchases(AppTour& tour) {
    auto* module = qobject_cast<InvoiceModulePage*>(
        tour.openShellPage(QStringLiteral("purchases"), "wexa::InvoiceModulePage"));
    if (module == nullptr || module->purchases() == nullptr) {
        tour.fail(QStringLiteral("no purchase screen on the purchases page"));
        return nullptr;
    }
    return module->purchases();
}

// The sizes of a till: the host's own window and the common laptop screen.
const QList<QSize> kTillSizes{{1280, 720}, {1366, 768}};
// A till's sizes and two narrow windows, down to a phone's.
const QList<QSize> kTillAndPhoneSizes{{1280, 720}, {1366, 768}, {700, 720}, {600, 720}};

// The open page's counter or purchase screen, as the shell shows it.
InvoiceModulePage* openModule(AppTour& tour) {
    // Looks at the page on show and does not navigate, so the view checks judge the stop as it
    // stands. Without a shell, or with another kind of page open, the result is nullptr.
    MainShell* main = tour.shell();
    return main != nullptr ? qobject_cast<InvoiceModulePage*>(main->pageWidget()) : nullptr;
}

// The labels of a summary strip's items that a till needs in view.
QList<QWidget*> summaryLabels(QWidget* page, const QStringList& titles) {
    // Adds one entry for each title, and nullptr where no label fits, which outOfView() then
    // reports as a missing control. A label counts only when it is visible and its grandparent is
    // a summary strip, so the same words elsewhere on the page do not match; of several matches
    // the last one found wins.
    QList<QWidget*> found;
    for (const QString& title : titles) {
        QWidget* match = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible() && label->parentWidget() != nullptr &&
                label->text().contains(title) &&
                qobject_cast<WexaSummaryStrip*>(label->parentWidget()->parentWidget()) != nullptr) {
                match = label;
            }
        }
        found.append(match);
    }
    return found;
}

// At least five lines (all of them when fewer) and the room for five.
QStringList linesInView(QWidget* window, const QList<QWidget*>& lines, QWidget* area,
                        int roomForFive) {
    QStringList faults;
    // A line wider than the table's room scrolls across: only its height
    // counts here.
    int whole = 0;
    for (QWidget* line : lines) {
        const QRect shown = visibleRectIn(line, window);
        whole += line->isVisible() && shown.height() == line->height() ? 1 : 0;
    }
    // With 12 lines of which 4 show whole, 4 is less than min(5, 12) and gives a fault; with 3
    // lines all 3 must show; with none there is nothing to miss.
    if (whole < std::min<qsizetype>(5, lines.size())) {
        faults.append(QStringLiteral("only %1 of %2 lines in view").arg(whole).arg(lines.size()));
    }
    // The area is measured on its own, because a cart with few lines can show them all and still
    // leave too little room for five. A missing area counts as 0 px high.
    const int shown = area != nullptr ? visibleRectIn(area, window).height() : 0;
    if (shown < roomForFive) {
        faults.append(QStringLiteral("the lines' area shows %1 px, five lines need %2")
                          .arg(shown)
                          .arg(roomForFive));
    }
    return faults;
}

// What a till screen needs in view: its fields and buttons, and its lines
// with room for five of them.
QStringList tillFaults(QWidget* window, const QList<QWidget*>& needed, int lineCount,
                       const std::function<QWidget*(int)>& line, QWidget* area, int roomForFive) {
    QStringList faults = outOfView(window, needed);
    QList<QWidget*> lines;
    for (int i = 0; i < lineCount; ++i) {
        lines.append(line(i));
    }
    return faults + linesInView(window, lines, area, roomForFive);
}

// The counter at a till: the scan field, five cart lines, the total and the
// remaining amount, the cash field (with the payment details open) and the
// save button, all without scrolling.
QStringList counterInView(AppTour& tour) {
    InvoiceModulePage* module = openModule(tour);
    CounterSalesPage* counter = module != nullptr ? module->counter() : nullptr;
    if (counter == nullptr) {
        return {QStringLiteral("no counter in view")};
    }
    // The three columns and the stacked arrangement (the side panel open)
    // hold it all; the phone column scrolls through its cards.
    if (counter->arrangement() == sales::Arrangement::Phone) {
        return {};
    }
    QList<QWidget*> needed{counter->quickScanField(), counter->saveButton()};
    needed += summaryLabels(counter, {ui_text::kNet, sales_text::kSumRemaining});
    // The stacked arrangement keeps the cash field beside the scan field.
    if (counter->arrangement() == sales::Arrangement::Stacked) {
        needed.append(counter->cashField());
    }
    // In the three columns the payment details open take the cart's place
    // under the extra data on a low window: the cash field is then in view
    // instead of the lines.
    else if (counter->logic().paymentDetailsOpen()) {
        // Returns before the lines are looked at, since the payment details stand where they were;
        // a stop that wants the lines checked in three columns closes the details first, as 10c1
        // does.
        needed.append(counter->cashField());
        return outOfView(&tour.window, needed);
    }
    // The quantity and total of each line in view are read at a glance:
    // never cut across.
    for (int i = 0; i < counter->cartRowCount(); ++i) {
        // Only lines showing at full height are added; one that is scrolled out would otherwise
        // bring a fault for its fields, although five lines in view are enough.
        CartLineWidget* line = counter->cartLine(i);
        if (line->isVisible() && visibleRectIn(line, &tour.window).height() == line->height()) {
            needed << line->quantityField() << line->totalLabel();
        }
    }
    return tillFaults(
        &tour.window, needed, counter->cartRowCount(), [&](int i) { return counter->cartLine(i); },
        // The cart's header stands above its lines' area.
        counter->cartArea(), 5 * 42);
}

// The purchase screen at a till: the item search, five lines, the totals
// and the save button, without scrolling.
QStringList purchaseInView(AppTour& tour) {
    InvoiceModulePage* module = openModule(tour);
    PurchaseInvoicePage* page = module != nullptr ? module->purchases() : nullptr;
    if (page == nullptr) {
        return {QStringLiteral("no purchase screen in view")};
    }
    // Below 1080 px nothing is asked, so of kTillAndPhoneSizes the 700 and 600 px windows pass
    // without a check, while 1280 and 1366 are checked.
    if (tour.window.width() < 1080) {
        return {};
    }
    QList<QWidget*> needed{page->quickSearchField(), page->saveButton()};
    needed += summaryLabels(page, {ui_text::kNet, purchase_text::kSumRemaining});
    return tillFaults(
        &tour.window, needed, page->rowCount(), [&](int i) { return page->lineWidget(i); },
        page->linesArea(), 38 + 5 * 46);
}

// Brings the till's working place back into view after the checks of the
// theme before moved the focus through the page.
void tillInView(AppTour& tour) {
    InvoiceModulePage* module = openModule(tour);
    if (module == nullptr) {
        return;
    }
    if (PurchaseInvoicePage* page = module->purchases()) {
        // The focus walk leaves the lines scrolled to the last one it reached.
        if (auto* lines = qobject_cast<QScrollArea*>(page->linesArea()->parentWidget())) {
            // The parent of linesArea() holds the scroll bar; when that parent is not a scroll
            // area the cast gives nullptr and this step falls away.
            lines->verticalScrollBar()->setValue(0);
        }
        // Each call may move the same outer scroll area and undo part of the one before, so the
        // last call decides: the lines come into view first and the search field is then put back
        // on screen.
        scrollIntoView(page->quickSearchField(), 0);
        scrollIntoView(page->linesArea(), 0);
        scrollIntoView(page->quickSearchField(), 0);
    }
    if (CounterSalesPage* counter = module->counter()) {
        scrollIntoView(counter->quickScanField(), 0);
        scrollIntoView(counter->saveButton(), 0);
        scrollIntoView(counter->cartArea(), 0);
    }
}

// A stop over the counter or the purchase page at `sizes`, brought back into
// view after each theme's checks, with what the till needs in view.
TourStop tillStop(const QString& name, std::function<QWidget*(AppTour&)> enter,
                  const QList<QSize>& sizes, std::function<QStringList(AppTour&)> inView) {
    // The fields are filled by position: no theme function, so run() applies the application's
    // appearance; audited; no widths, because sizes takes their place; and tillInView as the step
    // run() repeats after each theme. Having sizes also keeps run() from treating the stop as a
    // back office page, which would add the column check.
    return {name,  TourStop::Kind::Window, std::move(enter), {}, true, {}, tillInView,
            sizes, std::move(inView)};
}

// The window over the counter or the purchase page once `prepare` has
// worked the page and it has settled; nothing without the page.
template <class Page, class Prepare>
QWidget* preparedPage(AppTour& tour, Page* (*open)(AppTour&), Prepare prepare) {
    // open has already recorded the failure when it returns nullptr, so nothing is added here.
    // prepare works on the page by reference, and the settle after it gives loads and layouts
    // caused by that work time to finish before run() resizes the window.
    Page* page = open(tour);
    if (page == nullptr) {
        return nullptr;
    }
    prepare(*page);
    tour.settle();
    return &tour.window;
}

// The counter or the purchase page as it opens, reloaded with nothing typed.
template <class Page>
QWidget* freshPage(AppTour& tour, Page* (*open)(AppTour&)) {
    return preparedPage(tour, open, [](Page& page) { page.logic().reload(); });
}

// Every item of the counter's list in its cart.
void addEveryItem(CounterSalesPage& counter) {
    for (const Row& item : counter.logic().items()) {
        counter.logic().addItem(item);
    }
}

// Collapses or opens the shell's side panel for the stops that follow.
void collapseSidePanel(AppTour& tour, bool collapsed) {
    // The state stays with the shell after the stop ends, so a stop that needs the panel open has
    // to open it again, as 10c2, 10c4 and 10h_add_medicine do. Without a shell only the settle is
    // left.
    if (MainShell* main = tour.shell()) {
        main->setSidePanelCollapsed(collapsed);
    }
    tour.settle();
}

void addSampleRecords() {
    const TableDefinition& customers = TableRegistry::byName(QStringLiteral("customers"));
    const QList<std::pair<QString, QString>> people = {
        {QStringLiteral("أحمد علي"), QStringLiteral("0501234567")},
        {QStringLiteral("مريم حسن"), QStringLiteral("0509876543")},
        {QStringLiteral("صيدلية النور"), QStringLiteral("0112345678")},
    };
    for (const auto& [name, phone] : people) {
        GenericRepository::instance().insert(
            customers, Row{{QStringLiteral("name"), name},
                           {QStringLiteral("phone"), phone},
                           {QStringLiteral("bank_account"), QStringLiteral("0012003400")}});
    }
}

void bindScratchTenant() {
    // Saves the binding whose absence makes the first start fail; the retry of stop 03 finds it
    // and goes on. One branch serves both as home branch and as the only allowed one.
    PharmacyTenantBinding binding;
    binding.tenantUuid = QStringLiteral("6f1c2a9e-0000-4000-8000-00000000aa01");
    binding.tenantKey = QStringLiteral("screenshots");
    binding.tenantName = QStringLiteral("صيدلية الشفاء");
    binding.homeBranch = {QStringLiteral("branch-1"), QStringLiteral("main"),
                          QStringLiteral("الفرع الرئيسي"), true, true};
    binding.allowedBranches = {binding.homeBranch};
    binding.boundAt = QStringLiteral("2026-01-01T00:00:00.000");
    InstallationBindingService::instance()._saveBinding(binding);
}

// The current screen if it is of this class, otherwise nullptr; stops use that to skip or report a
// step when the application stands somewhere else.
template <class Screen>
Screen* current(AppTour& tour) {
    return qobject_cast<Screen*>(tour.app->currentScreen());
}

// Builds the dialog by hand, because the installed AlwaysConfirm answers requests without showing
// one. keep() takes charge of it until its stop is over.
QWidget* confirmation(AppTour& tour, const ConfirmationRequest& request) {
    return tour.keep(new ConfirmationDialog(&tour.window, request));
}

// The counter's pickers and quick-create dialogs, over the sample records.
void addPickerAndQuickCreateStops(QList<TourStop>& stops) {
    // Opening the counter has two uses: it supplies the rows and leaves the sales page under the
    // dialog. If it fails, the dialog still appears with no rows, and the failure is on record.
    // The closure captures nothing and is copied into the stops, so it outlives this function.
    const auto counterItems = [](AppTour& tour) {
        CounterSalesPage* counter = openCounter(tour);
        return counter != nullptr ? counter->logic().items() : Rows();
    };
    stops.append(
        {QStringLiteral("10f_customer_picker"), Kind::Dialog, [](AppTour& tour) {
             namespace pt = picker_text;
             CounterSalesPage* counter = openCounter(tour);
             const Rows customers = counter ? counter->logic().customers() : Rows();
             return tour.keep(new pickers::EntityPickerDialog(
                 &tour.window, pt::kPickCustomer, customers,
                 {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
                  QStringLiteral("balance")},
                 {pt::kColumnId, shared_text::kName, shared_text::kPhone, shared_text::kBalance},
                 ui_text::kSupplierPickerHint, {}));
         }});
    stops.append({QStringLiteral("10g_item_picker"), Kind::Dialog, [counterItems](AppTour& tour) {
                      return tour.keep(new pickers::ItemPickerDialog(
                          &tour.window, ui_text::kPickItemTitle, counterItems(tour),
                          QStringLiteral("sale_price")));
                  }});
    stops.append({QStringLiteral("10h_item_search"), Kind::Dialog, [counterItems](AppTour& tour) {
                      return tour.keep(new pickers::ItemSearchDialog(
                          &tour.window, counterItems(tour), QString(), {}, {}));
                  }});
    stops.append({QStringLiteral("10i_add_customer"), Kind::Dialog, [](AppTour& tour) {
                      namespace t = quick_create_text;
                      return tour.keep(new sales::TextFieldsDialog(
                          &tour.window, t::kAddCustomerTitle,
                          {{t::kCustomerName, {}}, {shared_text::kPhone, QStringLiteral("0")}},
                          t::kCancel, t::kSave, 380));
                  }});
    stops.append(
        {QStringLiteral("10j_add_bank_account"), Kind::Dialog, [](AppTour& tour) {
             namespace t = quick_create_text;
             return tour.keep(new sales::TextFieldsDialog(
                 &tour.window, ui_text::kAddBank,
                 {{t::kBankName, {}}, {ui_text::kBankCodeField, {}}, {t::kBankDetails, {}}},
                 t::kCancel, t::kSave, 460));
         }});
    stops.append({QStringLiteral("10k_rename_draft"), Kind::Dialog, [](AppTour& tour) {
                      namespace t = drafts_text;
                      return tour.keep(new sales::TextFieldsDialog(
                          &tour.window, t::kRenameTitle,
                          {{shared_text::kName, t::kTitle.arg(QStringLiteral("1"))}}, t::kCancel,
                          t::kSave, 380));
                  }});
    stops.append({QStringLiteral("10l_packages"), Kind::Dialog, [](AppTour& tour) {
                      // Written out by hand, so the stop needs no packages in the database. The
                      // second row has a null code and no notes at all, so the dialog is also seen
                      // with those details missing.
                      const Rows packages = {
                          Row{{QStringLiteral("id"), 1},
                              {QStringLiteral("name"), QStringLiteral("Winter pack")},
                              {QStringLiteral("code"), QStringLiteral("WIN-1")},
                              {QStringLiteral("notes"), QStringLiteral("Vitamin C + Zinc")},
                              {QStringLiteral("sale_price"), 90.0}},
                          Row{{QStringLiteral("id"), 2},
                              {QStringLiteral("name"), QStringLiteral("First aid")},
                              {QStringLiteral("code"), QVariant()},
                              {QStringLiteral("sale_price"), 35.5}}};
                      return tour.keep(new sales::PackageChoiceDialog(&tour.window, packages));
                  }});
}

// A few sales of the sample stock, one of them partly returned, so the
// archive shows invoices and returns side by side.
void addSampleSales() {
    const Rows items = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT id, name, sale_price FROM items ORDER BY id LIMIT 4"));
    // COALESCE keeps customers without a phone: comparing NULL with <> gives NULL, and the row
    // would drop out.
    const Rows customers = AppDatabase::instance().db().rawQuery(QStringLiteral(
        "SELECT id FROM customers WHERE COALESCE(phone,'') <> '__WEXA_WALK_IN__' ORDER BY id"));
    const qint64 userId = AuthService::instance().currentUser()->id;
    qint64 last = 0;
    for (int i = 0; i < items.size(); ++i) {
        SalesInvoiceRequest request;
        // Sales 0 and 2 get one line and sales 1 and 3 two, with quantity 2 on the first line and
        // 3 on the second. The modulo wraps the item index: with four items the second line of
        // sale 3 is item (3 + 1) % 4 = 0.
        for (int j = 0; j <= i % 2; ++j) {
            const Row& item = items[(i + j) % items.size()];
            InvoiceLine line;
            line.itemId = item.value(QStringLiteral("id")).toLongLong();
            line.name = item.value(QStringLiteral("name")).toString();
            line.qty = 2 + j;
            line.price = toDouble(item.value(QStringLiteral("sale_price")));
            line.unitName = QStringLiteral("قطعة");
            request.lines.append(line);
        }
        double total = 0;
        for (const InvoiceLine& line : request.lines)
            total += line.amount();
        // The second sale is paid by half, which leaves a balance; the others are paid in full.
        request.cash = i == 1 ? total / 2 : total;
        // With three customers the fourth sale goes to the first one again, 3 % 3 = 0; with none
        // at all the request keeps its default customer.
        if (!customers.isEmpty())
            request.customerId =
                customers[i % customers.size()].value(QStringLiteral("id")).toLongLong();
        request.userId = userId;
        last = InvoiceService::instance().saveSalesInvoice(request);
        // Gives back 1 of the 2 pieces on the first line of the third sale. It has to follow the
        // save, as last holds the id that saveSalesInvoice() has just returned.
        if (i == 2) {
            InvoiceReturnService::instance().saveReturnInvoice(
                Rows{Row{{QStringLiteral("item_id"), request.lines[0].itemId},
                         {QStringLiteral("qty"), 1}}},
                QString(), last, true, userId);
        }
    }
}

InvoiceModulePage* salesModule(AppTour& tour, int tab) {
    auto* module = qobject_cast<InvoiceModulePage*>(
        tour.openShellPage(QStringLiteral("sales"), "wexa::InvoiceModulePage"));
    if (module == nullptr) {
        tour.fail(QStringLiteral("no sales module"));
        return nullptr;
    }
    module->tabs()->setCurrentIndex(tab);
    tour.settle();
    return module;
}

void addArchiveStops(QList<TourStop>& stops) {
    stops.append(
        {QStringLiteral("10m_sales_archive"), Kind::Window, [](AppTour& tour) -> QWidget* {
             // A sale that throws is recorded as a failure, and the archive is still opened with
             // whatever was saved before it.
             try {
                 addSampleSales();
             } catch (const std::exception& error) {
                 tour.fail(QStringLiteral("sample sales: ") + QString::fromUtf8(error.what()));
             }
             InvoiceModulePage* module = salesModule(tour, InvoiceModulePage::kArchiveTab);
             if (module == nullptr || module->archive() == nullptr)
                 return nullptr;
             InvoiceArchivePage* archive = module->archive();
             std::ignore = QTest::qWaitFor([&] { return !archive->state().loading(); }, 20000);
             archive->selectRow(1);
             tour.settle();
             return &tour.window;
         }});
    stops.append({QStringLiteral("10n_delete_reason"), Kind::Dialog, [](AppTour& tour) {
                      InvoiceModulePage* module = salesModule(tour, InvoiceModulePage::kArchiveTab);
                      const Row* row = module != nullptr && module->archive() != nullptr
                                           ? module->archive()->state().selected()
                                           : nullptr;
                      return tour.keep(
                          new DeleteReasonDialog(&tour.window, row != nullptr ? *row : Row()));
                  }});
    stops.append(
        {QStringLiteral("10o_return_preview"), Kind::Window, [](AppTour& tour) -> QWidget* {
             InvoiceModulePage* module = salesModule(tour, InvoiceModulePage::kReturnTab);
             if (module == nullptr || module->returnPage() == nullptr)
                 return nullptr;
             ReturnInvoicePage* page = module->returnPage();
             // Skips the two newest invoices and takes the third newest; with fewer than three
             // there is none and the stop is passed over.
             const Rows invoices = AppDatabase::instance().db().rawQuery(QStringLiteral(
                 "SELECT si.id, si.invoice_number, '' AS entity_name FROM sales_invoices "
                 "si ORDER BY si.id DESC LIMIT 1 OFFSET 2"));
             if (invoices.isEmpty())
                 return nullptr;
             page->loadInvoice(invoices.first());
             std::ignore = QTest::qWaitFor([&] { return !page->state().lines().isEmpty(); }, 20000);
             page->setQuantity(0, QStringLiteral("1"));
             page->notesField()->setText(QStringLiteral("عبوة تالفة"));
             tour.settle();
             return &tour.window;
         }});
}

}  // namespace

AppTour::AppTour() {
    // The presenter goes in before the application is built, so a question asked at any later
    // point already finds it.
    DialogPresenter::install(&confirmations());
    window.setWindowTitle(QStringLiteral("Dr. Ostrel Dizaz"));
    window.setGeometry(10, 10, 1280, 720);
    app = new WexaApp(&window, false);
    composeApplication(*app);
    window.setCentralWidget(app);
}

AppTour::~AppTour() {
    // Lets go of the kept widget while the window still stands. Kept dialogs can be children of
    // the window; if the window went first it would delete them as well, and the holder would be
    // left with a dead pointer.
    _kept.reset();
    DialogPresenter::install(nullptr);
}

// Settled once no background task runs and two passes of the event loop in a
// row found none running (each pass handles what the screen posted: layouts,
// loads' results, paints), or after the longest delay a screen takes on its
// own (the splash, the payment's reveal).
void AppTour::settle() {
    constexpr int kPassMs = 15;
    constexpr int kLongestDelayMs = 200;
    QElapsedTimer clock;
    clock.start();
    int quietPasses = 0;
    // Two quiet passes take about 30 ms at best; a pass that finds a task running sets the count
    // back to 0. The clock is read only between passes, so the last one may end a little after 200
    // ms. Running out of time is not a failure: callers that need a certain state wait for it with
    // qWaitFor() first.
    while (quietPasses < 2 && clock.elapsed() < kLongestDelayMs) {
        QTest::qWait(kPassMs);
        quietPasses = QThreadPool::globalInstance()->activeThreadCount() == 0 ? quietPasses + 1 : 0;
    }
}

bool AppTour::waitForScreen(RootScreen kind) {
    if (!QTest::qWaitFor([&] { return app->currentKind() == kind; }, 20000)) {
        fail(QStringLiteral("screen %1 never came").arg(static_cast<int>(kind)));
        return false;
    }
    settle();
    return true;
}

// Only prints and counts: the caller decides whether its stop can go on, and run() turns any count
// above 0 into false at the end.
void AppTour::fail(const QString& what) {
    std::fprintf(stderr, "tour: %s\n", qPrintable(what));
    ++_failures;
}

QWidget* AppTour::keep(QWidget* widget) {
    // One widget is held at a time: taking a new one deletes the one before, and nullptr just
    // deletes. The new widget is already built when this runs, so its construction may still read
    // from the old one, as the edit dialog does with the table page.
    _kept.reset(widget);
    return widget;
}

MainShell* AppTour::shell() const {
    return qobject_cast<MainShell*>(app->currentScreen());
}

QWidget* AppTour::openShellPage(const QString& id, const char* className) {
    MainShell* main = shell();
    if (main == nullptr) {
        fail(QStringLiteral("no shell for page ") + id);
        return nullptr;
    }
    // openPage() takes a position in the list of pages this user may open, so the id is looked up
    // first. An id that is not in the list opens nothing, and the wait below then judges the page
    // already on show.
    const auto& allowed = main->state().allowed();
    for (int i = 0; i < allowed.size(); ++i) {
        if (allowed[i].id == id) {
            main->openPage(i);
        }
    }
    QWidget* page = nullptr;
    std::ignore = QTest::qWaitFor(
        [&] {
            // className has to carry its namespace, such as wexa::DashboardPage, since inherits()
            // compares the name that the class's meta object knows. The page is fetched anew on
            // each try, because the first ones may still find the previous page.
            page = main->pageWidget();
            return page != nullptr && page->inherits(className);
        },
        20000);
    if (page == nullptr || !page->inherits(className)) {
        fail(QStringLiteral("page %1 never came").arg(id));
        return nullptr;
    }
    settle();
    return page;
}

bool AppTour::run(const std::function<void(const TourView&)>& visit) {
    window.show();
    // A window that is not exposed is not painted, so there would be nothing to look at; this is
    // the one failure that makes run() return early.
    if (!QTest::qWaitForWindowExposed(&window)) {
        fail(QStringLiteral("the window was never shown"));
        return false;
    }
    settle();
    // WEXA_TOUR_ONLY (a pattern) limits the pictures and audits to the stops it
    // matches; the others are still entered, since later stops build on them.
    const QString only = qEnvironmentVariable("WEXA_TOUR_ONLY");
    const QRegularExpression onlyPattern(only);
    const QList<TourStop> stops = tourStops();
    for (int index = 0; index < stops.size(); ++index) {
        const TourStop& stop = stops[index];
        window.resize(1280, 720);
        settle();
        QWidget* widget = stop.enter(*this);
        // nullptr passes over the stop's pictures. It adds no failure by itself, so a stop that
        // wants to be counted calls fail() or a helper that does.
        if (widget == nullptr) {
            continue;
        }
        // index % partCount shares the stops out between several runs: with 3 parts, part 1
        // pictures stops 1, 4, 7 and so on. A stop left out was entered above all the same. Its
        // dialog is dropped, while a window of its own is kept, since the edit dialog after the
        // table page reads a row from tour.kept().
        if ((!only.isEmpty() && !onlyPattern.match(stop.name).hasMatch()) ||
            index % partCount != partIndex) {
            if (stop.kind == Kind::Dialog) {
                keep(nullptr);
            }
            continue;
        }
        const QList<int> widths = !stop.widths.isEmpty()      ? stop.widths
                                  : stop.kind == Kind::Dialog ? dialogWidths()
                                                              : windowWidths();
        // A page of the side panel (or one shown as a window of its own) is
        // looked at in the windows of a till with the panel open, where its
        // columns, totals and fields are checked; the till pages name their
        // own sizes.
        const bool backOffice =
            stop.sizes.isEmpty() &&
            (stop.kind == Kind::OwnWindow || (stop.kind == Kind::Window && shell() != nullptr));
        QList<QSize> sizes = stop.sizes;
        if (sizes.isEmpty()) {
            if (backOffice) {
                sizes = tillSizes();
            }
            for (const int width : widths) {
                // Widths at or above the first till size are left out for back office pages, as
                // the till sizes already cover that range. If the first till size is 1280 wide,
                // the widths 1280, 680 and 390 add only 680 and 390, each at a height of 720.
                if (!backOffice || width < tillSizes().first().width()) {
                    sizes.append({width, 720});
                }
            }
        }
        for (const QSize size : sizes) {
            const int width = size.width();
            if (stop.kind == Kind::OwnWindow) {
                widget->resize(size);
            } else {
                window.resize(size);
            }
            if (stop.kind == Kind::Dialog) {
                // Shown anew over the resized window, so it fits that window.
                widget->hide();
            }
            widget->show();
            if (stop.kind != Kind::Window) {
                widget->activateWindow();
            }
            settle();
            for (const QString& theme : themes()) {
                if (stop.applyTheme) {
                    stop.applyTheme(*this, theme);
                } else {
                    WexaApp::applyAppearance(theme, app->state().language());
                }
                settle();
                // The visitor may have scrolled or moved the focus under the theme before, so the
                // stop's arrangement is made again for each theme, before anything is measured.
                if (stop.arrange) {
                    stop.arrange(*this);
                    settle();
                }
                QStringList notInView = stop.inView ? stop.inView(*this) : QStringList();
                // Columns are checked only at till widths; in narrower windows a back office page
                // is pictured without this check. The faults join those of inView in one list.
                if (backOffice && width >= tillSizes().first().width()) {
                    notInView += columnFaults(widget);
                }
                // The visitor is called once for each size and theme, so 3 sizes and 2 themes make
                // 6 calls, with the widget still on show; the flag before notInView is false for
                // dialogs alone.
                visit({stop.name, widget, width, size.height(), theme, stop.audited,
                       stop.kind != Kind::Dialog, notInView});
            }
            // Back to the application's own theme, so the next size and the next stop's entry do
            // not start in the last theme tried.
            WexaApp::applyAppearance(app->state().theme(), app->state().language());
        }
        if (stop.kind == Kind::Dialog) {
            // Gone before the next stop, so the window under it is active again.
            keep(nullptr);
        }
    }
    // A separate window is not dropped by the loop, so one kept by the last stop goes here.
    keep(nullptr);
    window.resize(1280, 720);
    return _failures == 0;
}

QStringList outOfView(QWidget* window, const QList<QWidget*>& widgets) {
    QStringList faults;
    for (QWidget* widget : widgets) {
        if (widget == nullptr) {
            faults.append(QStringLiteral("a control the job needs is missing"));
            continue;
        }
        // The full rectangle is compared with the part that shows: a button 40 px high of which 30
        // px show differs and is a fault. The test against the window's own rectangle also catches
        // what reaches past its edge, and isVisible() what is hidden outright.
        const QRect whole = rectIn(widget, window);
        if (!widget->isVisible() || visibleRectIn(widget, window) != whole ||
            !window->rect().contains(whole)) {
            faults.append(QStringLiteral("out of view without scrolling: ") +
                          describe(widget, window));
        }
    }
    return faults;
}

void scrollIntoView(QWidget* target, int margin) {
    if (target == nullptr) {
        return;
    }
    // Positions and scroll ranges are out of date until pending layouts have run, and a bar cannot
    // be set beyond its old range, so the layout is brought up to date before anything is
    // measured.
    if (QLayout* layout = target->window()->layout()) {
        layout->activate();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // The part of target still to be brought into view, in global positions:
    // an inner area shows only what its viewport holds.
    QRect wanted(target->mapToGlobal(QPoint(0, 0)), target->size());
    // Works outwards from the innermost scroll area, as each one that scrolls moves the target for
    // those around it. Parents that do not scroll are passed over. Only vertical bars are moved.
    for (QWidget* up = target->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (scroll == nullptr || scroll->widget() == nullptr) {
            continue;
        }
        QScrollBar* bar = scroll->verticalScrollBar();
        // The content widget itself moves when the bar does, so positions taken from its origin
        // stay the same whatever the bar's value and can be compared with it directly.
        const QPoint origin = scroll->widget()->mapToGlobal(QPoint(0, 0));
        const int top = wanted.top() - origin.y();
        const int bottom = wanted.bottom() - origin.y();
        const int room = scroll->viewport()->height();
        int value = bar->value();
        // Aligns to the top when the target is too tall or starts above the view, and to the
        // bottom when it ends below. With room 400, margin 0 and the bar at 100, a target at 50 to
        // 89 moves it to 50, and one at 480 to 519 moves it to 519 - 400 + 1 = 120, so 120 to 519
        // show. A target already in view leaves the value alone.
        if (bottom - top + 1 + 2 * margin > room || top - margin < value) {
            value = top - margin;
        } else if (bottom + margin >= value + room) {
            value = bottom + margin - room + 1;
        }
        const int before = bar->value();
        bar->setValue(value);
        // The bar limits the value to its range, so the shift is worked out from where it really
        // ended up: from 100 to 120 the target moves up by 20.
        wanted.translate(0, before - bar->value());
        const QRect shown(scroll->viewport()->mapToGlobal(QPoint(0, 0)),
                          scroll->viewport()->size());
        // Only the part this viewport shows can be brought into view further out. When nothing is
        // left, no outer area can help and the walk ends.
        wanted = wanted.intersected(shown);
        if (wanted.isEmpty()) {
            return;
        }
    }
}

QList<TourStop> tourStops() {
    // run() enters these in order and each may count on what came before: 03 writes the binding,
    // 06 creates the administrator and the customers, 10b the stock, 10m the sales. A new stop
    // belongs after the ones whose data or screen it needs.
    QList<TourStop> stops;
    stops.append({QStringLiteral("01_splash"), Kind::Window,
                  [](AppTour& tour) -> QWidget* { return &tour.window; }});
    // Unbound: the start-up fails and says why.
    stops.append({QStringLiteral("02_startup_error"), Kind::Window, [](AppTour& tour) -> QWidget* {
                      tour.app->state().start();
                      return tour.waitForScreen(RootScreen::StartupError) ? &tour.window : nullptr;
                  }});
    // Bound meanwhile: the retry reaches the first-run screen.
    stops.append(
        {QStringLiteral("03_first_run_admin"), Kind::Window, [](AppTour& tour) -> QWidget* {
             bindScratchTenant();
             if (auto* error = current<StartupErrorScreen>(tour)) {
                 QTest::mouseClick(error->retryButton(), Qt::LeftButton);
             }
             return tour.waitForScreen(RootScreen::FirstRunAdmin) ? &tour.window : nullptr;
         }});
    stops.append({QStringLiteral("04_confirmation"), Kind::Dialog, [](AppTour& tour) {
                      return confirmation(
                          tour, {QStringLiteral("تأكيد إنشاء مدير النظام"),
                                 QStringLiteral("هل تريد إنشاء حساب مدير النظام وحفظ بيانات "
                                                "الدخول؟"),
                                 QStringLiteral("إنشاء المدير"), false});
                  }});
    stops.append(
        {QStringLiteral("05_first_run_admin_message"), Kind::Window, [](AppTour& tour) -> QWidget* {
             auto* firstRun = current<FirstRunAdminScreen>(tour);
             if (firstRun == nullptr) {
                 tour.fail(QStringLiteral("no first-run screen"));
                 return nullptr;
             }
             // The two entries differ by a last letter, so the click brings up a message instead
             // of creating the account; the next stop corrects field 3 alone and clicks again.
             firstRun->fields().at(2)->setText(QStringLiteral("Pharma2024"));
             firstRun->fields().at(3)->setText(QStringLiteral("Pharma2024x"));
             QTest::mouseClick(firstRun->button(), Qt::LeftButton);
             tour.settle();
             return &tour.window;
         }});
    stops.append({QStringLiteral("06_shell"), Kind::Window, [](AppTour& tour) -> QWidget* {
                      if (auto* firstRun = current<FirstRunAdminScreen>(tour)) {
                          firstRun->fields().at(3)->setText(QStringLiteral("Pharma2024"));
                          QTest::mouseClick(firstRun->button(), Qt::LeftButton);
                      }
                      if (!tour.waitForScreen(RootScreen::MainShell)) {
                          return nullptr;
                      }
                      // Written once the shell is up and before the dashboard is refreshed, so its
                      // refresh already reads the new customers.
                      addSampleRecords();
                      auto* dashboard = qobject_cast<DashboardPage*>(
                          tour.openShellPage(QStringLiteral("dashboard"), "wexa::DashboardPage"));
                      if (dashboard != nullptr) {
                          QTest::mouseClick(dashboard->refreshButton(), Qt::LeftButton);
                          tour.settle();
                      }
                      return &tour.window;
                  }});
    stops.append({QStringLiteral("07_settings"), Kind::Window, [](AppTour& tour) -> QWidget* {
                      auto* settings = qobject_cast<SystemSettingsPage*>(tour.openShellPage(
                          QStringLiteral("system_settings"), "wexa::SystemSettingsPage"));
                      if (settings == nullptr) {
                          return nullptr;
                      }
                      std::ignore = QTest::qWaitFor([&] { return settings->loaded(); }, 20000);
                      tour.settle();
                      return &tour.window;
                  }});
    stops.append({QStringLiteral("08_reset_dialog"), Kind::Dialog, [](AppTour& tour) {
                      return tour.keep(new ResetDialog(QStringLiteral("admin"), &tour.window));
                  }});
    stops.append({QStringLiteral("08b_reset_final_confirmation"), Kind::Dialog, [](AppTour& tour) {
                      return confirmation(
                          tour, {shell_text::kResetFinalTitle, shell_text::kResetFinalMessage,
                                 shell_text::kResetFinalConfirm, true});
                  }});
    stops.append(
        {QStringLiteral("09_generic_table"), Kind::OwnWindow, [](AppTour& tour) {
             // Has no parent, so it is a window of its own, and keep() alone decides how long it
             // lives. It is shown before run() does so, and the wait lets its rows arrive: the
             // next stop reads the first of them.
             auto* table = new GenericTablePage(
                 QStringLiteral("السجلات"),
                 TableRegistry::byNames({QStringLiteral("customers"), QStringLiteral("suppliers")}),
                 false, AuthService::instance().currentUser());
             table->setWindowTitle(QStringLiteral("Dr. Ostrel Dizaz"));
             table->resize(1280, 720);
             table->show();
             std::ignore = QTest::qWaitFor([&] { return !table->state().loading(); }, 20000);
             return tour.keep(table);
         }});
    stops.append({QStringLiteral("10_edit_dialog"), Kind::Dialog, [](AppTour& tour) {
                      // tour.kept() is still the table page of stop 09, so this stop has to follow
                      // it directly. The row is copied out first, since keep() deletes the page
                      // when it takes the dialog; with no rows the dialog gets an empty Row.
                      auto* table = qobject_cast<GenericTablePage*>(tour.kept());
                      const Row first = table != nullptr && table->model()->rowCount() > 0
                                            ? table->model()->rowAt(0)
                                            : Row();
                      return tour.keep(
                          new EditRecordDialog(TableRegistry::byName(QStringLiteral("customers")),
                                               &first, &tour.window));
                  }});
    stops.append(tillStop(
        QStringLiteral("10b_sales_empty"),
        [](AppTour& tour) {
            addSampleStock();
            return freshPage(tour, openCounter);
        },
        kTillAndPhoneSizes, counterInView));
    stops.append(tillStop(
        QStringLiteral("10c0_sales_lines"),
        [](AppTour& tour) { return preparedPage(tour, openCounter, addEveryItem); }, kTillSizes,
        counterInView));
    stops.append(tillStop(
        QStringLiteral("10c_sales_cart"),
        [](AppTour& tour) {
            return preparedPage(tour, openCounter, [](CounterSalesPage& counter) {
                addEveryItem(counter);
                counter.logic().setCash(QStringLiteral("150"));
                counter.logic().setPaymentDetailsOpen(true);
            });
        },
        kTillAndPhoneSizes, counterInView));
    // The same cart with the side panel collapsed: the counter takes its
    // three columns.
    stops.append(tillStop(
        QStringLiteral("10c1_sales_cart_collapsed"),
        [](AppTour& tour) -> QWidget* {
            collapseSidePanel(tour, true);
            if (CounterSalesPage* counter = openCounter(tour)) {
                // With the details closed counterInView() goes on to the cart's lines, which it
                // would leave out in three columns with them open.
                counter->logic().setPaymentDetailsOpen(false);
            }
            tour.settle();
            return &tour.window;
        },
        kTillSizes, counterInView));
    // The phone arrangement: line cards and the totals card, then the drafts
    // sheet over it.
    stops.append({QStringLiteral("10c2_phone_cart"),
                  Kind::Window,
                  [](AppTour& tour) {
                      collapseSidePanel(tour, false);
                      return preparedPage(tour, openCounter, [](CounterSalesPage& counter) {
                          counter.logic().clearInvoice();
                          counter.logic().setPaymentDetailsOpen(false);
                          const Rows items = counter.logic().items();
                          for (int i = 0; i < 3 && i < items.size(); ++i) {
                              counter.logic().addItem(items[i]);
                          }
                          counter.logic().setCash(QStringLiteral("20"));
                      });
                  },
                  {},
                  true,
                  {600}});
    stops.append({QStringLiteral("10c3_phone_drafts_sheet"),
                  Kind::Dialog,
                  [](AppTour& tour) -> QWidget* {
                      CounterSalesPage* counter = openCounter(tour);
                      if (counter == nullptr) {
                          return nullptr;
                      }
                      counter->logic().drafts().holdCurrent();
                      counter->logic().drafts().newPending();
                      // run() resizes the window only after enter, but the sheet is built over the
                      // window here, so the phone width has to be set first.
                      tour.window.resize(600, 720);
                      tour.settle();
                      return tour.keep(
                          new DraftsSheet(&tour.window, counter->logic().drafts().sheetTiles()));
                  },
                  {},
                  true,
                  {600}});
    // The notice of a save over the counter at a till, the side panel open:
    // clear of the totals it reports on.
    stops.append({QStringLiteral("10c4_sales_saved_notice"),
                  Kind::Window,
                  [](AppTour& tour) {
                      collapseSidePanel(tour, false);
                      return preparedPage(tour, openCounter, [](CounterSalesPage& counter) {
                          counter.logic().clearInvoice();
                          counter.logic().setPaymentDetailsOpen(false);
                      });
                  },
                  {},
                  true,
                  {},
                  [](AppTour& tour) {
                      // The notice is raised here rather than on entry, because run() repeats this
                      // step for each size and theme, and so each picture gets a fresh one. The
                      // page is put in place first, so the notice is seen over the totals' final
                      // position.
                      tillInView(tour);
                      InvoiceModulePage* module = openModule(tour);
                      if (module != nullptr && module->counter() != nullptr) {
                          TransientNotice::show(module->counter(), sales_text::kSavedPrefix +
                                                                       QStringLiteral("12") +
                                                                       sales_text::kSavedDone);
                      }
                  },
                  kTillSizes,
                  counterInView});
    stops.append({QStringLiteral("10d_save_choice"),
                  Kind::Dialog,
                  [](AppTour& tour) {
                      return tour.keep(
                          new SaveChoiceDialog(&tour.window, sales_text::kDocumentLabel));
                  },
                  {},
                  true});
    stops.append(
        {QStringLiteral("10e_credit_limit"),
         Kind::Dialog,
         [](AppTour& tour) {
             // The amounts agree with each other: 450.00 and 100.00 make 550.00, which is 50.00
             // above 500.00.
             return tour.keep(new CreditLimitDialog(
                 &tour.window, sales_text::kCreditTitle,
                 sales_text::kCreditWarning.arg(QStringLiteral("500.00"), QStringLiteral("450.00"),
                                                QStringLiteral("100.00"), QStringLiteral("550.00"),
                                                QStringLiteral("50.00"))));
         },
         {},
         true});
    stops.append(tillStop(
        QStringLiteral("10f_purchase_empty"),
        [](AppTour& tour) { return freshPage(tour, openPurchases); }, kTillAndPhoneSizes,
        purchaseInView));
    stops.append(tillStop(
        QStringLiteral("10g_purchase_lines"),
        [](AppTour& tour) {
            return preparedPage(tour, openPurchases, [](PurchaseInvoicePage& page) {
                auto& logic = page.logic();
                const Rows items = AppDatabase::instance().db().rawQuery(
                    QStringLiteral("SELECT id FROM items ORDER BY id LIMIT 5"));
                for (int i = 0; i < items.size(); ++i) {
                    const auto row = purchase::purchaseItemById(
                        items[i].value(QStringLiteral("id")).toLongLong());
                    if (row) {
                        logic.applyItemToRow(i, *row);
                    }
                }
                // Lot and expiry are typed key by key, so they pass through the field's own input
                // handling as at a till; the rest is set through the logic.
                if (QLineEdit* lot = page.lineField(0, "lot")) {
                    QTest::keyClicks(lot, QStringLiteral("LOT-2401"));
                }
                if (QLineEdit* expiry = page.lineField(0, "expiry")) {
                    QTest::keyClicks(expiry, QStringLiteral("2027-06-30"));
                }
                for (int step = 0; step < 3; ++step) {
                    logic.stepQuantity(1, +1);
                }
                logic.setDiscount(QStringLiteral("5"));
                logic.setCash(QStringLiteral("50"));
                logic.setPaymentDetailsOpen(true);
            });
        },
        kTillAndPhoneSizes, purchaseInView));
    stops.append(tillStop(
        QStringLiteral("10g1_purchase_lines_collapsed"),
        [](AppTour& tour) -> QWidget* {
            // Works on the purchase page the stop before left open and filled, so it has to follow
            // that one directly; only the side panel changes.
            collapseSidePanel(tour, true);
            return &tour.window;
        },
        kTillSizes, purchaseInView));
    stops.append({QStringLiteral("10h_add_medicine"),
                  Kind::Dialog,
                  [](AppTour& tour) {
                      collapseSidePanel(tour, false);
                      // The suggestion source answers at once with a fixed medicine whatever name
                      // it is given, so the picture does not hang on a lookup. timerFired() is
                      // called by hand after the name is set, in place of waiting for the timer.
                      auto* dialog = new AddMedicineDialog(
                          &tour.window,
                          [](const QString&, purchase::IngredientSuggestion::Answer answer) {
                              answer(LocalMedicineSuggestion{QStringLiteral("باراسيتامول"), 0.875,
                                                             QStringLiteral("بنادول إكسترا")},
                                     false);
                          });
                      dialog->field(QStringLiteral("name"))->setText(QStringLiteral("بنادول"));
                      dialog->suggestion().timerFired();
                      return tour.keep(dialog);
                  },
                  {},
                  true});
    stops.append({QStringLiteral("10i_item_quick_edit"),
                  Kind::Dialog,
                  [](AppTour& tour) {
                      const Rows items = AppDatabase::instance().db().rawQuery(
                          QStringLiteral("SELECT * FROM items ORDER BY id LIMIT 1"));
                      return tour.keep(new ItemQuickEditDialog(
                          &tour.window, items.isEmpty() ? Row() : items.first()));
                  },
                  {},
                  true});
    // These groups work as the signed-in administrator on the records made so far, so they stand
    // after the shell and stock stops and before 11_login, which logs out. The archive stops, for
    // one, sell from the sample stock.
    addPickerAndQuickCreateStops(stops);
    addReportStops(stops);
    addArchiveStops(stops);
    addVoucherStops(stops);
    addPaymentReviewStops(stops);
    addStatementStops(stops);
    addUserStops(stops);
    addAccountingStops(stops);
    addPartnerStops(stops);
    addCompanyStops(stops);
    addTreasuryStops(stops);
    addOpeningStops(stops);
    addPharmacyStops(stops);
    addRecordStops(stops);
    addStockStops(stops);
    addAuditPortalStops(stops);
    // A colleague with a temporary password, made by the administrator.
    const auto loginTheme = [](AppTour& tour, const QString& theme) {
        // Picks the theme the way a user would. findData() looks for the theme's stored value, not
        // its shown text. Once the login screen is gone this does nothing.
        if (auto* login = current<LoginScreen>(tour)) {
            login->themeSelector()->setCurrentIndex(login->themeSelector()->findData(theme));
        }
    };
    stops.append({QStringLiteral("11_login"), Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      // Created before the logout, while the administrator is still signed in.
                      // must_change_password leads this user to the change screen in stop 13
                      // instead of the shell.
                      AuthService::instance().createUser(
                          Row{{QStringLiteral("username"), QStringLiteral("nurse")},
                              {QStringLiteral("password"), QStringLiteral("Temp12345")},
                              {QStringLiteral("full_name"), QStringLiteral("سارة أحمد")},
                              {QStringLiteral("role"), QStringLiteral("pharmacist")},
                              {QStringLiteral("must_change_password"), 1}});
                      tour.app->state().onLogout();
                      return tour.waitForScreen(RootScreen::Login) ? &tour.window : nullptr;
                  },
                  loginTheme});
    stops.append({QStringLiteral("12_login_message"), Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      auto* login = current<LoginScreen>(tour);
                      if (login == nullptr) {
                          tour.fail(QStringLiteral("no sign-in screen"));
                          return nullptr;
                      }
                      // The user name typed here stays in its field for the next stop, which only
                      // replaces the password.
                      QTest::keyClicks(login->usernameField(), QStringLiteral("nurse"));
                      QTest::keyClicks(login->passwordField(), QStringLiteral("wrong"));
                      QTest::keyClick(login->passwordField(), Qt::Key_Return);
                      if (!QTest::qWaitFor([&] { return !login->logic().busy(); }, 20000)) {
                          tour.fail(QStringLiteral("the sign-in never ended"));
                      }
                      tour.settle();
                      return &tour.window;
                  },
                  loginTheme});
    stops.append(
        {QStringLiteral("13_change_password"), Kind::Window, [](AppTour& tour) -> QWidget* {
             if (auto* login = current<LoginScreen>(tour)) {
                 // setText() replaces the wrong password; typing keys would add to whatever the
                 // field still holds.
                 login->passwordField()->setText(QStringLiteral("Temp12345"));
                 QTest::keyClick(login->passwordField(), Qt::Key_Return);
             }
             return tour.waitForScreen(RootScreen::ChangePassword) ? &tour.window : nullptr;
         }});
    // The synchronisation card of the settings screen in each state of a
    // transfer, for the administrator signed in again.
    const auto syncCard = [](AppTour& tour,
                             const std::function<void(SystemSettingsLogic&)>& shape) -> QWidget* {
        // Only the first of these stops signs in: it comes from the change-password screen, where
        // there is no shell. The ones after it find the shell and go straight to the settings
        // page.
        if (tour.shell() == nullptr) {
            tour.app->state().onLogout();
            auto* login =
                tour.waitForScreen(RootScreen::Login) ? current<LoginScreen>(tour) : nullptr;
            if (login == nullptr) {
                tour.fail(QStringLiteral("no sign-in screen for the administrator"));
                return nullptr;
            }
            login->usernameField()->setText(QStringLiteral("admin"));
            login->passwordField()->setText(QStringLiteral("Pharma2024"));
            QTest::keyClick(login->passwordField(), Qt::Key_Return);
            if (!tour.waitForScreen(RootScreen::MainShell)) {
                return nullptr;
            }
        }
        auto* settings = qobject_cast<SystemSettingsPage*>(
            tour.openShellPage(QStringLiteral("system_settings"), "wexa::SystemSettingsPage"));
        if (settings == nullptr) {
            return nullptr;
        }
        std::ignore = QTest::qWaitFor([&] { return settings->loaded(); }, 20000);
        // The state is shaped only after the page has loaded, so the load's own result does not
        // overwrite it, and showState() then brings the page in line with it.
        shape(settings->state());
        settings->showState();
        tour.settle();
        return &tour.window;
    };
    stops.append({QStringLiteral("14a_sync_idle"), Kind::Window, [syncCard](AppTour& tour) {
                      return syncCard(tour, [](SystemSettingsLogic&) {});
                  }});
    stops.append({QStringLiteral("14b_sync_running"), Kind::Window, [syncCard](AppTour& tour) {
                      return syncCard(tour, [](SystemSettingsLogic& state) {
                          // startSync() comes first here and in the two stops after, so that
                          // progress, end or failure is reported for a transfer under way.
                          state.startSync();
                          state.showSyncProgress(
                              {QStringLiteral("upload"), QStringLiteral("customers"), 4, 0, 10});
                      });
                  }});
    stops.append({QStringLiteral("14c_sync_finished"), Kind::Window, [syncCard](AppTour& tour) {
                      return syncCard(tour, [](SystemSettingsLogic& state) {
                          state.startSync();
                          state.finishSync({10, 0, 0, 3, 3, 0, cloud_text::kCompleteRebuild});
                      });
                  }});
    stops.append({QStringLiteral("14d_sync_failed"), Kind::Window, [syncCard](AppTour& tour) {
                      return syncCard(tour, [](SystemSettingsLogic& state) {
                          state.startSync();
                          state.failSync(cloud_text::kPullFailedPrefix + QStringLiteral("503)"));
                      });
                  }});
    return stops;
}

}  // namespace wexa::test
