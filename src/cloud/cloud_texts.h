#pragma once

#include <QString>

// The messages and progress lines of the cloud transfer, exactly as the users
// see them, and the few English texts of program states.
// Their wording is in cloud_texts.cpp.
namespace wexa::cloud_text {

extern const QString kProgressPull;
extern const QString kProgressPrepareNothing;
extern const QString kProgressPreparedPrefix;
extern const QString kProgressPreparedSuffix;
extern const QString kProgressUploadPlain;
extern const QString kProgressUploadPrefix;
extern const QString kProgressFinalize;
extern const QString kProgressOther;
extern const QString kOffline;
extern const QString kStoppedConflicts;
extern const QString kStoppedMergeErrors;
extern const QString kSignInBeforeSync;
extern const QString kCompleteRebuild;
extern const QString kCompleteIncremental;
extern const QString kEndedConflicts;
extern const QString kEndedMergeErrors;
extern const QString kDeferredPrefix;
extern const QString kDeferredSuffix;
extern const QString kEndedRetry;
extern const QString kInvalidPayloadPrefix;
extern const QString kPullFailedPrefix;
extern const QString kInvalidPullResponse;
extern const QString kAttachmentPathEmpty;
extern const QString kAttachmentMissingPrefix;
extern const QString kSessionSignInRequired;
extern const QString kDeviceNotBound;
extern const QString kSessionFailedPrefix;
extern const QString kInvalidSessionResponse;
extern const QString kNoAccessToken;

// Not part of the system's own texts: what the frame says when sign-out is
// asked for while a transfer still runs, and the run that meets itself.
extern const QString kSignOutDuringTransfer;
extern const QString kTransferReentered;
extern const QString kMissingSyncTable;
extern const QString kNoPrimaryKeyFor;
// Why a pulled row was kept as an error instead of merged.
extern const QString kBadServerId;
extern const QString kWrongKindPrefix;
extern const QString kStillReferencedPrefix;
extern const QString kMissingParentTable;
extern const QString kRequestTimedOut;

// The backend marker written with a complete run.
extern const QString kBackendIdentity;

}  // namespace wexa::cloud_text
