#pragma once
// The vertex editor of the object editor: one vertex typed as display
// latitude and longitude, as grid northing and easting, or as range and
// bearing from the previous vertex, or picked on the map; editing one form
// fills the other two. OK stores the position in the raw datum and accepts.
// Radians inside; the grid and range fields in the GUI's distance unit, the
// bearing in degrees. GUI thread only.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QDialog>

namespace hestrel::overhead {

class dlgObjectPointDetails_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgObjectPointDetails_t(QWidget* parent);
    ~dlgObjectPointDetails_t() override;

    const lxgeodesy::coordLL_t& point() const;
    bool newPoint() const;
    void setIsFirstPoint(bool first);
    void setPoint(const lxgeodesy::coordLL_t& point, bool newPoint);
    void setPreviousPoint(const lxgeodesy::coordLL_t& point);

signals:
    void setPointRequest();
    void cancelPointRequest();

public slots:
    void receiveMapPoint(const lxgeodesy::coordXY_t& point);
    void handleSetPointRequest();
    void handleCancelPointRequest();

private slots:
    void submit();
    void updateValuesFromLatLon();
    void followSettings();
    void updateValuesFromXY();
    void updateValuesFromRangeBearing();
    void handleGetPointToggled(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void endPick();
    void showGrid(const lxgeodesy::coordLL_t& display);
    void showRangeBearing(double range, double bearing);
    void showDisplayPosition(const lxgeodesy::coordLL_t& display);
    void warnInvalidCoordinates();
    struct private_t;
    private_t* d;
};

}
