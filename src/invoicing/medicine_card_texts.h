#pragma once

#include "support/shared_texts.h"

#include <QString>

// The default unit names a medicine card takes when none is given, exactly as
// the unit model reads them back.
namespace wexa::medicine_card_text {}  // namespace wexa::medicine_card_text
