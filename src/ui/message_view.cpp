#include "ui/message_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wexa {

MessageView::MessageView(QWidget* parent)
    : QWidget(parent), _title(new QLabel(this)), _body(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    for (QLabel* label : {_title, _body}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    QFont titleFont = _title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    _title->setFont(titleFont);
    layout->addStretch();
}

void MessageView::showMessage(const QString& title, const QString& body) {
    _title->setText(title);
    // Each line keeps the direction of its first strong letter, so a Latin path
    // under an Arabic sentence is not reordered.
    _body->setText(body);
    _body->setLayoutDirection(Qt::LayoutDirectionAuto);
}

QString MessageView::title() const {
    return _title->text();
}

QString MessageView::body() const {
    return _body->text();
}

}  // namespace wexa
