#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The held drafts' own texts.
// Their wording is in drafts_texts.cpp.
namespace wexa::drafts_text {

extern const QString kIdPrefix;
extern const QString kTitle;
extern const QString kHeld;
extern const QString kCloseConfirmLabel;
extern const QString kCloseMessage;
extern const QString kCloseTitle;
extern const QString kRenameTitle;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
extern const QString kRenameConfirmLabel;
extern const QString kRenameMessage;
extern const QString kRenameConfirmTitle;

}  // namespace wexa::drafts_text

// The held drafts panel and the counter's quick-add buttons.
namespace wexa::drafts_text {

extern const QString kTile;
extern const QString kNewButton;
extern const QString kHoldButton;
extern const QString kRenameButton;
extern const QString kCloseButton;
extern const QString kAddCustomerButton;

}  // namespace wexa::drafts_text
