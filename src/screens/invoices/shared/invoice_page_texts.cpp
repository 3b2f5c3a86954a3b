/*
 * Defines the Arabic wording of the save choice and of the column grip's tip.
 */
#include "screens/invoices/shared/invoice_page_texts.h"

#include "support/texts_first.h"

namespace wexa::invoice_page_text {

// The trailing space parts the prefix from the words put after it.
WEXA_TEXT_FIRST const QString kSaveChoiceTitlePrefix = QStringLiteral("تأكيد ");
// The text promises Enter and Esc, so it must change together with the dialog's keys.
WEXA_TEXT_FIRST const QString kSaveChoiceBody = QStringLiteral(
    "اختر الإجراء المطلوب. Enter = حفظ، و Esc = إلغاء. لن يتم تعديل المخزون أو الحسابات إلا بعد "
    "نجاح الحفظ.");
WEXA_TEXT_FIRST const QString kSaveAndPrint = QStringLiteral("حفظ وطباعة");
WEXA_TEXT_FIRST const QString kGripTip =
    QStringLiteral("اسحب لتغيير عرض العمود • نقرتان لإرجاع الحجم");

}  // namespace wexa::invoice_page_text
