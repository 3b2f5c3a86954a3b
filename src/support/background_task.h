#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace wexa {

// Runs work on a worker thread and hands its result to `apply` on the owner's
// thread, but only while the owner still exists: a screen replaced meanwhile
// never sees the answer. Work that may fail catches inside and returns a value
// saying so, since nothing may escape into the event loop.
template <class Work, class Apply>
void runInBackground(QObject* owner, Work&& work, Apply&& apply) {
    using Result = decltype(work());
    auto* watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, owner,
                     [watcher, apply = std::forward<Apply>(apply)]() mutable {
                         watcher->deleteLater();
                         apply(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(std::forward<Work>(work)));
}

}  // namespace wexa
