#include "ui/paragraph_direction.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

namespace wexa {

namespace {

void applyDirection(QPlainTextEdit* box) {
    QTextOption option = box->document()->defaultTextOption();
    // The plain text layout takes a leading alignment as the left edge
    // whatever the direction: the lines and the empty box's cursor start
    // at the form's edge only when it is named.
    const Qt::Alignment edge = QStyle::visualAlignment(box->layoutDirection(), Qt::AlignLeading);
    if (option.textDirection() == box->layoutDirection() && option.alignment() == edge)
        return;
    option.setTextDirection(box->layoutDirection());
    option.setAlignment(edge);
    box->document()->setDefaultTextOption(option);
}

constexpr char kFollows[] = "wexaFollowsFormDirection";

class DirectionFollower : public QObject {
public:
    explicit DirectionFollower(QPlainTextEdit* box) : QObject(box), _box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _box && event->type() == QEvent::LayoutDirectionChange)
            applyDirection(_box);
        return false;
    }

private:
    QPlainTextEdit* _box;
};

// Sees each text box as it is polished, just before it is first shown.
class TextBoxWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QPlainTextEdit*>(watched);
            if (box != nullptr && !box->isReadOnly() && !box->property(kFollows).toBool())
                followFormDirection(box);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void followFormDirection(QPlainTextEdit* box) {
    applyDirection(box);
    if (box->property(kFollows).toBool())
        return;
    box->setProperty(kFollows, true);
    box->installEventFilter(new DirectionFollower(box));
}

void installParagraphDirections(QApplication* application) {
    static QPointer<TextBoxWatch> watch;
    if (watch != nullptr)
        return;
    watch = new TextBoxWatch(application);
    application->installEventFilter(watch);
}

}  // namespace wexa
