// How entrega-admin prints query results: one line per row, values separated by "|".
#pragma once

#include <QString>
#include <QVariant>

namespace admin {

// NULL as nothing; numbers with at most 15 significant digits, no trailing zeros, "." as the
// decimal point; dates as YYYY-MM-DD HH:MM:SS; binary values in hexadecimal.
QString formatValue(const QVariant& value);
QString formatNumber(double value);

}  // namespace admin
