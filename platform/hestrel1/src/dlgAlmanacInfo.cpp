/*
 * Builds the almanac info page, which shows its no-data message and the device count.
 */
#include <hestrel1/dlgAlmanacInfo.h>

namespace hestrel::qc {

dlgAlmanacInfo_t::dlgAlmanacInfo_t(context_t* context, QWidget* parent)
    : qcInfoPage_t(context, QStringLiteral("dlgAlmanacInfo"), tr("Almanac Info"), tr("No almanac has been received from the engine."), parent) {}

}
