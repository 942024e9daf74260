#pragma once
// Base of the per-vessel pages (bearing lines, offsets, offset positions, ship
// settings, ship shape): ties the page to its vessel, guards every change with
// the overhead settings lock and saves the page's settings under keys that
// name the vessel. The vessel outlives its pages. GUI thread only.

#include <vorn-common-qt-gui1/hestrelDialog.h>

#include <lxgeodesy1/coordLL.h>

#include <optional>
#include <string>

namespace hestrel { class device_t; }

namespace vorn_common_qt_gui { class errorText_t; }

namespace hestrel::overhead {

class vessel_t;

// Shows the collected validation lines together in one warning; true when
// there were none (the form may be applied).
bool reportValidation(vorn_common_qt_gui::errorText_t& errors);
// The device's heading in degrees, within [0, 360), while it is valid, at most
// 3 s old and within +-2 pi; nothing otherwise or without a device.
std::optional<double> recentHeadingDegrees(hestrel::device_t* device);
// A number for a masked editor: fixed notation, right-aligned in `width`
// characters, filled with leading zeros.
QString zeroPadded(double value, int width, int decimals);

class vesselDialog_t : public vorn_common_qt_gui::hestrelDialog_t {
    Q_OBJECT
public:
    explicit vesselDialog_t(vessel_t& vessel);
    ~vesselDialog_t() override;

    // "vessel_<name>_<title>_<key>": the name with blanks as "_", cut before
    // its first "_-_", the title without its parenthesised part; both lower-cased.
    std::string outputKey(const std::string& key, int index) const override;

signals:
    void newAlertMessage(const QString& message_, unsigned alertLevel_);
    void setMapCenter(const lxgeodesy::coordLL_t& pos_);

protected:
    vessel_t& vessel() const;
    // The overhead pages' password gate: true when the change may go ahead.
    bool checkPassword();

private:
    vessel_t& vessel_;
};

}
