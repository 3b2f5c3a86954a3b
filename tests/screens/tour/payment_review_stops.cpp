/*
 * Appends the stops for reviewing customers' payment notices: the page, the same page scrolled to
 * the decision buttons, and the dialog with a notice's picture. All three go through openReview,
 * which adds two sample notices once, opens the section in the payments centre and selects the
 * first notice listed. That selection is what the details and the picture dialog show, so the
 * notice with a picture is created last.
 */
#include "screens/tour/payment_review_stops.h"

#include "customers/customer_payment_service.h"
#include "db/app_database.h"
#include "screens/accounting/payments_center_page.h"
#include "screens/payment_review/customer_payment_review_page.h"
#include "screens/payment_review/payment_notice_picture_dialog.h"
#include "support/values.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// A transfer slip drawn as a picture, kept through the portal's own service.
QString drawnSlip() {
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    QImage slip(480, 300, QImage::Format_RGB32);
    slip.fill(QColor(0xF4, 0xF6, 0xF8));
    QPainter painter(&slip);
    painter.setPen(QColor(0x1E, 0x3A, 0x5F));
    painter.setFont(QFont(QStringLiteral("Noto Sans"), 20));
    // The inset of 20 pixels on each side leaves 440 by 260 of the 480 by 300 picture for the
    // text.
    painter.drawText(slip.rect().adjusted(20, 20, -20, -20), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("BANK TRANSFER\nREF TR-5521\n350.00"));
    // Painting is ended before the image is saved, so the file gets the finished picture and no
    // painter is still active on it.
    painter.end();
    const QString path = QDir::temp().filePath(QStringLiteral("wexa_tour_slip.png"));
    slip.save(path);
    return path;
}

// The flag lasts for the process and is set before the customers are read, so later calls do
// nothing even when the first found no customer to write for.
void addSampleNotices() {
    static bool added = false;
    if (added) {
        return;
    }
    added = true;
    // The test for NULL is needed because comparing NULL with <> yields NULL, which would drop
    // customers without a phone. The walk-in customer is left out.
    const Rows customers = AppDatabase::instance().db().rawQuery(QStringLiteral(
        "SELECT id FROM customers WHERE phone IS NULL OR phone <> '__WEXA_WALK_IN__' "
        "ORDER BY id LIMIT 2"));
    if (customers.isEmpty()) {
        return;
    }
    auto& notices = CustomerPaymentService::instance();
    const qint64 first = toInt(customers.first().value("id"));
    // With a single customer, first and last are the same row and both notices go to that
    // customer.
    const qint64 second = toInt(customers.last().value("id"));
    notices.createConfirmation(first, QString(), std::nullopt, QStringLiteral("TR-5410"),
                               QStringLiteral("2026-12-02"), 120);
    notices.createConfirmation(second, QString(), drawnSlip(), QStringLiteral("TR-5521"),
                               QStringLiteral("2026-12-09"), 350);
}

// Returns the page with its first notice selected, or with no selection made here when the list is
// empty. Null means the section was not reached.
CustomerPaymentReviewPage* openReview(AppTour& tour) {
    addSampleNotices();
    auto* hub = qobject_cast<PaymentsCenterPage*>(
        tour.openShellPage(QStringLiteral("payments_center"), "wexa::PaymentsCenterPage"));
    auto* page = hub ? qobject_cast<CustomerPaymentReviewPage*>(
                           hub->selectSectionByKey(QStringLiteral("customer_payments")))
                     : nullptr;
    if (page == nullptr) {
        return nullptr;
    }
    std::ignore = QTest::qWaitFor([&] { return page->loaded(); }, 10000);
    // The notice with the picture is the newest, listed first.
    if (!page->logic().notices().isEmpty()) {
        page->selectNotice(toInt(page->logic().notices().first().value("id")));
    }
    tour.settle();
    return page;
}

}  // namespace

void addPaymentReviewStops(QList<TourStop>& stops) {
    stops.append(
        {QStringLiteral("12p_payment_review"),
         TourStop::Kind::Window,
         [](AppTour& tour) -> QWidget* { return openReview(tour) ? &tour.window : nullptr; },
         {},
         true,
         {1280, 680}});
    // The selected notice's details and decisions, under the table.
    stops.append(
        {QStringLiteral("12p_payment_review_details"),
         TourStop::Kind::Window,
         [](AppTour& tour) -> QWidget* { return openReview(tour) ? &tour.window : nullptr; },
         {},
         true,
         {1280, 680},
         [](AppTour& tour) {
             // Scrolling to the reject button brings the lower part of the page into view, which
             // the stop before leaves as it opened.
             if (auto* page = tour.window.findChild<CustomerPaymentReviewPage*>())
                 scrollIntoView(page->rejectButton());
         }});
    stops.append({QStringLiteral("12q_payment_review_picture"), TourStop::Kind::Dialog,
                  [](AppTour& tour) -> QWidget* {
                      CustomerPaymentReviewPage* page = openReview(tour);
                      // The row is copied out of the logic. Without a page or a selected notice
                      // there is no picture to show, and the stop gives null.
                      const std::optional<Row> notice =
                          page ? page->logic().selected() : std::nullopt;
                      if (!notice) {
                          return nullptr;
                      }
                      return tour.keep(new PaymentNoticePictureDialog(*notice, &tour.window));
                  }});
}

}  // namespace wexa::test
