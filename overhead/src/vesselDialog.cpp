/*
 * Helpers and a base class for the vessel dialogs. reportValidation shows collected errors in one
 * warning prompt. recentHeadingDegrees turns a fresh device heading from radians into degrees in 0
 * to 360. zeroPadded formats numbers with leading zeros. vesselDialog_t ties a dialog to its
 * vessel and builds each dialog's settings keys from the ship name and the window title.
 */
#include <hestrel-overhead1/vesselDialog.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/device.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QRegularExpression>

#include <cmath>

namespace hestrel::overhead {

bool reportValidation(vorn_common_qt_gui::errorText_t& errors) {
    // An empty error list passes without a prompt; any collected text is shown once, trimmed, and
    // the caller gets false.
    if (errors.isEmpty())
        return true;
    operatorPrompts_t::current().warning(QObject::tr("Error"), errors.text().trimmed());
    return false;
}

std::optional<double> recentHeadingDegrees(hestrel::device_t* device) {
    vorn_common_qt::remoteDevice_t* remote = device ? device->remoteDevice() : nullptr;
    if (!remote)
        return std::nullopt;
    const auto& heading = remote->heading();
    // The negated test also rejects a NaN heading, since NaN fails the comparison. Values older
    // than 3.0 against dataTimestamp, or beyond one full turn in radians, give no heading.
    if (!heading.isRecent(vorn_common_qt::dataTimestamp(), 3.0) || !(std::fabs(heading.value) <= 2.0 * M_PI))
        return std::nullopt;
    // A device may report -10 degrees for 350: the editors take 0 to 360 only.
    double degrees = std::fmod(double(heading.value) * 180.0 / M_PI, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    // Rounding can still print as 360: fmod may give 359.997, which shows as "360.00" at two
    // decimals, so it is snapped to 0.
    if (QString::number(degrees, 'f', 2) == QLatin1String("360.00"))
        degrees = 0.0;
    return degrees;
}

QString zeroPadded(double value, int width, int decimals) {
    // Example: zeroPadded(5.5, 6, 2) gives "005.50".
    return QStringLiteral("%1").arg(value, width, 'f', decimals, QChar('0'));
}

vesselDialog_t::vesselDialog_t(vessel_t& vessel) : vorn_common_qt_gui::hestrelDialog_t(nullptr), vessel_(vessel) {
    // No window type: the dialog sits in its page as a plain widget.
    setWindowFlags(Qt::WindowFlags(Qt::MSWindowsFixedSizeDialogHint | Qt::MSWindowsOwnDC));
    adjustSize();
}

vesselDialog_t::~vesselDialog_t() = default;

vessel_t& vesselDialog_t::vessel() const { return vessel_; }

bool vesselDialog_t::checkPassword() { return unlockForChange(this); }

// The int argument is ignored. Example: ship "Sea Star - Alpha" with title "Offsets (Port)": the
// name becomes "Sea_Star", and the title loses "(Port)", turns into "Offsets_" and then "Offsets",
// giving "vessel_sea_star_offsets_" plus the key.
std::string vesselDialog_t::outputKey(const std::string& key, int) const {
    QString name = vessel_.shipName();
    name.replace(' ', '_');
    const qsizetype cut = name.indexOf(QLatin1String("_-_"));
    if (cut >= 0)
        name.truncate(cut);
    QString title = windowTitle();
    static const QRegularExpression parenthesised(QStringLiteral("\\(.*\\)"));
    static const QRegularExpression underscores(QStringLiteral("_{2,}"));
    static const QRegularExpression trailing(QStringLiteral("_$"));
    title.remove(parenthesised);
    title.replace(' ', '_');
    title.replace(underscores, QStringLiteral("_"));
    title.remove(trailing);
    return "vessel_" + name.toLower().toStdString() + "_" + title.toLower().toStdString() + "_" + key;
}

}
