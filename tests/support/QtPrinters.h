// Readable GoogleTest output for Qt strings and lists.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Lets GoogleTest print Qt values as readable text when an assertion fails: strings in quotes,
// lists in braces, and an invalid QVariant as a null mark.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "{" << l.join(QStringLiteral(", ")).toStdString() << "}";
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString().toStdString() : std::string("<null>"));
}
