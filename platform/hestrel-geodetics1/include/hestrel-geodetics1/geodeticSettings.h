#pragma once
// hestrel::geodetics::geodeticSettings_t: the console's geodetic settings and
// the conversions between its three datums.
//
// - Input datum: positions from devices and coordinate files.
// - Raw datum: positions as stored (points, objects, layers, vessels).
// - Display datum with the display zone: positions shown and projected (the
//   display coordinate system).
//
// Latitudes, longitudes and azimuths are radians; projected coordinates and
// distances metres. Every conversion returns true on success; on failure it
// returns false and leaves its output unset (the largest double), never NaN.
// Conversions may run on any thread at the same time as each other; the
// settings change on the GUI thread.
//
// Defaults: all three datums WGS84, display zone "utm_15n".
// Settings keys: "geodetics_input_datum", "geodetics_raw_datum",
// "geodetics_display_datum", "geodetics_display_zone" (configuration names).

#include <lxconfig4/config.h>
#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemIdentifier.h>
#include <lxgeodesy1/coordUV.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeodesy1/zone.h>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <string>

namespace hestrel::geodetics {

class geodeticSettings_t : public QObject {
    Q_OBJECT
public:
    static geodeticSettings_t& instance();

    // --- Settings -------------------------------------------------------
    void useDefaults();
    void saveSettings(lxconfig::config_t& config) const;
    // Takes each key that is present and names a known datum or zone; a
    // missing key or an unknown name leaves that setting as it is.
    void loadSettings(lxconfig::config_t const& config);

    std::string inputDatum() const;
    std::string rawDatum() const;
    std::string displayDatum() const;
    std::string displayZone() const;
    // Each setter refuses (false, nothing changes) a datum or zone the geodesy
    // store does not know, or a geographic display zone. Setting the name in
    // force again picks up a definition replaced since (lxgeodesy::loadDefinitions)
    // and announces the change.
    bool setInputDatum(std::string const& datum);
    bool setRawDatum(std::string const& datum);
    bool setDisplayDatum(std::string const& datum);
    bool setDisplayZone(std::string const& zone);
    bool setDisplayCS(lxgeodesy::coordSystemIdentifier_t const& id);

    // The display coordinate system (display datum and zone) and its name.
    lxgeodesy::coordSystem_t displayCS() const;
    lxgeodesy::coordSystemIdentifier_t displayCSId() const;
    QString displayCSName() const;
    // The input coordinate system (geographic, input datum) and its name.
    lxgeodesy::coordSystem_t inputCS() const;
    lxgeodesy::coordSystemIdentifier_t inputCSId() const;
    QString inputCSName() const;

    // --- Datum conversions of latitude/longitude ---------------------------
    // A position lies on its datum's ellipsoid. Each shift goes through WGS84
    // with the datums' fixed transformations (geodesyConfig.h), keeping the
    // height through WGS84 as PROJ does when it chains two datums.
    // displayToRaw is the exact inverse of rawToDisplay (refined by iteration),
    // so a position entered on the display and stored comes back unchanged.
    bool inputToRaw(lxgeodesy::coordLL_t const& input, lxgeodesy::coordLL_t& raw) const;
    bool rawToDisplay(lxgeodesy::coordLL_t const& raw, lxgeodesy::coordLL_t& display) const;
    bool displayToRaw(lxgeodesy::coordLL_t const& display, lxgeodesy::coordLL_t& raw) const;
    bool inputToDisplayShift(lxgeodesy::coordLL_t const& input, lxgeodesy::coordLL_t& display) const;
    // Exact inverse of inputToDisplayShift.
    bool displayToInputShift(lxgeodesy::coordLL_t const& display, lxgeodesy::coordLL_t& input) const;
    // Between the input or display datum and the standard datum (WGS84); the
    // way back from WGS84 is the exact inverse of the way there.
    bool inputToStandard(lxgeodesy::coordLL_t const& input, lxgeodesy::coordLL_t& standard) const;
    bool standardToInput(lxgeodesy::coordLL_t const& standard, lxgeodesy::coordLL_t& input) const;
    bool displayToStandard(lxgeodesy::coordLL_t const& display, lxgeodesy::coordLL_t& standard) const;
    bool standardToDisplay(lxgeodesy::coordLL_t const& standard, lxgeodesy::coordLL_t& display) const;
    // Between the raw datum and WGS84 (lease records, bulk files); the way back
    // is the exact inverse of the way there.
    bool rawToStandard(lxgeodesy::coordLL_t const& raw, lxgeodesy::coordLL_t& standard) const;
    bool standardToRaw(lxgeodesy::coordLL_t const& standard, lxgeodesy::coordLL_t& raw) const;
    // A raw-datum position in WGS84 for the map views, which project WGS84
    // with the display coordinate system (coordSystem_t::fromStandard): it
    // lands exactly where displayLL2XY(rawToDisplay(raw)) does, so that what
    // is drawn from raw positions (map centre, vessels, trails) meets the
    // survey data, and displayXY2LL with displayToRaw takes it back without drift.
    bool rawToView(lxgeodesy::coordLL_t const& raw, lxgeodesy::coordLL_t& standard) const;

    // --- Display projection ----------------------------------------------
    bool displayLL2XY(lxgeodesy::coordLL_t const& display, lxgeodesy::coordXY_t& xy) const;
    bool displayXY2LL(lxgeodesy::coordXY_t const& xy, lxgeodesy::coordLL_t& display) const;
    // Point scale factor and grid convergence of the display system at a display-datum position.
    bool displayConvergence(lxgeodesy::coordLL_t const& display, lxgeodesy::zone_t::factors_t& factors) const;

    // --- Distance and azimuth ---------------------------------------------
    // Both positions of the geodetic kind: the geodesic on the display datum's
    // ellipsoid, azimuth from true north. Both of the projected kind: the
    // straight line on the grid, azimuth from grid north. Azimuths are
    // clockwise in [0, 2*pi). Mixed kinds or an invalid position fail; the
    // outputs change only on success.
    bool displayInverse(lxgeodesy::coordUV_t const& from, lxgeodesy::coordUV_t const& to, double& distance,
                        double& azimuth) const;
    // The position at a distance and azimuth from `from`, of the same kind;
    // on failure `to` is unset (and so not valid).
    bool displayTraverse(lxgeodesy::coordUV_t const& from, double distance, double azimuth,
                         lxgeodesy::coordUV_t& to) const;
    // The geodesic on the input datum's ellipsoid from an input-datum position.
    bool inputTraverse(lxgeodesy::coordLL_t const& from, double distance, double azimuth,
                       lxgeodesy::coordLL_t& to) const;

signals:
    // After the display coordinate system changed (datum or zone).
    void displayCSChanged(lxgeodesy::coordSystemIdentifier_t id);
    // After the input datum changed.
    void inputCSChanged(lxgeodesy::coordSystemIdentifier_t id);

private:
    geodeticSettings_t();
    ~geodeticSettings_t() override;
    struct names_t;
    // Applies a whole set of names when all are known and emits what changed.
    bool change(names_t const& names);
    struct private_t;
    private_t* d;
};

}  // namespace hestrel::geodetics

Q_DECLARE_METATYPE(lxgeodesy::coordSystemIdentifier_t)
