#include "ui/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace wexa {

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
    if (text == _full && !QLabel::text().isEmpty()) {
        return;
    }
    _full = text;
    updateGeometry();
    refit();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(_full) + 2 * margin() + margins.left() +
                margins.right() + 2,
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QString ellipsis(QChar(0x2026));
    return {std::min(sizeHint().width(), fontMetrics().horizontalAdvance(ellipsis) * 4),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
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
        setToolTip({});
    }
    _elided = elided;
    if (shown != QLabel::text()) {
        QLabel::setText(shown);
    }
}

namespace {

// Brings the field's start into view and keeps its tooltip whole; the
// field's own tooltip, if it has one, is kept.
class TextStartKeeper : public QObject {
public:
    explicit TextStartKeeper(QLineEdit* field) : QObject(field), _field(field) {
        _ownTip = field->toolTip();
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this] { fit(); });
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Resize ||
            event->type() == QEvent::Show) {
            fit();
        }
        return false;
    }

private:
    void fit() {
        if (!_field->hasFocus()) {
            _field->setCursorPosition(0);
        }
        QStyleOptionFrame option;
        option.initFrom(_field);
        const QRect room =
            _field->style()->subElementRect(QStyle::SE_LineEditContents, &option, _field);
        const QString text = _field->displayText();
        const bool wider = _field->fontMetrics().horizontalAdvance(text) > room.width() - 4;
        _field->setToolTip(wider ? text : _ownTip);
    }

    QLineEdit* _field;
    QString _ownTip;
};

}  // namespace

void showStartOfText(QLineEdit* field) {
    new TextStartKeeper(field);
}

}  // namespace wexa
