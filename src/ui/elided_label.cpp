/*
 * Cuts text that is too wide at its logical end, for a label and for line fields. The label keeps
 * the whole text itself and hands the base class only the part that fits, recomputing it when the
 * text, size, font or style changes. A line field is left as it is: an event filter takes over its
 * paint and tooltip events while the text is too wide and the field has no focus. The filter, the
 * shown text and the tooltip rest on the same width test, so they agree on when a field is elided.
 */
#include "ui/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>

namespace wexa {

// Callers subtract margins and overhangs first, so a very narrow widget can pass a negative width,
// which counts as zero.
QString elideAtEnd(const QFontMetrics& metrics, const QString& text, int width) {
    // The toolkit's right elision cuts the text's logical end, which a right
    // to left line draws on its left.
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    // The layout checks know this label cuts its text on purpose.
    setProperty("elided", true);
    setText(text);
}

void ElidedLabel::setText(const QString& text) {
    // The same text is skipped only while the base label shows something; with nothing shown it
    // goes through a refit again.
    if (text == _full && !QLabel::text().isEmpty()) {
        return;
    }
    _full = text;
    // The size hint depends on the whole text, so the layout is told of the change. The refit
    // follows at once because a label that keeps its size gets no resize event.
    updateGeometry();
    refit();
}

QSize ElidedLabel::sizeHint() const {
    // Measured from the whole text, not the cut one: otherwise an elided label would ask only for
    // its shortened width and would not grow back when room appears.
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(_full) + 2 * margin() + margins.left() +
                margins.right() + 2,
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QString ellipsis(QChar(0x2026));
    // Four ellipses wide at most, or less for a short text. With an ellipsis of 10 pixels, a text
    // hint of 200 gives 40 and a hint of 25 stays 25.
    return {std::min(sizeHint().width(), fontMetrics().horizontalAdvance(ellipsis) * 4),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Both events can alter the font metrics, which changes the width asked for as well as the
    // place of the cut.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        refit();
    }
}

void ElidedLabel::refit() {
    const QString shown = elideAtEnd(fontMetrics(), _full, contentsRect().width() - 2 * margin());
    const bool elided = shown != _full;
    if (elided) {
        setToolTip(_full);
    } else if (_elided) {
        // Cleared only when the label stops being elided, so a tooltip set from outside on a label
        // that was not elided stays.
        setToolTip({});
    }
    _elided = elided;
    if (shown != QLabel::text()) {
        QLabel::setText(shown);
    }
}

namespace {

// The toolkit's line field keeps this much beside its text on each side.
constexpr int kFieldTextMargin = 2;

// The field's frame as the field itself draws it.
QStyleOptionFrame frameOption(const QLineEdit* field, const QRect& rect) {
    // The rectangle comes from the caller, so the same option serves a real field and the
    // imaginary one that fieldWidthFor measures.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = rect;
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly()) {
        option.state |= QStyle::State_ReadOnly;
    }
    option.features = QStyleOptionFrame::None;
    return option;
}

// Where the field lays its text out.
QRect textRoom(const QLineEdit* field, const QStyleOptionFrame& option) {
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return contents.marginsRemoved(field->textMargins())
        .adjusted(kFieldTextMargin, 0, -kFieldTextMargin, 0);
}

// The width the field gives a text, glyphs that overhang its ends and the
// cursor included.
int textNeed(const QFontMetrics& metrics, const QString& text) {
    // A negative bearing means ink beyond the advance, and only that adds width. An advance of 100
    // with bearings of -2 and -1 needs 100 + 1 + 2 + 1 = 104.
    return metrics.horizontalAdvance(text) + 1 + std::max(0, -metrics.minLeftBearing()) +
           std::max(0, -metrics.minRightBearing());
}

bool elidedIn(const QLineEdit* field) {
    const QString text = field->displayText();
    // An empty text is left to the field, which then draws its own placeholder. Nothing is cached,
    // so a change of text, font, size or focus counts at the next event.
    return !field->hasFocus() && !text.isEmpty() &&
           textNeed(field->fontMetrics(), text) >
               textRoom(field, frameOption(field, field->contentsRect())).width();
}

class TextStartKeeper : public QObject {
public:
    explicit TextStartKeeper(QLineEdit* field) : QObject(field), _field(field) {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Returning true keeps the field from painting itself, so paintElided has to draw the
        // panel as well as the text.
        if (event->type() == QEvent::Paint && elidedIn(_field)) {
            paintElided();
            return true;
        }
        if (event->type() == QEvent::ToolTip && elidedIn(_field)) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), fieldToolTip(_field), _field);
            return true;
        }
        return false;
    }

private:
    void paintElided() {
        QPainter painter(_field);
        const QStyleOptionFrame option = frameOption(_field, _field->contentsRect());
        _field->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, _field);
        const QRect room = textRoom(_field, option);
        const QString shown = fieldShownText(_field);
        // Laid out in the text's own direction: a code or a date in a right
        // to left field keeps its order, its start at its own reading start.
        const Qt::LayoutDirection direction =
            _field->displayText().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        QPalette palette = _field->palette();
        palette.setCurrentColorGroup(!_field->isEnabled()       ? QPalette::Disabled
                                     : _field->isActiveWindow() ? QPalette::Active
                                                                : QPalette::Inactive);
        painter.setClipRect(room);
        painter.setFont(_field->font());
        painter.setPen(palette.text().color());
        painter.setLayoutDirection(direction);
        // Without AlignAbsolute the painter would mirror left and right under a right-to-left
        // direction and put the text at the wrong end.
        painter.drawText(room,
                         (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignVCenter | Qt::AlignAbsolute,
                         shown);
    }

    QLineEdit* _field;
};

}  // namespace

void showStartOfText(QLineEdit* field) {
    new TextStartKeeper(field);
}

QString fieldShownText(const QLineEdit* field) {
    const QString text = field->displayText();
    if (!elidedIn(field)) {
        return text;
    }
    const QFontMetrics metrics = field->fontMetrics();
    const int room = textRoom(field, frameOption(field, field->contentsRect())).width();
    // The elision counts plain advances only, so the allowance for overhangs and cursor comes off
    // the room first: a room of 80 with an allowance of 4 elides to 76.
    return elideAtEnd(metrics, text,
                      room - (textNeed(metrics, text) - metrics.horizontalAdvance(text)));
}

QString fieldToolTip(const QLineEdit* field) {
    if (!elidedIn(field)) {
        return field->toolTip();
    }
    return field->toolTip().isEmpty() ? field->text()
                                      : field->text() + QLatin1Char('\n') + field->toolTip();
}

int fieldWidthFor(QLineEdit* field, const QString& text) {
    // Applies the style and its font before anything is measured.
    field->ensurePolished();
    constexpr int kProbe = 1000;
    const QStyleOptionFrame option =
        frameOption(field, QRect(0, 0, kProbe, field->sizeHint().height()));
    const QMargins margins = field->contentsMargins();
    // What the style takes from a 1000-pixel probe is the fixed cost around the text. If 986 is
    // left, the cost is 14, and a text needing 104 in a field without contents margins gives 118.
    return kProbe - textRoom(field, option).width() + margins.left() + margins.right() +
           textNeed(field->fontMetrics(), text);
}

}  // namespace wexa
