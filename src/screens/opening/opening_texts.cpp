/*
 * Holds the Arabic texts of the opening setup as QString constants, from the title and the
 * accounting rules through the dialogs and the form to the preview of the journal entry. A
 * sentence with a variable part is kept as one whole template with the markers %1 and %2, which
 * suits QString::arg, so the word order stays in the text and not in the calling code. Several
 * texts quote or mirror each other, such as a rule that names a button, and have to be changed
 * together. There is no logic here, but the wording states the rules that users are told to rely
 * on.
 */
#include "screens/opening/opening_texts.h"

#include "support/texts_first.h"

namespace wexa::opening_text {

// QStringLiteral lays out the string data at compile time, so creating these constants copies no
// characters at start-up.
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("التأسيس والأرصدة الافتتاحية");
// Three subtitles for three stages: closed for good, not yet begun, and under way with posted
// records already locked. The status texts further down follow the same three stages.
WEXA_TEXT_FIRST const QString kSubtitleClosed =
    QStringLiteral("مرحلة التأسيس مغلقة نهائيًا — السجلات المرحّلة محفوظة للمراجعة");
WEXA_TEXT_FIRST const QString kSubtitleFresh =
    QStringLiteral("أدخل الواقع كما حدث، ورحّل المسودات على دفعات حتى ينتهي التأسيس فعليًا");
WEXA_TEXT_FIRST const QString kSubtitleOngoing =
    QStringLiteral("التأسيس مستمر — السجلات المرحّلة مقفلة ويمكن إضافة عمليات جديدة");
WEXA_TEXT_FIRST const QString kPostShort = QStringLiteral("ترحيل");
WEXA_TEXT_FIRST const QString kPostLong = QStringLiteral("ترحيل المسودات الحالية");
WEXA_TEXT_FIRST const QString kCloseLong = QStringLiteral("إغلاق التأسيس نهائيًا");
WEXA_TEXT_FIRST const QString kRulesClosed =
    QStringLiteral("تم الإغلاق النهائي: لا إضافة ولا حذف ولا تعديل");
WEXA_TEXT_FIRST const QString kRulesFresh = QStringLiteral("قواعد محاسبية صارمة أثناء التأسيس");
WEXA_TEXT_FIRST const QString kRulesOngoing =
    QStringLiteral("التأسيس مستمر — السجلات المرحّلة مقفلة");
// The bullet is part of each rule's text, so a plain label shows the list without list formatting.
WEXA_TEXT_FIRST const QString kRule1 =
    QStringLiteral("• كل عملية جديدة تحفظ كمسودة أولًا بلا تأثير على الصندوق أو المخزون أو القيود.");
// The words in the guillemets repeat kPostLong exactly; if the button is renamed, this rule has to
// follow or it points to a button nobody can find.
WEXA_TEXT_FIRST const QString kRule2 =
    QStringLiteral("• زر «ترحيل المسودات الحالية» يرحّل الدفعة الحالية فقط ولا يغلق مرحلة التأسيس.");
// Posted records are corrected by addition. An item posted at 500 that should be 700 gets a new
// record of the same type for 200, with a description that says it completes the first. The space
// before the first closing quote keeps the joined literals from running two words together.
WEXA_TEXT_FIRST const QString kRule3 = QStringLiteral(
    "• أي سجل مرحّل يبقى مقفلًا؛ لزيادة بند سابق أضف حركة جديدة بنفس النوع بقيمة الزيادة مع توضيح "
    "أنها استكمال للسجل السابق.");
// Quotes kCloseLong word for word, so the two have to change together.
WEXA_TEXT_FIRST const QString kRule4 =
    QStringLiteral("• بعد انتهاء الصيانة والتجهيز بالكامل فقط استخدم «إغلاق التأسيس نهائيًا».");
WEXA_TEXT_FIRST const QString kRule5 =
    QStringLiteral("• شراء البضاعة ليس مصروفًا؛ المخزون الافتتاحي يذهب إلى حساب المخزون.");
WEXA_TEXT_FIRST const QString kRule6 =
    QStringLiteral("• الكمبيوتر والرفوف والأثاث أصول ثابتة، وليس مصروفًا تشغيليًا عاديًا.");
// Counting the owner's money as revenue would show a profit that was never earned, hence capital
// or the owner's current account.
WEXA_TEXT_FIRST const QString kRule7 =
    QStringLiteral("• المال الذي دفعه المالك ليس إيرادًا؛ يسجل كرأس مال/جاري مالك.");
WEXA_TEXT_FIRST const QString kRule8 =
    QStringLiteral("• الدفعة المقدمة أو التأمين المسترد أصل، وليست مصروفًا فوريًا.");
// Each entry keeps this balance: if an owner pays in 1000, assets and equity both grow by 1000; if
// 400 of goods are then bought on credit, assets are 1400 against 400 of liabilities and 1000 of
// equity.
WEXA_TEXT_FIRST const QString kEquation =
    QStringLiteral("المعادلة: الأصول = الالتزامات + حقوق الملكية");
WEXA_TEXT_FIRST const QString kStatusTile = QStringLiteral("حالة التأسيس");
WEXA_TEXT_FIRST const QString kStatusClosed = QStringLiteral("مغلق نهائيًا");
WEXA_TEXT_FIRST const QString kStatusOpen = QStringLiteral("مستمر");
WEXA_TEXT_FIRST const QString kStatusOngoing = QStringLiteral("مستمر — المرحّل مقفل");
WEXA_TEXT_FIRST const QString kDraftsTile = QStringLiteral("المسودات");
WEXA_TEXT_FIRST const QString kPostedTile = QStringLiteral("المرحّل");
WEXA_TEXT_FIRST const QString kTotalTile = QStringLiteral("إجمالي السجلات");
WEXA_TEXT_FIRST const QString kRecordsTitle = QStringLiteral("سجل التأسيس");
WEXA_TEXT_FIRST const QString kChipOpen = QStringLiteral("التأسيس مستمر");
WEXA_TEXT_FIRST const QString kNoRecords = QStringLiteral("لا توجد عمليات تأسيس مسجلة بعد");
WEXA_TEXT_FIRST const QString kDraftChip = QStringLiteral("مسودة");
WEXA_TEXT_FIRST const QString kDeleteDraft = QStringLiteral("حذف المسودة");
WEXA_TEXT_FIRST const QString kDeleteTitle = QStringLiteral("حذف مسودة؟");
// Tells the user why deletion stops at drafts: a draft has no accounting effect yet, while a
// posted record stays locked even though the setup is still open.
WEXA_TEXT_FIRST const QString kDeleteMessage = QStringLiteral(
    "الحذف مسموح للمسودة فقط لأنها لم تُرحّل محاسبيًا بعد. السجلات المرحّلة تبقى مقفلة حتى أثناء "
    "استمرار التأسيس.");
WEXA_TEXT_FIRST const QString kNoDraftsToPost = QStringLiteral("لا توجد مسودات لترحيلها");
WEXA_TEXT_FIRST const QString kPostTitle = QStringLiteral("ترحيل مسودات التأسيس الحالية");
// %1 stands for the number of drafts, so 3 drafts read as "3 operations will be posted in one
// transaction". The blank lines split the message into three paragraphs: what is posted, that the
// setup stays open, and that posted records become locked.
WEXA_TEXT_FIRST const QString kPostMessage = QStringLiteral(
    "سيتم ترحيل %1 عملية محاسبيًا في معاملة واحدة.\n\nلن يتم إغلاق مرحلة التأسيس؛ يمكنك بعد الترحيل "
    "إضافة صيانة أو تجهيزات أو تمويل أو أصول جديدة ما دامت مرحلة التأسيس مستمرة.\n\nالسجلات التي "
    "يتم ترحيلها تصبح مقفلة ولا تُعدّل أو تُحذف مباشرة.");
WEXA_TEXT_FIRST const QString kBackToReview = QStringLiteral("رجوع للمراجعة");
// Repeats that the phase is still open, since posting and closing are separate steps and users
// could take one for the other.
WEXA_TEXT_FIRST const QString kPosted =
    QStringLiteral("تم ترحيل المسودات. مرحلة التأسيس ما زالت مفتوحة لإضافة عمليات جديدة.");
// %1 is the number of drafts in the way. With 2 left, the user is told to post or delete those 2
// before the final close.
WEXA_TEXT_FIRST const QString kCloseRefused =
    QStringLiteral("يوجد %1 مسودة. رحّلها أو احذفها قبل الإغلاق النهائي.");
WEXA_TEXT_FIRST const QString kCloseTitle = QStringLiteral("إغلاق مرحلة التأسيس نهائيًا؟");
// The warning limits the effect to the current fiscal year: no new setup operations can be added
// to it, while the posted entries are kept.
WEXA_TEXT_FIRST const QString kCloseMessage = QStringLiteral(
    "استخدم هذا الإجراء فقط بعد انتهاء التأسيس والصيانة والتجهيز بالكامل.\n\nبعد الإغلاق لن يسمح "
    "النظام بإضافة عمليات تأسيس جديدة لهذه السنة المالية، بينما تبقى جميع القيود المرحّلة محفوظة "
    "للمراجعة.");
WEXA_TEXT_FIRST const QString kKeepOpen = QStringLiteral("إبقاء التأسيس مستمرًا");
WEXA_TEXT_FIRST const QString kCloseFinal = QStringLiteral("إغلاق نهائي");
WEXA_TEXT_FIRST const QString kClosed = QStringLiteral("تم إغلاق مرحلة التأسيس نهائيًا.");
WEXA_TEXT_FIRST const QString kCatPainting = QStringLiteral("تجهيز ودهان");
// The eight operation types start here. Each has a matching preview line further down, so a new
// type needs both a name and a line.
WEXA_TEXT_FIRST const QString kTypeOwnerFunding = QStringLiteral("تمويل من المالك/الشريك");
WEXA_TEXT_FIRST const QString kTypeLoanFunding = QStringLiteral("قرض أو تمويل خارجي");
WEXA_TEXT_FIRST const QString kTypeOpeningCashBank = QStringLiteral("رصيد افتتاحي صندوق/بنك");
WEXA_TEXT_FIRST const QString kTypeSetupExpense = QStringLiteral("مصروف تأسيس");
WEXA_TEXT_FIRST const QString kTypeFixedAsset = QStringLiteral("أصل ثابت");
WEXA_TEXT_FIRST const QString kTypeOpeningInventory = QStringLiteral("مخزون افتتاحي");
WEXA_TEXT_FIRST const QString kTypeOpeningLiability = QStringLiteral("التزام افتتاحي");
WEXA_TEXT_FIRST const QString kTypePrepaidDeposit = QStringLiteral("دفعة مقدمة / تأمين");
// The lender belongs to a loan and the creditor below to a liability; the message in kErrCreditor
// names both, so it fits either label.
WEXA_TEXT_FIRST const QString kLenderLabel = QStringLiteral("اسم المقرض/الجهة");
WEXA_TEXT_FIRST const QString kCreditorLabel = QStringLiteral("اسم الدائن/الجهة");
WEXA_TEXT_FIRST const QString kDestinationLabel = QStringLiteral("دخل المبلغ إلى");
WEXA_TEXT_FIRST const QString kFundingLabel = QStringLiteral("مصدر الدفع");
// The four sources of payment. They differ in what gets credited: the owner's funding, cash, a
// bank account or, when nothing has been paid yet, a liability.
WEXA_TEXT_FIRST const QString kFundOwner = QStringLiteral("دفعه المالك/الشريك شخصيًا");
WEXA_TEXT_FIRST const QString kFundCash = QStringLiteral("من صندوق الصيدلية");
WEXA_TEXT_FIRST const QString kFundBank = QStringLiteral("من حساب بنكي");
WEXA_TEXT_FIRST const QString kFundPayable = QStringLiteral("على الحساب / دائن");
WEXA_TEXT_FIRST const QString kSetupCategoryLabel = QStringLiteral("تصنيف مصروف التأسيس");
WEXA_TEXT_FIRST const QString kCatMaintenance = QStringLiteral("صيانة وتجهيز قبل الافتتاح");
WEXA_TEXT_FIRST const QString kCatElectricity = QStringLiteral("كهرباء وتمديدات");
WEXA_TEXT_FIRST const QString kCatCarpentry = QStringLiteral("نجارة وألمنيوم");
WEXA_TEXT_FIRST const QString kCatCleaning = QStringLiteral("تنظيف وتجهيز افتتاح");
WEXA_TEXT_FIRST const QString kCatTransport = QStringLiteral("نقل وتركيب");
WEXA_TEXT_FIRST const QString kCatAdvertising = QStringLiteral("دعاية وافتتاح");
WEXA_TEXT_FIRST const QString kCatFees = QStringLiteral("رسوم ورخص");
WEXA_TEXT_FIRST const QString kCatWages = QStringLiteral("أجور تأسيس مؤقتة");
WEXA_TEXT_FIRST const QString kCatConsulting = QStringLiteral("استشارات وخدمات تأسيس");
WEXA_TEXT_FIRST const QString kPrepaidLabel = QStringLiteral("نوع الدفعة المقدمة/التأمين");
WEXA_TEXT_FIRST const QString kPrepaidRent = QStringLiteral("إيجار مدفوع مقدمًا");
WEXA_TEXT_FIRST const QString kPrepaidShopDeposit = QStringLiteral("تأمين محل مسترد");
WEXA_TEXT_FIRST const QString kPrepaidSubscription = QStringLiteral("اشتراك مدفوع مقدمًا");
WEXA_TEXT_FIRST const QString kPrepaidServices = QStringLiteral("تأمين خدمات");
WEXA_TEXT_FIRST const QString kFormTitle = QStringLiteral("إضافة حركة تأسيس جديدة — مسودة");
WEXA_TEXT_FIRST const QString kFormLine = QStringLiteral(
    "يمكنك الاستمرار بإضافة الصيانة والتجهيزات والتمويل والأصول حتى الإغلاق النهائي. السجل المرحّل "
    "لا يُعدّل مباشرة.");
WEXA_TEXT_FIRST const QString kReceivingBank = QStringLiteral("الحساب البنكي المستلم");
WEXA_TEXT_FIRST const QString kPayingBank = QStringLiteral("الحساب البنكي الدافع");
WEXA_TEXT_FIRST const QString kAssetName = QStringLiteral("اسم الأصل");
WEXA_TEXT_FIRST const QString kAssetHint = QStringLiteral("مثال: رفوف الصيدلية");
WEXA_TEXT_FIRST const QString kUsefulLife = QStringLiteral("العمر المحاسبي بالأشهر");
// %1 is the item and %2 its current balance. Fill both in one call, arg(name, balance): with
// chained calls an item named "Gel %2" and a balance of 5 would come out as "Gel 5", because the
// second call replaces the marker inside the name too.
WEXA_TEXT_FIRST const QString kItemBalance = QStringLiteral("%1 — الرصيد الحالي %2");
WEXA_TEXT_FIRST const QString kQuantity = QStringLiteral("الكمية الافتتاحية");
WEXA_TEXT_FIRST const QString kUnitCost = QStringLiteral("تكلفة الوحدة");
WEXA_TEXT_FIRST const QString kStockValue = QStringLiteral("قيمة المخزون");
WEXA_TEXT_FIRST const QString kDescription = QStringLiteral("الوصف والتوضيح");
WEXA_TEXT_FIRST const QString kDescriptionHint =
    QStringLiteral("مثال: دهان وتجهيز واجهة الصيدلية قبل الافتتاح");
WEXA_TEXT_FIRST const QString kPreviewHeading = QStringLiteral("المعالجة المحاسبية المتوقعة");
WEXA_TEXT_FIRST const QString kAddButton = QStringLiteral("إضافة حركة تأسيس");
// The wording rules out zero as well as negative amounts.
WEXA_TEXT_FIRST const QString kErrAmount = QStringLiteral("أدخل مبلغًا صحيحًا أكبر من صفر");
WEXA_TEXT_FIRST const QString kErrDescription =
    QStringLiteral("اكتب وصفًا واضحًا للعملية؛ الوصف جزء من التوثيق المحاسبي");
WEXA_TEXT_FIRST const QString kErrAsset = QStringLiteral("اكتب اسم الأصل الثابت");
WEXA_TEXT_FIRST const QString kErrCreditor = QStringLiteral("اسم الدائن/المقرض مطلوب");
WEXA_TEXT_FIRST const QString kDraftAdded =
    QStringLiteral("تمت إضافة العملية كمسودة. لا تأثير محاسبي حتى الاعتماد النهائي.");
// Names the credited account in the preview, unlike kFundPayable, which is the wording of the
// choice in the form.
WEXA_TEXT_FIRST const QString kNamePayable = QStringLiteral("التزامات تأسيسية / دائن");
WEXA_TEXT_FIRST const QString kNameFundingOther = QStringLiteral("مصدر التمويل");
// In this line and the next two the debit side varies, because money comes in: %1 is the account
// that receives it, cash or bank, and the credit side is fixed. In right-to-left text the arrow
// leads from debit to credit.
WEXA_TEXT_FIRST const QString kLineOwnerFunding =
    QStringLiteral("مدين: %1  ←  دائن: رأس المال / تمويل التأسيس");
WEXA_TEXT_FIRST const QString kLineLoanFunding =
    QStringLiteral("مدين: %1  ←  دائن: قرض / تمويل خارجي");
WEXA_TEXT_FIRST const QString kLineOpeningEquity =
    QStringLiteral("مدين: %1  ←  دائن: حقوق الملكية الافتتاحية");
// Two markers: %1 is the expense category inside the brackets, %2 the account that paid. Swapping
// the arguments still gives a readable but false entry.
WEXA_TEXT_FIRST const QString kLineSetup = QStringLiteral("مدين: مصروف تأسيس (%1)  ←  دائن: %2");
WEXA_TEXT_FIRST const QString kLineFixedAsset = QStringLiteral("مدين: أصل ثابت  ←  دائن: %1");
// No marker is needed, as both sides are fixed. The line also announces a stock movement, because
// opening stock changes quantities as well as the ledger.
WEXA_TEXT_FIRST const QString kLineInventory =
    QStringLiteral("مدين: المخزون  ←  دائن: حقوق الملكية الافتتاحية + حركة مخزون افتتاحية");
// An existing debt reduces opening equity, so equity is debited here although the other opening
// lines credit it.
WEXA_TEXT_FIRST const QString kLineLiability =
    QStringLiteral("مدين: حقوق الملكية الافتتاحية  ←  دائن: التزام افتتاحي");
// The debit is an asset account, in keeping with kRule8; %1 is the account that paid.
WEXA_TEXT_FIRST const QString kLinePrepaid =
    QStringLiteral("مدين: دفعات مقدمة وتأمينات  ←  دائن: %1");
WEXA_TEXT_FIRST const QString kBankOptionsCount = QStringLiteral("%1 حسابات بنكية متاحة");
// Mentions the + button by its sign, so a new caption on that button would need a new text here.
WEXA_TEXT_FIRST const QString kBankOptionsInvite =
    QStringLiteral("أضف حسابات البنوك الفعلية من زر +");
WEXA_TEXT_FIRST const QString kQuickAddTip = QStringLiteral("إضافة حساب بنكي جديد وربطه محاسبيًا");
WEXA_TEXT_FIRST const QString kQuickAddTitle = QStringLiteral("إضافة حساب بنكي سريع");
WEXA_TEXT_FIRST const QString kExample = QStringLiteral("مثال: %1");
WEXA_TEXT_FIRST const QString kBankBranch = QStringLiteral("فرع البنك (اختياري)");
WEXA_TEXT_FIRST const QString kBankNumber = QStringLiteral("رقم الحساب / IBAN (اختياري)");
WEXA_TEXT_FIRST const QString kBankCode = QStringLiteral("كود الحساب المحاسبي (اختياري)");
WEXA_TEXT_FIRST const QString kBankCodeHint =
    QStringLiteral("اتركه فارغًا ليعمل النظام بدون كود يدوي");
WEXA_TEXT_FIRST const QString kCreateAndChoose = QStringLiteral("إنشاء واختيار");
WEXA_TEXT_FIRST const QString kBankNameRequired = QStringLiteral("اسم البنك / الحساب مطلوب");
WEXA_TEXT_FIRST const QString kBranch = QStringLiteral("الفرع: %1");
WEXA_TEXT_FIRST const QString kBankAccountNumber = QStringLiteral("رقم الحساب/IBAN: %1");
WEXA_TEXT_FIRST const QString kBankCreated =
    QStringLiteral("تم إنشاء %1 وربطه بالحسابات وطرق الدفع، وتم اختياره لهذه العملية.");
// Makes clear that a new bank account starts without a balance or an entry; the amount arrives
// with the setup operation once that is posted.
WEXA_TEXT_FIRST const QString kQuickAddIntro = QStringLiteral(
    "سيتم إنشاء حساب أصل فرعي تحت \"البنوك\" وربطه تلقائيًا بطرق الدفع. إضافة الحساب هنا لا تنشئ "
    "رصيدًا أو قيدًا ماليًا بمفردها؛ الرصيد/المبلغ يُرحّل من عملية التأسيس الحالية عند الاعتماد.");

}  // namespace wexa::opening_text
