// Users, roles and rights: Argon2id password hashes (libsodium), the login check of new
// sessions, the role password and the print rights.
#include "Internal.h"
#include "OracleServer.h"
#include "Rights.h"
#include "Routines.h"

#include "platform/db/Database.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <sodium.h>
#include <QRegularExpression>
#include <atomic>

namespace server {

namespace {

// sodium_init returns 0 the first time and 1 when the library is already set up, so both count as
// ready. The result is kept for the life of the process: after a failure each later call raises
// 20029 again without retrying.
void ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) raise(20029, QStringLiteral("Biblioteca de criptografia indisponível."));
}

[[noreturn]] void refuseLogin() {
  throw db::DatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"),
                          1017, db::ErrorCategory::Auth);
}

}  // namespace

// Needs only a SQLite connection, not a logged-in session, unlike sessionOf. Raises 20028 for a
// connection of another driver.
sqlite3* nativeHandle(db::Database& database) {
  auto* connection = dynamic_cast<db::sqlite::SqliteConnection*>(&database.connection());
  if (!connection) raise(20028, QStringLiteral("A base não está num servidor deste produto."));
  return connection->handle();
}

// The reference is borrowed: the connection's state keeps the session, so it must not be used
// after the connection is gone.
SessionState& sessionOf(db::Database& database) {
  auto* connection = dynamic_cast<db::sqlite::SqliteConnection*>(&database.connection());
  if (!connection || !connection->state().server)
    raise(20028, QStringLiteral("A base não está num servidor deste produto."));
  return *static_cast<SessionState*>(connection->state().server.get());
}

// The result is a text holding the algorithm, cost, salt and hash. The salt is random, so hashing
// one password twice gives two different texts; compare through verifyPassword, not by equality.
QString hashPassword(const QString& password, HashCost cost) {
  ensureSodium();
  const QByteArray utf8 = password.toUtf8();
  const bool minimum = cost == HashCost::Minimum;
  char out[crypto_pwhash_STRBYTES];
  const int rc = crypto_pwhash_str_alg(
      out, utf8.constData(), quint64(utf8.size()),
      minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
      minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
      crypto_pwhash_ALG_ARGON2ID13);
  if (rc != 0) raise(20029, QStringLiteral("Memória insuficiente para gerar a senha."));
  return QString::fromLatin1(out);
}

namespace {

std::atomic<quint64> verifications{0};

// A hash that no password matches, made with the parameters of `model` (a stored hash), so that
// verifying it costs what verifying a stored one does. Without a model, one made once at the
// cost real users get.
QString unmatchableLike(const QString& model) {
  // The text after the last '$' is the hash proper; what precedes it holds the cost and the salt.
  // Keeping that part and the length makes the verification do the full work: a model ending in
  // "$abcd" gives one ending in "$AAAA".
  const qsizetype last = model.lastIndexOf(QLatin1Char('$'));
  if (model.startsWith(QLatin1String("$argon2")) && last > 0 && last < model.size() - 1)
    return model.left(last + 1) + QString(model.size() - last - 1, QLatin1Char('A'));
  static const QString fallback =
      hashPassword(randomPassword(32, QStringLiteral("0123456789")), HashCost::Interactive);
  return fallback;
}

}  // namespace

// The cost and salt are read from the hash itself, so hashes made at either HashCost verify here.
// A malformed hash gives false, as a wrong password does.
bool verifyPassword(const QString& hash, const QString& password) {
  ensureSodium();
  ++verifications;
  const QByteArray h = hash.toLatin1();
  const QByteArray p = password.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), p.constData(), quint64(p.size())) == 0;
}

quint64 passwordVerifications() {
  return verifications.load();
}

// One letter plus up to 29 more characters makes the limit of 30. The name is trimmed and put in
// upper case before the test, so " ana_1 " gives "ANA_1", while "1ANA" raises 20020.
QString checkedName(const QString& name) {
  static const QRegularExpression valid(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,29}$"));
  const QString upper = name.trimmed().toUpper();
  if (!valid.match(upper).hasMatch())
    raise(20020, QStringLiteral("Nome inválido: use letras, dígitos, _, $ ou #, até 30 caracteres, "
                                "começando por letra."));
  return upper;
}

// Returns the name in upper case, as the tables store it. It does not go through checkedName, so a
// badly formed name gets the same ORA-01017 as an unknown one.
QString authenticate(SessionState& state, const QString& user, const QString& password) {
  const QString name = user.trimmed().toUpper();
  if (name.isEmpty() || password.isEmpty()) refuseLogin();
  QString hash;
  QString model;
  try {
    InternalScope scope(state);
    native::Statement s(state.handle(),
                        "SELECT S.HASH FROM \"ORVEX.SENHA\" S JOIN \"ORVEX.USUARIO\" U "
                        "ON U.USERNAME = S.NOME WHERE S.TIPO = 'U' AND S.NOME = ?1");
    s.bind(1, name);
    if (s.step()) hash = s.text(0);
    if (hash.isEmpty()) {
      // 'U' sorts after 'R', so descending order takes a user's hash as the model before a role's.
      // With no row at all the model stays empty and unmatchableLike uses its fallback.
      native::Statement any(state.handle(),
                            "SELECT HASH FROM \"ORVEX.SENHA\" ORDER BY TIPO DESC LIMIT 1");
      if (any.step()) model = any.text(0);
    }
  } catch (const db::DatabaseError&) {
    // a file without the server's tables knows no user
  }
  // An unknown user costs the same verification as a known one: the time a refusal takes does
  // not tell which names exist.
  const bool known = !hash.isEmpty();
  const bool proved = verifyPassword(known ? hash : unmatchableLike(model), password);
  if (!known || !proved) refuseLogin();
  return name;
}

// Creates the user or, if it exists, changes only its password.
void setUserPassword(db::Database& database, const QString& name, const QString& password,
                     HashCost cost) {
  const QString user = checkedName(name);
  if (user == QLatin1String(kOwnerName))
    raise(20021, QStringLiteral("O dono do servidor entra sem senha e não recebe uma."));
  if (password.isEmpty()) raise(20022, QStringLiteral("A senha não pode ser vazia."));
  const QString hash = hashPassword(password, cost);
  SessionState& state = sessionOf(database);
  // Must come before the InternalScope: the SQLite rights check lets the server's own work pass,
  // so this is what stops a user's session.
  requireOwner(state);
  InternalScope scope(state);
  sqlite3* db = state.handle();
  // Both rows are committed together, because authenticate joins the two tables and a hash without
  // its user row would not log in.
  native::Transaction transaction(db);
  // Inserts nothing for an existing user, which keeps its USER_ID and CREATED. The first user of
  // an empty table gets 100 + 1 = 101, the next 102.
  native::Statement insertUser(
      db,
      "INSERT INTO \"ORVEX.USUARIO\" (USERNAME, USER_ID, CREATED) "
      "SELECT ?1, (SELECT IFNULL(MAX(USER_ID), 100) + 1 FROM \"ORVEX.USUARIO\"), ?2 "
      "WHERE NOT EXISTS (SELECT 1 FROM \"ORVEX.USUARIO\" WHERE USERNAME = ?1)");
  insertUser.bind(1, user).bind(2, nowDayNumber()).run();
  native::Statement upsert(db,
                           "INSERT INTO \"ORVEX.SENHA\" (TIPO, NOME, HASH) VALUES ('U', ?1, ?2) "
                           "ON CONFLICT (TIPO, NOME) DO UPDATE SET HASH = excluded.HASH");
  upsert.bind(1, user).bind(2, hash).run();
  transaction.commit();
}

// TIPO 'R' is part of the key, so a role and a user of the same name keep separate passwords. No
// user row is made.
void setRolePassword(db::Database& database, const QString& role, const QString& password,
                     HashCost cost) {
  const QString name = checkedName(role);
  if (password.isEmpty()) raise(20022, QStringLiteral("A senha não pode ser vazia."));
  const QString hash = hashPassword(password, cost);
  SessionState& state = sessionOf(database);
  requireOwner(state);
  InternalScope scope(state);
  native::Statement upsert(state.handle(),
                           "INSERT INTO \"ORVEX.SENHA\" (TIPO, NOME, HASH) VALUES ('R', ?1, ?2) "
                           "ON CONFLICT (TIPO, NOME) DO UPDATE SET HASH = excluded.HASH");
  upsert.bind(1, name).bind(2, hash).run();
}

// The user name is put in upper case, but form and action are only trimmed and keep their letter
// case. Repeating a right changes nothing.
void grantRight(db::Database& database, const QString& user, const QString& form,
                const QString& action) {
  const QString name = checkedName(user);
  if (form.trimmed().isEmpty() || action.trimmed().isEmpty())
    raise(20023, QStringLiteral("Informe o formulário e a ação do direito."));
  SessionState& state = sessionOf(database);
  requireOwner(state);
  InternalScope scope(state);
  native::Statement known(state.handle(), "SELECT 1 FROM \"ORVEX.USUARIO\" WHERE USERNAME = ?1");
  known.bind(1, name);
  if (!known.step()) raise(20024, QStringLiteral("Usuário %1 não existe.").arg(name));
  native::Statement grant(
      state.handle(),
      "INSERT OR IGNORE INTO \"ORVEX.DIREITO_USUARIO\" (USERNAME, NOME_FORM, ACAO) "
      "VALUES (?1, ?2, ?3)");
  grant.bind(1, name).bind(2, form.trimmed()).bind(3, action.trimmed()).run();
}

// The alphabet must not be empty. randombytes_uniform gives an index from 0 to size - 1 with equal
// chances, which a plain remainder would not. A length of 0 gives an empty text.
QString randomPassword(int length, const QString& alphabet) {
  ensureSodium();
  QString out;
  for (int i = 0; i < length; ++i)
    out += alphabet.at(int(randombytes_uniform(quint32(alphabet.size()))));
  return out;
}

// 1 + 28 = 29 characters beginning with a letter, a form that checkedName would also accept.
QString newRolePassword() {
  return randomPassword(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) +
         randomPassword(28, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
}

}  // namespace server
