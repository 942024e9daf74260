/*
 * Table with one row per position target of a device. Each row shows whether the target's newest
 * reading is OK or Stale, the UTC time of that reading and its age in seconds. update resizes the
 * rows to match the number of targets and refills them in order. A target with no valid reading
 * shows No Data and dashes.
 */
#include <vorn-common-qt-gui1/targetStatusSummaryWidget.h>

#include "targetSummaryRows.h"

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <algorithm>

namespace vorn_common_qt_gui {

const QString targetStatusSummaryWidget_t::okText = QStringLiteral("OK");
const QString targetStatusSummaryWidget_t::staleText = QStringLiteral("Stale");

namespace {
// The time of the target's latest reading of any kind; false when it has none.
bool latestTime(const vorn_common_qt::remotePositionTarget_t& t, double& time)
{
    bool any = false;
    // Only range, starboard offset and north offset count. The first valid one sets the time, and
    // each later one replaces it only if newer.
    for (const auto* item : {&t.range(), &t.starboardOffset(), &t.northOffset()}) {
        if (item->valid && (!any || item->time > time)) {
            time = item->time;
            any = true;
        }
    }
    return any;
}
}

targetStatusSummaryWidget_t::targetStatusSummaryWidget_t(QWidget* parent) : QTreeWidget(parent)
{
    detail::setUpTree(this, {tr("Target"), tr("Status"), tr("Last Reading"), tr("Age (s)")});
}

targetStatusSummaryWidget_t::~targetStatusSummaryWidget_t() = default;

void targetStatusSummaryWidget_t::update(double now, const vorn_common_qt::remoteDevice_t* device)
{
    const int count = device ? int(device->positionTargets().size()) : 0;
    detail::resizeRows(this, count);
    for (int i = 0; i < count; ++i) {
        const vorn_common_qt::remotePositionTarget_t* t = device->positionTargets()[size_t(i)];
        QTreeWidgetItem* row = topLevelItem(i);
        row->setText(columnName, QString::fromUtf8(t->id()));
        double time = 0;
        if (!latestTime(*t, time)) {
            row->setText(columnStatus, vorn_common_qt::NoDataString);
            row->setText(columnTime, QStringLiteral("--"));
            row->setText(columnAge, QStringLiteral("--"));
            continue;
        }
        // OK while the newest reading lies within recentWindow of now, otherwise Stale.
        row->setText(columnStatus, vorn_common_qt::isDataRecent(time, now, recentWindow) ? okText : staleText);
        row->setText(columnTime, vorn_common_qt::utcString(time));
        // Clamped at zero, so a reading stamped 2 s after now shows 0.0, not -2.0.
        row->setText(columnAge, QString::number(std::max(0.0, now - time), 'f', 1));
        // Right-aligns every column after the target name.
        for (int c = columnStatus; c < columnCount; ++c)
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

}
