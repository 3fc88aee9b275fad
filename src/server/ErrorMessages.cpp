// Readable messages for server errors and the display form of tax numbers.
#include "Texts.h"

#include <QRegularExpression>

namespace server {

namespace {

// Turns raw server error text into a message for the screens and puts punctuation into tax
// numbers. For errors, the first ORA code found in the text decides: the range used by the
// routines keeps its own wording, and other codes are looked up in a table of fixed messages.
// Input that neither function recognises comes back unchanged, and null stays null.
struct Rule {
  int code;
  const char* message;
};

// The common failures of the server, in the words the screens show.
constexpr Rule kRules[] = {
    {1, "Registro já cadastrado: o valor informado duplica uma chave única."},
    {1400, "Campo obrigatório não informado."},
    {1407, "Campo obrigatório não informado."},
    {2290, "Valor não permitido para o campo."},
    {2291, "Registro relacionado não encontrado: a referência informada não existe."},
    {2292, "O registro não pode ser excluído ou alterado: existem registros que dependem dele."},
    {1403, "Nenhum registro encontrado."},
    {1422, "A consulta retornou mais de um registro."},
    {1722, "Número inválido."},
    {1858, "Data inválida."},
    {1861, "Data inválida."},
    {942, "Tabela ou visão inexistente."},
    {904, "Coluna ou identificador inválido."},
    {54, "Registro em uso por outro usuário. Tente novamente em instantes."},
    {60, "Registro em uso por outro usuário. Tente novamente em instantes."},
    {3113, "Sem conexão com o banco de dados."},
    {3114, "Sem conexão com o banco de dados."},
    {12154, "Sem conexão com o banco de dados."},
    {1017, "Usuário ou senha inválidos."},
    {1031, "Privilégios insuficientes para esta operação."},
    {1438, "Valor maior que o permitido para o campo."},
    {12899, "Valor maior que o permitido para o campo."},
};

}  // namespace

QString errorMessage(const QString& raw) {
  if (raw.isNull()) return {};
  static const QRegularExpression code(QStringLiteral("ORA-(\\d{5}):?"));
  const QRegularExpressionMatch m = code.match(raw);
  if (!m.hasMatch()) return raw;
  const int number = m.captured(1).toInt();
  if (number >= 20000 && number <= 20999) {
    // The routine's own text, up to the next server line (ORA-06512 and the like).
    QString text = raw.mid(m.capturedEnd());
    static const QRegularExpression next(QStringLiteral("\\s*\\n?\\s*ORA-\\d{5}"));
    const QRegularExpressionMatch n = next.match(text);
    if (n.hasMatch()) text = text.left(n.capturedStart());
    return text.trimmed();
  }
  // The codes are compared as numbers, so the zeros in ORA-00054 do not matter and it finds the
  // rule for 54.
  for (const Rule& rule : kRules)
    if (rule.code == number) return QString::fromUtf8(rule.message);
  return raw;
}

// 12345678901234 becomes 12.345.678/9012-34 and 12345678901 becomes 123.456.789-01. Only the
// length is looked at; check digits are not verified.
QString formatTaxNumber(const QString& number) {
  if (number.isNull()) return {};
  const QString t = number.trimmed();
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  // Text that already has punctuation fails this test and is returned as it came, including its
  // outer spaces.
  if (!digits.match(t).hasMatch()) return number;
  if (t.size() == 14)
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(t.mid(0, 2), t.mid(2, 3), t.mid(5, 3), t.mid(8, 4), t.mid(12, 2));
  if (t.size() == 11)
    return QStringLiteral("%1.%2.%3-%4").arg(t.mid(0, 3), t.mid(3, 3), t.mid(6, 3), t.mid(9, 2));
  return number;
}

}  // namespace server
