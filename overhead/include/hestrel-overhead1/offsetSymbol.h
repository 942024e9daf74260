#pragma once
// The map symbol of an offset.

#include <QString>

namespace hestrel::overhead {

enum offsetSymbol_t : unsigned { offsetCircle = 0, offsetSquare = 1, offsetTriangle = 2, offsetSymbolCount = 3 };

// The symbol's name; the common unknown text for a value without one.
const QString& offsetSymbolString(offsetSymbol_t symbol);
// The symbol of that name, offsetSymbolCount when none.
offsetSymbol_t offsetSymbolFromString(const QString& text);

}
