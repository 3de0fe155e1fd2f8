/*
 * Sets up a store terminal for manual-note tests and gives them shortcuts to fill a header, launch
 * items, plant stored sales and read back what was saved. SetUp puts one payment function behind
 * both payment screens; it writes the sale through MDVenda and answers whether it was finished, so
 * a note can be closed without a dialog. Headers and items go through the one TmdManual kept in
 * man, while the planted coupons and notes are inserted straight into the tables. The hooks and
 * payment screens are shared objects that outlive a test, so TearDown sets them back to their
 * defaults.
 */
#include "ManualTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/TMD.h"

void ManualTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    // Coupons and notes planted with pdv 4 belong to this terminal, which the coupon dialog lists
    // as "Caixa 4".
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 4, 'Caixa 4')");
    man = &TmdManual::criar();
    // Starts from default hooks so that a callback from an earlier test cannot answer here. A
    // fixture with hooks of its own sets them after this SetUp.
    TmdManual::ganchos() = TmdManual::Ganchos();
    man->InicializarVenda(QStringLiteral("D"));
    // The function keeps the fixture's pointer and reads pagar at each payment, so a test can
    // change it after SetUp. It must not stay registered once the fixture is gone.
    const auto paga = [this](const EntradaFinalizaVenda &e) {
        if (!pagar)
            return ResultadoFinalizaVenda{};
        // One figure serves as total, amount paid and payment row, so nothing is left owing: 22.50
        // gross without discount gives 22.50 in all three.
        const Currency total = e.VEN_VLRBRUTO - e.VEN_VLRDESCTO;
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total,
                               .VEN_CF = QStringLiteral("N")});
        (void)MDVenda->IncluirVendaFinal(1, total);
        // A sale that cannot be completed gives the same empty result as pagar set to false.
        if (!MDVenda->EfetivarVenda(QStringLiteral("D")))
            return ResultadoFinalizaVenda{};
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
    // The keyboard hook also passes a text list, which is dropped here so that both screens end in
    // the same function.
    TelasFinaliza::instancia().FinalizaVenda = [paga](const EntradaFinalizaVenda &e, QStringList *) { return paga(e); };
    TelasFinaliza::instancia().TouchFinalizaVenda = paga;
}

void ManualTeste::TearDown()
{
    TmdManual::liberar();
    TmdManual::ganchos() = TmdManual::Ganchos();
    TelasFinaliza::instancia() = TelasFinaliza();
    // Work still open in either transaction is dropped before the base class tears down.
    if (md) {
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    TerminalBalcaoTeste::TearDown();
}

// Fills the fields directly, without the screens' check for a note already stored. The issue date
// is the day before the cash date.
void ManualTeste::nota(int numero, const QString &serie, const QString &subserie, int tipo)
{
    man->iVMA_NUMERO = numero;
    man->sVMA_SERIE = serie;
    man->sVMA_SUBSERIE = subserie;
    man->TipoVenda = tipo;
    man->dVMA_DTEMISSAO = MDIdentity->dCAI_DATA.addDays(-1);
}

bool ManualTeste::lancar(const QString &codigo, const QString &qtde, const QString &aliquota, const QString &modo)
{
    Currency q = Currency::fromString(qtde);
    if (!man->CarregarProduto(codigo, modo, q))
        return false;
    // Set after the look-up, which proposes the product's own rate, so that the rate asked for by
    // the test is the one launched.
    man->sALI_FISCAL = aliquota;
    Currency resto = q;
    return man->LanctoItem(resto, man->iPRO_CODIGO, modo, q);
}

void ManualTeste::cupomFiscal(int VEN_CONTROLE, const QDate &data, int pdv, const QString &serie, const QString &coo, int tipo,
                              const char *situacao)
{
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, :D, :V, :P, 1, :T, "
                            ":S, 'S', :SERIE, :COO, 10, 10)"),
             {{"D", data}, {"V", VEN_CONTROLE}, {"P", pdv}, {"T", tipo}, {"S", QString::fromLatin1(situacao)}, {"SERIE", serie},
              {"COO", coo}});
}

void ManualTeste::notaGravada(int VEN_CONTROLE, const QDate &data, int pdv, int numero, const QString &serie, const QString &subserie,
                              const char *situacao, const QString &ecf, const QString &coo)
{
    // VEN_CF 'N' and type 5 set this row apart from the coupons of cupomFiscal, which carry 'S'.
    // An empty ecf or coo is bound as NULL, so a note tied to no coupon has no value in those
    // columns.
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_CF, VEN_NUMSERIE, VEN_COO, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, :D, :V, :P, 1, 5, "
                            ":S, 'N', :SERIE, :COO, 0, 0)"),
             {{"D", data}, {"V", VEN_CONTROLE}, {"P", pdv}, {"S", QString::fromLatin1(situacao)},
              {"SERIE", ecf.isEmpty() ? SqlValue() : SqlValue(ecf)}, {"COO", coo.isEmpty() ? SqlValue() : SqlValue(coo)}});
    executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO, VMA_SERIE, VMA_SUBSERIE, "
                            "VMA_TIPOVENDA) VALUES (1, :D, :V, :N, :S, :SS, 1)"),
             {{"D", data}, {"V", VEN_CONTROLE}, {"N", numero}, {"S", serie}, {"SS", subserie}});
}

int ManualTeste::contar(const QString &sql, const SqlParams &params)
{
    return int(ler(sql, params).asInteger());
}

QStringList ManualTeste::itensGravados(int VEN_CONTROLE)
{
    // Joins the rows with blanks and splits them again, which works because no part holds a blank.
    // A drink under item 1 reads "1302/1/N/07,00"; a main item has 0 in second place. Sales of
    // other cash dates are left out.
    return ler(QStringLiteral("SELECT LIST(L, ' ') FROM (SELECT PRO_CODIGO || '/' || COALESCE(VIT_NUMLANCTOPRINCIPAL, 0) || '/' || "
                              "VIT_CANCELADO || '/' || VIT_ALIQUOTA AS L FROM VENDAITEM WHERE VEN_CONTROLE = :V AND CAI_DATA = :D "
                              "ORDER BY VIT_NUMLANCTO)"),
               {{"V", VEN_CONTROLE}, {"D", MDIdentity->dCAI_DATA}})
        .asString()
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
