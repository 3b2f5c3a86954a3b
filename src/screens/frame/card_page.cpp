/*
 * Keeps one card in the middle of a scroll area by putting equal stretches on all four sides, and
 * recomputes its fixed width whenever the page is resized.
 */
#include "screens/frame/card_page.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace wexa {

CardPage::CardPage(WidthRule widthRule, QWidget* parent, bool shadow)
    : QScrollArea(parent),
      _card(new WexaCard(nullptr, {22, 16, 22, 16}, 12, shadow)),
      _widthRule(std::move(widthRule)) {
    setObjectName(QStringLiteral("wexaPage"));
    setFrameShape(QFrame::NoFrame);
    // The page around the card is no Tab stop; the card's controls are.
    setFocusPolicy(Qt::NoFocus);
    // Lets the content fill the viewport, which gives the stretches room to share out.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(_card);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    setWidget(content);
}

void CardPage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The rule receives the top-level window's width, not this page's own.
    _card->setFixedWidth(_widthRule(window()->width()));
}

}  // namespace wexa
