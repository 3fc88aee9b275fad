// Every form of the library, brought on screen with demo data, can be read: no caption, title
// or grid title is cut, clipped or covered, and every grid with rows shows its title row and its
// first row. To add a form: one row in kForms, with a function that shows it in a state with
// data and hands it to `check` while it is up (a modal form closes itself after the check).
#include "DemoServerFixture.h"
#include "Legibility.h"
#include "ScriptedModals.h"

#include "delivery/TF_Saida_Material.h"
#include "errors/TF_Erro.h"
#include "forms/TF_Single_Form.h"
#include "forms/TF_Single_Form5.h"
#include "forms/TFilter.h"
#include "forms/TFilter5.h"
#include "identity/TF_Login5.h"
#include "identity/TF_LoginSaidaMaterial.h"
#include "identity/TF_VerificaSenha.h"
#include "labels/TF_Etiqueta.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPreview.h"
#include "platform/textprint/TextPrintProgress.h"
#include "platform/textprint/TextPrintSetup.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "print/TF_Preview.h"
#include "print/TF_Print_Form.h"
#include "print/TF_ProcessarContabilizacaoInconsistencia.h"
#include "search/PesquisaRequisicaoStatements.h"
#include "search/TF_Pesquisa_Requisicao_Saida.h"
#include "voucher/TF_Vale_Funcionario.h"
#include "voucher/ValeFuncionarioPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace entrega;

namespace {

using Check = std::function<void(QWidget& form)>;

// FormCase names the fixture in its function pointer, and the fixture takes FormCase as its
// parameter type, so one of the two has to be declared ahead of the other.
class FormsLegibilityTest;

// One row of kForms. `show` is a plain function pointer, so a lambda can stand in for a named
// function there as long as it captures nothing.
struct FormCase {
  const char* name;
  // Must call `check` while the form is still up. If it returns without doing so, the test fails
  // because its `shown` flag was not set.
  void (*show)(FormsLegibilityTest& test, const Check& check);
  // False leaves out the row count and nothing else; the search for cut texts runs either way. Set
  // it wherever a grid should have data, or an empty grid would go unnoticed.
  bool listsRows;  // the state shown has rows in a grid
};

// The helpers and `delivery` are public because the scenario functions below are free functions
// that reach the fixture through a reference.
class FormsLegibilityTest : public demotest::DemoServerTest,
                            public ::testing::WithParamInterface<FormCase> {
 public:
  // The lookup forms and the error dialog are globals that the screens open by themselves, so they
  // must exist before a scenario shows anything.
  void SetUp() override {
    DemoServerTest::SetUp();
    // `release()` hands the form over to a raw global, which frees nothing by itself. TearDown has
    // to pass each of these four to `ui::releaseForm`.
    F_PesquisaGlobal = ui::createForm<TF_PesquisaGlobal>().release();
    F_PesquisaGlobal2 = ui::createForm<TF_PesquisaGlobal2>().release();
    F_PesquisaGlobal5 = ui::createForm<TF_PesquisaGlobal5>().release();
    F_Erro = ui::createForm<TF_Erro>().release();
    // Installed last because the handler dereferences F_Erro. An exception caught by `ui::guarded`
    // ends up here, which is how errorDialog gets its dialog on screen.
    ui::setExceptionHandler([](const std::exception& e) { F_Erro->Translate(nullptr, e); });
  }

  // Takes things down in the reverse order of use: first the handler that needs F_Erro, then the
  // delivery screen that opens the lookups, then the lookups and the error dialog.
  void TearDown() override {
    ui::setExceptionHandler({});
    delivery.reset();
    F_Saida_Material = nullptr;
    // The element type is spelled out because the four pointers have different types, and a bare
    // braced list would not compile in a range-for.
    for (ui::Form* f : std::initializer_list<ui::Form*>{F_PesquisaGlobal, F_PesquisaGlobal2,
                                                        F_PesquisaGlobal5, F_Erro})
      ui::releaseForm(f);
    // The globals outlive the fixture, so they are cleared to keep the next case from finding
    // pointers to freed forms.
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_Erro = nullptr;
    DemoServerTest::TearDown();
  }

  // A form made here, shown modeless until the test ends.
  template <class T>
  void showOwn(const Check& check) {
    // The local pointer owns the form, which is destroyed when this function returns. `check`
    // therefore has to finish with the form during the call and keep no reference to it.
    ui::FormPtr<T> form = ui::createForm<T>();
    uitest::showAndActivate(*form);
    check(*form);
  }

  // The delivery screen with demo requisition 2026/1 loaded, as the storekeeper leaves it.
  TF_Saida_Material& deliveryWithRequisition() {
    // Kept in the fixture instead of a local, so the screen stays alive behind the dialogs that
    // the callers open from it after this helper has returned.
    delivery = ui::createForm<TF_Saida_Material>();
    // A second pointer to the form that `delivery` owns. It frees nothing, and TearDown clears it
    // once the form is gone.
    F_Saida_Material = delivery.get();
    uitest::showAndActivate(*delivery);
    delivery->EdtAno->setText(QStringLiteral("2026"));
    delivery->Edit7->setText(QStringLiteral("1"));
    // `setText` does not move the focus, so the exit handler that loads the requisition is called
    // by hand, after both the year and the number are in place. `ui::guarded` sends a failure to
    // the error dialog instead of out of the test.
    ui::guarded([this] { delivery->Edit7Exit(delivery->Edit7); });
    return *delivery;
  }

  // The next modal form `name` is checked, then closed with `close`.
  void checkModal(const char* name, const Check& check, QAbstractButton* close) {
    // This registers the expectation and returns; nothing is shown yet. Call it before the action
    // that opens the form. `close` is captured as a pointer, so the button must already exist,
    // which holds for the shared forms made in SetUp.
    modals.expect(QString::fromLatin1(name), [check, close](QDialog& dialog) {
      check(dialog);
      QTest::mouseClick(close, Qt::LeftButton);
    });
  }

  // The next modal form `name` is handed to `driver`, which must close it.
  void driveModal(const char* name, std::function<void(QDialog&)> driver) {
    // For dialogs that are created when they are opened: their buttons cannot be named beforehand,
    // so the driver finds them on the dialog it receives. A driver that leaves the dialog open
    // would keep the modal call from returning.
    modals.expect(QString::fromLatin1(name), std::move(driver));
  }

  // Two inconsistencies recorded in the session.
  void recordTwoInconsistencies() {
    // These rows must be in place before the form is created. One row would satisfy `listsRows`;
    // the second puts a row below the first.
    insertInconsistency(1, QStringLiteral("2026-01-06"), 9001, QStringLiteral("REQ"),
                        QStringLiteral("2026/8"),
                        QStringLiteral("Tipo de movimentação 9001 sem conta contábil."));
    insertInconsistency(2, QStringLiteral("2026-01-05"), 7700, QStringLiteral("ENT"),
                        QStringLiteral("2026/12"),
                        QStringLiteral("Tipo de movimentação 7700 sem conta contábil."));
  }

  // Stays null in the cases that never open the delivery screen; resetting it in TearDown is
  // harmless then.
  ui::FormPtr<TF_Saida_Material> delivery;
};

void deliveryScreen(FormsLegibilityTest& t, const Check& check) {
  check(t.deliveryWithRequisition());
}

void warehouseLookupOfTheDeliveryScreen(FormsLegibilityTest& t, const Check& check) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  // The lookup is the shared form from SetUp, so its cancel button is known before the click that
  // opens it.
  t.checkModal("F_PesquisaGlobal5", check, F_PesquisaGlobal5->B_Cancela);
  QTest::mouseClick(screen.btnAlmoxarifado, Qt::LeftButton);
}

void authoriserLookup(FormsLegibilityTest& t, const Check& check) {
  // This lookup takes its query and options from members, which must be set before `Open()`. The
  // other two shared lookups receive theirs as arguments of `Open`.
  F_PesquisaGlobal->Query->setSql(entrega::pesquisa::autorizanteLookupSql());
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  t.checkModal("F_PesquisaGlobal", check, F_PesquisaGlobal->B_Cancela);
  F_PesquisaGlobal->Open();
}

void materialLookup(FormsLegibilityTest& t, const Check& check) {
  t.checkModal("F_PesquisaGlobal2", check, F_PesquisaGlobal2->B_Cancela);
  F_PesquisaGlobal2->Open(entrega::pesquisa::materialLookupSql(), 1, 2, 3, pgWordSearch);
}

void singleListLookup(FormsLegibilityTest& t, const Check& check) {
  t.checkModal("F_PesquisaGlobal5", check, F_PesquisaGlobal5->B_Cancela);
  // Same form and modal name as the warehouse case, but opened directly with `pgSingle` and with
  // no delivery screen behind it, so another state of the form is checked.
  F_PesquisaGlobal5->Open(entrega::pesquisa::almoxarifadoLookupSql(), 1, 2, 1, pgSingle, QString());
}

void errorDialog(FormsLegibilityTest& t, const Check& check) {
  t.checkModal("F_Erro", check, F_Erro->SpeedButton1);
  // No database call fails here. The error is thrown by hand, and the handler from SetUp passes it
  // to `F_Erro->Translate`. The message is long enough to put the dialog's text area to the test.
  ui::guarded([] {
    throw db::DatabaseError(QStringLiteral(
        "ORA-20001: Saldo insuficiente do material 3 no almoxarifado 1: disponível 2, "
        "solicitado 5."));
  });
}

void labelDialog(FormsLegibilityTest& t, const Check& check) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  t.driveModal("F_Etiqueta", [check](QDialog& d) {
    // The cast relies on the name given to driveModal: F_Etiqueta must be a TF_Etiqueta, since
    // static_cast checks nothing at run time.
    auto& dialog = static_cast<TF_Etiqueta&>(d);
    uitest::type(dialog, QStringLiteral("1"));  // a material found: its name shows
    check(dialog);
    QTest::mouseClick(dialog.B_Sair, Qt::LeftButton);
  });
  ui::performClick(screen.b_LerEtiqueta);
}

void requisitionSearch(FormsLegibilityTest& t, const Check& check) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  t.driveModal("F_Pesquisa_Requisicao_Saida", [check](QDialog& d) {
    auto& dialog = static_cast<TF_Pesquisa_Requisicao_Saida&>(d);
    // The box and the material code are set before the exit handler is called by hand, because
    // `setText` alone does not leave the field. Material 3 then has its name on screen when
    // `check` runs.
    dialog.CheckBox2->setChecked(true);
    dialog.Edit1->setText(QStringLiteral("3"));
    ui::guarded([&] { dialog.Edit1Exit(dialog.Edit1); });  // the material's name shows
    check(dialog);
    QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
  });
  ui::performClick(screen.b_requisicao);
}

void returnTypeLookup(FormsLegibilityTest& t, const Check& check) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  // The grid takes the focus first, and the expectation is registered before F3 is sent, because
  // the lookup opens while the key is being handled.
  ui::setFocus(screen.DBGrid1);  // on "Tipo"
  t.checkModal("F_PesquisaGlobal5", check, F_PesquisaGlobal5->B_Cancela);
  QTest::keyClick(screen.DBGrid1, Qt::Key_F3);
}

void multiSelectLookup(FormsLegibilityTest&, const Check& check) {
  // This scenario leaves the fixture unused: it makes its own form and scripts its own modal,
  // instead of going through the fixture's `modals`.
  auto report = ui::createForm<TF_PesquisaGlobal5Report>();
  // The quoted aliases become column titles, accents included, so they are part of the text being
  // checked. SEL starts at 0, so no row is marked at first.
  report->parametrosPesquisa.Sql = QStringLiteral(
      "select 0 SEL, codigo_material \"Código\", nome \"Material\", codigo_grupo \"Grupo\", "
      "codigo_unidade_medida \"Unidade\", ativo from orvex_mat.material where codigo_material "
      "<= 16");
  report->parametrosPesquisa.utilizaMultiplasSelecao = true;
  QDialog* shown = nullptr;
  ui::ScriptedModals modals;
  modals.expect("F_PesquisaGlobal5Report", [&](QDialog& d) {
    // Recorded to prove that the driver ran. After `Open()` returns it is compared with null and
    // not dereferenced.
    shown = &d;
    check(d);
    QTest::mouseClick(report->B_Cancela, Qt::LeftButton);
  });
  // Must be in force before `Open()`. It is declared after `modals`, so it is destroyed first and
  // does not outlive the object it points to.
  ui::ScopedModalHost host(&modals);
  report->Open();
  EXPECT_NE(shown, nullptr);
}

void declarationPreview(FormsLegibilityTest& t, const Check& check) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  t.driveModal("F_Preview", [check](QDialog& d) {
    auto& preview = static_cast<TF_Preview&>(d);
    check(preview);
    QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
  });
  ui::performClick(screen.b_Comprovante);
}

void inconsistencyForm(FormsLegibilityTest& t, const Check& check) {
  t.recordTwoInconsistencies();
  auto form = TF_ProcessarContabilizacaoInconsistencia::create();
  // ASSERT leaves this function but not the test, so a null form is reported here and once more as
  // a form that never came on screen.
  ASSERT_TRUE(form);
  uitest::showAndActivate(*form);
  check(*form);
}

// The employee voucher as the receipt's voucher road opens it, with João's delivery of December
// 2025 (document 50) loaded, in the document mode or the items mode.
void employeeVoucher(FormsLegibilityTest& t, const Check& check, bool porItens) {
  TF_Saida_Material& screen = t.deliveryWithRequisition();
  t.driveModal("F_Vale_Funcionario", [check, porItens](QDialog& dialog) {
    auto& voucher = static_cast<TF_Vale_Funcionario&>(dialog);
    // The document number and the period go in before the mode is chosen, because loading depends
    // on them. In the items mode the click on the radio button takes the place of the explicit
    // `AtualizaTela()` call.
    voucher.Edit5->setValue(50);
    voucher.DateEdit1->setDate(QDate(2025, 12, 1));
    voucher.DateEdit2->setDate(QDate(2025, 12, 31));
    if (porItens)
      QTest::mouseClick(voucher.RadioGroup2PorItens, Qt::LeftButton);
    else
      voucher.AtualizaTela();
    check(dialog);
    ui::performClick(voucher.B_Sair);
  });
  screen.showEmployeeVoucher();
}

void textPrintSetup(FormsLegibilityTest&, const Check& check) {
  auto setup = ui::createForm<textprint::TextPrintSetup>();
  // Prepared before it is shown, so the layout being checked already holds its values.
  setup->prepare({}, 3, {textprint::Destination::Kind::Printer, QStringLiteral("MATRICIAL")});
  uitest::showAndActivate(*setup);
  check(*setup);
}

void textPreview(FormsLegibilityTest&, const Check& check) {
  textprint::TextReport report;
  // The page is built from fixed values, without a query. The size is set before `open()`, and the
  // frame is written before the data. The amount in words is passed in, not worked out here, so it
  // has to be kept in step with 58.45 by hand.
  report.setPageSize(vale::kPageRows, vale::kPageColumns);
  report.open();
  int linha = 0;
  vale::writeFrame(report, linha);
  vale::writeData(
      report,
      {58.45, 1, QStringLiteral("JOÃO DA SILVA"), QStringLiteral("400 - SEGURANÇA DO TRABALHO"),
       QStringLiteral("cinquenta e oito reais e quarenta e cinco centavos"), QDate(2026, 1, 12)});
  auto preview = ui::createForm<textprint::TextPreview>();
  // `report` is declared before the preview, so it is still alive when the preview is destroyed.
  preview->prepare(report, {});
  uitest::showAndActivate(*preview);
  check(*preview);
}

void textPrintProgress(FormsLegibilityTest&, const Check& check) {
  auto progress = ui::createForm<textprint::TextPrintProgress>();
  // `start` comes before `pageReady`, so the form is checked in the middle of a job with the texts
  // of both calls in place.
  progress->start(QStringLiteral("Vale Funcionário"),
                  {textprint::Destination::Kind::Printer, QStringLiteral("MATRICIAL")});
  progress->pageReady(2, 3);
  uitest::showAndActivate(*progress);
  check(*progress);
}

// The names become test names, so they must be unique and hold just letters, digits and
// underscores. A form with several states gets a row for each, told apart by a suffix. The lambdas
// adapt helpers that are templates or take an extra argument.
const FormCase kForms[] = {
    {"TF_Saida_Material", deliveryScreen, true},
    {"TF_PesquisaGlobal5_Warehouses", warehouseLookupOfTheDeliveryScreen, true},
    {"TF_PesquisaGlobal5_SingleList", singleListLookup, true},
    {"TF_PesquisaGlobal", authoriserLookup, true},
    {"TF_PesquisaGlobal2", materialLookup, true},
    {"TF_Erro", errorDialog, false},
    {"TF_Etiqueta", labelDialog, false},
    {"TF_ProcessarContabilizacaoInconsistencia", inconsistencyForm, true},
    {"TF_Preview_Declaration", declarationPreview, false},
    {"TF_Print_Form", [](FormsLegibilityTest& t, const Check& c) { t.showOwn<TF_Print_Form>(c); },
     false},
    {"TF_Pesquisa_Requisicao_Saida", requisitionSearch, true},
    {"TF_PesquisaGlobal5_ReturnTypes", returnTypeLookup, true},
    {"TF_PesquisaGlobal5Report", multiSelectLookup, true},
    {"TF_Single_Form",
     [](FormsLegibilityTest& t, const Check& c) { t.showOwn<entrega::TF_Single_Form>(c); }, false},
    {"TF_Single_Form5",
     [](FormsLegibilityTest& t, const Check& c) { t.showOwn<entrega::TF_Single_Form5>(c); }, false},
    {"TFilter", [](FormsLegibilityTest& t, const Check& c) { t.showOwn<entrega::TFilter>(c); },
     false},
    {"TFilter5", [](FormsLegibilityTest& t, const Check& c) { t.showOwn<entrega::TFilter5>(c); },
     false},
    {"TF_Vale_Funcionario_PorDocumento",
     [](FormsLegibilityTest& t, const Check& c) { employeeVoucher(t, c, false); }, false},
    {"TF_Vale_Funcionario_PorItens",
     [](FormsLegibilityTest& t, const Check& c) { employeeVoucher(t, c, true); }, true},
    {"TextPrintSetup", textPrintSetup, false},
    {"TextPreview", textPreview, false},
    {"TextPrintProgress", textPrintProgress, false},
    {"TF_VerificaSenha",
     [](FormsLegibilityTest& t, const Check& c) { t.showOwn<TF_VerificaSenha>(c); }, false},
    {"TF_Login5", [](FormsLegibilityTest& t, const Check& c) { t.showOwn<TF_Login5>(c); }, false},
    {"TF_LoginSaidaMaterial",
     [](FormsLegibilityTest& t, const Check& c) { t.showOwn<TF_LoginSaidaMaterial>(c); }, false},
};

// Adds up the rows of all table views that would be visible within the form; one on a hidden page
// does not count. With two visible grids of 4 and 0 rows the result is 4, so a single filled grid
// is enough to pass.
int gridRows(QWidget& form) {
  int rows = 0;
  for (const QTableView* view : form.findChildren<QTableView*>())
    if (view->isVisibleTo(&form) && view->model()) rows += view->model()->rowCount();
  return rows;
}

TEST_P(FormsLegibilityTest, EveryCaptionTitleAndFirstRowCanBeRead) {
  bool shown = false;
  // The lambda captures by reference, which holds because it runs inside `show`, before this frame
  // ends.
  GetParam().show(*this, [&](QWidget& form) {
    shown = true;
    QCoreApplication::processEvents();  // pending layouts and resizes
    // An EXPECT, so an empty grid is reported and the search for cut texts still runs.
    if (GetParam().listsRows) {
      EXPECT_GT(gridRows(form), 0) << "the state shown has no rows";
    }
    const std::vector<uitest::CutText> found = uitest::findCutTexts(form);
    EXPECT_TRUE(found.empty()) << uitest::describe(found).toStdString();
  });
  // The other expectations sit inside the callback, so without this one a form that never opened
  // would pass.
  EXPECT_TRUE(shown) << "the form never came on screen";
}

// The name from the table replaces the default index, so a failure or a filter names the form.
INSTANTIATE_TEST_SUITE_P(Forms, FormsLegibilityTest, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
