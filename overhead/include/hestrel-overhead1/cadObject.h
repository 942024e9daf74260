#pragma once
// One CAD layer of a project: a drawing file shown on the map, copied by value.
// Copies share the imported drawing and keep it alive together: when the last
// copy of a layer is gone, so is its drawing. A layer whose drawing did not
// import keeps its path, settings and error text and no drawing.
//
// GUI thread, except while a load thread builds its own copies. Positions:
// projected in metres of the display coordinate system (the one that is set),
// geographic in radians, unset = the largest double.

#include <lxcad0/distanceUnit.h>
#include <lxcad0/point.h>
#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>
#include <vorn-common-qt1/units.h>

#include <QObject>
#include <QString>

#include <memory>

namespace lxcad {
class cadDb_t;
}

namespace hestrel::overhead {

lxcad::distanceUnit_t cadDistanceUnit(vorn_common_qt::distanceUnit_t unit);
vorn_common_qt::distanceUnit_t vornDistanceUnit(lxcad::distanceUnit_t unit);

class cadObject_t : public QObject {
    Q_OBJECT
public:
    cadObject_t();
    // The geographic positions are recomputed for the current display
    // coordinate system, never copied.
    cadObject_t(const cadObject_t& other);
    cadObject_t& operator=(const cadObject_t& other);
    ~cadObject_t() override;

    QString name;     // the file's base name
    QString path;     // identifies the layer
    QString errors;   // of the last import, lines separated by "\n"
    bool visible = true;
    lxcad::distanceUnit_t distanceUnit = lxcad::distanceMetres;
    std::shared_ptr<lxcad::cadDb_t> cadDb;

    const lxgeodesy::coordXY_t& projectedPosition() const;
    const lxgeodesy::coordLL_t& referencePosition() const;   // raw datum
    const lxgeodesy::coordLL_t& displayPosition() const;
    bool hasValidPosition() const;
    void setProjectedPosition(const lxgeodesy::coordXY_t& position);
    void setProjectedPosition(const lxcad::point_t& position);

protected slots:
    void projectPosition();

private:
    lxgeodesy::coordXY_t projected_;
    lxgeodesy::coordLL_t reference_;
    lxgeodesy::coordLL_t display_;
};

}
