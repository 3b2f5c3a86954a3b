/*
 * Defines the Arabic wording of the accounts, entry descriptions and refusals that the opening
 * setup uses, in the order in which the header declares them: accounts first, then drafts, posting
 * and closing. Including that header gives these constants external linkage; a const at namespace
 * scope is otherwise private to its own file, and users of the extern declarations would not link.
 * A text with %1 or %2 has to be filled through QString::arg before it is shown.
 */
#include "ledger/opening_setup_texts.h"

#include "support/texts_first.h"

namespace wexa::opening_text {

// Account and header names double as lookup keys, so rewording one that existing books already
// hold makes the next search by name miss the stored account.
WEXA_TEXT_FIRST const QString kOpeningEquity = QStringLiteral("حقوق الملكية الافتتاحية");
WEXA_TEXT_FIRST const QString kFundingCapital = QStringLiteral("رأس المال / تمويل التأسيس");
// The same lender text always leads to the same account name: "Lender A" gives "قرض / تمويل -
// Lender A" each time, while a different spelling gives another account.
WEXA_TEXT_FIRST const QString kLenderAccount = QStringLiteral("قرض / تمويل - %1");
WEXA_TEXT_FIRST const QString kLoansHeader = QStringLiteral("قروض والتزامات");
// The prefix differs from that of kOpeningLiabilityAccount, so one creditor named in both kinds of
// record gets two separate account names.
WEXA_TEXT_FIRST const QString kSetupPayableAccount = QStringLiteral("التزامات تأسيسية - %1");
WEXA_TEXT_FIRST const QString kSetupExpenseAccount = QStringLiteral("مصاريف تأسيس - %1");
WEXA_TEXT_FIRST const QString kSetupExpensesHeader = QStringLiteral("مصاريف تأسيس وتشغيل");
// The " - %1" tail is what keeps this name apart from its header below, which has the same words
// without it.
WEXA_TEXT_FIRST const QString kPrepaidAccount = QStringLiteral("دفعات مقدمة وتأمينات - %1");
WEXA_TEXT_FIRST const QString kPrepaidHeader = QStringLiteral("دفعات مقدمة وتأمينات");
WEXA_TEXT_FIRST const QString kFixedAssetAccount = QStringLiteral("أصول ثابتة - %1");
WEXA_TEXT_FIRST const QString kFixedAssetsHeader = QStringLiteral("الأصول الثابتة");
WEXA_TEXT_FIRST const QString kOpeningLiabilityAccount = QStringLiteral("التزام افتتاحي - %1");
// %1 is the record id and %2 its description: record 7 with "Rent" reads "تأسيس #7 - Rent".
WEXA_TEXT_FIRST const QString kEntryDescription = QStringLiteral("تأسيس #%1 - %2");
WEXA_TEXT_FIRST const QString kAssetDescription = QStringLiteral("تأسيس: %1");
// Each action refused after closing has its own text: adding here, then deleting, posting and
// closing again further down.
WEXA_TEXT_FIRST const QString kAddAfterClose =
    QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا لهذه السنة المالية ولا يمكن إضافة عمليات جديدة");
WEXA_TEXT_FIRST const QString kUnknownType = QStringLiteral("نوع عملية التأسيس غير معروف");
WEXA_TEXT_FIRST const QString kDescriptionRequired =
    QStringLiteral("الوصف مطلوب لتوثيق عملية التأسيس");
WEXA_TEXT_FIRST const QString kFiscalYearClosed = QStringLiteral("السنة المالية الحالية مقفلة");
WEXA_TEXT_FIRST const QString kDateRequired = QStringLiteral("التاريخ مطلوب");
// The two ends of the year have separate texts, so the user sees which bound the date missed.
WEXA_TEXT_FIRST const QString kDateBeforeYear =
    QStringLiteral("التاريخ قبل بداية السنة المالية الحالية");
WEXA_TEXT_FIRST const QString kDateAfterYear =
    QStringLiteral("التاريخ بعد نهاية السنة المالية الحالية");
WEXA_TEXT_FIRST const QString kChooseDestination =
    QStringLiteral("حدد هل الرصيد أو التمويل دخل إلى الصندوق أم إلى البنك");
// Names the four values of fundingSource: OWNER, CASH, BANK and PAYABLE. A further source would
// have to be named here too.
WEXA_TEXT_FIRST const QString kChooseFunding =
    QStringLiteral("حدد مصدر الدفع: المالك، الصندوق، البنك، أو على الحساب");
WEXA_TEXT_FIRST const QString kChoosePayingBank =
    QStringLiteral("اختر الحساب البنكي الذي تم الدفع منه");
WEXA_TEXT_FIRST const QString kPayableCreditorRequired =
    QStringLiteral("اسم الدائن/الجهة مطلوب عند التسجيل على الحساب");
WEXA_TEXT_FIRST const QString kExpenseCategoryRequired = QStringLiteral("حدد تصنيف مصروف التأسيس");
WEXA_TEXT_FIRST const QString kPrepaidKindRequired =
    QStringLiteral("حدد نوع الدفعة المقدمة أو التأمين");
WEXA_TEXT_FIRST const QString kAssetNameRequired = QStringLiteral("اسم الأصل الثابت مطلوب");
WEXA_TEXT_FIRST const QString kLenderRequired = QStringLiteral("اسم المقرض/الدائن مطلوب");
WEXA_TEXT_FIRST const QString kLiabilityCreditorRequired =
    QStringLiteral("اسم الدائن أو وصف الالتزام مطلوب");
WEXA_TEXT_FIRST const QString kQuantityNotPositive =
    QStringLiteral("الكمية الافتتاحية يجب أن تكون أكبر من صفر");
WEXA_TEXT_FIRST const QString kUnitCostNotPositive =
    QStringLiteral("تكلفة الوحدة الافتتاحية يجب أن تكون أكبر من صفر");
// By this rule 10 units at 2.50 need an amount of 25.
WEXA_TEXT_FIRST const QString kStockValueMismatch =
    QStringLiteral("قيمة المخزون يجب أن تساوي الكمية × تكلفة الوحدة");
WEXA_TEXT_FIRST const QString kItemNotFound = QStringLiteral("الصنف غير موجود");
// Speaks of the stock when a draft is entered; kItemStockNotZero is the counterpart at posting, as
// stock can move in between.
WEXA_TEXT_FIRST const QString kItemHasStock =
    QStringLiteral("المخزون الافتتاحي لهذا الصنف لا يُقبل لأن رصيده الحالي ليس صفرًا");
WEXA_TEXT_FIRST const QString kItemAlreadyOpened =
    QStringLiteral("تم تسجيل مخزون افتتاحي لهذا الصنف مسبقًا");
WEXA_TEXT_FIRST const QString kBalanceAlreadyOpened =
    QStringLiteral("تم تسجيل رصيد افتتاحي لهذا الصندوق/الحساب البنكي مسبقًا");
WEXA_TEXT_FIRST const QString kDeleteAfterClose =
    QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا ولا يمكن حذف أي مسودة");
WEXA_TEXT_FIRST const QString kDeleteDraftsOnly =
    QStringLiteral("لا يمكن حذف هذا السجل؛ الحذف مسموح للمسودات فقط");
WEXA_TEXT_FIRST const QString kPostAfterClose =
    QStringLiteral("مرحلة التأسيس مغلقة نهائيًا ولا يمكن ترحيل عمليات جديدة");
WEXA_TEXT_FIRST const QString kNoDrafts = QStringLiteral("لا توجد مسودات تأسيس لترحيلها");
WEXA_TEXT_FIRST const QString kPostToClosedYear =
    QStringLiteral("لا يمكن ترحيل التأسيس إلى سنة مالية مقفلة");
// Ends in # without a space so that the id follows directly, as in "#12"; the other texts ending
// in # are built the same way.
WEXA_TEXT_FIRST const QString kInvalidRecord = QStringLiteral("سجل تأسيس غير صالح #");
WEXA_TEXT_FIRST const QString kLenderMissingIn = QStringLiteral("اسم المقرض مطلوب في سجل #");
WEXA_TEXT_FIRST const QString kCategoryMissingIn = QStringLiteral("تصنيف المصروف مطلوب في سجل #");
WEXA_TEXT_FIRST const QString kPrepaidKindMissingIn =
    QStringLiteral("نوع الدفعة المقدمة مطلوب في سجل #");
WEXA_TEXT_FIRST const QString kAssetNameMissingIn = QStringLiteral("اسم الأصل مطلوب في سجل #");
WEXA_TEXT_FIRST const QString kStockIncompleteIn =
    QStringLiteral("بيانات المخزون الافتتاحي غير مكتملة في سجل #");
WEXA_TEXT_FIRST const QString kItemMissingIn = QStringLiteral("الصنف غير موجود في سجل #");
// A sentence tail: the leading space parts it from the words put before it and has to stay.
WEXA_TEXT_FIRST const QString kItemStockNotZero =
    QStringLiteral(" لم يعد صفرًا؛ أوقف الاعتماد وراجع البيانات");
WEXA_TEXT_FIRST const QString kStockValueMismatchIn =
    QStringLiteral("قيمة المخزون غير متطابقة في سجل #");
WEXA_TEXT_FIRST const QString kCreditorMissingIn = QStringLiteral("اسم الدائن مطلوب في سجل #");
// Takes the record type through %1, unlike the neighbouring texts that have the id appended.
WEXA_TEXT_FIRST const QString kUnsupportedType = QStringLiteral("نوع سجل غير مدعوم: %1");
WEXA_TEXT_FIRST const QString kBankNotChosen = QStringLiteral("الحساب البنكي غير محدد");
WEXA_TEXT_FIRST const QString kBankOfOtherCompany =
    QStringLiteral("الحساب البنكي لا يتبع الشركة الحالية");
WEXA_TEXT_FIRST const QString kInvalidDestination =
    QStringLiteral("وجهة التمويل أو الرصيد غير صحيحة");
WEXA_TEXT_FIRST const QString kCreditorRequired = QStringLiteral("اسم الدائن مطلوب");
WEXA_TEXT_FIRST const QString kInvalidFunding = QStringLiteral("مصدر الدفع غير صحيح");
WEXA_TEXT_FIRST const QString kAlreadyClosed = QStringLiteral("مرحلة التأسيس مغلقة نهائيًا مسبقًا");
// Together with kNothingPosted this words the two conditions for closing: no draft left, and at
// least one operation posted.
WEXA_TEXT_FIRST const QString kPostDraftsFirst =
    QStringLiteral("رحّل جميع مسودات التأسيس الحالية قبل الإغلاق النهائي");
WEXA_TEXT_FIRST const QString kNothingPosted =
    QStringLiteral("لا توجد عمليات تأسيس مرحّلة لإغلاق المرحلة");

}  // namespace wexa::opening_text
