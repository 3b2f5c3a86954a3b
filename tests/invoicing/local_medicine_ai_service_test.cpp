/*
 * Tests a local helper that suggests the active ingredient of a medicine from its name. Names are
 * first normalised, then looked up among learned pairs, and failing an exact hit they are compared
 * loosely with item cards and learned pairs. The first two tests check the normalising and the
 * similarity score as plain functions. The others use a database and check how learning changes
 * what is stored and how confident a later suggestion is.
 */
#include "invoicing/local_medicine_ai_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

using Service = LocalMedicineAiService;

TEST(IngredientNames, Normalisation) {
    struct Case {
        const char* name;
        QString typed;
        QString expected;
    };
    // A strength is removed only when a number stands apart from the word before it and is
    // followed by a complete unit. So "500mg" goes, while "B12mg" stays because its digits belong
    // to a word, and "3 gel" stays because the g runs on into other letters. Arabic letters with
    // several spellings are folded to one, so different typings of a name meet in the same key.
    const Case cases[] = {
        {"strength in milligrams", "باراسيتامول 500mg", "باراسيتامول"},
        {"hamza folded to a bare alef", "أموكسيسيلين", "اموكسيسيلين"},
        {"brackets and case", "Amoxicillin (Syrup)", "amoxicillin syrup"},
        {"Arabic unit after a space", "بروفين 400 مغ", "بروفين"},
        {"Arabic unit ending the name mid-text", "سيتال 500 ملغ شراب", "سيتال شراب"},
        {"percent", "Betadine 10% solution", "betadine solution"},
        {"percent at the end", "Fucidin cream 2%", "fucidin cream"},
        {"decimal comma strength", "Zyrtec 2,5 ml drops", "zyrtec drops"},
        {"units word with teh marbuta", "انسولين 100 وحدة", "انسولين"},
        {"an Arabic word after digits is not a unit", "فيتامين 5 غرام", "فيتامين 5 غرام"},
        {"digits glued to Latin letters stay", "B12mg", "b12mg"},
        {"a unit running into letters stays", "Vit 3 gel", "vit 3 gel"},
        {"final letters folded", "مستشفى الرحمة", "مستشفي الرحمه"},
        {"blanks collapsed", "  Ibu_profen   forte ", "ibu profen forte"},
        // Names pasted from a web page or a supplier's sheet carry these.
        {"a no-break space between words", QStringLiteral("Amoxicillin\u00A0Syrup"),
         "amoxicillin syrup"},
        {"a no-break space before the unit", QStringLiteral("Panadol 500\u00A0mg"), "panadol"},
        {"a narrow no-break space and an ideographic one",
         QStringLiteral("Brufen\u202F400\u3000mg"), "brufen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Service::normalizeName(c.typed), c.expected);
    }
}

TEST(IngredientNames, Similarity) {
    struct Case {
        const char* name;
        QString a;
        QString b;
        double expected;
    };
    // A prefix scores by the share of the longer name it covers: 9 of 15 characters give 0.88 +
    // 0.12 x 0.6 = 0.952. Other pairs lose one part per edit, so one missing letter in nine gives
    // 1 - 1/9, and three changes in three letters give 0. An empty name scores 0.
    const Case cases[] = {
        {"empty", "", "ibuprofen", 0},
        {"equal", "ibuprofen", "ibuprofen", 1},
        {"prefix", "ibuprofen", "ibuprofen forte", 0.88 + 0.12 * 9 / 15},
        {"one letter dropped", "ibuprofen", "ibuprofn", 1 - 1.0 / 9},
        {"unrelated", "abc", "xyz", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Service::similarity(c.a, c.b), c.expected, 1e-12);
    }
}

class IngredientSuggestion : public test::AccessFixture {
protected:
    Service& service() { return Service::instance(); }
    // Looks up by the normalised name, so callers pass lower case without a strength. A name that
    // was not learned gives an empty row.
    Row knowledge(const QString& normalized) {
        return database()
            .db()
            .rawQuery("SELECT * FROM pharmacy_local_ai_knowledge WHERE normalized_name = ?",
                      {normalized})
            .value(0);
    }
    // A card needs both rows: the name is kept on the item and the ingredient on its drug profile.
    qint64 addCard(const QString& name, const QString& ingredient) {
        const qint64 id = database().db().insert("items", {{"name", name}});
        database().db().insert("pharmacy_drug_profiles",
                               {{"item_id", id}, {"active_ingredient", ingredient}});
        return id;
    }
};

// The length is counted after trimming: " a " is one letter and is not searched, while two letters
// are enough.
TEST_F(IngredientSuggestion, ShortNamesAskNothing) {
    EXPECT_FALSE(service().suggestActiveIngredient(" a ").has_value());
    service().learn("Ibuprofen", false, "ab");
    EXPECT_TRUE(service().suggestActiveIngredient("ab").has_value());
}

TEST_F(IngredientSuggestion, AnExactHitGrowsMoreConfidentWithEachLearning) {
    service().learn("Paracetamol", false, "باراسيتامول");
    // The strength is dropped by the normalising, so this still counts as an exact hit on the
    // learned name.
    auto first = service().suggestActiveIngredient("باراسيتامول 500mg");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->activeIngredient, "Paracetamol");
    // The stored confidence after one learning is 0.97 and the suggestion adds a little for the
    // confirmation. After the second learning 0.99 is stored and the suggestion reaches 1.
    EXPECT_NEAR(first->confidence, 0.975, 1e-12);
    EXPECT_EQ(first->medicineName, "باراسيتامول");
    service().learn("Paracetamol", false, "باراسيتامول");
    EXPECT_NEAR(service().suggestActiveIngredient("باراسيتامول")->confidence, 1.0, 1e-12);
    // An exact hit also stamps the learned pair as used, so asking for a suggestion writes to the
    // table.
    EXPECT_FALSE(toText(knowledge("باراسيتامول").value("last_used_at")).isEmpty());
}

// Walks one name through its states: learned, confirmed, corrected. The order matters, because
// each step builds on the counters left by the one before.
TEST_F(IngredientSuggestion, LearningRules) {
    service().learn("amoxicillin", false, "Amoxil");
    Row row = knowledge("amoxil");
    EXPECT_EQ(toText(row.value("source")), "confirmed_local");
    EXPECT_DOUBLE_EQ(toDouble(row.value("confidence")), 0.97);
    EXPECT_EQ(toInt(row.value("corrections")), 0);

    // The same ingredient in other case and spacing is no change.
    service().learn(" Amoxicillin ", false, "Amoxil");
    // Confirming raises the confidence from 0.97 to 0.99 and keeps the latest spelling of the
    // ingredient, trimmed.
    row = knowledge("amoxil");
    EXPECT_EQ(toText(row.value("source")), "confirmed_local");
    EXPECT_DOUBLE_EQ(toDouble(row.value("confidence")), 0.99);
    EXPECT_EQ(toInt(row.value("confirmations")), 2);
    EXPECT_EQ(toInt(row.value("corrections")), 0);
    EXPECT_EQ(toText(row.value("active_ingredient")), "Amoxicillin");

    // Another ingredient is a correction even when not typed by hand.
    service().learn("Amoxicillin + Clavulanate", false, "Amoxil");
    // A correction replaces the ingredient and sets full confidence. It also counts as a
    // confirmation, so that counter goes on to 3 instead of starting again.
    row = knowledge("amoxil");
    EXPECT_EQ(toText(row.value("source")), "manual");
    EXPECT_DOUBLE_EQ(toDouble(row.value("confidence")), 1.0);
    EXPECT_EQ(toInt(row.value("corrections")), 1);
    EXPECT_EQ(toInt(row.value("confirmations")), 3);

    // Marked as typed by hand, even the first learning of a name is stored as a correction.
    service().learn("Ibuprofen", true, "Brufen");
    row = knowledge("brufen");
    EXPECT_EQ(toText(row.value("source")), "manual");
    EXPECT_EQ(toInt(row.value("corrections")), 1);

    // An empty ingredient is ignored even when typed by hand, so no blank suggestion can be
    // learned.
    service().learn("", true, "Empty");
    EXPECT_TRUE(knowledge("empty").isEmpty());
}

TEST_F(IngredientSuggestion, ConfirmationsLiftAnExactConfidenceToAtMostOne) {
    // The row is inserted directly, without learn, so the table has to be created first.
    service().ensureSchema();
    database().db().insert("pharmacy_local_ai_knowledge", {{"normalized_name", "zyrtec"},
                                                           {"medicine_name", "Zyrtec"},
                                                           {"active_ingredient", "Cetirizine"},
                                                           {"confidence", "0,99"},
                                                           {"confirmations", 4}});
    // The stored 0.99, written with a decimal comma, plus the lift for four confirmations would
    // pass 1 if it were not capped.
    EXPECT_DOUBLE_EQ(service().suggestActiveIngredient("zyrtec")->confidence, 1.0);
}

TEST_F(IngredientSuggestion, LooseMatchesAgainstCardsAndLearnedPairs) {
    addCard("Ibuprofen forte", "Ibuprofen");
    service().learn("Cetirizine", false, "Zyrtec");

    auto card = service().suggestActiveIngredient("Ibuprofen");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->activeIngredient, "Ibuprofen");
    EXPECT_EQ(card->medicineName, "Ibuprofen forte");
    // The name similarity is 0.952 as in the prefix case above, and a card's own weight is 0.96,
    // so the result is 0.88 x 0.952 + 0.12 x 0.96 = 0.953.
    EXPECT_NEAR(card->confidence, 0.88 * (0.88 + 0.12 * 9 / 15) + 0.12 * 0.96, 1e-9);

    // One letter in six differs, a similarity of about 0.83, which is still close enough to
    // suggest.
    auto learned = service().suggestActiveIngredient("Zyrtek");
    ASSERT_TRUE(learned.has_value());
    EXPECT_EQ(learned->activeIngredient, "Cetirizine");

    // A name close to neither entry gets no suggestion at all, not the best of the poor matches.
    EXPECT_FALSE(service().suggestActiveIngredient("Panadol").has_value());
    // The loose path leaves the learned pairs as they were.
    EXPECT_TRUE(toText(knowledge("zyrtek").value("normalized_name")).isEmpty());
}

// The 1 has no unit after it, so it stays in the name and the exact lookup of "brufen" misses.
// Card and learned pair then have the same name to compare with, and the card is preferred.
TEST_F(IngredientSuggestion, ACardWinsATieWithALearnedPair) {
    addCard("Brufen", "From card");
    service().learn("From knowledge", false, "Brufen");
    auto suggestion = service().suggestActiveIngredient("Brufen 1");
    ASSERT_TRUE(suggestion.has_value());
    EXPECT_EQ(suggestion->activeIngredient, "From card");
}

TEST_F(IngredientSuggestion, LearnsFromExistingCards) {
    addCard("Augmentin", "Amoxicillin");
    addCard("Panadol", "Paracetamol");
    addCard("No ingredient", "  ");
    // The card with a blank ingredient is skipped, which leaves two of three.
    EXPECT_EQ(service().learnFromExistingCards(), 2);
    EXPECT_EQ(toText(knowledge("panadol").value("active_ingredient")), "Paracetamol");
    // The result counts the cards learned from, not new pairs, so a second run gives 2 again. It
    // is not neutral, though: each run adds a confirmation to the pairs.
    EXPECT_EQ(service().learnFromExistingCards(), 2);
    EXPECT_EQ(toInt(knowledge("augmentin").value("confirmations")), 2);
}

}  // namespace
}  // namespace wexa
