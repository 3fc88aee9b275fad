// entrega-host with the real library playing the receipt example: the check list and the
// declaration of a requisition delivered before, printed to PDF files that are read back and a
// page rendered to a picture.
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(DeclarationExampleTest, PrintsTheCheckListAndTheDeclarationToPdf) {
  const hostapp::DemoSite site;
  const QString out = site.out();
  const hostapp::HostRun host = site.play(QStringLiteral("declaration.txt"));
  EXPECT_FALSE(host.crashed) << host.err.toStdString();
  ASSERT_EQ(host.exitCode, 0) << host.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/declaracao-2026-3.png")));

  const QString declaracao =
      run(QStringLiteral("pdftotext"),
          {QStringLiteral("-layout"), out + QStringLiteral("/declaracao-2026-3.pdf"),
           QStringLiteral("-")});
  for (const char* expected :
       {"ORVEX Indústria Metalúrgica Ltda", "MARIA APARECIDA SOUZA", "SOLDADORA", "Declaração",
        "Declaro pela presente ter recebido gratuitamente de ORVEX", "LUVA NITRÍLICA",
        "MÁSCARA PFF2", "Emissão:", "Página 1 de 1"})
    EXPECT_TRUE(declaracao.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << declaracao.toStdString();

  const QString pdf = out + QStringLiteral("/check-list-2026-3.pdf");
  const QString checkList =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* expected :
       {"Check List", "Requisição: 2026 - 3", "Funcionário : MARIA APARECIDA SOUZA",
        "LUVA NITRÍLICA", "MÁSCARA PFF2", "Página:"})
    EXPECT_TRUE(checkList.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << checkList.toStdString();

  // The first page rendered as a person sees it: A4 upright.
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
       QStringLiteral("-singlefile"), pdf, site.path(QStringLiteral("pagina"))});
  const QImage page(site.path(QStringLiteral("pagina.png")));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01);
}

}  // namespace
