/*
 * Builds widgets for the pharmacy screens and hands them to the caller, with no state shared
 * between the functions. spinnerOverScroll lays out a tab with its scroll area hidden, so the
 * caller has to swap spinner and content once there is something to show; clearLayout empties such
 * a column before it is filled again.
 */
#include "screens/pharmacy/pharmacy_widgets.h"

#include "context/installation_binding_service.h"
#include "support/mixed_text.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::pharmacy_widgets {

void clearLayout(QVBoxLayout* layout) {
    // takeAt returns null on an empty layout, which ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so the widget goes separately;
        // deleteLater waits for the event loop, so a widget whose own signal led here can finish
        // its handler.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

QFont headingFont(QFont font) {
    font.setBold(true);
    // pixelSize is -1 for a font sized in points, so the step goes to the unit in use: 13 px
    // becomes 14 px, 9 pt becomes 10 pt.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + 1);
    else
        font.setPointSizeF(font.pointSizeF() + 1);
    return font;
}

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(headingFont(label->font()));
    return label;
}

QLabel* iconLabel(const QString& icon, const QString& colour, int size) {
    auto* label = new QLabel;
    label->setPixmap(MaterialIcon::pixmap(icon, QColor(colour), size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QVBoxLayout* spinnerOverScroll(QWidget* tab, int spacing, BusyIndicator** spinner,
                               QWidget** scroll) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    *spinner = new BusyIndicator(tab, 28);
    column->addWidget(*spinner, 0, Qt::AlignCenter);
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(spacing);
    *scroll = contentScroll(content);
    column->addWidget(*scroll, 1);
    (*scroll)->hide();
    return inner;
}

QString boundName() {
    const std::optional<PharmacyTenantBinding> binding =
        InstallationBindingService::instance().binding();
    return binding ? binding->tenantName.trimmed() : QString();
}

QPushButton* actionButton(const QString& icon, const QString& text) {
    auto* button = new QPushButton(MaterialIcon::icon(icon, QColor("#2563EB"), 18), text);
    return button;
}

QWidget* labelled(const QString& label, QWidget* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* caption = new QLabel(mixedText(label));
    // The buddy lets a mnemonic in the caption move the focus to the field.
    caption->setBuddy(field);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

}  // namespace wexa::pharmacy_widgets
