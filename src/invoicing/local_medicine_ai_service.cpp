/*
 * Proposes an active ingredient for a typed medicine name and stores the pairs that later
 * proposals draw on. Both directions go through normalizeName(), whose result is the primary key
 * of the knowledge table, so changing that function strands the rows already stored under old
 * keys. A lookup tries the exact key first and only then scores medicine cards and learned pairs
 * in memory with similarity(). Learning ends in learnTx(), which needs an open transaction and an
 * existing table, so its callers run ensureSchema() first. The service object holds no data; all
 * state is in the database.
 */
#include "invoicing/local_medicine_ai_service.h"

#include "db/app_database.h"
#include "invoicing/medicine_suggestion_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace wexa {
namespace {

using namespace medicine_suggestion_text;

// The lowest score accepted for a loose match. One edit in five letters scores 0.8 and passes; one
// edit in four scores 0.75 and does not.
constexpr double kMinimumSimilarity = 0.78;
// Lies above kMinimumSimilarity, so a name that begins with the other always passes the threshold.
constexpr double kPrefixBase = 0.88;
// This weight and the next add up to 1, which keeps the blended confidence between 0 and 1 when
// both inputs are.
constexpr double kSimilarityWeight = 0.88;
constexpr double kConfidenceWeight = 0.12;
constexpr double kConfirmationBonus = 0.005;
// The two limits cap how many rows are scored in memory per lookup. The queries have no ORDER BY,
// so which rows fall beyond a limit is not fixed.
constexpr int kCardCandidates = 500;
constexpr int kLearnedCandidates = 1000;

const QString kSourceManual = QStringLiteral("manual");
const QString kSourceConfirmed = QStringLiteral("confirmed_local");

// White space as the suggestion's expressions know it: every Unicode space,
// so a name pasted with a no-break space normalises as one typed by hand.
const QString kWhiteSpace = QStringLiteral(
    "[\\s\\x{0085}\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
    "\\x{205F}\\x{3000}\\x{FEFF}]");

// A strength is a number and a unit standing as a word of its own. The digits
// may not follow an ASCII word character (as a word boundary would have it),
// and the unit may not run on into a letter or digit: a boundary after "%" or
// an Arabic unit would demand an ASCII letter next, so those never matched.
const QRegularExpression& strengthPattern() {
    // Built on the first call, so it does not depend on the initialisation order between this file
    // and the one defining kArabicStrengthUnits. The two-argument arg() fills %1 with the units
    // and %2 with the blank class, while the lone "%" before the bar stays a literal percent sign.
    static const QRegularExpression pattern(
        QStringLiteral("(?<![A-Za-z0-9_])\\d+(?:[.,]\\d+)?%2*"
                       "(?:(?:mg|mcg|g|kg|ml|l|iu)(?![A-Za-z0-9_])|(?:%|%1)(?![\\p{L}\\p{N}_]))")
            .arg(kArabicStrengthUnits, kWhiteSpace),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& punctuationPattern() {
    static const QRegularExpression pattern(QStringLiteral("[()\\[\\]{}\\-_+/\\\\|,:;.]"));
    return pattern;
}

const QRegularExpression& blanksPattern() {
    static const QRegularExpression pattern(kWhiteSpace + QStringLiteral("+"));
    return pattern;
}

// Used only to compare two ingredients; the stored text keeps its own case and inner blanks.
QString normalizeIngredient(const QString& ingredient) {
    return ingredient.toLower().replace(blanksPattern(), QStringLiteral(" ")).trimmed();
}

// Edit distance with two rows instead of a full table. At the start of round i, previous[j] is the
// distance between the first i - 1 characters of a and the first j of b. From "cat" to "cart" the
// result is 1, the inserted "r".
int levenshtein(const QString& a, const QString& b) {
    std::vector<int> previous(static_cast<size_t>(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution =
                previous[static_cast<size_t>(j - 1)] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            current[static_cast<size_t>(j)] =
                std::min({previous[static_cast<size_t>(j)] + 1,
                          current[static_cast<size_t>(j - 1)] + 1, substitution});
        }
        // The finished row becomes the previous one, which is why the result is read from previous
        // after the loop. With an empty a the loop never runs and the answer is the length of b.
        std::swap(previous, current);
    }
    return previous.back();
}

double clampUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

LocalMedicineAiService& LocalMedicineAiService::instance() {
    static LocalMedicineAiService service;
    return service;
}

QString LocalMedicineAiService::normalizeName(const QString& name) {
    QString text = name.toLower().trimmed();
    // Folding comes before the strength pattern, so a unit word is matched in its folded spelling.
    text.replace(kAlefHamzaAbove, kAlef)
        .replace(kAlefHamzaBelow, kAlef)
        .replace(kAlefMadda, kAlef)
        .replace(kAlefMaqsura, kYeh)
        .replace(kTehMarbuta, kHeh)
        .replace(kWawHamza, kWaw)
        .replace(kYehHamza, kYeh);
    // Strengths must go before punctuation: "abcd-forte 2.5 mg" becomes "abcd forte", whereas
    // splitting at the point first would leave a stray "2" behind. A name that is only a strength,
    // such as "500 mg", ends up empty, and callers have to handle that.
    text.replace(strengthPattern(), QStringLiteral(" "));
    text.replace(punctuationPattern(), QStringLiteral(" "));
    return text.replace(blanksPattern(), QStringLiteral(" ")).trimmed();
}

double LocalMedicineAiService::similarity(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return 0;
    }
    if (a == b) {
        return 1;
    }
    const double longer = static_cast<double>(std::max(a.size(), b.size()));
    // A prefix is scored by how much of the longer name it covers: 6 letters of 8 give 0.88 + 0.12
    // * 6 / 8 = 0.97.
    if (a.startsWith(b) || b.startsWith(a)) {
        const double shorter = static_cast<double>(std::min(a.size(), b.size()));
        return kPrefixBase + (1 - kPrefixBase) * shorter / longer;
    }
    // The distance is at most the longer length, so this stays between 0 and 1. One edit in 8
    // letters gives 0.875.
    return 1 - levenshtein(a, b) / longer;
}

void LocalMedicineAiService::ensureSchema() const {
    const DatabaseHandle db = AppDatabase::instance().db();
    // The primary key allows one row per normalised name, so spellings that normalise alike share
    // one ingredient and one set of counters.
    db.execute(
        "CREATE TABLE IF NOT EXISTS pharmacy_local_ai_knowledge ("
        "normalized_name TEXT PRIMARY KEY, medicine_name TEXT NOT NULL, "
        "active_ingredient TEXT NOT NULL, source TEXT NOT NULL DEFAULT 'local', "
        "confidence REAL NOT NULL DEFAULT 1.0, confirmations INTEGER NOT NULL DEFAULT 1, "
        "corrections INTEGER NOT NULL DEFAULT 0, created_at TEXT, updated_at TEXT, "
        "last_used_at TEXT)");
    db.execute(
        "CREATE INDEX IF NOT EXISTS idx_pharmacy_local_ai_ingredient "
        "ON pharmacy_local_ai_knowledge (active_ingredient)");
}

std::optional<LocalMedicineSuggestion> LocalMedicineAiService::suggestActiveIngredient(
    const QString& medicineName) const {
    const QString typed = medicineName.trimmed();
    if (typed.size() < 2) {
        return std::nullopt;
    }
    ensureSchema();
    const QString normalized = normalizeName(typed);
    if (normalized.isEmpty()) {
        return std::nullopt;
    }
    const DatabaseHandle db = AppDatabase::instance().db();
    const Rows exact = db.rawQuery(
        "SELECT medicine_name, active_ingredient, source, confidence, confirmations "
        "FROM pharmacy_local_ai_knowledge WHERE normalized_name = ? LIMIT 1",
        {normalized});
    if (!exact.isEmpty()) {
        const Row& row = exact.first();
        // An exact hit also writes: the lookup stamps last_used_at, although the method is const.
        db.rawUpdate(
            "UPDATE pharmacy_local_ai_knowledge SET last_used_at = ? "
            "WHERE normalized_name = ?",
            {nowStamp(), normalized});
        // Each confirmation adds 0.005, so a pair stored at 0.97 with one confirmation answers
        // 0.975. The sum can pass 1 and is clamped below.
        const double confidence = toDoubleCommaAsPoint(row.value("confidence")) +
                                  kConfirmationBonus * toInt(row.value("confirmations"));
        const QVariant storedName = row.value("medicine_name");
        return LocalMedicineSuggestion{toText(row.value("active_ingredient")).trimmed(),
                                       clampUnit(confidence),
                                       storedName.isNull() ? typed : toText(storedName)};
    }

    Rows candidates;
    try {
        // Cards carry a fixed confidence of 0.96 and come first in the candidate list, which
        // matters for ties. Only this read is guarded; an error from the learned pairs below
        // reaches the caller.
        candidates = db.rawQuery(
            QStringLiteral(
                "SELECT i.name AS medicine_name, c.active_ingredient AS active_ingredient, "
                "'medicine_card' AS source, 0.96 AS confidence, 1 AS confirmations "
                "FROM pharmacy_drug_profiles c JOIN items i ON i.id = c.item_id "
                "WHERE TRIM(COALESCE(c.active_ingredient, '')) <> '' LIMIT %1")
                .arg(kCardCandidates));
    } catch (const DbError& error) {
        // Without readable cards the learned pairs still answer.
        qCWarning(lcInvoicing).noquote()
            << "medicine cards not read for suggestions:" << error.what();
    }
    candidates += db.rawQuery(
        QStringLiteral(
            "SELECT medicine_name, active_ingredient, source, confidence, confirmations "
            "FROM pharmacy_local_ai_knowledge WHERE TRIM(COALESCE(active_ingredient, '')) <> '' "
            "LIMIT %1")
            .arg(kLearnedCandidates));

    double best = 0;
    std::optional<LocalMedicineSuggestion> choice;
    for (const Row& candidate : candidates) {
        const QString name = toText(candidate.value("medicine_name")).trimmed();
        const QString ingredient = toText(candidate.value("active_ingredient")).trimmed();
        if (name.isEmpty() || ingredient.isEmpty()) {
            continue;
        }
        const double score = similarity(normalized, normalizeName(name));
        // The strict comparison keeps the first of equal scores, so a card wins over a learned
        // pair. Stored confidence does not influence the choice, only the reported value: a score
        // of 0.875 with a card's 0.96 gives 0.77 + 0.1152, about 0.885. A candidate whose name
        // normalises to nothing scores 0 and is never taken.
        if (score > best) {
            best = score;
            const double confidence = toDoubleCommaAsPoint(candidate.value("confidence"));
            choice = LocalMedicineSuggestion{
                ingredient, clampUnit(kSimilarityWeight * score + kConfidenceWeight * confidence),
                name};
        }
    }
    if (best >= kMinimumSimilarity) {
        return choice;
    }
    return std::nullopt;
}

void LocalMedicineAiService::learn(const QString& activeIngredient, bool manual,
                                   const QString& medicineName) const {
    // Checked here as well as in learnTx(), so empty input neither creates the table nor opens a
    // transaction.
    if (medicineName.trimmed().isEmpty() || activeIngredient.trimmed().isEmpty()) {
        return;
    }
    ensureSchema();
    AppDatabase::instance().db().transaction(
        [&](Transaction& tx) { learnTx(tx, activeIngredient, manual, medicineName); });
}

// Inserts the pair or updates the row with the same normalised name. The newest name and
// ingredient replace the stored ones.
void LocalMedicineAiService::learnTx(Transaction& tx, const QString& activeIngredient, bool manual,
                                     const QString& medicineName) const {
    const QString name = medicineName.trimmed();
    const QString ingredient = activeIngredient.trimmed();
    if (name.isEmpty() || ingredient.isEmpty()) {
        return;
    }
    const QString normalized = normalizeName(name);
    if (normalized.isEmpty()) {
        return;
    }
    const QString now = nowStamp();
    const Rows stored = tx.rawQuery(
        "SELECT active_ingredient, confirmations, corrections FROM pharmacy_local_ai_knowledge "
        "WHERE normalized_name = ? LIMIT 1",
        {normalized});
    // A first pair starts with one confirmation. Typed by hand it gets confidence 1.0 and counts
    // as one correction; otherwise it gets 0.97 and none.
    if (stored.isEmpty()) {
        tx.rawInsert(
            "INSERT INTO pharmacy_local_ai_knowledge (normalized_name, medicine_name, "
            "active_ingredient, source, confidence, confirmations, corrections, created_at, "
            "updated_at, last_used_at) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
            {normalized, name, ingredient, manual ? kSourceManual : kSourceConfirmed,
             manual ? 1.0 : 0.97, manual ? 1 : 0, now, now, now});
        return;
    }
    const Row& row = stored.first();
    // A difference in case or blanks alone is not a change.
    const bool changed = normalizeIngredient(toText(row.value("active_ingredient"))) !=
                         normalizeIngredient(ingredient);
    // A changed ingredient is stored as manual with confidence 1.0 even when the flag is false.
    // The corrections counter rises only on a real change, while confirmations rise on every
    // update.
    const bool corrected = manual || changed;
    const qint64 corrections = toInt(row.value("corrections")) + (changed ? 1 : 0);
    tx.rawUpdate(
        "UPDATE pharmacy_local_ai_knowledge SET medicine_name = ?, active_ingredient = ?, "
        "source = ?, confidence = ?, confirmations = ?, corrections = ?, updated_at = ?, "
        "last_used_at = ? WHERE normalized_name = ?",
        {name, ingredient, corrected ? kSourceManual : kSourceConfirmed, corrected ? 1.0 : 0.99,
         toInt(row.value("confirmations")) + 1, corrections, now, now, normalized});
}

int LocalMedicineAiService::learnFromExistingCards() const {
    ensureSchema();
    const DatabaseHandle db = AppDatabase::instance().db();
    Rows pairs;
    try {
        // Read before the transaction starts, so unreadable cards end the call with nothing
        // learned.
        pairs = db.rawQuery(
            "SELECT i.name AS name, c.active_ingredient AS active_ingredient "
            "FROM pharmacy_drug_profiles c JOIN items i ON i.id = c.item_id "
            "WHERE TRIM(COALESCE(i.name, '')) <> '' "
            "AND TRIM(COALESCE(c.active_ingredient, '')) <> ''");
    } catch (const DbError& error) {
        qCWarning(lcInvoicing).noquote() << "medicine cards not read for learning:" << error.what();
        return 0;
    }
    db.transaction([&](Transaction& tx) {
        for (const Row& pair : pairs) {
            // Cards whose names normalise alike update the same row, and the last one read sets
            // its ingredient.
            learnTx(tx, toText(pair.value("active_ingredient")), false, toText(pair.value("name")));
        }
    });
    return static_cast<int>(pairs.size());
}

}  // namespace wexa
