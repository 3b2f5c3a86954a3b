/*
 * Provides the wording of the opening setup screen as constants that any including file can read.
 * Texts of its own are inline QString objects, while words that other texts already define are
 * references into ui_text and shared_text, so a change there shows up here. Sentences with a
 * variable part are stored as pieces, and the caller joins them around the value in the order the
 * sentence needs. The spaces, brackets and colons at the edges of the pieces are therefore part of
 * the contract.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The opening setup screen's own texts, copied byte for byte.
namespace wexa::opening_text {

// A reference makes no second string: this name and ui_text::kRetry are the same object, so
// rewording it for this screen alone means replacing the reference with a literal.
inline const QString& kRetry = ui_text::kRetry;
// inline lets many source files include this definition and still share a single object in the
// program.
inline const QString kTitle = QStringLiteral("التأسيس والأرصدة الافتتاحية");
inline const QString kSubtitleClosed =
    QStringLiteral("مرحلة التأسيس مغلقة نهائيًا — السجلات المرحّلة محفوظة للمراجعة");
inline const QString kSubtitleFresh =
    QStringLiteral("أدخل الواقع كما حدث، ورحّل المسودات على دفعات حتى ينتهي التأسيس فعليًا");
inline const QString kSubtitleOngoing =
    QStringLiteral("التأسيس مستمر — السجلات المرحّلة مقفلة ويمكن إضافة عمليات جديدة");
inline const QString kPostShort = QStringLiteral("ترحيل");
inline const QString kPostLong = QStringLiteral("ترحيل المسودات الحالية");
// The short caption is the general word for closing, whereas the long one below names the final
// close of the setup. Use the long one wherever the short one could be taken for closing a window.
inline const QString& kCloseShort = ui_text::kClose;
inline const QString kCloseLong = QStringLiteral("إغلاق التأسيس نهائيًا");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString kRulesClosed =
    QStringLiteral("تم الإغلاق النهائي: لا إضافة ولا حذف ولا تعديل");
inline const QString kRulesFresh = QStringLiteral("قواعد محاسبية صارمة أثناء التأسيس");
inline const QString kRulesOngoing = QStringLiteral("التأسيس مستمر — السجلات المرحّلة مقفلة");
inline const QString kRule1 =
    QStringLiteral("• كل عملية جديدة تحفظ كمسودة أولًا بلا تأثير على الصندوق أو المخزون أو القيود.");
// The quoted button name is the same text as kPostLong and has to be kept equal to it by hand.
inline const QString kRule2 =
    QStringLiteral("• زر «ترحيل المسودات الحالية» يرحّل الدفعة الحالية فقط ولا يغلق مرحلة التأسيس.");
inline const QString kRule3 = QStringLiteral(
    "• أي سجل مرحّل يبقى مقفلًا؛ لزيادة بند سابق أضف حركة جديدة بنفس النوع بقيمة الزيادة مع توضيح "
    "أنها استكمال للسجل السابق.");
// Likewise quotes kCloseLong, so users can find the button by the name given in the rule.
inline const QString kRule4 =
    QStringLiteral("• بعد انتهاء الصيانة والتجهيز بالكامل فقط استخدم «إغلاق التأسيس نهائيًا».");
inline const QString kRule5 =
    QStringLiteral("• شراء البضاعة ليس مصروفًا؛ المخزون الافتتاحي يذهب إلى حساب المخزون.");
inline const QString kRule6 =
    QStringLiteral("• الكمبيوتر والرفوف والأثاث أصول ثابتة، وليس مصروفًا تشغيليًا عاديًا.");
inline const QString kRule7 =
    QStringLiteral("• المال الذي دفعه المالك ليس إيرادًا؛ يسجل كرأس مال/جاري مالك.");
inline const QString kRule8 =
    QStringLiteral("• الدفعة المقدمة أو التأمين المسترد أصل، وليست مصروفًا فوريًا.");
inline const QString kEquation = QStringLiteral("المعادلة: الأصول = الالتزامات + حقوق الملكية");
inline const QString kStatusTile = QStringLiteral("حالة التأسيس");
inline const QString kStatusClosed = QStringLiteral("مغلق نهائيًا");
inline const QString kStatusOpen = QStringLiteral("مستمر");
inline const QString kStatusOngoing = QStringLiteral("مستمر — المرحّل مقفل");
inline const QString kDraftsTile = QStringLiteral("المسودات");
inline const QString kPostedTile = QStringLiteral("المرحّل");
inline const QString kTotalTile = QStringLiteral("إجمالي السجلات");
inline const QString kRecordsTitle = QStringLiteral("سجل التأسيس");
inline const QString kChipOpen = QStringLiteral("التأسيس مستمر");
inline const QString kNoRecords = QStringLiteral("لا توجد عمليات تأسيس مسجلة بعد");
inline const QString& kColType = ui_text::kColType;
inline const QString& kColDate = ui_text::kColDate;
// The column borrows a title from ui_text, while the form's description field has its own, longer
// text in kDescription.
inline const QString& kColDescription = ui_text::kDescriptionTitle;
inline const QString& kColAmount = ui_text::kColAmount;
inline const QString& kColStatus = ui_text::kColStatus;
inline const QString& kColAction = ui_text::kColAction;
inline const QString kDraftChip = QStringLiteral("مسودة");
inline const QString& kPostedChip = ui_text::kStatusPosted;
inline const QString kDeleteDraft = QStringLiteral("حذف المسودة");
inline const QString kDeleteTitle = QStringLiteral("حذف مسودة؟");
inline const QString kDeleteMessage = QStringLiteral(
    "الحذف مسموح للمسودة فقط لأنها لم تُرحّل محاسبيًا بعد. السجلات المرحّلة تبقى مقفلة حتى أثناء "
    "استمرار التأسيس.");
inline const QString& kCancel = ui_text::kCancel;
inline const QString kNoDrafts = QStringLiteral("لا توجد مسودات لترحيلها");
inline const QString kPostTitle = QStringLiteral("ترحيل مسودات التأسيس الحالية");
// Goes before the number of drafts and ends in a space. With 3 drafts the result is this text,
// then 3, then kPostMessageEnd.
inline const QString kPostMessageStart = QStringLiteral("سيتم ترحيل ");
// Starts with a space, because the number stands directly in front of it. Trimming either piece
// would glue the number to a word.
inline const QString kPostMessageEnd = QStringLiteral(
    " عملية محاسبيًا في معاملة واحدة.\n\nلن يتم إغلاق مرحلة التأسيس؛ يمكنك بعد الترحيل إضافة صيانة "
    "أو تجهيزات أو تمويل أو أصول جديدة ما دامت مرحلة التأسيس مستمرة.\n\nالسجلات التي يتم ترحيلها "
    "تصبح مقفلة ولا تُعدّل أو تُحذف مباشرة.");
inline const QString kBackToReview = QStringLiteral("رجوع للمراجعة");
inline const QString kPosted =
    QStringLiteral("تم ترحيل المسودات. مرحلة التأسيس ما زالت مفتوحة لإضافة عمليات جديدة.");
inline const QString& kCloseRefusedStart = ui_text::kCloseRefusedStart;
// Follows kCloseRefusedStart and the number of drafts, with the leading space parting number and
// noun.
inline const QString kCloseRefusedEnd =
    QStringLiteral(" مسودة. رحّلها أو احذفها قبل الإغلاق النهائي.");
inline const QString kCloseTitle = QStringLiteral("إغلاق مرحلة التأسيس نهائيًا؟");
// Adjacent literals are joined at compile time without a line break; the visible breaks come from
// \n\n, and the space at the end of a source line is what separates the words.
inline const QString kCloseMessage = QStringLiteral(
    "استخدم هذا الإجراء فقط بعد انتهاء التأسيس والصيانة والتجهيز بالكامل.\n\nبعد الإغلاق لن يسمح "
    "النظام بإضافة عمليات تأسيس جديدة لهذه السنة المالية، بينما تبقى جميع القيود المرحّلة محفوظة "
    "للمراجعة.");
inline const QString kKeepOpen = QStringLiteral("إبقاء التأسيس مستمرًا");
inline const QString kCloseFinal = QStringLiteral("إغلاق نهائي");
inline const QString kClosed = QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا.");
inline const QString kCatPainting = QStringLiteral("تجهيز ودهان");
inline const QString kTypeOwnerFunding = QStringLiteral("تمويل من المالك/الشريك");
inline const QString kTypeLoanFunding = QStringLiteral("قرض أو تمويل خارجي");
inline const QString kTypeOpeningCashBank = QStringLiteral("رصيد افتتاحي صندوق/بنك");
inline const QString kTypeSetupExpense = QStringLiteral("مصروف تأسيس");
inline const QString kTypeFixedAsset = QStringLiteral("أصل ثابت");
inline const QString kTypeOpeningInventory = QStringLiteral("مخزون افتتاحي");
inline const QString kTypeOpeningLiability = QStringLiteral("التزام افتتاحي");
inline const QString kTypePrepaidDeposit = QStringLiteral("دفعة مقدمة / تأمين");
inline const QString kLenderLabel = QStringLiteral("اسم المقرض/الجهة");
inline const QString kCreditorLabel = QStringLiteral("اسم الدائن/الجهة");
inline const QString kDestinationLabel = QStringLiteral("دخل المبلغ إلى");
// Both destinations come from other text collections, while the funding choices below are worded
// for this screen, since they say who paid and not just where the money lies.
inline const QString& kDestCash = ui_text::kCashboxFallback;
inline const QString& kDestBank = shared_text::kBankAccountWord;
inline const QString kFundingLabel = QStringLiteral("مصدر الدفع");
inline const QString kFundOwner = QStringLiteral("دفعه المالك/الشريك شخصيًا");
inline const QString kFundCash = QStringLiteral("من صندوق الصيدلية");
inline const QString kFundBank = QStringLiteral("من حساب بنكي");
inline const QString kFundPayable = QStringLiteral("على الحساب / دائن");
inline const QString kSetupCategoryLabel = QStringLiteral("تصنيف مصروف التأسيس");
inline const QString kCatMaintenance = QStringLiteral("صيانة وتجهيز قبل الافتتاح");
inline const QString kCatElectricity = QStringLiteral("كهرباء وتمديدات");
inline const QString kCatCarpentry = QStringLiteral("نجارة وألمنيوم");
inline const QString kCatCleaning = QStringLiteral("تنظيف وتجهيز افتتاح");
inline const QString kCatTransport = QStringLiteral("نقل وتركيب");
inline const QString kCatAdvertising = QStringLiteral("دعاية وافتتاح");
inline const QString kCatFees = QStringLiteral("رسوم ورخص");
inline const QString kCatWages = QStringLiteral("أجور تأسيس مؤقتة");
inline const QString kCatConsulting = QStringLiteral("استشارات وخدمات تأسيس");
// The catch-all category is shared, while the named categories around it belong to this screen.
inline const QString& kCatOther = ui_text::kCatOther;
inline const QString kPrepaidLabel = QStringLiteral("نوع الدفعة المقدمة/التأمين");
inline const QString kPrepaidRent = QStringLiteral("إيجار مدفوع مقدمًا");
inline const QString kPrepaidShopDeposit = QStringLiteral("تأمين محل مسترد");
inline const QString kPrepaidSubscription = QStringLiteral("اشتراك مدفوع مقدمًا");
inline const QString kPrepaidServices = QStringLiteral("تأمين خدمات");
inline const QString kFormTitle = QStringLiteral("إضافة حركة تأسيس جديدة — مسودة");
inline const QString kFormLine = QStringLiteral(
    "يمكنك الاستمرار بإضافة الصيانة والتجهيزات والتمويل والأصول حتى الإغلاق النهائي. السجل المرحّل "
    "لا يُعدّل مباشرة.");
inline const QString kReceivingBank = QStringLiteral("الحساب البنكي المستلم");
inline const QString kPayingBank = QStringLiteral("الحساب البنكي الدافع");
inline const QString kAssetName = QStringLiteral("اسم الأصل");
inline const QString kAssetHint = QStringLiteral("مثال: رفوف الصيدلية");
inline const QString kUsefulLife = QStringLiteral("العمر المحاسبي بالأشهر");
inline const QString& kItem = ui_text::kColumnItem;
// Goes between the item's name and its balance and brings its own spaces on both sides: an item
// "Gel" with a balance of 5 is shown as "Gel", this text, then 5.
inline const QString kItemBalance = QStringLiteral(" — الرصيد الحالي ");
inline const QString kQuantity = QStringLiteral("الكمية الافتتاحية");
inline const QString kUnitCost = QStringLiteral("تكلفة الوحدة");
inline const QString kStockValue = QStringLiteral("قيمة المخزون");
inline const QString kDescription = QStringLiteral("الوصف والتوضيح");
inline const QString kDescriptionHint =
    QStringLiteral("مثال: دهان وتجهيز واجهة الصيدلية قبل الافتتاح");
inline const QString kPreviewHeading = QStringLiteral("المعالجة المحاسبية المتوقعة");
inline const QString kAddButton = QStringLiteral("إضافة حركة تأسيس");
inline const QString kErrAmount = QStringLiteral("أدخل مبلغًا صحيحًا أكبر من صفر");
inline const QString kErrDescription =
    QStringLiteral("اكتب وصفًا واضحًا للعملية؛ الوصف جزء من التوثيق المحاسبي");
// The messages for a missing bank and a missing item are shared; those for amount, description,
// asset and creditor are written here.
inline const QString& kErrBank = shared_text::kChooseBank;
inline const QString& kErrItem = shared_text::kChooseOpeningItem;
inline const QString kErrAsset = QStringLiteral("اكتب اسم الأصل الثابت");
inline const QString kErrCreditor = QStringLiteral("اسم الدائن/المقرض مطلوب");
inline const QString kDraftAdded =
    QStringLiteral("تمت إضافة العملية كمسودة. لا تأثير محاسبي حتى الاعتماد النهائي.");
// From here on come account names for the preview of the entry. They name ledger accounts and are
// meant to fill the gaps in the line pieces below.
inline const QString& kNameBank = ui_text::kBankAccount;
inline const QString& kNameCash = ui_text::kCashAccountName;
inline const QString& kNameOwnerFunding = shared_text::kOwnerFunding;
inline const QString kNamePayable = QStringLiteral("التزامات تأسيسية / دائن");
inline const QString kNameFundingOther = QStringLiteral("مصدر التمويل");
// Opens the preview lines whose debit account varies; the account name comes next, then one of the
// three pieces from kLineOwnerFunding to kLineOpeningEquity.
inline const QString kDebit = QStringLiteral("مدين: ");
// Those line pieces already contain the word for credit, so adding this one to them would print it
// twice.
inline const QString kCreditSep = QStringLiteral("دائن: ");
// Completes a line begun with kDebit: debit, the receiving account, then this fixed credit side.
// The two spaces at the front set the arrow apart from the account name.
inline const QString kLineOwnerFunding = QStringLiteral("  ←  دائن: رأس المال / تمويل التأسيس");
inline const QString kLineLoanFunding = QStringLiteral("  ←  دائن: قرض / تمويل خارجي");
inline const QString kLineOpeningEquity = QStringLiteral("  ←  دائن: حقوق الملكية الافتتاحية");
// The bracket opened here is closed by kLineSetupEnd. For a fee paid by the owner the order is
// this piece, kCatFees, kLineSetupEnd, kNameOwnerFunding.
inline const QString kLineSetupStart = QStringLiteral("مدين: مصروف تأسيس (");
inline const QString kLineSetupEnd = QStringLiteral(")  ←  دائن: ");
// Ends after the credit label, so the name of the paying account has to follow; left alone it
// would show an entry with no credit side.
inline const QString kLineFixedAsset = QStringLiteral("مدين: أصل ثابت  ←  دائن: ");
// Complete as it stands, like kLineLiability below: both accounts are fixed and nothing is to be
// appended.
inline const QString kLineInventory =
    QStringLiteral("مدين: المخزون  ←  دائن: حقوق الملكية الافتتاحية + حركة مخزون افتتاحية");
inline const QString kLineLiability =
    QStringLiteral("مدين: حقوق الملكية الافتتاحية  ←  دائن: التزام افتتاحي");
// Open at the end like kLineFixedAsset. Both record something the business now holds, so the debit
// is fixed and the source of payment decides the credit.
inline const QString kLinePrepaid = QStringLiteral("مدين: دفعات مقدمة وتأمينات  ←  دائن: ");
// Expects the number of accounts in front of it, such as 4; for an empty list kBankOptionsInvite
// is the text that makes sense.
inline const QString kBankOptionsCount = QStringLiteral(" حسابات بنكية متاحة");
inline const QString kBankOptionsInvite = QStringLiteral("أضف حسابات البنوك الفعلية من زر +");
inline const QString kQuickAddTip = QStringLiteral("إضافة حساب بنكي جديد وربطه محاسبيًا");
inline const QString& kNoBankPermission = ui_text::kNoBankPermission;
inline const QString kQuickAddTitle = QStringLiteral("إضافة حساب بنكي سريع");
// Stops before the name of the parent account, which goes between this piece and
// kQuickAddIntroEnd.
inline const QString kQuickAddIntroStart = QStringLiteral("سيتم إنشاء حساب أصل فرعي تحت ");
// With the quoted Arabic word for banks in the gap, the two pieces give exactly the text of
// kQuickAddIntro, so a new wording has to be made in both places.
inline const QString kQuickAddIntroEnd = QStringLiteral(
    " وربطه تلقائيًا بطرق الدفع. إضافة الحساب هنا لا تنشئ رصيدًا أو قيدًا ماليًا بمفردها؛ "
    "الرصيد/المبلغ يُرحّل من عملية التأسيس الحالية عند الاعتماد.");
inline const QString& kBankName = ui_text::kBankName;
// A prefix for sample values. kAssetHint and kDescriptionHint already contain this word and must
// not get it a second time.
inline const QString kExample = QStringLiteral("مثال: ");
inline const QString kBankBranch = QStringLiteral("فرع البنك (اختياري)");
inline const QString kBankNumber = QStringLiteral("رقم الحساب / IBAN (اختياري)");
inline const QString kBankCode = QStringLiteral("كود الحساب المحاسبي (اختياري)");
inline const QString kBankCodeHint = QStringLiteral("اتركه فارغًا ليعمل النظام بدون كود يدوي");
inline const QString kCreateAndChoose = QStringLiteral("إنشاء واختيار");
inline const QString kBankNameRequired = QStringLiteral("اسم البنك / الحساب مطلوب");
// This prefix and the next label optional details, as the form marks branch and number as
// optional; without a value the prefix would stand alone with nothing after its colon.
inline const QString kBranchPrefix = QStringLiteral("الفرع: ");
inline const QString kNumberPrefix = QStringLiteral("رقم الحساب/IBAN: ");
inline const QString& kCreatedStart = ui_text::kCreatedStart;
// Comes after the account's name, and its leading space keeps the two apart. It also says that the
// new account has been selected for the current operation, so it fits only once that has happened.
inline const QString kCreatedEnd =
    QStringLiteral(" وربطه بالحسابات وطرق الدفع، وتم اختياره لهذه العملية.");
// A reference to a prefix from ui_text; what follows it is up to the caller.
inline const QString& kQuickAddFailed = ui_text::kAddBankFailedPrefix;
// The same introduction in one piece, with the parent account's name written in. Use either this
// or the two pieces above, not both.
inline const QString kQuickAddIntro = QStringLiteral(
    "سيتم إنشاء حساب أصل فرعي تحت \"البنوك\" وربطه تلقائيًا بطرق الدفع. إضافة الحساب هنا لا تنشئ "
    "رصيدًا أو قيدًا ماليًا بمفردها؛ الرصيد/المبلغ يُرحّل من عملية التأسيس الحالية عند الاعتماد.");

}  // namespace wexa::opening_text
