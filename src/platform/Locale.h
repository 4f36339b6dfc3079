// The user's decimal separator, from the regional setting of the environment.
#pragma once

namespace platform {

// The first character of the decimal point of the locale named by LC_ALL, else LC_NUMERIC,
// else LANG, read afresh on every call; "." when none is set, for the C locale, or when the
// separator does not fit one byte.
char UserDecimalSeparator();

}  // namespace platform
