#include "screens/invoices/shared/unit_box.h"

#include "support/shared_texts.h"
#include "ui/elided_label.h"

#include <QApplication>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace wexa {

namespace {

// The label is drawn one pixel in from each side of its field.
constexpr int kLabelInset = 2;

QRect editField(const QComboBox* box, const QStyleOptionComboBox& option) {
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                        box);
}

}  // namespace

QStringList standardUnitNames() {
    namespace t = shared_text;
    return {t::kPieceUnit,  t::kPillUnit,   t::kStripUnit, t::kBoxUnit,
            t::kCartonUnit, t::kBottleUnit, t::kTubeUnit,  t::kUnitWord};
}

int unitBoxWidthFor(QComboBox* box, const QStringList& names) {
    box->ensurePolished();
    int longest = 0;
    for (const QString& name : names)
        longest = std::max(longest, box->fontMetrics().horizontalAdvance(name));
    // What the style leaves of a wide box for its text is the rest of the
    // box: its frame, padding and arrow.
    constexpr int kProbe = 400;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(0, 0, kProbe, box->sizeHint().height());
    option.editable = box->isEditable();
    const int chrome = kProbe - editField(box, option).width();
    return chrome + longest + kLabelInset + 1;
}

int standardUnitBoxWidth() {
    static QString measuredFor;
    static int width = 0;
    const QString key = QApplication::font().key() + qApp->styleSheet();
    if (key != measuredFor || width == 0) {
        UnitBox probe;
        width = unitBoxWidthFor(&probe, standardUnitNames());
        measuredFor = key;
    }
    return width;
}

UnitBox::UnitBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this, [this] { refreshTip(); });
}

int UnitBox::textRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return editField(this, option).width() - kLabelInset;
}

QString UnitBox::shownText() const {
    return elideAtEnd(fontMetrics(), currentText(), textRoom());
}

void UnitBox::paintEvent(QPaintEvent*) {
    // The toolkit's own drawing, with the name elided to its room.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    option.currentText = elideAtEnd(fontMetrics(), option.currentText,
                                    editField(this, option).width() - kLabelInset);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    // The lines fill their boxes with signals blocked: what is drawn is
    // what the tooltip follows.
    refreshTip();
}

void UnitBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    refreshTip();
}

void UnitBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refreshTip();
}

void UnitBox::refreshTip() {
    const QString whole = currentText();
    const QString tip = shownText() != whole ? whole : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

}  // namespace wexa
