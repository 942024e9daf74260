#pragma once
// The "Cursor Position" panel: while switched on, the position under the
// mouse on the main map (latitude, longitude, northing, easting) and the range
// and bearing to it from the primary vessel's primary offset, refreshed every
// 100 ms. Projected positions in metres of the display coordinate system.
// GUI thread only.

#include <hestrel-overhead1/coordMetaTypes.h>
#include <lxgeodesy1/coordXY.h>

#include <QVariant>
#include <QWidget>

namespace hestrel::overhead {

class dataStore_t;

class cursorPositionWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit cursorPositionWidget_t(QWidget* parent = nullptr);
    ~cursorPositionWidget_t() override;

    // Follows the primary vessel's data store (its primary offset, id 4). The
    // vessel model hands it in once the primary vessel exists.
    void followDataStore(dataStore_t* store);

public slots:
    void updatePosition(const lxgeodesy::coordXY_t& position);
    void updateDisplay();
    void toggleActive(bool on);

private slots:
    void checkDataStoreUpdate(unsigned id, double time, const QVariant& value);

private:
    struct private_t;
    private_t* d;
};

}
