#pragma once

#include "screens/pharmacy/pharmacy_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "ui/feedback.h"

#include <QString>
#include <QWidget>

#include <variant>

namespace wexa {

// Reads a tab's data on a worker and hands the newest answer back: `show`
// gets the data, a failure becomes a notice, and `settled` runs after either.
// An answer to an older request (the generation moved on) is dropped.
template <class Read, class Show, class Settled>
void loadNewestPharmacyData(QWidget* owner, quint64* generation, Read read, Show show,
                            Settled settled) {
    using Data = decltype(read());
    using Result = std::variant<Data, QString>;
    const quint64 asked = ++*generation;
    runInBackground(
        owner,
        [read = std::move(read)]() -> Result {
            try {
                return read();
            } catch (const std::exception& error) {
                return userText(error);
            }
        },
        [owner, generation, asked, show = std::move(show),
         settled = std::move(settled)](const Result& result) {
            if (asked != *generation)
                return;
            if (const auto* failure = std::get_if<QString>(&result)) {
                TransientNotice::show(owner, pharmacy_text::kLoadFailedPrefix + *failure);
            } else {
                show(std::get<Data>(result));
            }
            settled();
        });
}

}  // namespace wexa
