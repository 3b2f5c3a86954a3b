#pragma once

#include "screens/payment_review/payment_review_logic.h"

#include <QColor>

class QWidget;

namespace wexa {

// The colours of the review's states, shared by its counters and its table.
namespace payment_review_colours {

extern const QColor kOrange;
extern const QColor kGreen;

QColor toneColor(PaymentReviewTone tone, const QWidget* widget);

}  // namespace payment_review_colours

}  // namespace wexa
