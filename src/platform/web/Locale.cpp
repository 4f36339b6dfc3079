// The user's decimal separator, from the browser's language.
#include "platform/Locale.h"

#include "platform/web/Dom.h"

namespace platform {

// The decimal separator of the browser's first language (navigator.language), read afresh on
// every call; "." when it does not fit one byte of Latin-1.
char UserDecimalSeparator() { return static_cast<char>(vorkan_dom_decimal_separator()); }

}  // namespace platform
