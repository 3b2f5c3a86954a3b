#pragma once

#include "screens/pharmacy/pharmacy_texts.h"
#include "ui/transient_notice.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace wexa {

// Starts a tab's read through its logic, which hands only the newest answer
// on: `start(show, fail)` calls the logic's load with both. `show` gets the
// data, a failure becomes a notice, and `settled` runs after either.
template <class Start, class Show, class Settled>
void loadNewestPharmacyData(QWidget* owner, Start start, Show show, Settled settled) {
    start(
        [show = std::move(show), settled](const auto& data) {
            show(data);
            settled();
        },
        [owner, settled](const QString& failure) {
            TransientNotice::show(owner, pharmacy_text::kLoadFailed.arg(failure));
            settled();
        });
}

}  // namespace wexa
