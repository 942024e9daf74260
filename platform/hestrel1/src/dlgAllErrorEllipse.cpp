/*
 * Builds the error ellipse info page, which shows its no-data message and the device count.
 */
#include <hestrel1/dlgAllErrorEllipse.h>

namespace hestrel::qc {

dlgAllErrorEllipse_t::dlgAllErrorEllipse_t(context_t* context, QWidget* parent)
    : qcInfoPage_t(context, QStringLiteral("dlgAllErrorEllipse"), tr("All Error Ellipses"), tr("No input device reports an error ellipse."), parent) {}

}
