/*
 * Holds the pieces the picker dialogs share: sizing within the screen, an empty table with
 * headers, a field beside its busy mark, a failure label and a cancel row. Widgets returned from
 * here have no parent until the caller's layout takes them. The busy mark and the failure label
 * start hidden, and the caller shows them when needed.
 */
#include "screens/invoices/shared/picker_parts.h"

#include "screens/invoices/shared/picker_texts.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/table_rows.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa::pickers {

void sizeDialog(QDialog* dialog, int least, int most, int preferredHeight) {
    dialog->setMinimumWidth(least);
    dialog->setMaximumWidth(most);
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // With 600 pixels available the limit is 516, so a preferred height of 560 opens at 516.
    // Without a screen the preferred height itself is the limit.
    const int tallest =
        screen ? static_cast<int>(screen->availableGeometry().height() * 0.86) : preferredHeight;
    // Never limited below 240, even on a very low screen.
    dialog->setMaximumHeight(std::max(tallest, 240));
    dialog->resize(most, std::min(preferredHeight, dialog->maximumHeight()));
    // Narrower than `most` inside a narrower window.
    fitDialogToWindow(dialog, most);
}

QTableWidget* table(const QStringList& labels) {
    auto* table = new QTableWidget(0, static_cast<int>(labels.size()));
    table->setHorizontalHeaderLabels(labels);
    setUpRowTable(table);
    // The last column takes up the spare width, so no gap is left beside it.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumWidth(300);
    return table;
}

QWidget* fieldWithBusy(QLineEdit* field, BusyIndicator* busy) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(busy);
    // While hidden it takes no room in the row, and the field has the full width.
    busy->hide();
    return box;
}

QLabel* failureLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setProperty("tone", QStringLiteral("error"));
    label->hide();
    return label;
}

void addCancelRow(QDialog* dialog, QVBoxLayout* layout) {
    auto* cancel = new QPushButton(picker_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace wexa::pickers
