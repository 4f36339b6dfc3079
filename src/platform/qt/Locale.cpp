// The user's decimal separator, from the regional setting of the environment.
#include "platform/Locale.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace platform {

char UserDecimalSeparator() {
  // The same variables, in the same order, as QLocale::system() on Unix; read here because
  // QLocale::system() reads them once per process and never again.
  QString name = qEnvironmentVariable("LC_ALL");
  if (name.isEmpty()) name = qEnvironmentVariable("LC_NUMERIC");
  if (name.isEmpty()) name = qEnvironmentVariable("LANG");
  if (name.isEmpty()) return '.';
  const QString point = QLocale(name).decimalPoint();
  if (point.isEmpty()) return '.';
  const char16_t first = point.front().unicode();
  return first < 0x100 ? static_cast<char>(first) : '.';
}

}  // namespace platform
