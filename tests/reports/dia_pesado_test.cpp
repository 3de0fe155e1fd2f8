// A day of weighed items on a truncating fiscal printer: every report of the day tells the value
// the coupon registered, to the cent, and the cash closing agrees with them.
//
// 12/03, terminal 1, opening 1, one counter sale at 12:30:
//   0,850 kg of picanha at 59,90 = 50,915 -> 50,91 on the coupon (50,92 rounded)
//   0,333 kg of cheese at 29,90  =  9,9567 -> 9,95 on the coupon (9,96 rounded)
//   coupon 60,86, paid in cash.
#include "VendasFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/Untfuncoes_number.h"
#include "reports/Controle.h"
#include "reports/Desempenho.h"
#include "reports/Faturamento.h"
#include "reports/FlashVendas.h"
#include "reports/MapaVendas.h"
#include "reports/VendasModo.h"
#include "support/Apoio.h"

#include <QFile>

using Apoio::c;

namespace {

struct Pesado
{
    int produto;
    const char *descricao, *qtde, *unitario, *cupom;
};
const Pesado kItens[] = {{41, "PICANHA", "0.850", "59.90", "50.91"}, {42, "QUEIJO", "0.333", "29.90", "9.95"}};

class DiaPesadoTest : public VendasFixture
{
protected:
    void SetUp() override
    {
        VendasFixture::SetUp();
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA 1') MATCHING (LOJ_CODIGO)",
                 "INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO) VALUES (1, 4, 'PESADOS')",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO) VALUES (1, 41, 'PICANHA', 'KG', 4)",
                 "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO) VALUES (1, 42, 'QUEIJO', 'KG', 4)",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 41, 1, '')",
                 "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO) VALUES (1, 42, 1, '')",
                 "INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO) VALUES (1, 1, 'DINHEIRO', 'S')",
             })
            executar(QString::fromLatin1(sql));
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, "
                                "CAI_HRREDUCAO, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 1, 'F', '08:00:00', '18:00:00', 1, 1)"),
                 {{"D", d3()}});

        venda(1, d3(), 1, 1, "F", 1, 1, "60.86", "0", "0", "60.86");
        // The coupon's values: each product rounded once by the printer's rule, as the sale stores them.
        const int modo = Untfuncoes::roundingMode();
        Untfuncoes::setRoundingMode(0); // the printer truncates
        int n = 0;
        for (const Pesado &p : kItens) {
            const Currency sub = Untfuncoes::ArredondarProduto({c(p.unitario), c(p.qtde)}, 2);
            EXPECT_EQ(sub, c(p.cupom)) << p.descricao;
            cupom += sub;
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, "
                                    "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, VIT_HORA) "
                                    "VALUES (1, :D, 1, :N, 1, 1, :P, 1, :Q, :U, :S, 'N', 'N', '12:30:00')"),
                     {{"D", d3()}, {"N", ++n}, {"P", p.produto}, {"Q", c(p.qtde)}, {"U", c(p.unitario)}, {"S", sub}});
        }
        Untfuncoes::setRoundingMode(modo);
        executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                "VALUES (1, :D, 1, 1, 1, 60.86)"),
                 {{"D", d3()}});
    }

    // The row of a product in a table with a PRO_CODIGO column; -1 when it is missing.
    static int linha(const Relatorios::Tabela &t, int produto)
    {
        for (int i = 0; i < t.registros(); ++i)
            if (t.inteiro(i, "PRO_CODIGO") == produto)
                return i;
        return -1;
    }

    Currency cupom;
};

} // namespace

TEST_F(DiaPesadoTest, EveryReportOfTheDayAgreesWithTheCouponAndTheCashClosingToTheCent)
{
    ASSERT_EQ(cupom, c("60.86"));
    // Quantity x price again would be a cent off on the picanha: the day shows whether the
    // reports read what the printer registered.
    ASSERT_NE(Currency::productRounded({c("0.850"), c("59.90")}, 1, 2, Currency::Rounding::HalfUp), c("50.91"));

    // "Faturamento por Hora": the 12:00 slot.
    const std::optional<Relatorios::Tabela> hora = Faturamento::PorHora({1, d3(), d3()}, true);
    ASSERT_TRUE(hora);
    EXPECT_EQ(Faturamento::Somar(*hora).total, cupom) << "revenue by hour";
    EXPECT_EQ(hora->dinheiro(5, "FB"), cupom) << hora->texto(5, "PERIODO").toStdString();

    // "Movimentação Geral de produtos", by product, and its total.
    Controle::FiltroMovimento fm;
    fm.loja = 1;
    fm.inicial = fm.final = d3();
    Controle::TotaisMovimento tm;
    const std::optional<Relatorios::Tabela> mov = Controle::MovimentoComCusto(fm, tm);
    ASSERT_TRUE(mov);
    EXPECT_EQ(tm.venda, cupom) << "product movement";
    // "Mapa de Vendas": the value sold per product.
    MapaVendas::Filtro fmapa;
    fmapa.loja = 1;
    fmapa.inicial = fmapa.final = d3();
    const std::optional<MapaVendas::Mapa> mapa = MapaVendas::Montar(fmapa);
    ASSERT_TRUE(mapa);
    EXPECT_EQ(mapa->totalValor, cupom) << "sales map";
    // "Flash de Vendas": the day by sale type and by product.
    FlashVendas::Filtro ff;
    ff.loja = 1;
    ff.dia = d3();
    const std::optional<Relatorios::Tabela> flash = Relatorios::Ler(FlashVendas::Totais(ff));
    ASSERT_TRUE(flash);
    EXPECT_EQ(FlashVendas::Resumir(*flash).total, cupom) << "sales flash";
    const std::optional<Relatorios::Tabela> flashItens = Relatorios::Ler(FlashVendas::Lista(ff));
    ASSERT_TRUE(flashItens);
    // "Relatório de Desempenho": the product mix and the head-office sale types.
    const std::optional<Desempenho::Dados> desempenho = Desempenho::Ler(1, d3(), d3(), Desempenho::Opcoes{});
    ASSERT_TRUE(desempenho);
    Currency tipos;
    for (const Desempenho::TipoVenda &t : desempenho->tipos)
        tipos += t.subtotal;
    EXPECT_EQ(tipos, cupom) << "performance, sale types";
    // The counter sales' listing: the sale's items.
    VendasModo::Filtro fv;
    fv.loja = 1;
    fv.inicial = fv.final = d3();
    const std::optional<Relatorios::Tabela> balcao = VendasModo::Listar(VendasModo::Modo::Balcao, fv);
    ASSERT_TRUE(balcao);
    const std::optional<Relatorios::Tabela> itens = VendasModo::ListarItens(VendasModo::Modo::Balcao, 1, d3(), 1, false, QLatin1Char('D'));
    ASSERT_TRUE(itens);

    for (const Pesado &p : kItens) {
        SCOPED_TRACE(p.descricao);
        const Currency valor = c(p.cupom);
        const int m = linha(*mov, p.produto);
        ASSERT_GE(m, 0);
        EXPECT_EQ(mov->dinheiro(m, "SUBTOTAL"), valor) << "product movement";
        const int k = linha(mapa->tabela, p.produto);
        ASSERT_GE(k, 0);
        EXPECT_EQ(mapa->tabela.dinheiro(k, "VIT_VLRUNIT"), valor) << "sales map";
        const int f = linha(*flashItens, p.produto);
        ASSERT_GE(f, 0);
        EXPECT_EQ(flashItens->dinheiro(f, "VALOR"), valor) << "sales flash";
        const auto d = std::find_if(desempenho->produtos.begin(), desempenho->produtos.end(),
                                    [&](const Desempenho::Produto &x) { return x.produto == p.produto; });
        ASSERT_NE(d, desempenho->produtos.end());
        EXPECT_EQ(d->subtotal, valor) << "performance, product mix";
        const int i = linha(*itens, p.produto);
        ASSERT_GE(i, 0);
        EXPECT_EQ(itens->dinheiro(i, "SUBTOTAL"), valor) << "counter sale's items";
    }

    // The cash closing of the opening: its product movement and its revenue by period.
    Untfuncoes::ParamFechato pf;
    pf.LOJ_CODIGO = 1;
    pf.PDV_CODIGO = 1;
    pf.CAI_DATA = d3();
    pf.CAI_ABERTURA = 1;
    pf.Arquivo = pasta.filePath(QStringLiteral("FECHATO.TXT"));
    ASSERT_TRUE(Untfuncoes::ImprimirFechato(pf).escrito);
    QFile arquivo(pf.Arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList fechamento = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    const auto comeca = [&](const QString &inicio) {
        for (const QString &l : fechamento)
            if (l.startsWith(inicio))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(comeca(QStringLiteral("   41 PICANHA")).contains(QStringLiteral(" 50,91 "))) << comeca(QStringLiteral("   41 PICANHA")).toStdString();
    EXPECT_TRUE(comeca(QStringLiteral("   42 QUEIJO")).contains(QStringLiteral(" 9,95 "))) << comeca(QStringLiteral("   42 QUEIJO")).toStdString();
    EXPECT_TRUE(comeca(QStringLiteral("12:00 - 12:59")).startsWith(QStringLiteral("12:00 - 12:59 60,86 ")))
        << comeca(QStringLiteral("12:00 - 12:59")).toStdString();
    EXPECT_TRUE(comeca(QStringLiteral("Faturamento Bruto")).endsWith(QStringLiteral(" 60,86"))) << comeca(QStringLiteral("Faturamento Bruto")).toStdString();
}
