#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;
class QLineEdit;

namespace wexa {

// A text wider than `width` cut at its end with an ellipsis, never at its
// start: a reader still has the text's beginning (a name's first word, a
// reference's prefix). Right to left the end is on the left.
QString elideAtEnd(const QFontMetrics& metrics, const QString& text, int width);

// One line of text that, when its room is short, is elided at its end and
// shows the whole text as its tooltip while it is elided. It asks for its
// whole text's width and gives way below it.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Hides QLabel::setText: the whole text, elided as the room asks.
    void setText(const QString& text);
    QString fullText() const { return _full; }
    bool isElided() const { return _elided; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString _full;
    bool _elided = false;
};

// A field whose text is wider than its room shows, while it does not have
// the focus, the text's start elided at its end (the toolkit would show the
// end and cut the start), in the text's own direction, so a code or a date
// keeps its order inside a right-to-left page; its tooltip then gives the
// whole text, before the field's own tooltip. With the focus the field is
// the toolkit's own, to be worked in.
void showStartOfText(QLineEdit* field);

// What such a field shows without the focus: its text, elided at its end
// when wider than the field's room.
QString fieldShownText(const QLineEdit* field);

// The tooltip such a field gives: the whole text while it is elided, and the
// field's own tooltip.
QString fieldToolTip(const QLineEdit* field);

// The width a line field needs to show `text` whole: the text in the field's
// font plus the frame, padding and margins its style gives it.
int fieldWidthFor(QLineEdit* field, const QString& text);

}  // namespace wexa
