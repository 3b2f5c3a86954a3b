#pragma once

#include "db/newest_load.h"
#include "invoicing/local_medicine_ai_service.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa::purchase {

// What the end of the active-ingredient field shows.
enum class IngredientMark { Progress, Edited, Suggested };

// The local suggestion of the active ingredient while the name is typed: a
// 750 ms wait after the last change, one lookup, and the user's own entry
// never overwritten.
class IngredientSuggestion {
public:
    using Answer = std::function<void(std::optional<LocalMedicineSuggestion>, bool failed)>;
    // Looks the name up and calls the answer later, on the screen's thread.
    // Without one the suggestion service is asked on a worker.
    using Lookup = std::function<void(const QString& name, Answer answer)>;

    IngredientSuggestion(Lookup lookup, std::function<void(int ms)> startTimer,
                         std::function<void()> stopTimer);

    void nameChanged(const QString& name);
    void timerFired();
    // An edit of the ingredient field by the user.
    void ingredientEdited();
    // The "suggest again" button under manual override.
    void allowAgain();
    void close();

    QString status() const { return _status; }
    bool running() const { return _running; }
    std::optional<double> confidence() const { return _confidence; }
    bool manualOverride() const { return _manual; }
    QString lastSuggestion() const { return _lastSuggestion; }
    // A progress indicator while a lookup runs, else the edit mark under
    // manual override, else the suggestion mark.
    IngredientMark mark() const;
    // A suggestion puts its ingredient here (not counted as a manual edit).
    std::function<void(const QString&)> onIngredient;
    std::function<void()> onChanged;

private:
    void schedule();
    void answered(const std::optional<LocalMedicineSuggestion>& suggestion, bool failed);
    void changed();

    Lookup _lookup;
    std::function<void(int)> _startTimer;
    std::function<void()> _stopTimer;
    QString _name;
    QString _status;
    bool _running = false;
    std::optional<double> _confidence;
    bool _manual = false;
    bool _closed = false;
    QString _lastSuggestion;
    NewestLoad _load{QStringLiteral("ingredient suggestion")};
};

}  // namespace wexa::purchase
