/*
 * Turns a review tone into its colour: fixed green and orange for approved and pending, the app
 * theme's colours for the others.
 */
#include "screens/payment_review/payment_review_colours.h"

#include "ui/app_theme.h"

#include <algorithm>

namespace wexa::payment_review_colours {

const QColor kOrange(0xF5, 0x9E, 0x0B);
const QColor kGreen(0x22, 0xA0, 0x6B);

QColor toneColor(PaymentReviewTone tone, const QWidget* widget) {
    switch (tone) {
        case PaymentReviewTone::Approved:
            return kGreen;
        case PaymentReviewTone::Rejected:
            return AppTheme::error();
        case PaymentReviewTone::Primary:
            return AppTheme::primary(widget);
        // Leaves the switch for the orange below, which also serves a value outside the enum.
        case PaymentReviewTone::Pending:
            break;
    }
    return kOrange;
}

}  // namespace wexa::payment_review_colours
