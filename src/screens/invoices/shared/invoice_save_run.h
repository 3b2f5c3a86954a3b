#pragma once

#include "support/errors.h"
#include "support/failure_kinds.h"

#include <QString>

#include <functional>
#include <memory>

namespace wexa {

// An invoice's save is tried as often as any other write while another
// program holds the database's write lock.
constexpr int kInvoiceSaveAttempts = kBusyWriteAttempts;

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
// While another program holds the database's write lock, the save is tried
// again up to kInvoiceSaveAttempts times in all, `waiting` being called on
// the screen's thread before each new try. A save that failed committed
// nothing (its transaction rolled back), so a new try cannot save twice.
template <class Request>
void runInvoiceSave(const InvoiceSaveRunner& runner, std::function<qint64(const Request&)> service,
                    Request request, std::function<void(qint64 id, const QString& failure)> finish,
                    std::function<void()> waiting = {}, int attemptsLeft = kInvoiceSaveAttempts) {
    auto id = std::make_shared<qint64>(0);
    auto failure = std::make_shared<QString>();
    auto busy = std::make_shared<bool>(false);
    runner(
        [service, request, id, failure, busy] {
            try {
                *id = service(request);
            } catch (const std::exception& error) {
                *busy = isDatabaseBusy(error);
                *failure = userText(error);
            }
        },
        [runner, service, request, finish = std::move(finish), waiting = std::move(waiting),
         attemptsLeft, id, failure, busy] {
            if (*busy && attemptsLeft > 1) {
                if (waiting)
                    waiting();
                runInvoiceSave(runner, service, request, finish, waiting, attemptsLeft - 1);
                return;
            }
            finish(*id, *failure);
        });
}

}  // namespace wexa
