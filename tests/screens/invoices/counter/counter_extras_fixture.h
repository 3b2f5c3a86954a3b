/*
 * Dialog doubles and a fixture for tests of the counter's drafts, packages and quick-create. A
 * test presets the answer fields, drives the counter, and then reads the lists that the dialog
 * calls filled. The confirm and print overrides record first and then pass on to the scripted
 * base, so the base's own recording and answers still apply.
 */
#pragma once

#include "screens/invoices/shared/counter_sales_fixture.h"

namespace wexa::test {

// The counter's scripted dialogs, also answering the draft, package and
// quick-create dialogs and keeping each printed invoice whole.
class ExtrasDialogs : public ScriptedQuickCreate<ScriptedSalesDialogs> {
public:
    std::optional<QString> askText(const QString& title, const QString&, const QString& initial,
                                   const QString&, const QString&) override {
        textTitles << title;
        textInitials << initial;
        return textAnswer;
    }
    std::optional<Row> choosePackage(const Rows& packages) override {
        packageLists << packages;
        // An empty list gives no choice even with takeFirstPackage set, so first() is not called
        // on an empty list.
        return packages.isEmpty() || !takeFirstPackage ? std::nullopt
                                                       : std::optional<Row>(packages.first());
    }
    bool confirm(const QString& title, const QString& message, const QString& label,
                 bool destructive) override {
        messages << message;
        return ScriptedSalesDialogs::confirm(title, message, label, destructive);
    }
    QString print(const sales::SavedInvoice& invoice) override {
        printedInvoices << invoice;
        return ScriptedSalesDialogs::print(invoice);
    }

    std::optional<QString> textAnswer;
    bool takeFirstPackage = true;
    QStringList textTitles, textInitials, messages;
    QList<Rows> packageLists;
    QList<sales::SavedInvoice> printedInvoices;
};

class CounterExtrasTest : public CounterSalesFixture {
protected:
    void SetUp() override {
        CounterSalesFixture::SetUp();
        useCounter(admin());
    }
    // Replaces the counter, so a test can change the user midway.
    void useCounter(const AppUser& user) {
        _counter = std::make_unique<sales::CounterSalesLogic>(user, extras);
        _counter->reload();
    }
    ExtrasDialogs extras;
};

}  // namespace wexa::test
