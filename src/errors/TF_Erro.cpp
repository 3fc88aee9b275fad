// TF_Erro: the error dialog, its two roads for an exception, and the technical information.
#include "TF_Erro.h"

#include "ErroStatements.h"
#include "TF_ErroArtwork.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/Connect.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FontPolicy.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Modal.h"
#include "print/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace entrega {

// Shows an exception to the user in a modal dialog. Translate reads the message and picks one of
// two paths: accounting failures are recorded, listed in their own form and cleared, and other
// messages are translated by the server and shown here. If either path fails, the raw message is
// shown instead. The raw text is kept beside the displayed one, so both can be copied for support.
TF_Erro* F_Erro = nullptr;

namespace {

// Failures of the online accounting integration carry this marker (case matters).
const char* const kAccountingMarker = "CTB_ONLINE";
const QColor kNavy(0, 0, 128);

// Uses a fresh temporary query for each block and lets errors pass to the caller, which relies on
// them to stop or divert the accounting path.
void runBlock(const QStringList& block) {
  auto query = db::makeTempQuery();
  query->setSql(block);
  query->execSql();
}

}  // namespace

// The window has no border, so the OK button and the Fechar item, both leading to
// SpeedButton1Click, are the ways to close it built here.
TF_Erro::TF_Erro(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(QStringLiteral("Mensagem"));
  setBorderStyle(ui::BorderStyle::None);
  setPosition(ui::FormPosition::ScreenCenter);
  setClientSize(479, 208);
  setFont(ui::designerFont(QStringLiteral("MS Sans Serif"), 8));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Without this the white window colour set in the palette would not be painted.
  setAutoFillBackground(true);

  Image1 = ui::make<QLabel>(this, "Image1");
  // The background covers the whole client area and is created first, so that the later controls
  // are stacked above it.
  Image1->setGeometry(0, 0, 479, 208);
  Image1->setPixmap(QPixmap::fromImage(erroBackground(Image1->size())));
  Image2 = ui::make<QLabel>(this, "Image2");
  Image2->setGeometry(164, 14, 53, 57);
  Image2->setPixmap(QPixmap::fromImage(erroIcon(Image2->size())));

  Memo1 = ui::make<QPlainTextEdit>(this, "Memo1");
  Memo1->setGeometry(159, 71, 305, 90);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::StrongFocus);
  QPalette navy = Memo1->palette();
  navy.setColor(QPalette::Text, kNavy);
  navy.setColor(QPalette::Base, Qt::white);
  Memo1->setPalette(navy);
  Memo1->setPlainText(QString());

  SpeedButton1 = ui::make<ui::SpeedButton>(this, "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("&OK"));
  SpeedButton1->setGeometry(270, 169, 100, 25);
  ui::setToolButtonFont(SpeedButton1);
  SpeedButton1->setCursor(Qt::PointingHandCursor);

  PopupMenu1 = ui::make<QMenu>(this, "PopupMenu1");
  Copiarinformaestcnicas1 = ui::addMenuItem(PopupMenu1, "Copiarinformaestcnicas1",
                                            QStringLiteral("Copiar informações técnicas"));
  Fechar1 = ui::addMenuItem(PopupMenu1, "Fechar1", QStringLiteral("Fechar"),
                            QKeySequence(Qt::Key_Return));
  ui::setPopupMenu(Memo1, PopupMenu1);

  ui::onClick(SpeedButton1, this, [this] { SpeedButton1Click(SpeedButton1); });
  ui::onTriggered(Fechar1, this, [this] { SpeedButton1Click(Fechar1); });
  ui::onTriggered(Copiarinformaestcnicas1, this,
                  [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
  Memo1->setFocus();
}

// Being noexcept, it would end the program if an exception escaped, so everything runs inside the
// try and the fallback is noexcept too. The message is declared outside the try so that the
// fallback can still show it.
void TF_Erro::Translate(QObject*, const std::exception& exception) noexcept {
  QString message;
  try {
    message = ui::exceptionMessage(exception);
    // The match is exact in case: a text containing "CTB_ONLINE" takes the accounting path, one
    // with "ctb_online" is translated like any other.
    if (message.contains(QLatin1String(kAccountingMarker), Qt::CaseSensitive))
      processAccountingFailure();
    else
      translateMessage(message);
  } catch (...) {
    // The handler's own work failed (the server, the inconsistency form): the user still
    // learns what went wrong, in the server's own words.
    showRawMessage(message);
  }
}

void TF_Erro::translateMessage(const QString& message) {
  // Keeps the untranslated text for the technical information before anything can replace it.
  sMensagemTecnica = message;
  QString shown = message;
  try {
    auto query = db::makeTempQuery();
    query->setSql(erro::mensagemErroSql());
    query->paramByName(QStringLiteral("1")).setAsString(message);
    query->open();
    shown = query->fieldByName(QStringLiteral("mensagem")).asString();
  } catch (...) {
    shown = message;  // no translation: the raw message stands in for it
  }
  setMessage(shown);
  showMessage();
}

// Records, shows and clears in that order, because the form reads the rows the first block leaves
// behind and the last block deletes them.
void TF_Erro::processAccountingFailure() {
  // A failing recording block raises before anything else: no form and no clearing.
  runBlock(erro::gravaInconsistenciaSql());
  // Holds an error from the form so that the clearing block still runs; it is rethrown afterwards.
  std::exception_ptr failure;
  {
    ui::FormPtr<TF_ProcessarContabilizacaoInconsistencia> form;
    try {
      form = TF_ProcessarContabilizacaoInconsistencia::create();
      F_ProcessarContabilizacaoInconsistencia = form.get();
      // Closing first makes the open read the rows again, including those just recorded.
      form->Q_Inconsistencia->close();
      form->Q_Inconsistencia->open();
      if (!form->Q_Inconsistencia->isEmpty()) form->ShowModal();
    } catch (...) {
      failure = std::current_exception();
    }
    // Reset before the form is destroyed, so the global pointer never refers to a released form.
    F_ProcessarContabilizacaoInconsistencia = nullptr;
  }  // the form is released here, whatever happened
  runBlock(erro::zeraInconsistenciaSql());
  // Reaches the catch in Translate, which then shows the original message rather than this
  // failure's text. An error in the clearing block takes the same route and replaces the held one.
  if (failure) std::rethrow_exception(failure);
}

// The last resort: a failure here is only logged, since there is no further way to tell the user.
void TF_Erro::showRawMessage(const QString& message) noexcept {
  try {
    sMensagemTecnica = message;
    setMessage(message);
    showMessage();
  } catch (const std::exception& e) {
    qWarning() << "error dialog failed:" << e.what();
  } catch (...) {
    qWarning() << "error dialog failed";
  }
}

void TF_Erro::setMessage(const QString& text) {
  QString lines = text;
  // The pair must be replaced before the single character: "A\r\nB" becomes "A\nB", whereas the
  // reverse order would give a blank line between them.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  Memo1->setPlainText(lines);
}

// ShowModal blocks until the user closes the dialog, so callers set the text first.
void TF_Erro::showMessage() {
  // A failure raised while the dialog is up (from its own menu) only changes what it shows.
  if (ui::isModalRun(*this)) return;
  Memo1->setFocus();
  ShowModal();
}

void TF_Erro::SpeedButton1Click(QObject*) {
  done(QDialog::Accepted);
}

QString TF_Erro::technicalInformation() const {
  const QString crlf = QStringLiteral("\r\n");
  // The memo holds bare line feeds, so its text is split on them and rejoined with CRLF for
  // pasting elsewhere.
  const QStringList shown = Memo1->toPlainText().split(QLatin1Char('\n'));
  const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), shown.join(crlf),
                          QString(), QStringLiteral("****** Mensagem Técnica ******"),
                          sMensagemTecnica};
  QString text;
  // Every entry ends in CRLF, the last included. For shown text A and technical text B the result
  // is heading, A, blank line, heading, B.
  for (const QString& line : lines) text += line + crlf;
  return text;
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
  QGuiApplication::clipboard()->setText(technicalInformation());
}

}  // namespace entrega
