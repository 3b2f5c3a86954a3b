#include "ui/paragraph_direction.h"

#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace wexa {

namespace {

void applyDirection(QPlainTextEdit* box) {
    QTextOption option = box->document()->defaultTextOption();
    if (option.textDirection() == box->layoutDirection())
        return;
    option.setTextDirection(box->layoutDirection());
    box->document()->setDefaultTextOption(option);
}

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

}  // namespace

void followFormDirection(QPlainTextEdit* box) {
    applyDirection(box);
    box->installEventFilter(new DirectionFollower(box));
}

}  // namespace wexa
