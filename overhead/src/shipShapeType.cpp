/*
 * Maps each ship shape preset to its hull outline and display name, and a name back to its preset.
 * One static table, built on first use, holds each preset's bow, shoulder, half width and stern.
 * shipPointsFromType turns one row into a five-point outline, and the two string functions look
 * names up in the same table.
 */
#include <hestrel-overhead1/shipShapeType.h>

#include <array>

namespace hestrel::overhead {

namespace {

// Bow tip, shoulder, half width and stern of a preset, metres from the datum.
struct presetInfo_t {
    QString name;
    double bow, shoulder, halfWidth, stern;
};

const std::array<presetInfo_t, shipShapeTypeCount>& presets() {
    static const std::array<presetInfo_t, shipShapeTypeCount> table{{
        {QStringLiteral("OSV - Anchor Handler"), 42, 25, 9, 42},
        {QStringLiteral("OSV - DP2"), 46, 27, 10, 45},
        {QStringLiteral("OSV - Construction"), 82, 49, 15, 81},
        {QStringLiteral("Shuttle Tanker"), 103, 62, 16, 103},
        {QStringLiteral("FPSO"), 121, 72, 21, 120},
        {QStringLiteral("Drill Ship"), 128, 77, 19, 127},
        {QStringLiteral("QEL Tug Boat"), 26, 15, 8, 25},
        {QStringLiteral("QEL 280 OSV"), 43, 25, 9.5, 43},
        {QStringLiteral("QEL Crew Boat"), 29, 17, 5, 29},
        {QStringLiteral("Custom Shape"), 0, 0, 0, 0},
    }};
    return table;
}

}

QVector<QPointF> shipPointsFromType(shipShapeType_t type) {
    if (type == shipShapeCustom)
        return {};
    // Any type past the custom one falls back to the drill ship row. Example: the first row gives
    // (0,42), (9,25), (9,-42), (-9,-42), (-9,25), with x across the ship and y along it.
    const presetInfo_t& p = presets()[type < shipShapeCustom ? type : shipShapeDrillShip];
    return {QPointF(0, p.bow), QPointF(p.halfWidth, p.shoulder), QPointF(p.halfWidth, -p.stern),
            QPointF(-p.halfWidth, -p.stern), QPointF(-p.halfWidth, p.shoulder)};
}

const QString& shipShapeTypeString(shipShapeType_t type) {
    return presets()[type < shipShapeTypeCount ? type : shipShapeDrillShip].name;
}

shipShapeType_t shipShapeTypeFromString(const QString& text) {
    for (unsigned t = 0; t < shipShapeTypeCount; ++t)
        if (presets()[t].name == text)
            return shipShapeType_t(t);
    // Text that matches no row's name exactly gives the custom type.
    return shipShapeCustom;
}

}
