/*
 * Holds the wording of the quick-create dialogs for customers, suppliers and bank accounts. Texts
 * also used elsewhere are references to ui_text, and the rest are defined in place. The
 * confirmation questions come in pieces, a prefix and a suffix with room for a name between them,
 * so a rewording must still read well once joined.
 */
#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The quick-create dialogs' own texts.
namespace wexa::quick_create_text {

inline const QString kNoCustomerPermission = QStringLiteral("لا توجد صلاحية لإضافة زبون");
inline const QString kAddCustomerTitle = QStringLiteral("إضافة زبون سريع");
inline const QString kCustomerName = QStringLiteral("اسم الزبون");
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString kAddCustomerConfirm = QStringLiteral("إضافة الزبون");
// Ends in a space, and the suffix starts with one, so the name between them needs no spaces of its
// own.
inline const QString kAddCustomerMessagePrefix = QStringLiteral("هل تريد إضافة الزبون ");
// Names neither customer nor supplier, so it can close both questions.
inline const QString kAddMessageSuffix = QStringLiteral(" إلى قاعدة البيانات؟");
inline const QString kAddCustomerConfirmTitle = QStringLiteral("تأكيد إضافة الزبون");
// Ends in a colon and a space, ready for the reason to follow.
inline const QString kAddCustomerFailed = QStringLiteral("فشل إضافة الزبون: ");
inline const QString kNoSupplierPermission = QStringLiteral("لا توجد صلاحية لإضافة مورد");
inline const QString kAddSupplierTitle = QStringLiteral("إضافة مورد سريع");
inline const QString kSupplierName = QStringLiteral("اسم المورد");
inline const QString kAddSupplierConfirm = QStringLiteral("إضافة المورد");
inline const QString kAddSupplierMessagePrefix = QStringLiteral("هل تريد إضافة المورد ");
inline const QString kAddSupplierConfirmTitle = QStringLiteral("تأكيد إضافة المورد");
inline const QString kAddSupplierFailed = QStringLiteral("فشل إضافة المورد: ");
inline const QString& kNoBankPermission = ui_text::kNoBankPermission;
inline const QString& kAddBankTitle = ui_text::kAddBank;
inline const QString& kBankName = ui_text::kBankName;
inline const QString& kBankCode = ui_text::kBankCodeField;
inline const QString kBankDetails = QStringLiteral("تفاصيل / رقم الحساب (اختياري)");
inline const QString& kCreateBankConfirm = ui_text::kAddBankConfirmLabel;
inline const QString kCreateBankMessagePrefix = QStringLiteral("هل تريد إنشاء الحساب البنكي ");
// Reads "the new" and fits where the bank's name would stand, so the question is still a whole
// sentence without one.
inline const QString kNewBankName = QStringLiteral("الجديد");
inline const QString kCreateBankMessageSuffix = QStringLiteral(" وربطه بطرق الدفع؟");
inline const QString& kCreateBankConfirmTitle = ui_text::kAddBankConfirmTitle;
inline const QString& kAddBankFailed = ui_text::kAddBankFailedPrefix;

}  // namespace wexa::quick_create_text
