/*
 * Shows the blended position solution as a status table. The constructor adds X and Y value
 * columns, each followed by a delta column, then across-ship and along-ship difference columns.
 * valueText decides which parameters get numeric text.
 */
#include <vorn-gui-blended1/positionStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

positionStatusWidget_t::positionStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionPosition, tr("Position"), parent) {
    setObjectName(QStringLiteral("positionStatus"));
    addValueColumn(blendedParamPositionX, tr("X"), true);
    addDeltaColumn(blendedParamPositionX, tr("Delta X"));
    addValueColumn(blendedParamPositionY, tr("Y"), true);
    addDeltaColumn(blendedParamPositionY, tr("Delta Y"));
    addDeltaColumn(blendedParamAcrossShipDiff, tr("Across"));
    addDeltaColumn(blendedParamAlongShipDiff, tr("Along"));
}

positionStatusWidget_t::~positionStatusWidget_t() = default;

QString positionStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    // Relies on enum order: any id from blendedParamPositionX to blendedParamAcrossShipDiff
    // inclusive is shown with three decimals, so 12.34567 becomes "12.346". Any other id gives an
    // empty string.
    return param >= blendedParamPositionX && param <= blendedParamAcrossShipDiff ? QString::number(value, 'f', 3) : QString();
}

}
