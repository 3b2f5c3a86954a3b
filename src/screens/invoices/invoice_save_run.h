#pragma once

#include "support/errors.h"

#include <QString>

#include <functional>
#include <memory>

namespace wexa {

// Where an invoice's save runs: `work` on a worker, then `done` back on the
// screen's thread. The default runs both at once, in place.
using InvoiceSaveRunner =
    std::function<void(std::function<void()> work, std::function<void()> done)>;

inline void runInPlace(std::function<void()> work, std::function<void()> done) {
    work();
    done();
}

// Saves the request through the service on the runner and hands `finish` the
// new invoice's id, or the failure's text for the user (nothing escapes).
template <class Request>
void runInvoiceSave(const InvoiceSaveRunner& runner, std::function<qint64(const Request&)> service,
                    Request request,
                    std::function<void(qint64 id, const QString& failure)> finish) {
    auto id = std::make_shared<qint64>(0);
    auto failure = std::make_shared<QString>();
    runner(
        [service = std::move(service), request = std::move(request), id, failure] {
            try {
                *id = service(request);
            } catch (const std::exception& error) {
                *failure = userText(error);
            }
        },
        [finish = std::move(finish), id, failure] { finish(*id, *failure); });
}

}  // namespace wexa
