/*
 * Shows the heading solution as a heading value column and a delta column, formatting heading
 * values as angles to one decimal place.
 */
#include <vorn-gui-blended1/headingStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

headingStatusWidget_t::headingStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionHeading, tr("Heading"), parent) {
    setObjectName(QStringLiteral("headingStatus"));
    addValueColumn(blendedParamHeading, tr("Heading"), true);
    addDeltaColumn(blendedParamHeading, tr("Delta"));
}

headingStatusWidget_t::~headingStatusWidget_t() = default;

QString headingStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    // Any parameter other than heading gets an empty string.
    return param == blendedParamHeading ? angleString(value, 1) : QString();
}

}
