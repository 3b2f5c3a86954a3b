#include "ui/dialogs.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

DialogPresenter* installedPresenter = nullptr;

class DialogFitter : public QObject {
public:
    DialogFitter(QDialog* dialog, int preferredWidth)
        : QObject(dialog), _dialog(dialog), _preferredWidth(preferredWidth) {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == _dialog && event->type() == QEvent::Show) {
            fit();
        }
        return false;
    }

private:
    void fit() {
        constexpr int kMargin = 12;
        const QWidget* host =
            _dialog->parentWidget() != nullptr ? _dialog->parentWidget()->window() : nullptr;
        QRect room = host != nullptr ? host->geometry()
                                     : QGuiApplication::primaryScreen()->availableGeometry();
        room.adjust(kMargin, kMargin, -kMargin, -kMargin);
        _dialog->setMaximumSize(room.size());
        QLayout* layout = _dialog->layout();
        const int least = std::min(_dialog->minimumWidth(), room.width());
        const int width = std::clamp(_preferredWidth, least, room.width());
        int height = _dialog->sizeHint().height();
        if (layout != nullptr) {
            layout->activate();
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                 : layout->totalSizeHint().height();
        }
        height = std::min(std::max(height, _dialog->minimumHeight()), room.height());
        _dialog->resize(width, height);
        _dialog->move(room.center() - QPoint(width / 2, height / 2));
    }

    QDialog* _dialog;
    int _preferredWidth;
};

}  // namespace

DialogPresenter& DialogPresenter::current() {
    static WidgetDialogPresenter widgets;
    return installedPresenter != nullptr ? *installedPresenter : widgets;
}

void DialogPresenter::install(DialogPresenter* presenter) {
    installedPresenter = presenter;
}

bool WidgetDialogPresenter::confirm(QWidget* parent, const ConfirmationRequest& request) {
    ConfirmationDialog dialog(parent, request);
    return dialog.exec() == QDialog::Accepted;
}

void fitDialogToWindow(QDialog* dialog, int preferredWidth) {
    new DialogFitter(dialog, preferredWidth);
}

bool confirmDataMutation(QWidget* parent, const QString& title, const QString& message,
                         const QString& confirmLabel, bool destructive) {
    return DialogPresenter::current().confirm(parent, {title, message, confirmLabel, destructive});
}

ConfirmationDialog::ConfirmationDialog(QWidget* parent, const ConfirmationRequest& request)
    : QDialog(parent),
      _confirm(new QPushButton(request.confirmLabel)),
      _cancel(
          new QPushButton(request.cancelLabel.isEmpty() ? ui_text::kCancel : request.cancelLabel)),
      _iconName(request.destructive ? QStringLiteral("warning") : QStringLiteral("help_outline")) {
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(request.title);
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    const QColor iconColor = request.destructive ? QColor(0xFFF59E0B) : AppTheme::primary(parent);
    icon->setPixmap(MaterialIcon::pixmap(_iconName, iconColor, 24));
    auto* title = new QLabel(request.title);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::ExtraBold);
    title->setFont(titleFont);
    title->setWordWrap(true);
    titleRow->addWidget(icon);
    titleRow->addSpacing(8);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* message = new QLabel(request.message);
    message->setWordWrap(true);
    column->addWidget(message);
    // Wide enough for a short message on one line, never wider than asked.
    const int textWidth = message->fontMetrics().horizontalAdvance(request.message);
    fitDialogToWindow(this, std::clamp(textWidth + 48, 360, std::max(360, request.maxWidth)));

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    _cancel->setProperty("variant", QStringLiteral("text"));
    _cancel->setAutoDefault(false);
    _confirm->setDefault(true);
    actions->addWidget(_cancel);
    actions->addWidget(_confirm);
    column->addLayout(actions);

    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_confirm, &QPushButton::clicked, this, &QDialog::accept);
    _confirm->setFocus();
}

}  // namespace wexa
