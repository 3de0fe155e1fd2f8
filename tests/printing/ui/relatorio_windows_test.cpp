// The report engine's screens on the offscreen platform: the preview dialog of a template report
// and the message for a template that is not there.
#include "../ImpressaoFixture.h"
#include "support/Modal.h"

#include "printing/RelatorioWindows.h"
#include "printing/tImpressora.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>

namespace {

using RelatorioWindowsTela = ImpressaoFixture;

} // namespace

TEST_F(RelatorioWindowsTela, PreviaDoModeloComAsPaginasEFechar)
{
    ASSERT_TRUE(QDir().mkpath(caminho(QStringLiteral("Relatorios"))));
    const QString modelo = Untfuncoes::CaminhoRelatorioWindows(QStringLiteral("impressoras.json"));
    EXPECT_EQ(modelo, caminho(QStringLiteral("Relatorios/impressoras.json")));
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({ "titulo": "Relatórios", "sql": "SELECT REL_CODIGO, REL_DESCRICAO FROM CADRELATORIO WHERE LOJ_CODIGO = :pLOJA",
                 "parametros": { "pLOJA": "inteiro" } })");
    f.close();
    instalarImpressora(1, 1, QStringLiteral("LPT1"), {18, 19});

    // As a report screen does: load the template, give the parameters, run it with its preview flag.
    RelatorioWindows &r = Untfuncoes::Report();
    QString erro;
    ASSERT_TRUE(r.Carregar(modelo, erro)) << erro.toStdString();
    ASSERT_TRUE(r.DefinirParametro(QStringLiteral("pLOJA"), 1));
    bool viu = false;
    aoAbrirModal(QStringLiteral("frmRelatorioWindows"), [&](QWidget *d) {
        viu = true;
        auto *previa = d->findChild<QPrintPreviewWidget *>();
        ASSERT_NE(previa, nullptr);
        EXPECT_GE(previa->pageCount(), 1);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Relatórios"));
        ASSERT_NE(d->findChild<QPushButton *>(QStringLiteral("btnImprimir")), nullptr);
        ASSERT_NE(d->findChild<QPushButton *>(QStringLiteral("btnSalvarPdf")), nullptr);
        d->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    Untfuncoes::ImprimirWindows(modelo, true);
    EXPECT_TRUE(viu);
    EXPECT_EQ(r.registros(), 2);
    verificarModaisPendentes();

    prompter.esperarMensagem(QStringLiteral("Relatório não encontrado!"));
    Untfuncoes::ImprimirWindows(caminho(QStringLiteral("Relatorios/outro.json")), true);
}
