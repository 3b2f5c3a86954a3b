/*
 * Builds a dialog with one check box per column header and reports the ticked ones as a set of
 * positions. Boxes are kept in header order, so the index of a box is the index of its column,
 * both when the visible set is read in and when chosen() gives the result. The apply button
 * follows chosen() at each toggle, which keeps an empty choice from being accepted.
 */
#include "screens/reports/column_chooser_dialog.h"

#include "reports/reports_texts.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/view_parts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

using namespace reports_text;

ColumnChooserDialog::ColumnChooserDialog(const QString& title, const QStringList& headers,
                                         const QSet<int>& visible, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kColumnsTitle.arg(title));
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    auto* list = new QWidget;
    auto* boxes = new QVBoxLayout(list);
    // Columns are matched by position, not by name, so two equal headers stay distinct. With three
    // headers and visible {0, 2}, the first and third boxes start ticked; a position beyond the
    // headers has no effect.
    for (int i = 0; i < headers.size(); ++i) {
        auto* box = new QCheckBox(headers[i]);
        box->setChecked(visible.contains(i));
        boxes->addWidget(box);
        _boxes.append(box);
    }
    boxes->addStretch();
    auto* scroll = contentScroll(list);
    // Caps the minimum at 420: a list that asks for 300 gets 300, one that asks for 600 gets 420.
    scroll->setMinimumWidth(std::min(420, scroll->sizeHint().width()));
    column->addWidget(boldLabel(windowTitle()));
    column->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox;
    _apply = buttons->addButton(kApply, QDialogButtonBox::AcceptRole);
    buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    _apply->setDefault(true);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after _apply exists and the initial ticks are set, as the handler uses the
    // button. Those first ticks therefore trigger nothing, and the button's starting state is set
    // by hand below.
    for (QCheckBox* box : _boxes) {
        connect(box, &QCheckBox::toggled, this,
                [this] { _apply->setEnabled(!chosen().isEmpty()); });
    }
    _apply->setEnabled(!chosen().isEmpty());
    fitDialogToWindow(this, 420);
}

QSet<int> ColumnChooserDialog::chosen() const {
    QSet<int> set;
    for (int i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i]->isChecked()) {
            set.insert(i);
        }
    }
    return set;
}

}  // namespace wexa
