/*
 * Gathers under one namespace the texts the invoice saves use, from two sources. The extern ones
 * are defined in this module and need a matching definition, or the link fails once they are used.
 * The inline references are other names for texts in shared_text, so rewording one of those
 * changes it wherever the shared text is used.
 */
#pragma once

#include "support/shared_texts.h"

#include <QString>

// The sales and purchase saves' messages, notes prefixes and notification texts.
// Their wording is in invoice_texts.cpp.
namespace wexa::invoice_text {

extern const QString kAddOneLine;
extern const QString kQuantityNotPositive;

extern const QString kSalePriceNegative;
// Our own refusal: a line's store that is not a store of the company.
extern const QString kUnknownStore;
extern const QString kInvalidSaleValues;
extern const QString kCreditSaleNeedsCustomer;
// A reference, not a copy: no second QString is made, and the wording cannot drift from the shared
// one.
inline const QString& kChooseReceivingBank = shared_text::kChooseReceivingBank;
extern const QString kCustomerOfAnotherCompany;
extern const QString kSomeItemOfAnotherCompany;
extern const QString kStockShort;
inline const QString& kCustomerPhoneNote = shared_text::kCustomerPhoneNote;
inline const QString& kTransferReferenceNote = shared_text::kTransferReferenceNote;
extern const QString kNotesNote;
extern const QString kWalkInCustomerNote;
inline const QString& kSaleNotificationNumber = shared_text::kSaleNotificationNumber;
inline const QString& kSaleNotificationPaid = shared_text::kSaleNotificationPaid;
inline const QString& kSaleNotificationDue = shared_text::kSaleNotificationDue;
// The notification's only part worded in this module; its number, paid, due and title texts are
// shared.
extern const QString kSaleNotificationEnd;
inline const QString& kSaleNotificationTitle = shared_text::kSaleNotificationTitle;

extern const QString kInvalidPaymentAccount;

extern const QString kChooseSupplier;
inline const QString& kChoosePayingBank = shared_text::kChoosePayingBank;
extern const QString kPurchasePricesNegative;
extern const QString kInvalidPurchaseValues;
extern const QString kSupplierOfAnotherCompany;
extern const QString kItemNotOfCompany;
inline const QString& kMatchingNotesNote = shared_text::kMatchingNotesNote;

// The date refusals below tell the user the expected form, YYYY-MM-DD.
extern const QString kInvalidPurchaseDate;
extern const QString kInvalidExpiryDate;
extern const QString kInvalidManufactureDate;

}  // namespace wexa::invoice_text
