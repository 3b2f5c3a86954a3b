/*
 * Answers and records confirmations for tests, and waits for conditions while events run.
 */
#include "screens/frame/frame_test_support.h"

#include <QTest>

namespace wexa::test {

ScriptedDialogs::ScriptedDialogs(bool answer_) : answer(answer_) {
    DialogPresenter::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // Otherwise later confirmations would reach a destroyed object.
    DialogPresenter::install(nullptr);
}

bool ScriptedDialogs::confirm(QWidget*, const ConfirmationRequest& request) {
    asked.append(request);
    return answer;
}

bool waitUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 15000);
}

}  // namespace wexa::test
