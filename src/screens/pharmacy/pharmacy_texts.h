/*
 * Declares the pharmacy screen's texts, so that the files including it share one QString per text,
 * built in pharmacy_texts.cpp. A new text needs an extern line here and a definition of the same
 * name there; without the definition, code that uses it fails to link. A few names are references
 * to ui_text and shared_text instead and need no definition in the source file.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The pharmacy screen's own texts, byte for byte.
// Their wording is in pharmacy_texts.cpp.
namespace wexa::pharmacy_text {

// pharmacy_view.cpp opens this namespace to the whole of wexa with a using directive, so a name
// added here that wexa also declares becomes ambiguous where that file uses it unqualified.
extern const QString kPharmacySubtitle;
extern const QString kTabOverview;
extern const QString kTabCards;
extern const QString kTabBatches;
extern const QString kTabAlerts;
extern const QString kTabReport;
extern const QString kTileDrugs;
extern const QString kTileLiveBatches;
extern const QString kTileNearExpiry;
extern const QString kTileExpired;
extern const QString kTileValue;
extern const QString kSectionExpiring;
extern const QString kShortageLine;
extern const QString kExpiringLine;
extern const QString kNoLotNumber;
extern const QString kSectionShortages;
extern const QString kNoItems;
// A reference to the common text: nothing is copied, and a change in ui_text changes this screen
// too. It is inline so that several source files can include the header without a duplicate
// definition. It must not be read before the QString behind it is constructed, as could happen in
// another file's static initialisation.
inline const QString& kRefresh = ui_text::kRefresh;
extern const QString kCardsSearchHint;
extern const QString kAddCard;
extern const QString kColumnGeneric;
extern const QString kColumnForm;
extern const QString kColumnPacking;
extern const QString kColumnRx;
extern const QString kColumnReorder;
extern const QString kPacking;
extern const QString kNoAddPermission;
extern const QString kPickerTitle;
extern const QString kPickerHint;
extern const QString kNoBarcode;
extern const QString kScheduleNone;
extern const QString kUnitBox;
inline const QString& kAddTitle = ui_text::kAddTitle;
extern const QString kCardTitle;
extern const QString kFieldAtc;
extern const QString kFieldReorderPoint;
extern const QString kFieldMinStock;
extern const QString kFieldPackSize;
extern const QString kFieldSchedule;
extern const QString kFieldPrescription;
extern const QString kFieldStorageNotes;
extern const QString kPackingHeading;
extern const QString kFieldBoxUnit;
extern const QString kFieldStripUnit;
extern const QString kFieldBaseUnit;
extern const QString kSell;
extern const QString kUnitChoiceBox;
extern const QString kUnitChoiceStrip;
extern const QString kUnitChoiceBase;
extern const QString kStockLine;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
extern const QString kConfirmAddTitle;
extern const QString kConfirmAddMessage;
extern const QString kConfirmEditTitle;
extern const QString kConfirmEditMessage;
extern const QString kBatchesSearchHint;
// Taken from shared_text, not from ui_text like the other references here, so an edit there
// reaches this label.
inline const QString& kStatus = shared_text::kStatus;
extern const QString kColumnDrug;
extern const QString kColumnLot;
extern const QString kColumnExpiry;
extern const QString kColumnDays;
extern const QString kNone;
extern const QString kNoStatusPermission;
extern const QString kStatusDialogTitle;
extern const QString kHash;
extern const QString kReportInitial;
extern const QString kAlertTitle;
extern const QString kAlertSubtitle;
extern const QString kExpiredDays;
extern const QString kLeftDays;
extern const QString kSellable;
extern const QString kReorderPoint;
extern const QString kNoAlerts;
extern const QString kReportCardTitle;
extern const QString kAnalyze;
extern const QString kReportNote;
extern const QString kReportTitle;
extern const QString kReportExpiredCount;
extern const QString kReportSoonCount;
extern const QString kReportLowCount;
extern const QString kPriority1;
extern const QString kReportLowLine;
extern const QString kReportExpiredLine;
extern const QString kReportSoonLine;
extern const QString kPriority2;
extern const QString kPriority3;
extern const QString kReportClosing;

// Failures the tabs report rather than leave a spinner turning.
extern const QString kLoadFailed;
extern const QString kCardSaveFailed;
extern const QString kStatusSaveFailed;

}  // namespace wexa::pharmacy_text
