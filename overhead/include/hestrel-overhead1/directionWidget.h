#pragma once
// The "Ship Axes Panel": a small map of its own, bow up (stern up in the main
// map's "Stern Up" mode), with a cross hair telling how far the current point
// lies ahead or astern and to starboard or port of the primary vessel.
// Range in metres, bearing and heading in radians. GUI thread only.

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

    // Follows the primary vessel's data store (heading, range and bearing to
    // the current point). The vessel model hands it in once the primary
    // vessel exists.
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
    void checkDataStoreUpdate(unsigned id, double time, const QVariant& value);
    void updateVesselScale();

private:
    void clear();
    void updateVectorLines();
    struct private_t;
    private_t* d;
};

}
