/*
 * Drives OpeningSetupLogic as a plain object, with no window or dialogs, and compares its answers
 * with expected values. Input goes in two ways: tests write the public form fields and lists
 * directly, or hand a finished load to apply(), whose values are records first, banks third, then
 * the closed flag and an error text. What comes out is the draft, the check message, the
 * accounting preview, button visibility and summary texts. The larger tests loop over a table of
 * cases, and SCOPED_TRACE names the case in a failure. Setting a field directly skips the side
 * effects of chooseType() and chooseItem(), and several tests rely on that.
 */
#include "screens/opening/opening_setup_logic.h"
#include "screens/opening/opening_texts.h"
#include "support/shared_texts.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace ot = opening_text;
namespace kind = opening_record;

// A form where every field holds something, so a field a kind does not use
// would show up in its draft.
OpeningSetupLogic filledForm(const QString& type) {
    // The second argument becomes the form's date, so drafts built here carry 2024-03-01 whatever
    // day the tests run.
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    // The draft takes its store, 3, from this row, since the form has no store of its own. The
    // purchase price of 4 differs from the typed cost of 2.5, which shows that the typed cost
    // wins.
    logic.items = {
        Row{{"id", 7}, {"name", "دواء"}, {"quantity", 0}, {"purchase_price", 4}, {"store_id", 3}}};
    // The comma stands for the decimal point here, so the expected amount is 12.5. The spaces
    // around the texts below must be gone from the draft.
    logic.form.amount = QStringLiteral("12,5");
    logic.form.description = QStringLiteral("  وصف  ");
    logic.form.quantity = QStringLiteral("3");
    logic.form.unitCost = QStringLiteral("2.5");
    logic.form.assetName = QStringLiteral(" رفوف ");
    // Text that is not a number becomes 0 months rather than an absent value, which the fixed
    // asset case expects.
    logic.form.usefulLife = QStringLiteral("abc");
    logic.form.creditorName = QStringLiteral(" دائن ");
    logic.form.bankAccountId = 9;
    logic.form.itemId = 7;
    logic.form.destination = QStringLiteral("BANK");
    logic.form.fundingSource = QStringLiteral("BANK");
    // Chosen last, because changing the type also resets the category to the first fitting one.
    // The other values set above must survive the change.
    logic.chooseType(type);
    return logic;
}

// The form is the same in every case and the type alone differs, so an expected empty value proves
// that the draft dropped a filled field. A new kind needs its own row here.
TEST(OpeningForm, EachKindSendsOnlyTheFieldsItUses) {
    struct Case {
        QString type;
        double amount;
        QString funding;
        QString destination;
        // True where the side that the kind uses, destination or funding, is BANK. A kind that
        // uses neither must send no bank account, although the form holds account 9.
        bool bank;
        // Stands for four values that come and go together: item, store, quantity and unit cost.
        bool stock;
        QString category;
        QString asset;
        bool life;
        QString creditor;
    };
    const QString prepaid = ot::kPrepaidRent;
    const QString painting = ot::kCatPainting;
    const Case cases[] = {
        {kind::kOwnerFunding, 12.5, "", "BANK", true, false, "", "", false, ""},
        {kind::kLoanFunding, 12.5, "", "BANK", true, false, "", "", false, "دائن"},
        {kind::kOpeningCashBank, 12.5, "", "BANK", true, false, "", "", false, ""},
        {kind::kSetupExpense, 12.5, "BANK", "", true, false, painting, "", false, ""},
        {kind::kFixedAsset, 12.5, "BANK", "", true, false, "", "رفوف", true, ""},
        {kind::kOpeningInventory, 7.5, "", "", false, true, "", "", false, ""},
        {kind::kOpeningLiability, 12.5, "", "", false, false, "", "", false, "دائن"},
        {kind::kPrepaidDeposit, 12.5, "BANK", "", true, false, prepaid, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // The form is built anew for each case, so nothing carries over from the kind before.
        const OpeningDraft draft = filledForm(c.type).draft();
        EXPECT_EQ(draft.recordType, c.type);
        EXPECT_EQ(draft.date, "2024-03-01");
        EXPECT_EQ(draft.description, "وصف");
        // Inventory ignores the typed 12.5 and multiplies quantity by unit cost: 3 x 2.5 = 7.5.
        EXPECT_DOUBLE_EQ(draft.amount, c.amount);
        EXPECT_EQ(draft.fundingSource, c.funding);
        EXPECT_EQ(draft.destinationType, c.destination);
        // An unused id must be absent, not 0, so the comparison is with nullopt.
        EXPECT_EQ(draft.bankAccountId, c.bank ? std::optional<qint64>(9) : std::nullopt);
        EXPECT_EQ(draft.itemId, c.stock ? std::optional<qint64>(7) : std::nullopt);
        EXPECT_EQ(draft.storeId, c.stock ? std::optional<qint64>(3) : std::nullopt);
        EXPECT_EQ(draft.quantity, c.stock ? std::optional<double>(3) : std::nullopt);
        EXPECT_EQ(draft.unitCost, c.stock ? std::optional<double>(2.5) : std::nullopt);
        EXPECT_EQ(draft.expenseCategory, c.category);
        EXPECT_EQ(draft.assetName, c.asset);
        EXPECT_EQ(draft.usefulLifeMonths, c.life ? std::optional<qint64>(0) : std::nullopt);
        EXPECT_EQ(draft.creditorName, c.creditor);
    }
}

// For a setup expense the funding source decides whether a creditor is needed. The form keeps the
// creditor and the bank account throughout; the draft leaves them out or takes them up as the
// source changes.
TEST(OpeningForm, PaidByTheOwnerSendsNoCreditorAndPayableAsksForOne) {
    OpeningSetupLogic logic = filledForm(kind::kSetupExpense);
    logic.form.fundingSource = QStringLiteral("OWNER");
    EXPECT_FALSE(logic.needsCreditor());
    EXPECT_EQ(logic.draft().creditorName, "");
    EXPECT_EQ(logic.draft().bankAccountId, std::nullopt);
    logic.form.fundingSource = QStringLiteral("PAYABLE");
    EXPECT_EQ(logic.creditorLabel(), ot::kCreditorLabel);
    EXPECT_EQ(logic.draft().creditorName, "دائن");
    // A loan also needs a creditor, but the same field is then labelled as the lender.
    logic.chooseType(kind::kLoanFunding);
    EXPECT_EQ(logic.creditorLabel(), ot::kLenderLabel);
}

// Each step mends the fault just reported and leaves the later ones in place, so the next message
// shows which check follows. The order seen is amount, description, asset name, creditor; the bank
// and item checks are then reached through another funding source and another type.
TEST(OpeningForm, TheSixChecksComeInTheirOrder) {
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    logic.chooseType(kind::kFixedAsset);
    logic.form.fundingSource = QStringLiteral("PAYABLE");
    EXPECT_EQ(logic.check(), ot::kErrAmount);
    logic.form.amount = QStringLiteral("1,234.5");  // a thousands comma cannot be read
    EXPECT_EQ(logic.check(), ot::kErrAmount);
    logic.form.amount = QStringLiteral("10");
    // Spaces alone count as no description.
    logic.form.description = QStringLiteral("   ");
    EXPECT_EQ(logic.check(), ot::kErrDescription);
    logic.form.description = QStringLiteral("رفوف");
    EXPECT_EQ(logic.check(), ot::kErrAsset);
    logic.form.assetName = QStringLiteral("رفوف");
    EXPECT_EQ(logic.check(), ot::kErrCreditor);
    logic.form.creditorName = QStringLiteral("نجار");
    EXPECT_EQ(logic.check(), "");

    logic.form.fundingSource = QStringLiteral("BANK");
    // An id of 0 counts as no bank chosen. Any other id passes, even 4 here, though no banks were
    // loaded: the check does not look the account up.
    logic.form.bankAccountId = 0;
    EXPECT_EQ(logic.check(), shared_text::kChooseBank);
    logic.form.bankAccountId = 4;
    EXPECT_EQ(logic.check(), "");

    // The amount of 10 typed earlier is still in the form but no longer counts, because inventory
    // takes its amount from quantity and unit cost.
    logic.chooseType(kind::kOpeningInventory);
    logic.form.quantity = QStringLiteral("3");
    EXPECT_EQ(logic.check(), ot::kErrAmount);  // no unit cost yet
    logic.form.unitCost = QStringLiteral("2.5");
    EXPECT_EQ(logic.check(), shared_text::kChooseOpeningItem);
    EXPECT_DOUBLE_EQ(logic.effectiveAmount(), 7.5);
}

// Covers what changes in the form by itself: the category follows the type, the unit cost follows
// the item, and clearing resets the entry while keeping the type and date.
TEST(OpeningForm, TypeChangesSetTheCategoryAndItemsTheirPrice) {
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    EXPECT_EQ(logic.shownCategory(), ot::kCatPainting);
    logic.chooseType(kind::kPrepaidDeposit);
    EXPECT_EQ(logic.shownCategory(), ot::kPrepaidRent);
    EXPECT_EQ(logic.activeCategories().size(), 5);
    // A fixed asset comes between the two on purpose: returning to the setup expense must bring
    // its first category back, not leave the prepaid one from before.
    logic.chooseType(kind::kFixedAsset);
    logic.chooseType(kind::kSetupExpense);
    EXPECT_EQ(logic.shownCategory(), ot::kCatPainting);
    EXPECT_EQ(logic.activeCategories().size(), 11);

    // One item without a purchase price and one with a price, to separate the two outcomes of
    // chooseItem().
    logic.items = {Row{{"id", 1}, {"name", "أ"}, {"quantity", 2}, {"purchase_price", 0}},
                   Row{{"id", 2}, {"name", "ب"}, {"quantity", 0}, {"purchase_price", 4}}};
    logic.form.unitCost = QStringLiteral("9");
    // A purchase price of 0 is taken as unknown, so the typed 9 stays. Item 2 has a price of 4,
    // which replaces it as text with two decimals, "4.00".
    logic.chooseItem(1);
    EXPECT_EQ(logic.form.unitCost, "9");
    logic.chooseItem(2);
    EXPECT_EQ(logic.form.unitCost, "4.00");
    EXPECT_EQ(logic.itemEntry(logic.items[0]), ot::kItemBalance.arg("أ", "2.00"));

    logic.form.amount = QStringLiteral("5");
    logic.form.description = QStringLiteral("x");
    logic.form.usefulLife = QStringLiteral("12");
    logic.form.date = QStringLiteral("2024-05-05");
    // Makes the form ready for another entry of the same kind on the same date. The useful life
    // returns to its starting value of 60 rather than to empty.
    logic.clearEntryFields();
    EXPECT_EQ(logic.form.amount, "");
    EXPECT_EQ(logic.form.description, "");
    EXPECT_EQ(logic.form.unitCost, "");
    EXPECT_EQ(logic.form.usefulLife, "60");
    EXPECT_EQ(logic.form.itemId, std::nullopt);
    EXPECT_EQ(logic.form.date, "2024-05-05");
    EXPECT_EQ(logic.form.recordType, kind::kSetupExpense);
}

// Destination and funding differ in the rows where one of them is named in the line, so a preview
// that read the wrong side would give another text. Inventory and liability have a fixed line
// whatever the two hold.
TEST(OpeningPreview, EachKindHasItsLine) {
    struct Case {
        QString type;
        QString destination;
        QString funding;
        QString category;
        QString line;
    };
    const QString arrow = QStringLiteral("  ←  ");
    const Case cases[] = {
        {kind::kOwnerFunding, "BANK", "CASH", "",
         ot::kLineOwnerFunding.arg(shared_text::kBankAccount)},
        {kind::kLoanFunding, "CASH", "BANK", "",
         ot::kLineLoanFunding.arg(shared_text::kCashBoxShortName)},
        {kind::kOpeningCashBank, "CASH", "BANK", "",
         ot::kLineOpeningEquity.arg(shared_text::kCashBoxShortName)},
        {kind::kSetupExpense, "BANK", "CASH", ot::kCatTransport,
         "مدين: مصروف تأسيس (" + ot::kCatTransport + ")" + arrow +
             "دائن: " + shared_text::kCashBoxShortName},
        {kind::kFixedAsset, "BANK", "PAYABLE", "", ot::kLineFixedAsset.arg(ot::kNamePayable)},
        {kind::kFixedAsset, "BANK", "ELSE", "", ot::kLineFixedAsset.arg(ot::kNameFundingOther)},
        {kind::kOpeningInventory, "BANK", "BANK", "", ot::kLineInventory},
        {kind::kOpeningLiability, "BANK", "BANK", "", ot::kLineLiability},
        {kind::kOpeningLiability, "CASH", "OWNER", "", ot::kLineLiability},
        {kind::kPrepaidDeposit, "BANK", "OWNER", "",
         ot::kLinePrepaid.arg(shared_text::kOwnerFunding)},
        {"OTHER", "BANK", "OWNER", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
        // Written directly instead of through chooseType(), which would set the category itself
        // and would also hide how an unknown type is handled: it gives an empty line.
        logic.form.recordType = c.type;
        logic.form.destination = c.destination;
        logic.form.fundingSource = c.funding;
        logic.form.category = c.category;
        EXPECT_EQ(logic.accountingPreview(), c.line);
    }
}

// The least a record needs for the counts and sums; the type is the same throughout because the
// summary tests vary status and amount.
Row record(qint64 id, const char* status, double amount) {
    return Row{
        {"id", id}, {"record_type", "OPENING_CASH_BANK"}, {"amount", amount}, {"status", status}};
}

// The state follows from posted records and the closed flag: drafts alone still read as a fresh
// setup, one posted record makes it ongoing, and closed overrides both. Tiles show count and sum,
// so drafts of 10 and 2.5 give "2 / 12.50". The status is trimmed before it is compared, and one
// that is neither DRAFT nor POSTED enters neither tile.
TEST(OpeningSummary, TextsFollowTheState) {
    struct Case {
        const char* name;
        Rows records;
        bool closed;
        QString subtitle, rules, status, drafts, posted;
        // Whether each button is offered. Close appears as soon as something is posted, even while
        // a draft waits; closeRefusal() is what then holds it back.
        bool post, close;
    };
    const Case cases[] = {
        {"fresh",
         {},
         false,
         ot::kSubtitleFresh,
         ot::kRulesFresh,
         ot::kStatusOpen,
         "0 / 0.00",
         "0 / 0.00",
         false,
         false},
        {"drafts",
         {record(1, "DRAFT", 10), record(2, " DRAFT ", 2.5)},
         false,
         ot::kSubtitleFresh,
         ot::kRulesFresh,
         ot::kStatusOpen,
         "2 / 12.50",
         "0 / 0.00",
         true,
         false},
        {"both",
         {record(1, "DRAFT", 10), record(2, "POSTED", 4)},
         false,
         ot::kSubtitleOngoing,
         ot::kRulesOngoing,
         ot::kStatusOngoing,
         "1 / 10.00",
         "1 / 4.00",
         true,
         true},
        {"posted, odd status",
         {record(2, "POSTED", 4), record(3, "VOID", 8)},
         false,
         ot::kSubtitleOngoing,
         ot::kRulesOngoing,
         ot::kStatusOngoing,
         "0 / 0.00",
         "1 / 4.00",
         false,
         true},
        {"closed",
         {record(2, "POSTED", 4)},
         true,
         ot::kSubtitleClosed,
         ot::kRulesClosed,
         ot::kStatusClosed,
         "0 / 0.00",
         "1 / 4.00",
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
        logic.apply({c.records, {}, {}, c.closed, {}});
        EXPECT_EQ(logic.subtitle(), c.subtitle);
        EXPECT_EQ(logic.rulesTitle(), c.rules);
        EXPECT_EQ(logic.statusText(), c.status);
        EXPECT_EQ(logic.draftsTile(), c.drafts);
        EXPECT_EQ(logic.postedTile(), c.posted);
        EXPECT_EQ(logic.showPost(), c.post);
        EXPECT_EQ(logic.showClose(), c.close);
        EXPECT_EQ(logic.recordsChip(), c.closed ? ot::kStatusClosed : ot::kChipOpen);
    }
    // Nothing has been loaded yet, which counts as having no drafts.
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    EXPECT_EQ(logic.postRefusal(), ot::kNoDraftsToPost);
    logic.apply({{record(1, "DRAFT", 1), record(2, "DRAFT", 1), record(3, "POSTED", 1)},
                 {},
                 {},
                 false,
                 {}});
    EXPECT_EQ(logic.postRefusal(), "");
    // The number in the refusal is that of waiting drafts, 2, not of all 3 records.
    EXPECT_EQ(logic.closeRefusal(), ot::kCloseRefused.arg("2"));
    EXPECT_TRUE(logic.postQuestion() == ot::kPostMessage.arg("2"));
}

// Each question names its own answers: posting and closing say what declining
// does ("back to review", "keep the setup going"), not a bare cancel.
TEST(OpeningSummary, QuestionsCarryTheirOwnAnswers) {
    struct Case {
        const char* name;
        OpeningQuestion question;
        QString title, confirm, cancel;
        bool destructive;
    };
    // Loaded before the table is built, because the post question takes its number of drafts from
    // the records at the moment it is asked.
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    logic.apply({{record(1, "DRAFT", 1), record(2, "DRAFT", 1)}, {}, {}, false, {}});
    const Case cases[] = {
        {"post", logic.postConfirmation(), ot::kPostTitle, ot::kPostLong, ot::kBackToReview, false},
        {"close", logic.closeConfirmation(), ot::kCloseTitle, ot::kCloseFinal, ot::kKeepOpen, true},
        {"delete", OpeningSetupLogic::deleteConfirmation(), ot::kDeleteTitle, ot::kDeleteDraft,
         ot::kCancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.question.title, c.title);
        EXPECT_EQ(c.question.confirmLabel, c.confirm);
        EXPECT_EQ(c.question.cancelLabel, c.cancel);
        EXPECT_EQ(c.question.destructive, c.destructive);
    }
    EXPECT_EQ(logic.postConfirmation().message, logic.postQuestion());
}

// A reload shows the spinner even while records are already on screen; the
// closed setup marks its rules, its chip and every record with a lock.
TEST(OpeningSummary, ReloadsSpinAndTheClosedSetupIsLocked) {
    // A new logic shows the spinner before any load begins, so an empty list is not mistaken for a
    // loaded one.
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    EXPECT_EQ(logic.body(), OpeningBody::Spinner);
    logic.apply({{record(1, "DRAFT", 1), record(2, "POSTED", 1)}, {}, {}, false, {}});
    EXPECT_EQ(logic.body(), OpeningBody::Content);
    EXPECT_FALSE(logic.lockMarked());
    // A record can be deleted while it is a draft and the setup is open. The last part of this
    // test closes the setup and finds the same draft no longer deletable.
    EXPECT_TRUE(logic.deletable(logic.records[0]));
    EXPECT_FALSE(logic.deletable(logic.records[1]));
    logic.beginLoad();
    EXPECT_EQ(logic.body(), OpeningBody::Spinner);
    // A text in the last value marks the load as failed, and the body turns to the failure view.
    logic.apply({{}, {}, {}, false, QStringLiteral("تعذر")});
    EXPECT_EQ(logic.body(), OpeningBody::Failure);
    logic.beginLoad();
    logic.apply({{record(1, "DRAFT", 1)}, {}, {}, true, {}});
    EXPECT_EQ(logic.body(), OpeningBody::Content);
    EXPECT_TRUE(logic.lockMarked());
    EXPECT_FALSE(logic.deletable(logic.records[0]));
    // The argument tells whether the page is narrow: the tiles then stand in one column instead of
    // four.
    EXPECT_EQ(OpeningSetupLogic::tileColumns(true), 1);
    EXPECT_EQ(OpeningSetupLogic::tileColumns(false), 4);
}

TEST(OpeningBanks, AReloadKeepsTheChoiceAndTheNoteCountsOptions) {
    OpeningSetupLogic logic(AppUser{}, QStringLiteral("2024-03-01"));
    // The second number is the account id that the form stores, so 11 and 12 are the values to
    // look for below, not 1 and 2.
    const PaymentAccountOption first{1, 11, QStringLiteral("بنك")};
    const PaymentAccountOption second{2, 12, QStringLiteral("بنك آخر")};
    logic.apply({{}, {}, {first}, false, {}});
    // With no choice made yet, the load picks the bank it brought. A later load leaves an existing
    // choice alone, as 12 shows.
    EXPECT_EQ(logic.form.bankAccountId, 11);
    EXPECT_EQ(logic.bankNote(), ot::kBankOptionsInvite);
    logic.form.bankAccountId = 12;
    logic.apply({{}, {}, {first, second}, false, {}});
    EXPECT_EQ(logic.form.bankAccountId, 12);
    EXPECT_TRUE(logic.bankShown());
    EXPECT_EQ(logic.bankNote(), ot::kBankOptionsCount.arg("2"));
    // Gone from the list: not shown as chosen, but the choice stays.
    logic.apply({{}, {}, {first}, false, {}});
    EXPECT_EQ(logic.form.bankAccountId, 12);
    EXPECT_FALSE(logic.bankShown());
    // A failed load keeps what was shown.
    logic.apply({{}, {}, {}, true, QStringLiteral("تعذر")});
    EXPECT_EQ(logic.loadError, "تعذر");
    EXPECT_EQ(logic.banks.size(), 1);
    // The failed load carried closed as true and an empty bank list; neither was taken over.
    EXPECT_FALSE(logic.closed);

    // Both parts are trimmed and a blank one is left out together with its label, so the separator
    // appears when both are present.
    EXPECT_EQ(OpeningSetupLogic::bankDetails(" الرئيسي ", " "), ot::kBranch.arg("الرئيسي"));
    EXPECT_EQ(OpeningSetupLogic::bankDetails("", "PS12"), ot::kBankAccountNumber.arg("PS12"));
    EXPECT_EQ(OpeningSetupLogic::bankDetails("أ", "1"),
              ot::kBranch.arg("أ") + " | " + ot::kBankAccountNumber.arg("1"));
    EXPECT_EQ(OpeningSetupLogic::bankDetails("", ""), "");
}

// Any one of the three permissions is enough by itself. Closing the setup withdraws the right from
// everyone, which the second check in the loop shows for each case.
TEST(OpeningBanks, OnlyManagersMayAddABank) {
    struct Case {
        QStringList permissions;
        bool may;
    };
    const Case cases[] = {{{"accounts.edit"}, true},
                          {{"bank_accounts.manage"}, true},
                          {{"accounts.create"}, true},
                          {{"sales.view"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permissions.join(',').toStdString());
        AppUser user;
        user.id = 5;
        user.permissions = c.permissions;
        OpeningSetupLogic logic(user, QStringLiteral("2024-03-01"));
        EXPECT_EQ(logic.canAddBank(), c.may);
        logic.closed = true;
        EXPECT_FALSE(logic.canAddBank());
    }
}

}  // namespace
}  // namespace wexa
