#pragma once

#include <QString>

// The texts of the lowest layer, shown whatever the person was doing.
// Their wording is in support_texts.cpp.
namespace wexa::support_text {

// A write or read the disk refused: it is full or failing.
extern const QString kDiskFailure;

// A quantity or a price beyond what any pharmacy uses, not a number, or a
// negative price: the writer that meets it writes nothing.
extern const QString kQuantityBeyondBound;
extern const QString kPriceBeyondBound;
extern const QString kPriceNegative;
// Another program (a second counter, a backup) holds the database's write
// lock longer than a write may wait.
extern const QString kDatabaseBusy;

// A save waits its turn behind another program's write and tries again.
extern const QString kWaitingForDatabase;

// The tenant's database file could not be opened or read.
extern const QString kDatabaseUnavailable;

// A file or folder of the application could not be read, written, created
// or replaced (its permissions, or another program holding it).
extern const QString kFileFailure;
// Another copy of the application held a lock far longer than any step needs.
extern const QString kLockHeldTooLong;
// A file or a reply of the server whose content cannot be read.
extern const QString kUnreadableData;
// The database refused a step for a reason the screen has no sentence of its own for.
extern const QString kDatabaseFailure;
// Any other failure inside the application: its detail is in the log.
extern const QString kUnknownFailure;
// An amount of a writer beyond the amount bound or not a number.
extern const QString kAmountBeyondBound;
// A name that is blank after trimming.
extern const QString kNameRequired;

// The machine ran out of memory for the task.
extern const QString kOutOfMemory;

// A module of the application (its network or workbook code), loaded at its
// first use, is missing beside the application or cannot be loaded; %1 is
// its file name.
extern const QString kModuleMissing;
// The same part was built for another version of the application; %1 is its
// file name.
extern const QString kModuleVersionMismatch;

}  // namespace wexa::support_text
