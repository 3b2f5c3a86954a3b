#pragma once

#include <QStringList>

class QWidget;

namespace wexa::test {

// What a back-office page needs in view at the till's sizes, one line per
// fault naming the widget:
// - a table whose columns run past its view (it scrolls sideways), or that a
//   parent cuts across;
// - a column header whose title is elided or cut;
// - a total of a summary strip, or a field, cut across or out of the window
//   sideways.
// Below the fold is not a fault: a back-office page scrolls down.
QStringList columnFaults(QWidget* window);

}  // namespace wexa::test
