/*
 * Maps each offset symbol to its display name and back, by position in one name table; a value
 * past the table gets the shared unknown string.
 */
#include <hestrel-overhead1/offsetSymbol.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
const QString offsetSymbolNames[offsetSymbolCount] = {QStringLiteral("Circle"), QStringLiteral("Square"),
                                          QStringLiteral("Triangle")};
}

const QString& offsetSymbolString(offsetSymbol_t symbol) {
    return symbol < offsetSymbolCount ? offsetSymbolNames[symbol] : vorn_common_qt::UnknownString;
}

offsetSymbol_t offsetSymbolFromString(const QString& text) {
    for (unsigned s = 0; s < offsetSymbolCount; ++s)
        if (offsetSymbolNames[s] == text)
            return offsetSymbol_t(s);
    // No exact match, including a difference only in case, returns offsetSymbolCount as the
    // not-found result.
    return offsetSymbolCount;
}

}
