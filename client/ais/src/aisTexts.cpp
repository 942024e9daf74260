/*
 * Builds display strings for AIS ship types and navigation statuses, each followed by its code
 * through withCode.
 */
#include <vorn-message-ais1/aisTexts.h>

namespace vorn_common_qt {
namespace {
QString withCode(const QString& text, unsigned code) { return QStringLiteral("%1 (%2)").arg(text).arg(code); }

// A group of ten codes: the group alone, four hazard categories, four
// reserved codes, then "no additional info".
QString groupText(const QString& group, unsigned code)
{
    // The last digit picks the variant: 71 gives "Cargo, hazardous A", 75 gives "Cargo, reserved",
    // 79 gives "Cargo, no additional info", and 70 gives just "Cargo".
    const unsigned digit = code % 10;
    if (digit == 0)
        return group;
    if (digit <= 4)
        return group + QStringLiteral(", hazardous ") + QChar('A' + int(digit) - 1);
    if (digit <= 8)
        return group + QStringLiteral(", reserved");
    return group + QStringLiteral(", no additional info");
}

QString shipTypeText(unsigned code)
{
    // Indexed by code minus 30 for codes 30 to 59; the empty entries for 40 to 49 are never read,
    // since the switch below handles that decade.
    static const char* const special[] = {
        "Fishing", "Towing", "Towing, long or wide", "Dredging", "Diving ops", "Military ops", "Sailing",
        "Pleasure craft", "Reserved", "Reserved", "", "", "", "", "", "", "", "", "", "",
        "Pilot vessel", "Search and rescue vessel", "Tug", "Port tender", "Anti-pollution equipment",
        "Law enforcement", "Spare, local vessel", "Spare, local vessel", "Medical transport", "RR Resolution No.18",
    };
    if (code == 0)
        return QStringLiteral("No info");
    if (code < 20)
        return QStringLiteral("Reserved");
    if (code < 30) {
        // Wing in ground has no "no additional info": its 9 is reserved too.
        const QString group = QStringLiteral("Wing in ground");
        return code == 29 ? group + QStringLiteral(", reserved") : groupText(group, code);
    }
    // For example, code 52 reads index 22, "Tug".
    if (code < 40 || (code >= 50 && code < 60))
        return QString::fromLatin1(special[code - 30]);
    switch (code / 10) {
    case 4: return groupText(QStringLiteral("High speed craft"), code);
    case 6: return groupText(QStringLiteral("Passenger"), code);
    case 7: return groupText(QStringLiteral("Cargo"), code);
    case 8: return groupText(QStringLiteral("Tanker"), code);
    // The default handles 90 to 99; codes above 99 never reach here, because toString labels them
    // Unknown first.
    default: return groupText(QStringLiteral("Other"), code);
    }
}
}

QString toString(lxais::shipType_t type)
{
    const unsigned code = unsigned(type);
    return withCode(code <= 99 ? shipTypeText(code) : QStringLiteral("Unknown"), code);
}

QString toString(lxais::positionReportA_t::navigationStatusCode_t status)
{
    static const char* const texts[] = {
        "Under way using engine", "At anchor", "Not under command", "Restricted manuverability",
        "Constrained by draught", "Moored", "Aground", "Engaged in fishing", "Underway sailing",
    };
    const unsigned code = unsigned(status);
    // Codes 0 to 8 have texts, 9 to 14 are reserved, 15 is undefined and any higher code is
    // unknown.
    if (code < sizeof texts / sizeof texts[0])
        return withCode(QString::fromLatin1(texts[code]), code);
    if (code < 15)
        return withCode(QStringLiteral("Reserved"), code);
    return withCode(code == 15 ? QStringLiteral("Undefined") : QStringLiteral("Unknown"), code);
}

}
