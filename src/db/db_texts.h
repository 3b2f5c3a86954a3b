#pragma once

// The system's own texts that the local store writes: column defaults of the
// unit names, the walk-in customer's marker and the back-filled sales-invoice
// notification.
namespace wexa::dbtexts {

// The `phone` of the walk-in customer row; that customer never gets
// notifications or a portal account.
inline constexpr char kWalkInCustomerPhone[] = "__WEXA_WALK_IN__";

// Default unit names of stock lines and medicine cards.
inline constexpr char kUnitNamePiece[] = "قطعة";
inline constexpr char kUnitNamePill[] = "حبة";
inline constexpr char kUnitNameStrip[] = "شريط";
inline constexpr char kUnitNameBox[] = "علبة";

// A notification of a registered customer's sales invoice: the message is the
// prefix, the invoice number, the infix and the total with two decimals.
inline constexpr char kSalesInvoiceNotificationTitle[] = "فاتورة بيع جديدة";
inline constexpr char kSalesInvoiceNotificationMessagePrefix[] = "تم تسجيل فاتورة بيع رقم ";
inline constexpr char kSalesInvoiceNotificationAmountInfix[] = " بقيمة ";

}  // namespace wexa::dbtexts
