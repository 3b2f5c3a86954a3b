/*
 * Waits for a pause in typing, looks up an active ingredient for the medicine name and offers it
 * to the form. The owner provides the timer and calls timerFired() when it runs out; the answer
 * then comes back through answered(). The manual flag is tested both before a lookup starts and
 * when its answer arrives, so an entry made meanwhile survives.
 */
#include "screens/invoices/purchases/ingredient_suggestion.h"

#include "screens/invoices/purchases/purchase_texts.h"

namespace wexa::purchase {

IngredientSuggestion::IngredientSuggestion(Lookup lookup, std::function<void(int)> startTimer,
                                           std::function<void()> stopTimer)
    : _lookup(std::move(lookup)),
      _startTimer(std::move(startTimer)),
      _stopTimer(std::move(stopTimer)),
      _status(purchase_text::kAiReady) {}

void IngredientSuggestion::changed() {
    if (onChanged)
        onChanged();
}

void IngredientSuggestion::nameChanged(const QString& name) {
    _name = name.trimmed();
    schedule();
}

// The old wait is stopped first, so each change of the name starts the 750 ms anew. A name under
// two characters after trimming, or a manual entry, starts no timer.
void IngredientSuggestion::schedule() {
    if (_stopTimer)
        _stopTimer();
    if (_name.size() < 2) {
        _running = false;
        _confidence.reset();
        _status = purchase_text::kAiTypeMore;
    } else if (_manual) {
        _status = purchase_text::kAiManualKept;
    } else if (_startTimer) {
        _startTimer(750);
    }
    changed();
}

// The conditions are tested again because ingredientEdited() leaves a running timer alone, so it
// can still fire after the user has typed an ingredient.
void IngredientSuggestion::timerFired() {
    if (_closed || _manual || _name.size() < 2)
        return;
    _running = true;
    _status = purchase_text::kAiSearching;
    changed();
    if (!_lookup) {
        // The name is copied into the task, so the worker does not read `_name` while the screen
        // changes it.
        _load.run(
            [name = _name] {
                return LocalMedicineAiService::instance().suggestActiveIngredient(name);
            },
            [this](const std::optional<LocalMedicineSuggestion>& suggestion) {
                answered(suggestion, false);
            },
            [this](const QString&) { answered(std::nullopt, true); });
        return;
    }
    // Only the name typed last may fill the field.
    const NewestLoad::Ticket ticket = _load.begin();
    _lookup(_name, [this, ticket](std::optional<LocalMedicineSuggestion> suggestion, bool failed) {
        if (_load.finish(ticket))
            answered(suggestion, failed);
    });
}

void IngredientSuggestion::answered(const std::optional<LocalMedicineSuggestion>& suggestion,
                                    bool failed) {
    if (_closed)
        return;
    // The user typed an ingredient during the lookup: the progress mark ends, while the status and
    // the field keep what the edit set.
    if (_manual) {
        _running = false;
        changed();
        return;
    }
    _running = false;
    _confidence.reset();
    if (failed) {
        _status = purchase_text::kAiFailed;
    } else if (!suggestion) {
        _status = purchase_text::kAiNothing;
    } else {
        // The suggestion and its confidence are stored before the callback, so a handler that
        // reads them sees the new values. A confidence of 0.876 is shown as 88.
        _lastSuggestion = suggestion->activeIngredient;
        _confidence = suggestion->confidence;
        if (onIngredient)
            onIngredient(suggestion->activeIngredient);
        _status = purchase_text::kAiSuggested.arg(
            suggestion->medicineName, QString::number(std::round(suggestion->confidence * 100)));
    }
    changed();
}

// A lookup already running is not stopped here; answered() drops its result, and until then mark()
// still shows progress.
void IngredientSuggestion::ingredientEdited() {
    _manual = true;
    _confidence.reset();
    _status = purchase_text::kAiManualEdit;
    changed();
}

// The flag must be cleared before schedule(), which would otherwise keep the manual status and
// start no timer. For a name that is too short, schedule() replaces the restarting text.
void IngredientSuggestion::allowAgain() {
    _manual = false;
    _status = purchase_text::kAiRestarting;
    schedule();
}

IngredientMark IngredientSuggestion::mark() const {
    if (_running)
        return IngredientMark::Progress;
    return _manual ? IngredientMark::Edited : IngredientMark::Suggested;
}

// The flag stays set, so a timer or an answer that still arrives afterwards returns at once
// without calling the form.
void IngredientSuggestion::close() {
    _closed = true;
    _load.cancel();
    if (_stopTimer)
        _stopTimer();
}

}  // namespace wexa::purchase
