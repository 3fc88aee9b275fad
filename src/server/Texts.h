// Texts the server makes for people: the readable message of a server error
// (orvex.pkg_erro.mensagem_erro) and the display form of a tax number (orvex.formata_cnpj).
#pragma once

#include <QString>

namespace server {

// The Portuguese message for a raw server error text; the text after the code for errors that
// the routines raise on purpose (ORA-20000 to ORA-20999); the raw text when no rule applies; a
// null QString for a null text.
QString errorMessage(const QString& raw);

// 14 digits: "99.999.999/9999-99" (CNPJ); 11 digits: "999.999.999-99" (CPF); otherwise the text
// as given (null stays null).
QString formatTaxNumber(const QString& number);

}  // namespace server
