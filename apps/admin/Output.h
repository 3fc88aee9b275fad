// How entrega-admin prints query results: one line per row, values separated by "|".
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class DriverStatement;
}

namespace admin {

// NULL as nothing; numbers with at most 15 significant digits, no trailing zeros, "." as the
// decimal point; dates as YYYY-MM-DD HH:MM:SS; binary values in hexadecimal.
QString formatValue(const QVariant& value);
QString formatNumber(double value);

// Prints an executed query's rows as they are read, nothing kept but the row at hand: `line`
// gets the header of column names, then one line per row as soon as the row is read, values
// separated by "|" (without the line end).
void printRows(db::DriverStatement& statement, const std::function<void(const QString&)>& line);

}  // namespace admin
