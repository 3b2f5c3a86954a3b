/*
 * Waits for a pause in the typing before it searches: textChanged keeps the newest text, and fire
 * hands it to PickerRows.
 */
#include "screens/invoices/shared/debounced_search.h"

#include <QTimer>

namespace wexa::pickers {

DebouncedSearch::DebouncedSearch(QObject* parent, int delayMs, SearchFunction search, Rows initial)
    : QObject(parent),
      _timer(new QTimer(this)),
      _search(std::move(search)),
      _state(std::move(initial)) {
    _timer->setSingleShot(true);
    _timer->setInterval(delayMs);
    connect(_timer, &QTimer::timeout, this, &DebouncedSearch::fire);
}

void DebouncedSearch::textChanged(const QString& text) {
    _text = text;
    // Starting a running timer begins its delay anew.
    _timer->start();
}

void DebouncedSearch::fire() {
    if (!_search)
        return;
    // Function and text are captured by copy, so the worker does not read members that change
    // meanwhile.
    _state.search([search = _search, text = _text.trimmed()] { return search(text); },
                  [this] { emit changed(); });
    emit started();
}

// ---------------------------------------------------------------------------

}  // namespace wexa::pickers
