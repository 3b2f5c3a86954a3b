#pragma once

#include "db/read_cancellation.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/logging.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace wexa {

// One stream of reads of a screen in which only the newest request counts: a
// list refreshed by every keystroke, a statement reloaded for every choice.
// Starting a read cancels the one before it (a read that takes the
// cancellation stops at once) and an answer that arrives after a newer request,
// or after this object is gone, is dropped. A failure is written to the log and
// handed on once, as the user's sentence; a cancelled read is no failure.
//
// Loads that a caller runs itself take a Ticket from begin() and ask
// isCurrent() / failed() when the answer comes back; run() does all of it.
class NewestLoad {
public:
    // `what` names the load in the log ("vouchers history", "partners list").
    explicit NewestLoad(QString what) : _what(std::move(what)), _state(std::make_shared<State>()) {}
    ~NewestLoad() { cancel(); }
    // A copy is a new, idle load of the same name: what is in flight stays
    // with the original, whose callbacks belong to it. Assigning drops what the
    // target had in flight. So a logic class holding one stays a value.
    NewestLoad(const NewestLoad& other) : NewestLoad(other._what) {}
    NewestLoad& operator=(const NewestLoad& other) {
        if (this != &other) {
            cancel();
            _what = other._what;
        }
        return *this;
    }

    class Ticket {
    public:
        Ticket() = default;
        // For a read that can stop: pass it to DatabaseHandle::withCancellation.
        std::shared_ptr<const ReadCancellation> cancellation() const { return _cancellation; }
        // The request's number, for a caller that hands requests out as numbers.
        quint64 serial() const { return _serial; }

    private:
        friend class NewestLoad;
        quint64 _serial = 0;
        std::shared_ptr<ReadCancellation> _cancellation;
    };

    // A new request: every earlier one is cancelled and its answer will be
    // dropped.
    Ticket begin() {
        cancelRead();
        Ticket ticket;
        ticket._serial = ++_state->serial;
        ticket._cancellation = std::make_shared<ReadCancellation>();
        _state->cancellation = ticket._cancellation;
        _state->busy = true;
        return ticket;
    }

    bool isCurrent(const Ticket& ticket) const { return isCurrent(ticket._serial); }
    bool isCurrent(quint64 serial) const { return serial == _state->serial; }

    // The answer of `ticket` came back: true when it is the newest, and then
    // the load is over.
    bool finish(const Ticket& ticket) { return finish(ticket._serial); }
    bool finish(quint64 serial) {
        if (!isCurrent(serial)) {
            return false;
        }
        _state->busy = false;
        _state->cancellation.reset();
        return true;
    }

    // The read of `ticket` failed with `detail` (the log's text): writes the log
    // line and says whether the caller should show it, which is only when the
    // ticket is the newest. A stale failure is logged and never shown.
    bool failed(const Ticket& ticket, const QString& detail) {
        return failed(ticket._serial, detail);
    }
    bool failed(quint64 serial, const QString& detail) {
        const bool current = finish(serial);
        qCWarning(lcScreens).noquote()
            << "Loading" << _what << (current ? "failed:" : "failed after a newer request:")
            << detail;
        return current;
    }

    // Drops whatever is in flight; nothing of it reaches its callbacks.
    void cancel() {
        cancelRead();
        ++_state->serial;
        _state->busy = false;
    }

    // Runs the reads on `pool`, which outlives this load, instead of the shared
    // threads; a copy runs on the shared ones.
    void runOn(QThreadPool* pool) { _pool = pool; }

    // A request is under way and its answer has not come back yet.
    bool busy() const { return _state->busy; }

    // Runs `read` on a worker and gives its result to `apply` on this thread,
    // or the user's sentence to `fail` when it throws; only the newest request
    // reaches either. `read` may take the request's cancellation
    // (std::shared_ptr<const ReadCancellation>).
    template <class Read, class Apply, class Fail>
    void run(Read read, Apply apply, Fail fail) {
        using Data = std::remove_cvref_t<decltype(callRead(
            std::declval<Read&>(), std::shared_ptr<const ReadCancellation>()))>;
        struct Outcome {
            std::optional<Data> data;
            QString failure;
            QString detail;
            bool cancelled = false;
        };
        const Ticket ticket = begin();
        auto cancellation = ticket.cancellation();
        runInBackground(
            context(), _pool ? _pool : QThreadPool::globalInstance(),
            [read = std::move(read), cancellation]() mutable {
                Outcome outcome;
                try {
                    outcome.data.emplace(callRead(read, cancellation));
                } catch (const ReadCancelled&) {
                    outcome.cancelled = true;
                } catch (const std::exception& error) {
                    outcome.failure = userText(error);
                    outcome.detail = QString::fromUtf8(error.what());
                }
                return outcome;
            },
            [this, ticket, apply = std::move(apply),
             fail = std::move(fail)](const Outcome& outcome) mutable {
                if (outcome.cancelled) {
                    return;
                }
                if (!outcome.data) {
                    if (failed(ticket, outcome.detail)) {
                        fail(outcome.failure);
                    }
                    return;
                }
                if (finish(ticket)) {
                    apply(*outcome.data);
                }
            });
    }

private:
    struct State {
        quint64 serial = 0;
        bool busy = false;
        std::shared_ptr<ReadCancellation> cancellation;
    };

    template <class Read>
    static decltype(auto) callRead(Read& read,
                                   std::shared_ptr<const ReadCancellation> cancellation) {
        if constexpr (std::is_invocable_v<Read&, std::shared_ptr<const ReadCancellation>>) {
            return read(std::move(cancellation));
        } else {
            return read();
        }
    }

    void cancelRead() {
        if (_state->cancellation) {
            _state->cancellation->cancel();
            _state->cancellation.reset();
        }
    }

    // The answers are delivered through a child of this object, so none
    // arrives once it is destroyed.
    QObject* context() {
        if (!_context) {
            _context = std::make_unique<QObject>();
        }
        return _context.get();
    }

    QString _what;
    std::shared_ptr<State> _state;
    std::unique_ptr<QObject> _context;
    QThreadPool* _pool = nullptr;
};

}  // namespace wexa
