/*
 * Defines the logging categories that the header declares, each bound to the dotted name that
 * filter rules match; a category declared there without a definition here fails to link.
 */
#include "support/logging.h"

namespace wexa {

Q_LOGGING_CATEGORY(lcSupport, "wexa.support")
Q_LOGGING_CATEGORY(lcDb, "wexa.db")
Q_LOGGING_CATEGORY(lcAccess, "wexa.access")
Q_LOGGING_CATEGORY(lcContext, "wexa.context")
Q_LOGGING_CATEGORY(lcRecords, "wexa.records")
Q_LOGGING_CATEGORY(lcSync, "wexa.sync")
Q_LOGGING_CATEGORY(lcLedger, "wexa.ledger")
Q_LOGGING_CATEGORY(lcCustomers, "wexa.customers")
Q_LOGGING_CATEGORY(lcInvoicing, "wexa.invoicing")
Q_LOGGING_CATEGORY(lcCatalogue, "wexa.catalogue")
Q_LOGGING_CATEGORY(lcCloud, "wexa.cloud")
Q_LOGGING_CATEGORY(lcScreens, "wexa.screens")

}  // namespace wexa
