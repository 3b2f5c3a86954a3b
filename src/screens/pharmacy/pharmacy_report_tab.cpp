/*
 * Shows a stock report that is written when the user asks for it. The button and direct callers
 * both go through analyze(), which marks the button busy, starts the logic's work and puts the
 * returned text into a read-only field. Success and failure both release the button and emit
 * analyzed.
 */
#include "screens/pharmacy/pharmacy_report_tab.h"

#include "screens/pharmacy/pharmacy_texts.h"
#include "screens/pharmacy/pharmacy_widgets.h"
#include "support/mixed_text.h"
#include "ui/busy_button.h"
#include "ui/py_muted.h"
#include "ui/transient_notice.h"
#include "ui/wexa_card.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

namespace wexa {

using namespace pharmacy_text;
using namespace pharmacy_widgets;

PharmacyReportTab::PharmacyReportTab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new WexaCard;
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel("insights", "#7C3AED", 26));
    top->addWidget(heading(PharmacyAlertsLogic::ownTitle(kReportCardTitle, boundName())), 1);
    _analyze = new BusyButton(kAnalyze);
    top->addWidget(_analyze);
    card->body()->addLayout(top);
    auto* note = new PyMuted(kReportNote);
    note->setWordWrap(true);
    card->body()->addWidget(note);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    card->body()->addWidget(divider);
    _report = new QPlainTextEdit(kReportInitial);
    _report->setReadOnly(true);
    _report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    card->body()->addWidget(_report, 1);
    column->addWidget(card, 1);
    connect(_analyze, &QPushButton::clicked, this, &PharmacyReportTab::analyze);
}

void PharmacyReportTab::analyze() {
    // The method is public, so the check also stops a direct call from starting a second report
    // while one is being written.
    if (_analyze->isBusy())
        return;
    _analyze->setBusy(true);
    _logic.writeReport(
        boundName(),
        [this](const QString& report) {
            _analyze->setBusy(false);
            _report->setPlainText(mixedText(report));
            // Line spacing belongs to the text blocks, and setPlainText replaces those, so it is
            // applied again after each report. The value 165 means 165 percent of the normal
            // height; merging leaves the other block settings alone.
            QTextCursor cursor(_report->document());
            cursor.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(165, QTextBlockFormat::ProportionalHeight);
            cursor.mergeBlockFormat(spacing);
            emit analyzed();
        },
        [this](const QString& failure) {
            // The text field is not touched, so the previous report stays readable.
            _analyze->setBusy(false);
            TransientNotice::show(this, kLoadFailed.arg(failure));
            emit analyzed();
        });
}

// Before the first report this is the initial text.
QString PharmacyReportTab::reportText() const {
    return _report->toPlainText();
}

}  // namespace wexa
