#pragma once
// The overhead page "Ghost Ship Configuration...": shows and edits the ghost
// ship (visibility, primary offset, colour, edge badge, coverage alert and
// minimum coverage, heading) and places it by latitude/longitude,
// northing/easting, range and bearing from a reference position (the primary
// vessel's primary offset, or the ghost ship itself after a refresh), a
// listed survey point or object, or a position picked on the map. Apply asks
// the settings lock, validates, and writes the ghost's settings and its data
// store (slots 3 and 7, time 0). Keeps the ghost's position, heading and
// minimum coverage in the project's settings (degrees). The page ends its own
// map pick when it leaves the position sub-page or hides. GUI thread only.

#include <hestrel-overhead1/dlgBearingLineDetails.h>
#include <hestrel-overhead1/overheadDialog.h>

#include <QVariant>

namespace hestrel::overhead {

class dlgGhostShipConfiguration_t : public overheadDialog_t {
    Q_OBJECT
public:
    // A destination row sorted by longitude then latitude, or easting then northing.
    class item_t : public dlgBearingLineDetails_t::item_t {
    public:
        using dlgBearingLineDetails_t::item_t::item_t;
        bool operator<(const QTreeWidgetItem& other) const override;
    };

    dlgGhostShipConfiguration_t(hestrel::context_t* context, QWidget* parent);
    ~dlgGhostShipConfiguration_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    void saveProjectSettings(lxconfig::config_t& cfg) override;
    void loadProjectSettings(lxconfig::config_t& cfg) override;
    // No coverage check and no heading; the position stays unset.
    void useProjectDefaults() override;

public slots:
    void receiveMapPoint(const lxgeodesy::coordXY_t& point_) override;
    void checkDataStoreUpdate(unsigned key_, double timestamp_, const QVariant& value_);
    void showPositionPage();
    void showSettingsPage();
    void updatePointsList();
    void updateOffsetsList();
    void useHere();
    void usePointPosition();
    void updateValuesFromLatLon();
    void updateValuesFromXY();
    void updateValuesFromRangeBearing();
    void useHeading();
    void updateGhostShipPosition();
    void resetGhostShipPosition();
    void updateMinCoverage();
    void resetMinCoverage();
    void updateGhostShipOffset();
    void resetGhostShipOffset();
    void updateGhostShipConfigSettings();
    void resetGhostConfigSettings();
    void handlePrimaryVesselSettingsChanged();
    void handleCoverageAlertComboChanged();
    void centerOnGhostShip();
    void submit();
    void reset();
    void handleGetPointToggled(bool checked_);

protected slots:
    void handleCancelPointRequest() override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setReferencePosition(const lxgeodesy::coordLL_t& raw);
    void setLatLonEditors(const lxgeodesy::coordLL_t& display);
    void setXYEditors(const lxgeodesy::coordXY_t& xy);
    void clearRangeBearing();
    // Unchecks "Get point" and, when the pick was this page's, tells the overhead window it is over.
    void endOwnPick();
    void writeRangeBearing(const lxgeodesy::coordLL_t& display);
    bool validateInputs();
    struct private_t;
    private_t* d;
};

}
