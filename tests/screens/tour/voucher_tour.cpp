// The tour's stops of the vouchers screen: the form of a receipt and of a
// payment, filled in, and the history with a written-off voucher left out.
#include "db/app_database.h"
#include "ledger/voucher_admin_service.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/accounting/payments_center_page.h"
#include "screens/tour/app_tour.h"
#include "screens/vouchers/voucher_dialogs.h"
#include "screens/vouchers/voucher_module_page.h"
#include "support/values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// Answers the party picker with the first party of the kind.
class FirstParty : public VoucherDialogs {
public:
    // Stands in for the picker without opening a dialog. With no party of the kind it answers
    // nullopt, as if nothing had been picked.
    std::optional<Row> pickParty(QWidget*, const QString& kind, const QString&) override {
        const Rows rows = VoucherFormLogic::searchParties(kind, {});
        return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.first());
    }
    // This and the edit below decline, so a stop that reached them would change no voucher.
    std::optional<QString> askReason(QWidget*) override { return std::nullopt; }
    bool editVoucher(QWidget*, const QString&, const VoucherEditForm&, const EditSave&) override {
        return false;
    }
};

// The payments hub's vouchers section.
QWidget* vouchersSection(AppTour& tour) {
    // A hub that does not open gives null here, and the cast in freshForm passes that null on to
    // its callers.
    auto* hub = qobject_cast<PaymentsCenterPage*>(
        tour.openShellPage(QStringLiteral("payments_center"), "wexa::PaymentsCenterPage"));
    return hub ? hub->selectSectionByKey(QStringLiteral("vouchers")) : nullptr;
}

// The vouchers page with a new, loaded form.
VoucherModulePage* freshForm(AppTour& tour) {
    auto* page = qobject_cast<VoucherModulePage*>(vouchersSection(tour));
    if (page == nullptr) {
        return nullptr;
    }
    // Going by way of the history means that a form left open by an earlier stop is left before
    // the form is shown again.
    page->showHistory();
    page->showForm();
    std::ignore = QTest::qWaitFor([&] { return !page->form()->logic().loading; }, 10000);
    tour.settle();
    return page;
}

// Finds a child of the form by object name and class. The result is null when either differs, and
// the callers below use it unchecked, so the names must match those set in the form.
template <class Widget>
Widget* field(VoucherModulePage* page, const char* name) {
    return page->form()->findChild<Widget*>(QString::fromLatin1(name));
}

// Selecting first makes the keys replace the old text: a field holding "0" ends as "250", not
// "0250". Real key events are sent, so the field reacts as it would to a person typing.
void type(QLineEdit* line, const QString& text) {
    line->selectAll();
    QTest::keyClicks(line, text);
}

void pickFirstParty(VoucherModulePage* page) {
    FirstParty answers;
    VoucherDialogs::install(&answers);
    field<QPushButton>(page, "party")->click();
    VoucherDialogs::install(nullptr);
}

// Adds an employee only when the table is empty, so that the payment form has a party to pick.
void ensureEmployee() {
    const TableDefinition& employees = TableRegistry::byName(QStringLiteral("employees"));
    if (GenericRepository::instance().list(employees).isEmpty()) {
        GenericRepository::instance().insert(
            employees, Row{{QStringLiteral("name"), QStringLiteral("سارة محمود")},
                           {QStringLiteral("phone"), QStringLiteral("0591112233")}});
    }
}

// Three receipts, the middle one written off, so the history has a hidden row.
void ensureHistory() {
    // One hidden voucher is taken as the sign that the history was already made, which keeps
    // repeated runs from adding more.
    if (!AppDatabase::instance()
             .rawQuery(QStringLiteral("SELECT id FROM vouchers WHERE admin_hidden = 1 LIMIT 1"))
             .isEmpty()) {
        return;
    }
    const Rows customers = VoucherFormLogic::searchParties(QStringLiteral("CUSTOMER"), {});
    qint64 middle = 0;
    // The remainder reuses customers when there are fewer than three: two of them give the order
    // 0, 1, 0. With none, the loop does not run and nothing is written off.
    for (int index = 0; index < 3 && !customers.isEmpty(); ++index) {
        const Row& party = customers.at(index % customers.size());
        // The amounts are 100, 200 and 300, on the 10th, 11th and 12th. The next number is read
        // again on each pass, after the previous voucher has been stored.
        const qint64 id = GenericRepository::instance().insert(
            TableRegistry::byName(QStringLiteral("vouchers")),
            Row{{QStringLiteral("voucher_number"), VoucherFormLogic::readNextNumber()},
                {QStringLiteral("voucher_type"), QStringLiteral("RECEIPT")},
                {QStringLiteral("entity_type"), QStringLiteral("CUSTOMER")},
                {QStringLiteral("entity_id"), party.value(QStringLiteral("id"))},
                {QStringLiteral("entity_name"), party.value(QStringLiteral("name"))},
                {QStringLiteral("cash"), 100.0 * (index + 1)},
                {QStringLiteral("total"), 100.0 * (index + 1)},
                {QStringLiteral("payment_method"), QStringLiteral("CASH")},
                {QStringLiteral("date"), QStringLiteral("2026-12-1%1T10:00:00").arg(index)},
                {QStringLiteral("admin_hidden"), 0}});
        if (index == 1) {
            middle = id;
        }
    }
    // The voucher of 200 goes in visible like the others and is then written off through the
    // service, with a reason, rather than being inserted as hidden.
    if (middle > 0) {
        VoucherAdminService::instance().writeOff(middle, QStringLiteral("تكرار السند"));
    }
}

}  // namespace

void addVoucherStops(QList<TourStop>& stops) {
    stops.append(
        {QStringLiteral("10m_voucher_receipt"), Kind::Window, [](AppTour& tour) -> QWidget* {
             VoucherModulePage* page = freshForm(tour);
             if (page == nullptr) {
                 return nullptr;
             }
             // The party is picked and the amount typed, but no save is pressed, so the stop shows
             // a filled form and stores no voucher.
             pickFirstParty(page);
             type(field<QLineEdit>(page, "paidAmount"), QStringLiteral("250"));
             tour.settle();
             return &tour.window;
         }});
    stops.append(
        {QStringLiteral("10n_voucher_payment"), Kind::Window, [](AppTour& tour) -> QWidget* {
             // Done before the form opens, so the employee is there when the party is searched.
             ensureEmployee();
             VoucherModulePage* page = freshForm(tour);
             if (page == nullptr) {
                 return nullptr;
             }
             field<QPushButton>(page, "paymentMode")->click();
             auto* kind = field<QComboBox>(page, "entityKind");
             // Each Down moves the kind one entry further. This comes before the party is picked,
             // because the picker is asked for parties of the chosen kind.
             QTest::keyClick(kind, Qt::Key_Down);
             QTest::keyClick(kind, Qt::Key_Down);
             pickFirstParty(page);
             // The boxes are recognised by a value they offer, not by name; findData gives -1 when
             // it is absent. End moves a matching box to its last entry, and the other boxes keep
             // their choice.
             for (auto* box : page->form()->findChildren<QComboBox*>()) {
                 if (box->findData(QStringLiteral("SALARY")) >= 0)
                     QTest::keyClick(box, Qt::Key_End);
                 if (box->findData(QStringLiteral("CHEQUE")) >= 0)
                     QTest::keyClick(box, Qt::Key_End);
             }
             type(field<QLineEdit>(page, "paidAmount"), QStringLiteral("1200"));
             tour.settle();
             return &tour.window;
         }});
    stops.append(
        {QStringLiteral("10o_voucher_history"), Kind::Window, [](AppTour& tour) -> QWidget* {
             // The rows are written before the page is opened, so the load that follows can
             // include them.
             ensureHistory();
             auto* page = qobject_cast<VoucherModulePage*>(vouchersSection(tour));
             if (page == nullptr) {
                 return nullptr;
             }
             page->showHistory();
             std::ignore =
                 QTest::qWaitFor([&] { return !page->history()->logic().loading(); }, 10000);
             tour.settle();
             return &tour.window;
         }});
}

}  // namespace wexa::test
