/*
 * Splits one NMEA line into a sentence id and its fields, once nmea::checkFrame has accepted the
 * frame and checksum. The constructor sets valid_ only after every check passes, so callers such
 * as nmeaMsg_t::create must test isValid first. type_ is set only when the id appears in the
 * sentence table.
 */
#include <vorn-decode/nmeaFormat.h>

#include <vorn-decode/nmeaFrame.h>
#include <vorn-decode/telegramField.h>

#include "nmeaSentences.h"

#include <glib.h>

namespace vorn {
namespace {
// Only upper-case letters and digits are allowed, so a lower-case talker rejects the sentence.
bool addressCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}

// A null line is read as empty, which checkFrame reports as frameMissing.
nmeaFormat_t::nmeaFormat_t(const char* line, size_t length)
    : text_(field::trimLineEnd(std::string_view(line, line ? length : 0)))
{
    std::string_view body;
    switch (nmea::checkFrame(text_, body)) {
    case nmea::frameOk:
        break;
    case nmea::frameMissing:
        g_debug("NMEA: no sentence frame");
        return;
    case nmea::frameBadCharacter:
        g_debug("NMEA: reserved or unprintable character in sentence");
        return;
    case nmea::frameBadChecksum:
        g_debug("NMEA: bad checksum");
        return;
    }
    auto parts = field::split(body);
    // split always returns at least one piece, so front() is safe here.
    std::string_view address = parts.front();
    for (char c : address)
        if (!addressCharacter(c))
            return;
    // Proprietary sentences keep their whole address; others drop the talker.
    if (address.size() >= 2 && address[0] == 'P')
        id_ = address;
    else if (address.size() == 5)
        id_ = address.substr(2);
    else {
        // Reached by a non-proprietary address whose length is not five, such as "GPGG"; "GPGGA"
        // would have given "GGA".
        g_debug("NMEA: malformed address");
        return;
    }
    fields_.assign(parts.begin() + 1, parts.end());
    if (const nmeaSentence_t* s = findNmeaSentence(id_))
        type_ = s->type;
    valid_ = true;
}
}
