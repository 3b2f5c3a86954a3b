#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace wexa {

// Runs work on a worker thread and hands its result to `apply` on the owner's
// thread, but only while the owner still exists: a screen replaced meanwhile
// never sees the answer. Work that may fail catches inside and returns a value
// saying so, since nothing may escape into the event loop.
//
// With `pool`, the work runs on that pool's threads instead of the shared ones.
template <class Work, class Apply>
void runInBackground(QObject* owner, QThreadPool* pool, Work&& work, Apply&& apply) {
    using Result = decltype(work());
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, owner,
                     [watcher, apply = std::forward<Apply>(apply)]() mutable {
                         watcher->deleteLater();
                         apply(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(pool, std::forward<Work>(work)));
}

template <class Work, class Apply>
void runInBackground(QObject* owner, Work&& work, Apply&& apply) {
    runInBackground(owner, QThreadPool::globalInstance(), std::forward<Work>(work),
                    std::forward<Apply>(apply));
}

}  // namespace wexa
