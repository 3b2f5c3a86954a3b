/*
 * Builds a report card: a title with two buttons above a stack that shows either the "no data"
 * text or the table. The buttons only pass their clicks on as signals, so choosing columns and
 * copying are left to whoever connects to the card. Rows come in through setReport(), which fills
 * the model and then sets the copy button, the stack page and the table's least width to match.
 */
#include "screens/reports/report_table_card.h"

#include "reports/reports_texts.h"
#include "screens/reports/report_widgets.h"
#include "ui/elided_label.h"
#include "ui/fitted_table.h"
#include "ui/py_muted.h"
#include "ui/py_table_scroll.h"
#include "ui/table_rows.h"
#include "ui/wexa_card.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

using namespace reports_text;
using report_widgets::iconButton;

// The card's title in bold, elided at its end when the room is short.
QLabel* cardTitle(const QString& text) {
    auto* label = new ElidedLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setMinimumWidth(40);
    // Ignored leaves the text's own width out of the layout, so a long title cannot widen the
    // card; it takes what the buttons leave, down to the 40 pixels above.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

// Titles that need 300 pixels give 480, titles that need 700 give 700. The table's present columns
// are measured, so the model must have its report first.
int ReportTableCard::minimumTableWidth() const {
    // Each visible column's title whole, and never narrower than a short
    // report needs to read as a table.
    return std::max(columnTitlesWidth(_table), kLeastTableWidth);
}

ReportTableCard::ReportTableCard(const QString& title, QWidget* parent)
    : QFrame(parent),
      _title(title),
      _rows(reports::listedRows()),
      _body(new QStackedWidget),
      _table(new QTableView),
      _model(new ReportTableModel(this)) {
    auto* card = new WexaCard;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    auto* header = new QHBoxLayout;
    header->addWidget(cardTitle(title), 1);
    _columnsButton = iconButton(kColumns, QStringLiteral("view_column"), this);
    _copyButton = iconButton(kCopyCsv, QStringLiteral("content_copy"), this);
    header->addWidget(_columnsButton);
    header->addWidget(_copyButton);
    card->body()->addLayout(header);
    connect(_columnsButton, &QPushButton::clicked, this, &ReportTableCard::chooseColumns);
    connect(_copyButton, &QPushButton::clicked, this, &ReportTableCard::copyRequested);

    auto* empty = new PyMuted(kNoData, nullptr, Qt::AlignCenter);
    // setModel() does not take ownership; the model belongs to this card, its parent since
    // construction.
    _table->setModel(_model);
    _table->verticalHeader()->hide();
    // Fixed holds the rows at the default height set next: they are neither measured from their
    // contents nor dragged by the user.
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    _table->verticalHeader()->setDefaultSectionSize(40);
    _table->horizontalHeader()->setFixedHeight(42);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QFont bold = _table->horizontalHeader()->font();
    bold.setBold(true);
    _table->horizontalHeader()->setFont(bold);
    setUpRowTable(_table);
    _table->setShowGrid(false);
    _table->setFrameShape(QFrame::NoFrame);
    // The columns share the room as their titles and figures ask; a long
    // text gives way, elided with its tooltip.
    keepColumnsFitted(_table);
    _scroll = new PyTableScroll(_table, kLeastTableWidth);
    // The order of these two calls numbers the pages: 0 is the empty text, 1 the table.
    // setReport() picks by these numbers.
    _body->addWidget(empty);
    _body->addWidget(_scroll);
    card->body()->addWidget(_body, 1);
    // Has to come last: setReport() uses _copyButton, _scroll and both pages, and the two pointers
    // have no value before the lines above. The card thus starts on its empty page.
    setReport({}, _rows, {});
}

void ReportTableCard::setReport(const QStringList& headers, reports::SharedRows rows,
                                const QList<int>& visible) {
    _headers = headers;
    // Null rows are replaced by an empty list, so size() can be called below. The move empties the
    // parameter; from here on only the member may be used.
    _rows = rows ? std::move(rows) : reports::listedRows();
    _model->setReport(headers, _rows, visible);
    const bool hasRows = _rows->size() > 0;
    _copyButton->setEnabled(hasRows);
    _body->setCurrentIndex(hasRows ? 1 : 0);
    // Follows the model's reset, since the width comes from the titles of the new columns.
    _scroll->setMinWidth(minimumTableWidth());
}

}  // namespace wexa
