#pragma once

#include <QString>

#include <optional>

namespace wexa {

class Transaction;

// A proposed active ingredient and the known medicine it came from.
struct LocalMedicineSuggestion {
    QString activeIngredient;
    double confidence = 0;  // 0 to 1
    QString medicineName;
    bool operator==(const LocalMedicineSuggestion&) const = default;
};

// Proposes the active ingredient of a medicine from its trade name, from what
// this pharmacy has typed before: learned name-to-ingredient pairs keyed by a
// normalised name (pharmacy_local_ai_knowledge, local and never synchronised),
// looked up exactly, else compared loosely with the names of the medicine
// cards and learned pairs. No model and no network. Checks no permission.
class LocalMedicineAiService {
public:
    static LocalMedicineAiService& instance();

    // Nothing for a name shorter than two characters or too loose a match.
    std::optional<LocalMedicineSuggestion> suggestActiveIngredient(
        const QString& medicineName) const;
    // Learns the pair; `manual` when the user typed the ingredient instead of
    // taking the suggestion. An empty name or ingredient is ignored.
    void learn(const QString& activeIngredient, bool manual, const QString& medicineName) const;
    // Learns every pair of name and ingredient of the medicine cards in one
    // transaction; returns the number of cards read (0 when they cannot be read).
    int learnFromExistingCards() const;
    // Creates the knowledge table and its index when missing.
    void ensureSchema() const;

    // The name as it is compared: lower case, hamza and final letters folded,
    // strengths (500 mg, 5%, 10 مل) and punctuation removed, blanks collapsed.
    static QString normalizeName(const QString& name);
    // 1 for equal names, 0.88 and up when one begins with the other, else
    // 1 - edit distance / longer length; 0 when either is empty.
    static double similarity(const QString& a, const QString& b);

private:
    LocalMedicineAiService() = default;
    void learnTx(Transaction& tx, const QString& activeIngredient, bool manual,
                 const QString& medicineName) const;
};

}  // namespace wexa
