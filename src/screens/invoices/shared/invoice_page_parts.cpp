/*
 * Builds the plain parts an invoice page is put together from: a number field, a scroll area that
 * fills the page's column, and a padded card around a region. The field and the card come back
 * without a parent, for the caller to place, while the scroll area is put straight into a new
 * layout on the page.
 */
#include "screens/invoices/shared/invoice_page_parts.h"

#include "ui/content_scroll.h"
#include "ui/number_text_validator.h"
#include "ui/wexa_card.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace wexa {

QLineEdit* invoiceNumberField(const QString& value, int width) {
    auto* field = new QLineEdit(value);
    // The pattern limits the characters, not their order: "1,250.5" matches, but so do "1..2" and
    // empty text.
    static const QRegularExpression allowed(QStringLiteral("[0-9.,]*"));
    field->setValidator(new NumberTextValidator(allowed, field));
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

}  // namespace wexa

namespace wexa::invoice_page {

PageScroll scrollingPage(QWidget* page) {
    QScrollArea* scroll = contentScroll();
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    return {scroll, outer};
}

WexaCard* regionCard(QWidget* child, int padding) {
    auto* card = new WexaCard(nullptr, {padding, padding, padding, padding}, 9, false, 0.16);
    card->setChild(child);
    return card;
}

}  // namespace wexa::invoice_page
