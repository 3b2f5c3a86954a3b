/*
 * Rewrites Arabic digits and separators character by character, so that ١٬٢٥٠٫٥ becomes 1250.5.
 */
#include "support/typed_numbers.h"

namespace wexa {

QString latinNumberText(const QString& typed) {
    constexpr char16_t kArabicZero = 0x0660;
    constexpr char16_t kArabicNine = 0x0669;
    constexpr char16_t kArabicDecimal = 0x066B;
    constexpr char16_t kArabicThousands = 0x066C;
    QString latin;
    latin.reserve(typed.size());
    for (const QChar c : typed) {
        const char16_t code = c.unicode();
        // The ten digits are consecutive code points, so the distance from the zero is the digit's
        // value: U+0665 gives 5.
        if (code >= kArabicZero && code <= kArabicNine)
            latin.append(QChar(u'0' + (code - kArabicZero)));
        else if (code == kArabicDecimal)
            latin.append(QLatin1Char('.'));
        else if (code != kArabicThousands)
            latin.append(c);
    }
    return latin;
}

}  // namespace wexa
