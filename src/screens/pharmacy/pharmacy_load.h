#pragma once

#include "db/newest_load.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "ui/feedback.h"

#include <QString>
#include <QWidget>

namespace wexa {

// Reads a tab's data on a worker through the tab's newest load: `show` gets
// the data, a failure becomes a notice, and `settled` runs after either. An
// answer to an older request is dropped.
template <class Read, class Show, class Settled>
void loadNewestPharmacyData(QWidget* owner, NewestLoad& load, Read read, Show show,
                            Settled settled) {
    load.run(
        std::move(read),
        [show = std::move(show), settled](const auto& data) {
            show(data);
            settled();
        },
        [owner, settled](const QString& failure) {
            TransientNotice::show(owner, pharmacy_text::kLoadFailedPrefix + failure);
            settled();
        });
}

}  // namespace wexa
