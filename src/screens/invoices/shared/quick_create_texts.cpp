/*
 * Defines the Arabic wording of the quick-create forms, their confirmations and their notices. The
 * customer and supplier texts come in matching sets, from which quickAddParty's sequence picks one
 * by the kind of party.
 */
#include "screens/invoices/shared/quick_create_texts.h"

#include "support/texts_first.h"

namespace wexa::quick_create_text {

WEXA_TEXT_FIRST const QString kNoCustomerPermission = QStringLiteral("لا توجد صلاحية لإضافة زبون");
WEXA_TEXT_FIRST const QString kAddCustomerTitle = QStringLiteral("إضافة زبون سريع");
WEXA_TEXT_FIRST const QString kCustomerName = QStringLiteral("اسم الزبون");
WEXA_TEXT_FIRST const QString kAddCustomerConfirm = QStringLiteral("إضافة الزبون");
// %1 takes the trimmed name. The supplier's question has the same place, since one call fills
// both.
WEXA_TEXT_FIRST const QString kAddCustomerMessage =
    QStringLiteral("هل تريد إضافة الزبون %1 إلى قاعدة البيانات؟");
WEXA_TEXT_FIRST const QString kAddCustomerConfirmTitle = QStringLiteral("تأكيد إضافة الزبون");
// %1 takes the user's wording of the error that stopped the insert.
WEXA_TEXT_FIRST const QString kAddCustomerFailed = QStringLiteral("فشل إضافة الزبون: %1");
WEXA_TEXT_FIRST const QString kNoSupplierPermission = QStringLiteral("لا توجد صلاحية لإضافة مورد");
WEXA_TEXT_FIRST const QString kAddSupplierTitle = QStringLiteral("إضافة مورد سريع");
WEXA_TEXT_FIRST const QString kSupplierName = QStringLiteral("اسم المورد");
WEXA_TEXT_FIRST const QString kAddSupplierConfirm = QStringLiteral("إضافة المورد");
WEXA_TEXT_FIRST const QString kAddSupplierMessage =
    QStringLiteral("هل تريد إضافة المورد %1 إلى قاعدة البيانات؟");
WEXA_TEXT_FIRST const QString kAddSupplierConfirmTitle = QStringLiteral("تأكيد إضافة المورد");
WEXA_TEXT_FIRST const QString kAddSupplierFailed = QStringLiteral("فشل إضافة المورد: %1");
WEXA_TEXT_FIRST const QString kBankDetails = QStringLiteral("تفاصيل / رقم الحساب (اختياري)");
// %1 takes the account's name, or kNewBankName when the name was left blank.
WEXA_TEXT_FIRST const QString kCreateBankMessage =
    QStringLiteral("هل تريد إنشاء الحساب البنكي %1 وربطه بطرق الدفع؟");
// Written to fit inside the question above, so that a blank name still gives a whole sentence:
// "the new bank account".
WEXA_TEXT_FIRST const QString kNewBankName = QStringLiteral("الجديد");

}  // namespace wexa::quick_create_text
