/*
 * Builds the position comparison info page, which shows its no-data message and the device count.
 */
#include <hestrel1/dlgPositionComparison.h>

namespace hestrel::qc {

dlgPositionComparison_t::dlgPositionComparison_t(context_t* context, QWidget* parent)
    : qcInfoPage_t(context, QStringLiteral("dlgPositionComparison"), tr("Position Comparison Plot"), tr("No input device reports a position."), parent) {}

}
