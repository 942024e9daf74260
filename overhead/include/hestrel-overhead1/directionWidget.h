#pragma once
// The "Ship Axes Panel": a small map of its own, bow up (stern up in the main
// map's "Stern Up" mode), with a cross hair telling how far the current point
// lies ahead or astern and to starboard or port of the primary vessel.
// The outline is the primary vessel's shape on a vessel of the panel's own,
// zoomed to fit. Range in metres, bearing and heading in radians. GUI thread only.

#include <hestrel-overhead1/rotationMode.h>

#include <QVariant>
#include <QWidget>

namespace hestrel::overhead {

class crossHairItem_t;
class dataStore_t;
class map_t;

class directionWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit directionWidget_t(QWidget* parent = nullptr);
    ~directionWidget_t() override;

    // Follows a vessel's data store (heading, range and bearing to the current
    // point); the panel follows the primary vessel's from the start.
    void followDataStore(dataStore_t* store);

    map_t* map() const;
    crossHairItem_t* crossHair() const;

public slots:
    void updateBearing(double bearing);
    void updateHeading(double heading);
    void updateRange(double range);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void handleMapRotationModeChanged(hestrel::overhead::rotationMode_t mode);
    void handlePrimaryVesselSettingsChanged();
    void checkDataStoreUpdate(unsigned id, double time, const QVariant& value);
    void updateVesselScale();

private:
    void clear();
    void updateVectorLines();
    struct private_t;
    private_t* d;
};

}
