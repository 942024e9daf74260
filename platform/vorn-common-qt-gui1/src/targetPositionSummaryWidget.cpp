/*
 * Table with one row per position target of a device, showing its north and east offsets, range
 * and bearing. update resizes the rows to match the number of targets (none for a null device) and
 * rewrites every cell, so the rows follow the device's order of targets.
 */
#include <vorn-common-qt-gui1/targetPositionSummaryWidget.h>

#include "targetSummaryRows.h"

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <cmath>

namespace vorn_common_qt_gui {

using vorn_common_qt::NoDataString;

targetPositionSummaryWidget_t::targetPositionSummaryWidget_t(QWidget* parent) : QTreeWidget(parent)
{
    detail::setUpTree(this, {tr("Target"), tr("North (m)"), tr("East (m)"), tr("Range (m)"), tr("Bearing (deg)")});
}

targetPositionSummaryWidget_t::~targetPositionSummaryWidget_t() = default;

void targetPositionSummaryWidget_t::update(double now, const vorn_common_qt::remoteDevice_t* device)
{
    const int count = device ? int(device->positionTargets().size()) : 0;
    detail::resizeRows(this, count);
    for (int i = 0; i < count; ++i) {
        const vorn_common_qt::remotePositionTarget_t* t = device->positionTargets()[size_t(i)];
        QTreeWidgetItem* row = topLevelItem(i);
        row->setText(columnName, QString::fromUtf8(t->id()));
        auto show = [&](int column, const vorn_common_qt::dataItem_t<double>& item, double scale) {
            // A value that is invalid or older than recentWindow shows No Data; any other value is
            // scaled and shown with two decimals.
            row->setText(column, item.isRecent(now, recentWindow) ? QString::number(item.value * scale, 'f', 2)
                                                                   : NoDataString);
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        };
        show(columnNorth, t->northOffset(), 1.0);
        show(columnEast, t->eastOffset(), 1.0);
        show(columnRange, t->range(), 1.0);
        // Bearing comes in radians, so scaling by 180/pi shows 1.5708 as 90.00.
        show(columnBearing, t->bearing(), 180.0 / M_PI);
    }
}

}
