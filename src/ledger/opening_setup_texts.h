#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>

// The opening setup's accounts, descriptions and messages, exactly as users
// see them. Accounts are found by their exact name, so each is written once.
namespace wexa::opening_text {

// Accounts and the headers they hang under; a prefix is followed by the
// record's trimmed text.
inline const QString& kEquityHeader = ledger_text::kOwnersEquityHeader;
inline const QString kOpeningEquity = QStringLiteral("حقوق الملكية الافتتاحية");
inline const QString kFundingCapital = QStringLiteral("رأس المال / تمويل التأسيس");
inline const QString& kOwnerCurrent = shared_text::kOwnerFunding;
inline const QString kLenderPrefix = QStringLiteral("قرض / تمويل - ");
inline const QString kLoansHeader = QStringLiteral("قروض والتزامات");
inline const QString kSetupPayablePrefix = QStringLiteral("التزامات تأسيسية - ");
inline const QString& kCurrentLiabilitiesHeader = ledger_text::kCurrentLiabilitiesHeader;
inline const QString kSetupExpensePrefix = QStringLiteral("مصاريف تأسيس - ");
inline const QString kSetupExpensesHeader = QStringLiteral("مصاريف تأسيس وتشغيل");
inline const QString kPrepaidPrefix = QStringLiteral("دفعات مقدمة وتأمينات - ");
inline const QString kPrepaidHeader = QStringLiteral("دفعات مقدمة وتأمينات");
inline const QString kFixedAssetPrefix = QStringLiteral("أصول ثابتة - ");
inline const QString kFixedAssetsHeader = QStringLiteral("الأصول الثابتة");
inline const QString kOpeningLiabilityPrefix = QStringLiteral("التزام افتتاحي - ");

// Entry description: prefix + record id + separator + record description.
inline const QString kEntryPrefix = QStringLiteral("تأسيس #");
inline const QString kEntrySeparator = QStringLiteral(" - ");
inline const QString kAssetDescriptionPrefix = QStringLiteral("تأسيس: ");
inline const QString& kDefaultUnitName = shared_text::kUnitWord;

// Drafts.
inline const QString kAddAfterClose =
    QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا لهذه السنة المالية ولا يمكن إضافة عمليات جديدة");
inline const QString kUnknownType = QStringLiteral("نوع عملية التأسيس غير معروف");
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
inline const QString kDescriptionRequired = QStringLiteral("الوصف مطلوب لتوثيق عملية التأسيس");
inline const QString kFiscalYearClosed = QStringLiteral("السنة المالية الحالية مقفلة");
inline const QString kDateRequired = QStringLiteral("التاريخ مطلوب");
inline const QString kDateBeforeYear = QStringLiteral("التاريخ قبل بداية السنة المالية الحالية");
inline const QString kDateAfterYear = QStringLiteral("التاريخ بعد نهاية السنة المالية الحالية");
// Our own wording of the date form's refusal, as the owners' movements word it.
inline const QString& kDateForm = ledger_text::kDateFormRefusal;
inline const QString kChooseDestination =
    QStringLiteral("حدد هل الرصيد أو التمويل دخل إلى الصندوق أم إلى البنك");
inline const QString& kChooseBank = shared_text::kChooseBank;
inline const QString kChooseFunding =
    QStringLiteral("حدد مصدر الدفع: المالك، الصندوق، البنك، أو على الحساب");
inline const QString kChoosePayingBank = QStringLiteral("اختر الحساب البنكي الذي تم الدفع منه");
inline const QString kPayableCreditorRequired =
    QStringLiteral("اسم الدائن/الجهة مطلوب عند التسجيل على الحساب");
inline const QString kExpenseCategoryRequired = QStringLiteral("حدد تصنيف مصروف التأسيس");
inline const QString kPrepaidKindRequired = QStringLiteral("حدد نوع الدفعة المقدمة أو التأمين");
inline const QString kAssetNameRequired = QStringLiteral("اسم الأصل الثابت مطلوب");
inline const QString kLenderRequired = QStringLiteral("اسم المقرض/الدائن مطلوب");
inline const QString kLiabilityCreditorRequired =
    QStringLiteral("اسم الدائن أو وصف الالتزام مطلوب");
inline const QString& kChooseItem = shared_text::kChooseOpeningItem;
inline const QString kQuantityNotPositive =
    QStringLiteral("الكمية الافتتاحية يجب أن تكون أكبر من صفر");
inline const QString kUnitCostNotPositive =
    QStringLiteral("تكلفة الوحدة الافتتاحية يجب أن تكون أكبر من صفر");
inline const QString kStockValueMismatch =
    QStringLiteral("قيمة المخزون يجب أن تساوي الكمية × تكلفة الوحدة");
inline const QString kItemNotFound = QStringLiteral("الصنف غير موجود");
inline const QString kItemHasStock =
    QStringLiteral("المخزون الافتتاحي لهذا الصنف لا يُقبل لأن رصيده الحالي ليس صفرًا");
inline const QString kItemAlreadyOpened = QStringLiteral("تم تسجيل مخزون افتتاحي لهذا الصنف مسبقًا");
inline const QString kBalanceAlreadyOpened =
    QStringLiteral("تم تسجيل رصيد افتتاحي لهذا الصندوق/الحساب البنكي مسبقًا");
inline const QString kDeleteAfterClose =
    QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا ولا يمكن حذف أي مسودة");
inline const QString kDeleteDraftsOnly =
    QStringLiteral("لا يمكن حذف هذا السجل؛ الحذف مسموح للمسودات فقط");

// Posting; a message about one record is followed by its id.
inline const QString kPostAfterClose =
    QStringLiteral("مرحلة التأسيس مغلقة نهائيًا ولا يمكن ترحيل عمليات جديدة");
inline const QString kNoDrafts = QStringLiteral("لا توجد مسودات تأسيس لترحيلها");
inline const QString kPostToClosedYear =
    QStringLiteral("لا يمكن ترحيل التأسيس إلى سنة مالية مقفلة");
inline const QString kInvalidRecord = QStringLiteral("سجل تأسيس غير صالح #");
inline const QString kLenderMissingIn = QStringLiteral("اسم المقرض مطلوب في سجل #");
inline const QString kCategoryMissingIn = QStringLiteral("تصنيف المصروف مطلوب في سجل #");
inline const QString kPrepaidKindMissingIn = QStringLiteral("نوع الدفعة المقدمة مطلوب في سجل #");
inline const QString kAssetNameMissingIn = QStringLiteral("اسم الأصل مطلوب في سجل #");
inline const QString kStockIncompleteIn =
    QStringLiteral("بيانات المخزون الافتتاحي غير مكتملة في سجل #");
inline const QString kItemMissingIn = QStringLiteral("الصنف غير موجود في سجل #");
inline const QString kItemStockIn = QStringLiteral("رصيد الصنف في سجل #");
inline const QString kItemStockNotZero =
    QStringLiteral(" لم يعد صفرًا؛ أوقف الاعتماد وراجع البيانات");
inline const QString kStockValueMismatchIn = QStringLiteral("قيمة المخزون غير متطابقة في سجل #");
inline const QString kCreditorMissingIn = QStringLiteral("اسم الدائن مطلوب في سجل #");
inline const QString kUnsupportedType = QStringLiteral("نوع سجل غير مدعوم: ");
inline const QString kBankNotChosen = QStringLiteral("الحساب البنكي غير محدد");
inline const QString kBankOfOtherCompany = QStringLiteral("الحساب البنكي لا يتبع الشركة الحالية");
inline const QString kInvalidDestination = QStringLiteral("وجهة التمويل أو الرصيد غير صحيحة");
inline const QString kCreditorRequired = QStringLiteral("اسم الدائن مطلوب");
inline const QString kInvalidFunding = QStringLiteral("مصدر الدفع غير صحيح");

// Closing.
inline const QString kAlreadyClosed = QStringLiteral("مرحلة التأسيس مغلقة نهائيًا مسبقًا");
inline const QString kPostDraftsFirst =
    QStringLiteral("رحّل جميع مسودات التأسيس الحالية قبل الإغلاق النهائي");
inline const QString kNothingPosted = QStringLiteral("لا توجد عمليات تأسيس مرحّلة لإغلاق المرحلة");

}  // namespace wexa::opening_text
