/*
 * Parses "ATS,<target>,<date>,<hhmmss[.ss]>,<north>,<east>,<depth>" into a record that is valid
 * only when all seven fields read. The date field may be empty, but when it is not empty it must
 * be a real calendar day. decodeDate passes on the date of a valid, dated record.
 */
#include <vorn-decode/atsAsciiMsg.h>

#include <vorn-decode/telegramField.h>

#include <glib.h>

namespace vorn {
namespace {
constexpr size_t maxTargetLength = 32;

// A target name has 1 to 32 printable ASCII characters.
bool targetName(std::string_view text)
{
    if (text.empty() || text.size() > maxTargetLength)
        return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// Eight digits read as year, month and day; a number that is no calendar day, such as month 13, is
// refused and date is left unchanged.
bool compactDate(std::string_view text, dateTime_t& date)
{
    uint32_t y, m, d;
    if (text.size() != 8 || !field::digits(text.substr(0, 4), y) || !field::digits(text.substr(4, 2), m)
        || !field::digits(text.substr(6, 2), d))
        return false;
    dateTime_t candidate(int(y), m, d);
    if (!candidate.isValid())
        return false;
    date = candidate;
    return true;
}
}

atsAsciiMsg_t::atsAsciiMsg_t(const char* line, size_t length)
{
    auto fields = field::split(field::trimLineEnd(std::string_view(line, line ? length : 0)));
    // A rejected line leaves valid_ false, which is what callers check through isValid.
    if (fields.size() != 7 || fields[0] != "ATS" || !targetName(fields[1])
        || !field::timeOfDay(fields[3], secondsOfDay_) || !field::decimal(fields[4], north_)
        || !field::decimal(fields[5], east_) || !field::decimal(fields[6], depth_)) {
        g_debug("ATS ASCII telegram rejected");
        return;
    }
    // An empty date field is accepted and leaves hasDate_ false, so decodeAtsAscii falls back to
    // the data timestamp's day.
    hasDate_ = compactDate(fields[2], date_);
    if (!hasDate_ && !fields[2].empty()) {
        g_debug("ATS ASCII telegram rejected: malformed date");
        return;
    }
    target_ = std::string(fields[1]);
    valid_ = true;
}

bool decodeDate(const atsAsciiMsg_t& msg, dateTime_t& date)
{
    if (!msg.isValid() || !msg.hasDate())
        return false;
    date = msg.date();
    return true;
}
}
