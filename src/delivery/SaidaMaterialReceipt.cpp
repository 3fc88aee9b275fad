// TF_Saida_Material: the receipt (the declaration of materials received, or the employee
// voucher, by the company's parameter) and the requisition's check list.
#include "SaidaMaterialStatements.h"
#include "TF_Saida_Material.h"

#include "data/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "print/TF_Check_List.h"
#include "print/TF_Preview.h"

#include <QLineEdit>

namespace entrega {

namespace {

// Clears a global instance variable when the form it names goes.
template <class T>
struct GlobalInstance {
  T*& global;
  explicit GlobalInstance(T*& global, T* form) : global(global) { global = form; }
  ~GlobalInstance() { global = nullptr; }
  GlobalInstance(const GlobalInstance&) = delete;
  GlobalInstance& operator=(const GlobalInstance&) = delete;
};

}  // namespace

// The declaration's text, built from its pieces as the company's legal text has them (pieces 5
// and 6 meet with two blanks, kept as they are). Each CR ends a paragraph.
QString declaracaoTexto(const QString& razaoSocial) {
  const QString cr = QStringLiteral("\r");
  return QStringLiteral("Declaro pela presente ter recebido gratuitamente de ") + razaoSocial +
         QStringLiteral(
             " o(s) seguinte(s) Equipamento(s) de Proteção Individual (EPIs), em "
             "obediência ao que dispõe o artigo 166 da Consolidação das Leis do "
             "Trabalho.") +
         cr + cr +
         QStringLiteral(
             "Outrosim, declaro ter recebido instruções quanto ao uso do(s) mesmo(s) e "
             "estar ciente de que, de acordo com o item II do artigo 158 da CLT, "
             "deverei usá-lo durante toda jornada de trabalho, nos casos ") +
         QStringLiteral(
             " de EPI de uso permanente, ou em ocasiões especiais, de uso eventual de "
             "acordo com os riscos e as instruções recebidas, sob pena de sujeitar-me "
             "as sanções disciplinares, caso assim não proceda.") +
         cr + cr +
         QStringLiteral(
             "Declaro finalmente responsabilizar-me pela guarda e conservação do(s) EPIs "
             "que me fora(m) confiado(s) comprometendo-me a devolve-lo(s) a Empresa por "
             "ocasião do meu desligamento, bem como, de") +
         QStringLiteral(
             " ressarci-lo no caso de dano(s) no(s) equipamento(s) oriundo de dolo de "
             "acordo com artigo 462, parágrafo 1º da CLT.") +
         cr + cr +
         QStringLiteral(
             "Estou ciente também, que luvas serão repostas quando solicitadas. Sendo de "
             "minha responsabilidade tal controle.");
}

void TF_Saida_Material::b_ComprovanteClick(QObject*) {
  const double imprimeVale =
      Q_Parametros->fieldByName(QStringLiteral("Imprime_Vale_Funcionario")).asFloat();
  if (imprimeVale != 1) {
    // The declaration, whatever the requisition's type.
    showDeclaration();
  } else if (Q_Requisicao->fieldByName(QStringLiteral("TIPO_REQUISICAO")).asString() ==
             QLatin1String("F")) {
    showEmployeeVoucher();
  }
}

void TF_Saida_Material::showDeclaration() {
  Q_Declaracao->close();
  Q_Declaracao->paramByName(QStringLiteral("ano_requisicao"))
      .setAsFloat(Q_Requisicao->fieldByName(QStringLiteral("Ano_Requisicao")).asFloat());
  Q_Declaracao->paramByName(QStringLiteral("numero_requisicao"))
      .setAsFloat(Q_Requisicao->fieldByName(QStringLiteral("Numero_Requisicao")).asFloat());
  Q_Declaracao->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(EmpresaAtual().toDouble());
  Q_Declaracao->open();
  ppReport_Declaracao->device = report::Device::Screen;
  // Released when Execute returns and on every failure.
  auto preview = ui::createForm<TF_Preview>();
  const GlobalInstance<TF_Preview> instance(F_Preview, preview.get());
  preview->Execute(*ppReport_Declaracao);
}

void TF_Saida_Material::ppReport_DeclaracaoBeforePrint(report::Report&) {
  // Once for the life of the screen: the picture then stays in the report.
  if (!ppImage6->visible || ppImage6->tag != 0) return;
  ppImage6->tag = 1;
  try {
    ppImage6->picture = LogotipoEmpresa();
  } catch (...) {
    // The declaration prints without the logo.
  }
}

void TF_Saida_Material::ppHeaderBand6BeforePrint(report::Band&) {
  ppRichText1->text =
      declaracaoTexto(Q_Declaracao->fieldByName(QStringLiteral("Razao_Social")).asString());
}

void TF_Saida_Material::SpeedButton1Click(QObject*) {
  TF_Check_List checkList({Q_Item_Requisicao, Q_Requisicao, eDataRetirada});
  const GlobalInstance<TF_Check_List> instance(F_Check_List, &checkList);
  checkList.preview(this);  // the report engine's own preview; nothing when there are no items
}

}  // namespace entrega
