#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QLabel;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace wexa {

class BusyIndicator;

// The pieces the pickers are built from.
namespace pickers {

// A text button "إلغاء" at the end of a row of its own, under the dialog's
// content, that closes the dialog without a choice.
void addCancelRow(QDialog* dialog, QVBoxLayout* layout);

// Width within [least, most], height at most 86% of the screen.
void sizeDialog(QDialog* dialog, int least, int most, int preferredHeight);
// A table of rows under the given column labels, its last column stretched.
QTableWidget* table(const QStringList& labels);
// The search field with its busy indicator beside it, hidden until a search runs.
QWidget* fieldWithBusy(QLineEdit* field, BusyIndicator* busy);
// The line that tells a failed search, hidden until one fails.
QLabel* failureLabel();

}  // namespace pickers
}  // namespace wexa
