#pragma once
// The page "Ship Shape...": chooses a vessel's outline, a preset or a custom
// list of points (metres in vessel axes) that can be edited and read from or
// written to a CSV file ("x,y" per line, no header, in the display distance
// unit). A preview vessel of its own, never handed to the ship manager, draws
// the outline being edited with the vessel's offsets. Only Apply changes the
// vessel. GUI thread only; files are read and written synchronously.

#include <hestrel-overhead1/vesselDialog.h>

#include <vorn-common-qt1/units.h>

#include <QIODevice>
#include <QPointF>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVector>

namespace hestrel::overhead {

class map_t;

class dlgShipShape_t : public vesselDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const QPointF& point);
        // Number (1-based) and the point's texts in the display distance unit.
        void updateTexts(int number);

        QPointF point;
    };

    explicit dlgShipShape_t(vessel_t& vessel);
    ~dlgShipShape_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    // The points of an outline CSV file ("x,y" per line in `unit`, no header)
    // in metres; each bad line adds "<line>: ..." errors and is skipped.
    static QVector<QPointF> readOutlineCsv(QIODevice& file, vorn_common_qt::distanceUnit_t unit, QStringList& errors);

    void drawShip();
    void clearPoints();
    vessel_t& previewVessel() const;
    map_t* previewMap() const;

public slots:
    void updatePointTree();
    void submit();
    void newPoint();
    void editPoint();
    void deletePoint();
    void editPointDone();
    void updateVesselSettings();
    void resetVesselSettings();
    void checkShipShapeType();
    void checkZoomConstraints(double scale);
    void updateVesselOffsets();
    void updateVesselInputOffsets();
    void saveCustomShape();
    void importCustomPoints();
    void exportPoints();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The preview vessel takes the vessel's outline in force.
    void previewVesselShape();
    QVector<QPointF> listedPoints() const;
    void showPoints(const QVector<QPointF>& points);
    item_t* selectedItem() const;
    struct private_t;
    private_t* d;
};

}
