#pragma once

#include "screens/invoices/shared/picker_rows.h"

#include <QObject>

#include <functional>

class QTimer;

namespace wexa::pickers {

// Runs on a worker; throws on failure.
using SearchFunction = std::function<Rows(const QString&)>;

// Restarts a single-shot timer at every change of the text; when it fires,
// runs the search on a worker and applies the newest answer only.
class DebouncedSearch : public QObject {
    Q_OBJECT
public:
    DebouncedSearch(QObject* parent, int delayMs, SearchFunction search, Rows initial);
    void textChanged(const QString& text);
    const PickerRows& state() const { return _state; }

signals:
    void started();
    void changed();

private:
    void fire();

    QTimer* _timer;
    SearchFunction _search;
    PickerRows _state;
    QString _text;
};

}  // namespace wexa::pickers
