// A weighed item sold at the counter on the truncating fiscal printer, then the day's reports and
// the cash closing read: each tells what the coupon registered, to the cent.
#include "BalcaoTeste.h"

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "reports/Controle.h"
#include "reports/Faturamento.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

#include <QFile>
#include <QRegularExpression>

TEST_F(BalcaoTeste, AWeighedItemCountsInTheReportsAndTheCashClosingAsTheCouponRegisteredIt)
{
    // 0,850 kg at 59,90 is 50,915: the printer truncates to 50,91 (rounded it would be 50,92).
    fiscal(true);
    executar("UPDATE RCADPRODUTO SET PRO_QTDEFRACIONADA = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("UPDATE CADPRODUTONIVEL SET PNI_VALOR = 59.90 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA) "
                            "VALUES (1, :P, :D, 1, 'F', '08:00:00')"),
             {{"P", md->iPDV_CODIGO}, {"D", md->dCAI_DATA}});
    ASSERT_TRUE(lancar("1", "0.850")) << prompter->textos().join('|').toStdString();
    const Currency cupom = Currency::fromString(QStringLiteral("50,91"));
    ASSERT_EQ(bal->vTotBruto, cupom);
    fecharVendaEmDinheiro(*md, *bal, true, serieImpressora());
    ASSERT_TRUE(bobina().contains(QRegularExpression(QStringLiteral("^TOTAL R\\$\\.+50,91\\r?$"), QRegularExpression::MultilineOption)))
        << bobina().right(600).toStdString();

    const QDate dia = md->dCAI_DATA;
    const std::optional<Relatorios::Tabela> hora = Faturamento::PorHora({1, dia, dia}, true);
    ASSERT_TRUE(hora);
    EXPECT_EQ(Faturamento::Somar(*hora).total, cupom) << "revenue by hour";
    Controle::FiltroMovimento f;
    f.loja = 1;
    f.inicial = f.final = dia;
    Controle::TotaisMovimento t;
    ASSERT_TRUE(Controle::MovimentoComCusto(f, t));
    EXPECT_EQ(t.venda, cupom) << "product movement";

    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    Untfuncoes::ParamFechato p;
    p.LOJ_CODIGO = 1;
    p.PDV_CODIGO = md->iPDV_CODIGO;
    p.CAI_DATA = dia;
    p.CAI_ABERTURA = 1;
    p.Arquivo = pasta.filePath(QStringLiteral("FECHATO.TXT"));
    ASSERT_TRUE(Untfuncoes::ImprimirFechato(p).escrito);
    QFile fechamento(p.Arquivo);
    ASSERT_TRUE(fechamento.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(fechamento.readAll());
    // The product's movement line and the revenue of its hour.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("^ +1 [^\\r\\n]* 0,850 +50,91 "), QRegularExpression::MultilineOption)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("50,92"))) << texto.toStdString();
}
