/*
 * Pins how the counter keeps several unfinished sales side by side, with one draft on screen and
 * each draft holding its own copy of cart and cash. The hold key and switching to another draft
 * write the screen into the current draft; starting a new draft does not, so lines not yet held
 * are lost. The tests follow these copies through new, hold, switch, close, rename and save,
 * including a save that ends after another draft has come on screen.
 */
#include "screens/invoices/counter/counter_extras_fixture.h"
#include "screens/invoices/counter/drafts_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"

namespace wexa::test {
namespace {

using sales::CounterKey;

// The members are public because the case table's lambdas reach them through a HeldDraftsTest
// reference, which protected access from the derived test class would not allow.
class HeldDraftsTest : public CounterExtrasTest {
public:
    // The base goes first because the items are stored through what it sets up. Each has 100 in
    // stock, at 5 and 7.
    void SetUp() override {
        CounterExtrasTest::SetUp();
        aspirin = stockedItem("Aspirin", 100, 5);
        panadol = stockedItem("Panadol", 100, 7);
    }
    sales::SalesDraftsLogic& drafts() { return counter().drafts(); }
    // Gives the case lambdas the counter through the reference they are handed.
    sales::CounterSalesLogic& sale() { return counter(); }
    QStringList ids() {
        QStringList out;
        for (const auto& d : drafts().drafts())
            out << d.id;
        return out;
    }
    void add(qint64 id) { counter().addItem(itemRow(id)); }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void key(CounterKey k) { ASSERT_TRUE(counter().handleKey(k)); }
    qint64 aspirin = 0;
    qint64 panadol = 0;
};

TEST_F(HeldDraftsTest, NumbersRunOnAndAreNeverReused) {
    EXPECT_EQ(ids(), QStringList{"sale_hold_1"});
    EXPECT_EQ(drafts().drafts().first().title, drafts_text::kTitle.arg("1"));
    key(CounterKey::NewDraft);
    key(CounterKey::NewDraft);
    key(CounterKey::NewDraft);
    EXPECT_EQ(ids(), (QStringList{"sale_hold_1", "sale_hold_2", "sale_hold_3", "sale_hold_4"}));
    // Closing number 3 leaves three drafts. The next one is number 5: counting the drafts would
    // give a second 4, and filling the gap would reuse 3.
    drafts().switchTo("sale_hold_3");
    key(CounterKey::CloseDraft);
    key(CounterKey::NewDraft);
    EXPECT_EQ(ids(), (QStringList{"sale_hold_1", "sale_hold_2", "sale_hold_4", "sale_hold_5"}));
    EXPECT_EQ(drafts().currentId(), "sale_hold_5");
}

TEST_F(HeldDraftsTest, SwitchingAndClosingShowWhatWasHeld) {
    // The steps run on a fresh counter; the other fields are the draft, the number of cart lines
    // and the cash text expected on screen afterwards.
    struct Case {
        const char* name;
        std::function<void(HeldDraftsTest&)> steps;
        QString current;
        int screenLines;
        QString cash;
    };
    const Case cases[] = {
        {"a new draft does not hold the screen first",
         [](HeldDraftsTest& t) {
             // The aspirin was never held, so draft 1 is still empty when it comes back.
             t.add(t.aspirin);
             t.key(CounterKey::NewDraft);
             t.drafts().switchTo("sale_hold_1");
         },
         "sale_hold_1", 0, "0.00"},
        {"each draft keeps its own lines",
         [](HeldDraftsTest& t) {
             t.add(t.aspirin);
             t.add(t.panadol);
             t.key(CounterKey::HoldDraft);
             t.key(CounterKey::NewDraft);
             t.add(t.aspirin);
             t.drafts().switchTo("sale_hold_1");
             // Draft 2 got its aspirin without the hold key: switching away from it is what stored
             // the line.
             EXPECT_EQ(t.drafts().drafts()[1].lineCount(), 1);
         },
         "sale_hold_1", 2, "0.00"},
        {"choosing the draft on screen leaves the screen as it is",
         [](HeldDraftsTest& t) {
             // Nothing here was held, so loading draft 1 again would empty the screen. The line
             // and the cash as typed, "3", show that no load took place.
             t.add(t.aspirin);
             t.sale().setCash("3");
             t.drafts().switchTo("sale_hold_1");
         },
         "sale_hold_1", 1, "3"},
        {"closing the only draft starts the next number, empty",
         [](HeldDraftsTest& t) {
             // The list does not run empty: a new draft takes the place of the closed one, under
             // the next number.
             t.add(t.aspirin);
             t.key(CounterKey::CloseDraft);
         },
         "sale_hold_2", 0, "0.00"},
        {"a closed draft's cash does not stay on the next one",
         [](HeldDraftsTest& t) {
             t.add(t.panadol);
             t.key(CounterKey::HoldDraft);
             t.key(CounterKey::NewDraft);
             // The 50.00 belongs to draft 2. Closing it brings back draft 1 with its held panadol
             // and its own cash.
             t.sale().setCash("50.00");
             t.key(CounterKey::CloseDraft);
         },
         "sale_hold_1", 1, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each case starts the numbering at 1 again, which the expected ids rely
        // on.
        useCounter(admin());
        c.steps(*this);
        EXPECT_EQ(drafts().currentId(), c.current);
        EXPECT_EQ(counter().cart().size(), c.screenLines);
        EXPECT_EQ(counter().cash(), c.cash);
    }
}

TEST_F(HeldDraftsTest, HeldAndScreenLinesAreNeverShared) {
    add(aspirin);
    key(CounterKey::HoldDraft);
    EXPECT_EQ(counter().lastNotice(), drafts_text::kHeld);
    // The screen now has 2 while the held line must still have 1; a shared line would change both.
    counter().increment(0);
    EXPECT_EQ(drafts().current()->content.cart.first().qty, 1);
    key(CounterKey::NewDraft);
    drafts().switchTo("sale_hold_1");
    EXPECT_EQ(counter().cart().first().qty, 1) << "the held line, not the edited one";
    // The same check the other way round, on a cart that was loaded from the draft and then
    // edited.
    counter().increment(0);
    EXPECT_EQ(drafts().current()->content.cart.first().qty, 1);
}

TEST_F(HeldDraftsTest, ASavedSaleIsNoLongerHeld) {
    add(aspirin);
    // Pays exactly for the one aspirin at 5.
    counter().setCash("5");
    key(CounterKey::HoldDraft);
    counter().save();
    ASSERT_EQ(counter().cart().size(), 0) << counter().lastNotice().toStdString();
    EXPECT_EQ(drafts().current()->title, drafts_text::kTitle.arg("1"));
    EXPECT_EQ(drafts().current()->lineCount(), 0);
    // Leaving and returning loads the stored content, which shows that the draft itself was
    // emptied and not just the screen.
    key(CounterKey::NewDraft);
    drafts().switchTo("sale_hold_1");
    EXPECT_TRUE(counter().cart().isEmpty()) << "a sold cart is never offered again";
}

// The save runs on a worker while the cashier serves the next customer: the
// sold cart leaves the draft it was sold from, and the cart on screen (another
// customer's) stays whole.
TEST_F(HeldDraftsTest, ASaveEmptiesTheDraftItStartedOnNotTheOneShownWhenItEnds) {
    std::function<void()> finish;
    // The work runs at once but its completion is kept in finish, so the test can change drafts
    // between the two, as if the worker were slow.
    counter().setSaveRunner([&](std::function<void()> work, std::function<void()> done) {
        work();
        finish = std::move(done);
    });
    add(aspirin);
    counter().setCash("5");
    key(CounterKey::HoldDraft);
    key(CounterKey::NewDraft);
    add(panadol);
    // The second panadol joins the first line, hence one line with a quantity of 2 below.
    add(panadol);
    key(CounterKey::HoldDraft);
    drafts().switchTo("sale_hold_1");
    counter().save();
    ASSERT_TRUE(finish);
    drafts().switchTo("sale_hold_2");
    // The completion runs with draft 2 on screen. Clearing whatever is current at that moment
    // would wipe the panadol and leave the sold aspirin on offer in draft 1.
    finish();

    EXPECT_EQ(drafts().currentId(), "sale_hold_2");
    ASSERT_EQ(counter().cart().size(), 1) << "the other customer's cart is kept";
    EXPECT_EQ(counter().cart()[0].qty, 2);
    EXPECT_EQ(drafts().drafts()[0].lineCount(), 0) << "the sold cart is no longer held";
    EXPECT_EQ(drafts().drafts()[1].lineCount(), 1);
    EXPECT_FALSE(counter().saving());
    drafts().switchTo("sale_hold_1");
    EXPECT_TRUE(counter().cart().isEmpty()) << "a sold cart is never offered again";
    EXPECT_EQ(number("SELECT COUNT(*) FROM sales_invoices"), 1);
}

TEST_F(HeldDraftsTest, RenameAsksForATitleThenConfirms) {
    // The prompt opens with the present title, and an answer of spaces ends the rename before any
    // confirmation.
    extras.textAnswer = QString("   ");
    key(CounterKey::RenameDraft);
    EXPECT_EQ(extras.textInitials, QStringList{drafts_text::kTitle.arg("1")});
    EXPECT_TRUE(extras.confirmations.isEmpty()) << "a blank name asks nothing";
    EXPECT_EQ(drafts().current()->title, drafts_text::kTitle.arg("1"));

    // The answer is trimmed to "Ahmad", but the title changes only once the confirmation is
    // accepted.
    extras.textAnswer = QString("  Ahmad  ");
    extras.confirmAnswer = false;
    key(CounterKey::RenameDraft);
    EXPECT_EQ(drafts().current()->title, drafts_text::kTitle.arg("1"));
    extras.confirmAnswer = true;
    key(CounterKey::RenameDraft);
    EXPECT_EQ(extras.confirmations.last(), drafts_text::kRenameConfirmTitle);
    EXPECT_EQ(drafts().current()->title, "Ahmad");
}

}  // namespace
}  // namespace wexa::test
