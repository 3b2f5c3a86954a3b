/*
 * Makes buttons and labels with one fixed look. The label functions change a copy of the label's
 * own font, so its family stays as inherited.
 */
#include "screens/invoices/shared/invoice_controls.h"

#include <QLabel>
#include <QPushButton>

namespace wexa::invoice_controls {

QPushButton* button(const QString& label, bool primary, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    // Only the secondary button is marked; a primary one keeps the style's default look.
    if (!primary)
        b->setProperty("variant", QStringLiteral("outlined"));
    b->setMinimumHeight(36);
    return b;
}

QLabel* heading(const QString& label) {
    auto* h = new QLabel(label);
    QFont font = h->font();
    font.setPointSizeF(14 * 0.75);
    font.setPixelSize(14);
    font.setWeight(QFont::ExtraBold);
    h->setFont(font);
    return h;
}

QLabel* strong(const QString& label, int pixels, QColor color) {
    auto* l = new QLabel(label);
    QFont font = l->font();
    font.setPixelSize(pixels);
    font.setWeight(QFont::ExtraBold);
    l->setFont(font);
    // The default QColor is invalid and leaves the label in its inherited colour.
    if (color.isValid()) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, color);
        l->setPalette(palette);
    }
    return l;
}

}  // namespace wexa::invoice_controls
