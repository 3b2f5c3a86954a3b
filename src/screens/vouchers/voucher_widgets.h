#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>

// What the vouchers views share: the two tones of receipts and payments and
// the choice of a coded entry in a list.
namespace wexa::voucher_widgets {

inline const QColor kGreen(0x2e, 0x7d, 0x32);
inline const QColor kRed(0xc6, 0x28, 0x28);

inline void selectCode(QComboBox* box, const QString& code) {
    const int index = box->findData(code);
    if (index >= 0 && box->currentIndex() != index)
        box->setCurrentIndex(index);
}

}  // namespace wexa::voucher_widgets
