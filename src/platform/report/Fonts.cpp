// The report font table: Arial drawn with Liberation Sans, Tahoma with Wine's Tahoma (both made
// to the originals' metrics), with a near family when the stand-in is missing.
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace report {

namespace {

struct StandIn {
  const char* family;
  const char* replacement;
  const char* files[2];  // loaded into the application when present (not in the font folders)
  const char* fallback;  // when the replacement is not installed
};

constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans", {nullptr, nullptr}, "DejaVu Sans"},
    {"Tahoma",
     "Tahoma",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"},
     "DejaVu Sans Condensed"},
};

QString resolve(const StandIn& s) {
  for (const char* file : s.files)
    if (file && QFile::exists(QString::fromLatin1(file)))
      QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  const QString replacement = QString::fromLatin1(s.replacement);
  return QFontDatabase::hasFamily(replacement) ? replacement : QString::fromLatin1(s.fallback);
}

}  // namespace

QString printFamily(const QString& family) {
  // Resolved once per family: the font database is asked only the first time.
  static QHash<QString, QString> resolved;
  const auto known = resolved.constFind(family);
  if (known != resolved.constEnd()) return *known;
  QString result = family;
  for (const StandIn& s : kStandIns)
    if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0) result = resolve(s);
  resolved.insert(family, result);
  return result;
}

}  // namespace report
