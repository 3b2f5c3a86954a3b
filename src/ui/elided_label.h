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

// A field whose text is wider than the field shows the text's start while it
// does not have the focus (the toolkit leaves the end in view after a text is
// set), and the whole text as its tooltip.
void showStartOfText(QLineEdit* field);

}  // namespace wexa
