/*
 * Maps object type values to fixed display texts and back, with the unknown value standing for
 * anything out of range or unmatched.
 */
#include <hestrel-overhead1/objectType.h>

#include <vorn-common-qt1/displayStrings.h>

#include <array>

namespace hestrel::overhead {

namespace {
const std::array<QString, objectUnknown> objectTypeTexts{
    QStringLiteral("Platform"), QStringLiteral("Block"),       QStringLiteral("Flowline"),
    QStringLiteral("Pipeline"), QStringLiteral("Fairway"),     QStringLiteral("Escape Path"),
    QStringLiteral("Cable"),    QStringLiteral("Protected"),   QStringLiteral("NoGo")};
}

const QString& objectTypeString(const objectType_t& type) {
    // The unsigned cast sends negative values to the unknown string as well.
    return unsigned(type) < objectUnknown ? objectTypeTexts[type] : vorn_common_qt::UnknownString;
}

objectType_t objectTypeFromString(const QString& text) {
    // The match is exact and case sensitive, so "nogo" yields objectUnknown.
    for (unsigned i = 0; i < objectTypeTexts.size(); ++i)
        if (objectTypeTexts[i] == text)
            return objectType_t(i);
    return objectUnknown;
}

}
