/*
 * Maps each point type to a display name and a colour through one static table indexed by the enum
 * value, so the table order must follow the enum order up to pointUnknown. Name lookups scan the
 * table; value lookups give a fallback for anything at or past pointUnknown.
 */
#include <hestrel-overhead1/pointType.h>

#include <vorn-common-qt1/displayStrings.h>

#include <array>

namespace hestrel::overhead {

namespace {

struct pointTypeInfo_t {
    QString name;
    QColor color;
};

// Built once, on the first call. The array length is pointUnknown, so any enum value without an
// initializer here gets a value-initialized entry: an empty name and an invalid colour.
const std::array<pointTypeInfo_t, pointUnknown>& pointTypes() {
    static const std::array<pointTypeInfo_t, pointUnknown> types{{
        {QStringLiteral("Anchor"), QColor(Qt::magenta)},
        {QStringLiteral("Debris"), QColor(Qt::white)},
        {QStringLiteral("NoGo"), QColor(Qt::cyan)},
        {QStringLiteral("Platform"), QColor(Qt::green)},
        {QStringLiteral("RBS Target"), QColor(255, 128, 0)},
        {QStringLiteral("Site Center"), QColor(Qt::lightGray)},
        {QStringLiteral("Template"), QColor(Qt::blue)},
        {QStringLiteral("Wellhead"), QColor(Qt::yellow)},
        {QStringLiteral("Import"), QColor(200, 191, 231)},
    }};
    return types;
}

}

// Exact, case-sensitive match. Unmatched text, including an empty string, gives pointUnknown. For
// example, "Wellhead" is entry 7 and returns pointType_t(7).
pointType_t pointTypeFromString(const QString& text) {
    const auto& types = pointTypes();
    for (unsigned i = 0; i < types.size(); ++i)
        if (types[i].name == text)
            return pointType_t(i);
    return pointUnknown;
}

const QString& pointTypeString(const pointType_t& type) {
    return unsigned(type) < pointUnknown ? pointTypes()[type].name : vorn_common_qt::UnknownString;
}

const QColor& pointTypeColor(const pointType_t& type) {
    // Static, so the returned reference stays valid after the call.
    static const QColor invalid;
    return unsigned(type) < pointUnknown ? pointTypes()[type].color : invalid;
}

}
