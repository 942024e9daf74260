#pragma once
// The built-in ship outlines and the custom outline.
//
// A preset outline has five points in metres in vessel axes (x to starboard,
// y to the bow, origin at the vessel datum): bow tip, starboard shoulder,
// starboard stern corner, port stern corner, port shoulder.

#include <QPointF>
#include <QString>
#include <QVector>

namespace hestrel::overhead {

enum shipShapeType_t : unsigned {
    shipShapeAnchorHandler = 0,
    shipShapeDp2 = 1,
    shipShapeConstruction = 2,
    shipShapeShuttleTanker = 3,
    shipShapeFpso = 4,
    shipShapeDrillShip = 5,
    shipShapeTugBoat = 6,
    shipShapeOsv280 = 7,
    shipShapeCrewBoat = 8,
    shipShapeCustom = 9,
    shipShapeTypeCount = 10
};

// The preset's five points; none for the custom outline; the drill ship's
// for any value without a preset.
QVector<QPointF> shipPointsFromType(shipShapeType_t type);
// The preset's name; the drill ship's for a value without one.
const QString& shipShapeTypeString(shipShapeType_t type);
// The preset of that name; the custom outline for any other text.
shipShapeType_t shipShapeTypeFromString(const QString& text);

}
