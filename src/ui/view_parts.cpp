/*
 * Builds small pieces that views share, such as labels, figure cards and captioned fields, and
 * restyles buttons. Pieces made without a parent belong to the caller until a layout or parent
 * takes them. figureCard and captionedField place a widget the caller made, so the caller can keep
 * its pointer and update it later.
 */
#include "ui/view_parts.h"

#include "support/mixed_text.h"
#include "ui/py_muted.h"
#include "ui/wexa_card.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wexa {

void setFontSize(QLabel* label, double pixels, int weight) {
    QFont font = label->font();
    // Adding 0.5 before the cast rounds a positive size: 13.4 gives 13 and 13.5 gives 14.
    font.setPixelSize(static_cast<int>(pixels + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
}

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

namespace {

class FigureLabel : public QLabel {
public:
    explicit FigureLabel(const QString& text) : QLabel(text) {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        followDirection();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            followDirection();
    }

private:
    // At the top: a card stretched to the height of its row keeps the
    // figure right under its caption.
    void followDirection() {
        // AlignAbsolute stops Qt from mirroring left and right by direction, since the side is
        // already chosen here.
        setAlignment(Qt::AlignAbsolute | Qt::AlignTop |
                     (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    }
};

}  // namespace

QLabel* figureLabel(const QString& text) {
    return new FigureLabel(text);
}

WexaCard* figureCard(const QString& caption, QLabel* figure, QMargins padding) {
    auto* card = new WexaCard(nullptr, padding);
    card->body()->addWidget(new PyMuted(caption));
    card->body()->addWidget(figure);
    return card;
}

QWidget* captionedField(const QString& caption, QWidget* field) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* label = new QLabel(mixedText(caption));
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return cell;
}

void setButtonVariant(QPushButton* button, const QString& variant) {
    if (button->property("variant").toString() == variant)
        return;
    // An invalid QVariant removes the dynamic property, so the default look is that of a button
    // with no variant set.
    button->setProperty("variant", variant.isEmpty() ? QVariant() : QVariant(variant));
    // A style sheet does not look again at a property changed after polishing, so the button is
    // polished anew before its geometry is updated.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->updateGeometry();
    if (QWidget* row = button->parentWidget()) {
        row->updateGeometry();
        if (row->layout())
            row->layout()->invalidate();
    }
}

WexaCard* makePyFrame(QWidget* child, QMargins padding, QWidget* parent) {
    auto* card = new WexaCard(parent, padding, 12, false, 0.18);
    card->setChild(child);
    return card;
}

}  // namespace wexa
