/*
 * Declares the user-visible strings of these screens as constants, so that the screens share one
 * wording and a text can change without touching the headers' users. The header holds no text
 * itself: each name is only a promise of a definition elsewhere, which the linker resolves. The
 * constants are QString objects rather than literals, so they come into being during the program's
 * static initialisation. Code that runs before main in another source file cannot count on them
 * being constructed yet; read them from functions, not from the initialisers of other globals.
 */
#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the item import and the stores and stock screens, as the
// system shows them.
// Their wording is in stock_texts.cpp.
namespace wexa::stock_text {

// The extern is needed: a const at namespace scope is otherwise private to each source file that
// includes it. A name added here without its definition still compiles and fails only when
// something that uses it is linked.
extern const QString kImportTitle;
extern const QString kPickPrompt;
extern const QString kChipAll;
extern const QString kChipNew;
extern const QString kChipMatched;
extern const QString kChipReview;
extern const QString kChipDuplicate;
extern const QString kChipSkip;
extern const QString kStatusMatched;
extern const QString kStatusReview;
extern const QString kStatusDuplicate;
extern const QString kStatusInvalid;
extern const QString kDecisionPending;
extern const QString kDecisionCreate;
extern const QString kDecisionLink;
extern const QString kDecisionSkip;
extern const QString kReviewButton;
extern const QString kStoresLoadFailed;
extern const QString kIntroTitle;
extern const QString kIntroText;
extern const QString kPickButton;
extern const QString kStoreLabel;
extern const QString kEmptyPreview;
extern const QString kSummaryRows;
extern const QString kSummaryMatched;
extern const QString kSummaryDuplicate;
extern const QString kSummarySheet;
extern const QString kCommitButton;
extern const QString kCommittedBefore;
extern const QString kReadyToCommit;
extern const QString kLeftToReview;
extern const QString kExistingItem;
extern const QString kRequestedQuantity;
extern const QString kPicking;
extern const QString kNoFilePicked;
extern const QString kFileUnreadable;
extern const QString kAlreadyCommittedMessage;
extern const QString kAnalysed;
extern const QString kAnalysisFailed;
extern const QString kReviewTitle;
extern const QString kRow;
extern const QString kSuggested;
extern const QString kScore;
extern const QString kReviewHint;
extern const QString kCreateStandalone;
extern const QString kPickExisting;
extern const QString kLinkSuggested;
extern const QString kSearchExisting;
extern const QString kBarcode;
extern const QString kNoExistingResults;
extern const QString kCommitRepeated;
extern const QString kNoStore;
extern const QString kUnresolved;
extern const QString kConfirmTitle;
extern const QString kConfirm;
extern const QString kCommitting;
extern const QString kSuccessTitle;
extern const QString kSuccess;
extern const QString kCommitFailed;
extern const QString kStoresTitle;
extern const QString kStoresSubtitle;
extern const QString kTabItems;
extern const QString kTabStores;
extern const QString kTabMovements;
extern const QString kTabPackages;
// The summary card of new rows reads as the status label of such a row.

}  // namespace wexa::stock_text
