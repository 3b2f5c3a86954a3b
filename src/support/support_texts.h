#pragma once

#include <QString>

// The texts of the lowest layer, shown whatever the person was doing.
namespace wexa::support_text {

// A write or read the disk refused: it is full or failing.
inline const QString kDiskFailure =
    QStringLiteral("تعذرت القراءة من القرص أو الكتابة عليه: قد يكون القرص ممتلئاً أو معطوباً.");

}  // namespace wexa::support_text
