// Translate, the handler of every exception a handler lets escape: the ordinary road through
// the server's message, the accounting road through the inconsistency list, and the handler's
// own failures, which show the raw message and never raise.
#include "ErroFixture.h"
#include "delivery/SaidaMaterialStatements.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "print/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QPointer>

namespace errotest {
namespace {

using entrega::F_ProcessarContabilizacaoInconsistencia;
using entrega::TF_ProcessarContabilizacaoInconsistencia;

// Sends exceptions through the installed handler and checks which of two roads Translate takes. A
// message containing CTB_ONLINE in capitals takes the accounting road, which records pending
// inconsistencies, lists them and clears them; other messages are put into words by the server and
// shown in the error dialog. Three places hold state between steps: the pending inconsistencies,
// the table they are recorded in, and the form's memo and sMensagemTecnica. The tests prepare the
// pending part first, raise the failure, then check all three along with the list of forms shown.
const char* const kGrava = "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;";
// The upper-case marker is what counts here; the error number alone does not select the road.
const char* const kAccountingFailure =
    "ORA-20090: CTB_ONLINE: a contabilização on-line da requisição 2026/8 falhou.";

class ErroTranslateTest : public ErroTest {
 protected:
  // Calls the delivery's stored procedure with the names the program itself uses. The parameters
  // must be added before they are set, since paramByName looks them up by name. An error from the
  // server leaves execProc as an exception, so callers wrap this in guarded.
  void confirmDelivery(int year, int number) {
    db::StoredProc proc(nullptr, QStringLiteral("Data_Base"));
    proc.storedProcName = entrega::saida::confirmaSaidaProcedure();
    for (const QString& name : entrega::saida::confirmaSaidaParams()) proc.params().add(name);
    proc.paramByName(QStringLiteral("ANO_REQUISICAO#")).setAsInteger(year);
    proc.paramByName(QStringLiteral("NUMERO_REQUISICAO#")).setAsInteger(number);
    proc.paramByName(QStringLiteral("USUARIO#")).setAsString(QStringLiteral("ALMOX1"));
    proc.execProc();
  }
};

TEST_F(ErroTranslateTest, OrdinaryRoadShowsTheServersMessageAndKeepsTheRawOne) {
  struct Case {
    const char* raw;
    QStringList lines;
  };
  const Case cases[] = {
      {"ORA-00001: unique constraint (ORVEX_MAT.PK_ITEM) violated",
       {"Registro já cadastrado: o valor informado duplica uma chave única."}},
      {"ORA-20001: Saldo insuficiente no almoxarifado\nORA-06512: at line 12",
       {"Saldo insuficiente no almoxarifado"}},
      {"ORA-20002: Primeira linha\r\nSegunda linha", {"Primeira linha", "Segunda linha"}},
      {"Falha sem código do servidor", {"Falha sem código do servidor"}},
      {"ORA-20003:", {""}},  // the server's message is null: an empty message area
      // The marker is case-sensitive: these take the ordinary road.
      {"ctb_online: falha na contabilização", {"ctb_online: falha na contabilização"}},
      {"ORA-20004: Ctb_Online indisponível", {"Ctb_Online indisponível"}},
  };
  for (const Case& c : cases) {
    const QString raw = QString::fromUtf8(c.raw);
    SCOPED_TRACE(raw.toStdString());
    // Something pending that only the accounting road would record and list.
    registerInconsistency(1, 1, QStringLiteral("REQ"), QStringLiteral("2026/1"),
                          QStringLiteral("pendente"));
    QStringList shown;
    bool memoFocused = false;
    // The memo and the focus are captured while the dialog is up and compared after failWith has
    // returned.
    expectDialog([&](entrega::TF_Erro& f) {
      shown = memoLines();
      memoFocused = QApplication::focusWidget() == f.Memo1;
    });
    // False means that the handler failed and the exception was dealt with, so nothing reaches the
    // test.
    EXPECT_FALSE(failWith(raw));
    EXPECT_EQ(modals.pending(), 0);
    // An empty memo splits into one empty string, which is why the null message is expected as a
    // list holding "" and not as an empty list.
    EXPECT_EQ(shown, c.lines);
    EXPECT_TRUE(memoFocused);
    // The raw text is kept whole, with the code and the ORA-06512 line that the displayed message
    // leaves out.
    EXPECT_EQ(form->sMensagemTecnica, raw);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(inconsistencyRows(), 0) << "nothing recorded";
  }
  // One dialog for each case and none besides.
  EXPECT_EQ(modals.shownForms().count(QStringLiteral("F_Erro")), int(std::size(cases)));
}

TEST_F(ErroTranslateTest, AccountingRoadListsWhatTheServerRecordedThenClearsIt) {
  // Leaves a known text in the memo and in sMensagemTecnica, so that the end of the test can show
  // the accounting road touched neither.
  expectDialog();
  failWith(QStringLiteral("ORA-01403: no data found"));  // an earlier message

  QPointer<QDialog> listed;
  modals.expect(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"), [&](QDialog& dialog) {
    listed = &dialog;
    auto& list = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(dialog);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, &list);
    EXPECT_EQ(list.cxGrid1->model()->rowCount(), 1);
    EXPECT_EQ(list.Q_Inconsistencia->fieldByName(QStringLiteral("DOCUMENTO")).asString(),
              QStringLiteral("2026/8"));
    EXPECT_EQ(list.cxGrid1->footerText(0), QStringLiteral("Total:1"));
    // Recorded while the list is up: the clearing afterwards forgets it too.
    registerInconsistency(1, 99, QStringLiteral("REQ"), QStringLiteral("2026/99"),
                          QStringLiteral("pendente durante a lista"));
    uitest::press(dialog, Qt::Key_Escape);
  });
  // The failure comes from the procedure itself and not from failWith, because the server has to
  // register the inconsistency of 2026/8 that the list then shows.
  EXPECT_FALSE(ui::guarded([&] { confirmDelivery(2026, 8); }));

  // F_Erro stands here once, for the earlier message; the accounting failure added only the list.
  EXPECT_EQ(modals.shownForms(), QStringList({"F_Erro", "F_ProcessarContabilizacaoInconsistencia"}))
      << "no message on the accounting road";
  EXPECT_TRUE(listed.isNull()) << "the list is released";
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_EQ(inconsistencyRows(), 0) << "the table is emptied";
  // This call would write anything still pending into the table. The count staying at 0 therefore
  // shows that the pending entries, 2026/99 among them, were cleared too, and not just the table.
  exec(QString::fromLatin1(kGrava));
  EXPECT_EQ(inconsistencyRows(), 0) << "nothing left pending";
  EXPECT_EQ(form->sMensagemTecnica, QStringLiteral("ORA-01403: no data found"));
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Nenhum registro encontrado."));
}

TEST_F(ErroTranslateTest, AccountingRoadWithNothingRecordedShowsNothingAtAll) {
  // Nothing was registered beforehand, so there is no list to show, and the accounting road does
  // not fall back on the error dialog. The exception is still consumed and the raw text is not
  // kept.
  EXPECT_FALSE(failWith(QString::fromUtf8(kAccountingFailure)));
  EXPECT_TRUE(modals.shownForms().isEmpty());
  EXPECT_EQ(inconsistencyRows(), 0);
  EXPECT_EQ(form->sMensagemTecnica, QString());
}

// Fails the modal run of the inconsistency list and answers the error dialog.
class FailingListHost : public ui::ModalHost {
 public:
  // Stands in for the modal loop. The list is remembered before the throw, so that the test can
  // see whether it was released; for the error dialog the memo's text is noted and the run ends at
  // once as accepted.
  int run(QDialog& dialog) override {
    if (dialog.objectName() == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
      list = &dialog;
      throw db::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }
    errorTexts << entrega::F_Erro->Memo1->toPlainText();
    return QDialog::Accepted;
  }
  // A QPointer, because it must turn null when the failed list is destroyed.
  QPointer<QDialog> list;
  QStringList errorTexts;
};

TEST_F(ErroTranslateTest, AListThatFailsIsReleasedTheTableClearedAndTheRawMessageShown) {
  // Without something pending the list would not open, and its failure could not be tried.
  registerInconsistency(1, 5, QStringLiteral("REQ"), QStringLiteral("2026/5"),
                        QStringLiteral("sem conta"));
  FailingListHost host;
  // Replaces the modal host until the end of the test, so expectDialog is not used here. host is
  // declared before it and therefore outlives it.
  ui::ScopedModalHost scoped(&host);
  const QString raw = QString::fromUtf8(kAccountingFailure);
  EXPECT_FALSE(failWith(raw));
  EXPECT_TRUE(host.list.isNull()) << "released after its failure";
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_EQ(inconsistencyRows(), 0) << "the clearing block ran";
  // Shows the accounting failure that started it, not the ORA-03113 of the list, and shows it
  // once.
  EXPECT_EQ(host.errorTexts, QStringList{raw});
  EXPECT_EQ(form->sMensagemTecnica, raw);
}

TEST_F(ErroTranslateTest, WithoutTheServerTheRawMessageIsShownAndNothingRaises) {
  // Neither road can reach the server now, so the handler itself fails in both. The first text
  // would otherwise be shown as "Registro já cadastrado"; here it appears as it was raised.
  loseConnection();
  for (const char* text :
       {"ORA-00001: unique constraint (ORVEX_MAT.PK_ITEM) violated", kAccountingFailure}) {
    const QString raw = QString::fromUtf8(text);
    SCOPED_TRACE(text);
    QString shown;
    expectDialog([&](entrega::TF_Erro& f) { shown = f.Memo1->toPlainText(); });
    EXPECT_FALSE(failWith(raw));
    EXPECT_EQ(modals.shownForms().last(), QStringLiteral("F_Erro")) << "no list";
    EXPECT_EQ(shown, raw);
    EXPECT_EQ(form->sMensagemTecnica, raw);
  }
  // Called directly, as the host's own dispatch would.
  expectDialog();
  // No guarded stands around this call, so an exception leaving Translate would fail the test. It
  // also passes a plain std::runtime_error, which is no database error, and a null sender.
  form->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
  EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("CTB_ONLINE"));
}

TEST_F(ErroTranslateTest, AFailureWhileTheDialogIsUpReplacesItsTextsWithoutASecondDialog) {
  expectDialog([&](entrega::TF_Erro& f) {
    // Fails again from inside the callback, while the first dialog is still open. Only one dialog
    // was expected, so the handler has to reuse the open one.
    EXPECT_FALSE(failWith(QStringLiteral("ORA-01400: cannot insert NULL")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(memoLines(), QStringList{"Campo obrigatório não informado."});
  });
  failWith(QStringLiteral("ORA-00001: unique constraint violated"));
  EXPECT_EQ(modals.shownForms(), QStringList{"F_Erro"});
  // The inner failure came last and its raw text remains; returning from the first dialog does not
  // restore the outer one.
  EXPECT_EQ(form->sMensagemTecnica, QStringLiteral("ORA-01400: cannot insert NULL"));
}

}  // namespace
}  // namespace errotest
