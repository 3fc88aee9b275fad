// The statement rewrites the lookup dialogs and the item grid share: the search condition built
// from an operator and a typed value, the search pattern of the simple lookup, and the ordering
// by a clicked column. The typed value always ends up inside a string literal with its quotes
// doubled, so it can never change what the statement does.
#pragma once

#include <QString>
#include <QStringList>

namespace entrega::lookup {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// A string literal: enclosed in single quotes, every single quote inside doubled.
QString quotedLiteral(const QString& value);
// A column name in double quotes, an inner double quote doubled.
QString quotedIdentifier(const QString& name);
// Trims blanks and control characters from both ends.
QString trimControl(const QString& text);

// The comparison for one operator of the lookup lists ("Contendo", "Iniciado", "Finalizado",
// "=", "<", "<=", ">", ">=", "<>") and a value, followed by one blank.
QString Predicado(const QString& operador, const QString& valor);

enum class PatternMode { Contains, StartsWith, EndsWith };
// The pattern of the simple lookup: the text in upper case (a to z only), trimmed, wrapped in
// '%' by mode.
QString searchPattern(const QString& text, PatternMode mode);

enum class CaseMode { Upper, Lower, AsStored };
// The condition line of a search over the wrapped statement: WHERE <column expression>
// <Predicado>.
QString searchCondition(const QString& column, const QString& operador, const QString& value,
                        CaseMode mode);

// Lines of the wrapped lookup statement: "SELECT * FROM (", the caller's statement, ")", the
// two markers and, when given, the initial ORDER BY line.
QStringList wrappedStatement(const QString& callerSql, const QString& orderField = {});
// Replaces the condition between the markers by `conditionLine`.
QStringList withSearchCondition(QStringList lines, const QString& conditionLine);
// Replaces everything from the last ORDER BY marker on by the marker and an ascending order on
// `field`.
QStringList withOrderBy(QStringList lines, const QString& field);

// The simple lookup's title click on a full statement text (lines each ended by CR LF): keeps
// the head and the first "where" condition, and orders by `field`, ascending on the first click
// and toggling on the next ones. Returns the new text (without a final line break).
QString alternaOrdenacaoSql(const QString& sqlText, const QString& field);

// The item grid's title click: cuts the text at the ORDER BY marker, or wraps it once in an
// outer query, then orders by `field`. Returns the new lines.
QStringList ordenaPelaColunaSql(const QString& sqlText, const QString& field);

}  // namespace entrega::lookup
