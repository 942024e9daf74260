#pragma once
// The point editor of the points list: edits copies of one point, or of
// several at once (then only the shared fields, and a field left blank keeps
// each point's own value). Positions are typed as display latitude and
// longitude or as grid northing and easting (each pair fills the other),
// picked on the map or taken from the primary vessel. OK validates, writes
// the form into the copies and accepts; the list page takes them back. It
// never touches a stored point. Distances show in the GUI's distance unit and
// are metres in the copies. GUI thread only.

#include <hestrel-overhead1/point.h>

#include <lxgeodesy1/coordXY.h>

#include <QDialog>
#include <QVector>

namespace hestrel::overhead {

class dlgPointDetails_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgPointDetails_t(QWidget* parent);
    ~dlgPointDetails_t() override;

    void setPoints(QVector<point_t> points, bool newPoint);
    const QVector<point_t>& points() const;
    bool newPoint() const;

signals:
    void setPointRequest();
    void cancelPointRequest();

public slots:
    void receiveMapPoint(const lxgeodesy::coordXY_t& point);
    void handleSetPointRequest();
    void handleCancelPointRequest();

private slots:
    void submit();
    void updateDistances();
    void useHere();
    void handleGetPointToggled(bool on);
    void checkPointType();
    void updateValuesFromLatLon();
    void updateValuesFromXY();
    void handlePrimaryVesselSettingsChanged();
    void checkCurrentPoint();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void makeConnections();
    bool validateInputs();
    void endPick();
    bool editorPosition(lxgeodesy::coordLL_t& display) const;
    void showDisplayPosition(const lxgeodesy::coordLL_t& display);
    struct private_t;
    private_t* d;
};

}
