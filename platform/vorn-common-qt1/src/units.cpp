/*
 * Converts distances and speeds between units using factor tables that give metres, or metres per
 * second, per unit, and maps each unit to and from its short text. Every conversion goes through
 * the base unit as value × factor(from) ÷ factor(to).
 */
#include <vorn-common-qt1/units.h>

#include <cfloat>
#include <cmath>

namespace vorn_common_qt {

namespace {
struct distanceRow_t { distanceUnit_t unit; double metres; const char* text; };
// The US survey foot is defined as 1200/3937 m and the international foot as exactly 0.3048 m.
constexpr distanceRow_t distanceTable[] = {
    {distanceMetres, 1.0, "m"},
    {distanceUsSurveyFeet, 1200.0 / 3937.0, "ftUS"},
    {distanceInternationalFeet, 0.3048, "ft"},
};
struct speedRow_t { speedUnit_t unit; double metresPerSecond; const char* text; };
// A knot is 1852 m per hour, about 0.51444 m/s.
constexpr speedRow_t speedTable[] = {
    {speedKnots, 1852.0 / 3600.0, "kn"},
    {speedMetresPerSecond, 1.0, "m/s"},
    {speedKilometresPerHour, 1000.0 / 3600.0, "km/h"},
};

template <typename Row, size_t N, typename Unit>
const Row* findRow(const Row (&table)[N], Unit unit)
{
    for (const Row& r : table)
        if (r.unit == unit)
            return &r;
    return nullptr;
}

template <typename Row, size_t N, typename Unit>
Unit fromText(const Row (&table)[N], const QString& text, bool* ok)
{
    for (const Row& r : table) {
        if (text == QLatin1String(r.text)) {
            if (ok)
                *ok = true;
            return r.unit;
        }
    }
    if (ok)
        *ok = false;
    // Unknown text gives the table's first unit with *ok false: metres for distance and knots for
    // speed. Matching is exact and case-sensitive.
    return table[0].unit;
}
}

double metresPerUnit(distanceUnit_t unit)
{
    const distanceRow_t* r = findRow(distanceTable, unit);
    // A unit missing from the table counts as factor 1, so it converts like the base unit.
    return r ? r->metres : 1.0;
}

double metresPerSecondPerUnit(speedUnit_t unit)
{
    const speedRow_t* r = findRow(speedTable, unit);
    return r ? r->metresPerSecond : 1.0;
}

double convertDistance(double value, distanceUnit_t from, distanceUnit_t to)
{
    if (from == to || std::fabs(value) == DBL_MAX)   // the "not set" mark stays as it is
        return value;
    // For example, 10 ft to m gives 10 × 0.3048 ÷ 1 = 3.048. ±DBL_MAX passes through unconverted.
    return value * metresPerUnit(from) / metresPerUnit(to);
}

double convertSpeed(double value, speedUnit_t from, speedUnit_t to)
{
    if (from == to || std::fabs(value) == DBL_MAX)   // the "not set" mark stays as it is
        return value;
    // For example, 10 kn to km/h gives 10 × 0.51444 ÷ 0.27778 ≈ 18.52.
    return value * metresPerSecondPerUnit(from) / metresPerSecondPerUnit(to);
}

QString distanceUnitString(distanceUnit_t unit)
{
    const distanceRow_t* r = findRow(distanceTable, unit);
    // A unit missing from the table gives an empty string.
    return r ? QString::fromLatin1(r->text) : QString();
}

QString speedUnitString(speedUnit_t unit)
{
    const speedRow_t* r = findRow(speedTable, unit);
    return r ? QString::fromLatin1(r->text) : QString();
}

distanceUnit_t distanceUnitFromString(const QString& text, bool* ok)
{
    return fromText<distanceRow_t, std::size(distanceTable), distanceUnit_t>(distanceTable, text, ok);
}

speedUnit_t speedUnitFromString(const QString& text, bool* ok)
{
    return fromText<speedRow_t, std::size(speedTable), speedUnit_t>(speedTable, text, ok);
}

}
