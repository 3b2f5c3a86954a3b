#pragma once

// The screen tests' shared helpers under their former names, for the tests
// not yet moved to the fixtures' own headers. Those tests also took QLineEdit
// from the batch they were compiled in; it goes with this header.
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"

#include <QLineEdit>

namespace wexa::test {

using ScriptedDialogs = AnsweringDialogs;

}  // namespace wexa::test
