/*
 * Shows one notice's picture, or a reason in its place, with the picture's location below. The
 * public constructors lead to a private one that builds the widgets and then calls showNotice(),
 * which finds the location and acts on its kind: a remote picture is fetched and decoded in the
 * background, a local one is loaded at once, and the rest end in an error text. showPicture() and
 * showError() switch the two pages of _area, and the query methods read their answers back from
 * those widgets.
 */
#include "screens/payment_review/payment_notice_picture_dialog.h"

#include "cloud/cloud_http.h"
#include "customers/customer_payment_review_service.h"
#include "customers/customer_payment_service.h"
#include "screens/payment_review/payment_review_texts.h"
#include "support/background_task.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/view_parts.h"

#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace wexa {

namespace {

using namespace payment_review_screen_text;

// Fetched on a worker through the cloud's HTTP client; the picture is decoded
// there too, so the dialog only shows it. Nothing: not fetched or not a picture.
std::optional<QImage> fetchPicture(const QString& address) {
    try {
        HttpRequest request;
        request.url = QUrl(address);
        CloudHttpClient client;
        // value(0) gives a default outcome instead of reading past the end if no result came back.
        const HttpOutcome outcome = client.sendAll({request}).value(0);
        // A QImage, because a QPixmap belongs to the GUI thread; the dialog converts it once it is
        // back there.
        QImage picture;
        // The order matters: the body is read only when there is a response with a good status. A
        // good status is not enough, as a body that is no picture fails in loadFromData().
        if (outcome.response && outcome.response->ok() &&
            picture.loadFromData(outcome.response->body)) {
            return picture;
        }
        qCWarning(lcScreens) << "notice picture not fetched:" << address
                             << (outcome.response ? outcome.response->status : 0)
                             << outcome.failure;
    } catch (const std::exception& error) {
        // Turned into the same empty result as a failed fetch, so the dialog has one failure case
        // to show.
        qCWarning(lcScreens) << "notice picture not fetched:" << error.what();
    }
    return std::nullopt;
}

}  // namespace

PaymentNoticePictureDialog::PaymentNoticePictureDialog(const Row& notice, QWidget* parent)
    : PaymentNoticePictureDialog(notice, std::nullopt, parent) {}

// The explicit std::optional selects the private constructor. Passing apiBase as it is would match
// this overload again and delegate to itself.
PaymentNoticePictureDialog::PaymentNoticePictureDialog(const Row& notice, const QString& apiBase,
                                                       QWidget* parent)
    : PaymentNoticePictureDialog(notice, std::optional<QString>(apiBase), parent) {}

PaymentNoticePictureDialog::PaymentNoticePictureDialog(const Row& notice,
                                                       const std::optional<QString>& apiBase,
                                                       QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kPictureTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    // The build methods come before showNotice(), which writes to the labels and the stack they
    // create.
    buildTitleRow(column);
    buildPictureArea(column);
    buildLocationLine(column);
    setMaximumSize(820, 720);
    fitDialogToWindow(this, 720);

    showNotice(notice, apiBase);
}

void PaymentNoticePictureDialog::buildTitleRow(QVBoxLayout* column) {
    auto* top = new QHBoxLayout;
    top->addWidget(boldLabel(kPictureTitle), 1);
    auto* close = new QToolButton;
    close->setAutoRaise(true);
    close->setIcon(MaterialIcon::icon(QStringLiteral("close"), AppTheme::text(this), 20));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(close);
    column->addLayout(top);
}

// The picture, or in its place the reason it cannot be shown.
void PaymentNoticePictureDialog::buildPictureArea(QVBoxLayout* column) {
    _area = new QStackedWidget;
    _area->setAutoFillBackground(true);
    _area->setMinimumHeight(320);
    QPalette shade = _area->palette();
    shade.setColor(QPalette::Window, AppTheme::surfaceAlt(this));
    _area->setPalette(shade);
    _picture = new QLabel;
    _picture->setAlignment(Qt::AlignCenter);
    _picture->setMinimumSize(200, 160);
    // Ignored keeps the pixmap's size from driving the layout: the label takes the room it gets,
    // and a large picture does not push the dialog wider.
    _picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* errorPanel = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorPanel);
    errorColumn->addStretch(1);
    _errorIcon = new QLabel;
    _errorIcon->setAlignment(Qt::AlignCenter);
    _errorIcon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("broken_image"), AppTheme::muted(this), 54));
    _error = new QLabel;
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    errorColumn->addWidget(_errorIcon);
    errorColumn->addWidget(_error);
    errorColumn->addStretch(1);
    // Page 0 is the picture and page 1 the error panel; showPicture(), showError(), errorText()
    // and showsPicture() rely on these numbers.
    _area->addWidget(_picture);
    _area->addWidget(errorPanel);
    column->addWidget(_area, 1);
}

// Where the picture comes from, selectable so it can be copied.
void PaymentNoticePictureDialog::buildLocationLine(QVBoxLayout* column) {
    _location = new QLabel;
    _location->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _location->setWordWrap(true);
    // Addresses and paths read left to right, so the line departs from the dialog's right-to-left
    // direction.
    _location->setLayoutDirection(Qt::LeftToRight);
    _location->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(_location);
}

// Finds where the notice's picture is and shows it, fetched on a worker
// when it is on the server.
void PaymentNoticePictureDialog::showNotice(const Row& notice,
                                            const std::optional<QString>& apiBase) {
    PaymentNoticePicture picture;
    try {
        picture = apiBase ? CustomerPaymentReviewService::pictureOf(
                                notice, *apiBase, CustomerPaymentService::attachmentsFolder())
                          : CustomerPaymentReviewService::pictureOf(notice);
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "notice picture not resolved:" << error.what();
        // Falls through to the no-picture text below, while the location line still shows the path
        // stored in the notice.
        picture.kind = PaymentNoticePicture::Kind::None;
        picture.location = toText(notice.value("notice_file_path")).trimmed();
    }
    // Set before the outcome is known, so the location can be read and copied when the picture
    // fails to show.
    _location->setText(picture.location);
    switch (picture.kind) {
        case PaymentNoticePicture::Kind::Remote: {
            // An empty text gives a blank panel without the icon while the fetch is running.
            showError(QString());
            // The lambdas run after this method may have returned, so they hold their own copy of
            // the address instead of a reference to the local picture. The first one touches no
            // widget; the second one updates the dialog.
            const QString address = picture.location;
            runInBackground(
                this, [address] { return fetchPicture(address); },
                [this, address](const std::optional<QImage>& loaded) {
                    if (loaded) {
                        showPicture(QPixmap::fromImage(*loaded));
                    } else {
                        showError(kPictureLoadFailed + QLatin1Char('\n') + address);
                    }
                });
            break;
        }
        case PaymentNoticePicture::Kind::Local: {
            QPixmap local;
            // load() returns false for a file that is missing as well as for one that is not a
            // picture, so both get the same text.
            if (local.load(picture.location)) {
                showPicture(local);
            } else {
                showError(kLocalOpenFailed);
            }
            break;
        }
        case PaymentNoticePicture::Kind::Refused:
            // The notice's own address decides the wording: without one the local text is used,
            // otherwise the load failure with the location.
            showError(toText(notice.value("notice_file_url")).trimmed().isEmpty()
                          ? kLocalOpenFailed
                          : kPictureLoadFailed + QLatin1Char('\n') + picture.location);
            break;
        case PaymentNoticePicture::Kind::None:
            showError(kNoPictureAvailable);
            break;
    }
}

// Empty text means waiting rather than failed, so the broken-picture icon is hidden with it.
void PaymentNoticePictureDialog::showError(const QString& text) {
    _error->setText(text);
    _errorIcon->setVisible(!text.isEmpty());
    _area->setCurrentIndex(1);
}

void PaymentNoticePictureDialog::showPicture(const QPixmap& picture) {
    // Bounding by the picture's own size means it is shrunk but not enlarged: 1600 x 1200 becomes
    // 560 x 420, 1000 x 200 becomes 640 x 128, and 300 x 200 stays as it is.
    _picture->setPixmap(picture.scaled(QSize(640, 420).boundedTo(picture.size()),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
    _area->setCurrentIndex(0);
}

QString PaymentNoticePictureDialog::locationText() const {
    return _location->text();
}

QString PaymentNoticePictureDialog::errorText() const {
    // Also empty while a fetch is running; that state shows as no error text together with
    // showsPicture() being false.
    return _area->currentIndex() == 1 ? _error->text() : QString();
}

bool PaymentNoticePictureDialog::showsPicture() const {
    return _area->currentIndex() == 0;
}

}  // namespace wexa
