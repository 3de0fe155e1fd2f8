// The restaurant side of the facade that is not a driver call: the open-tables report printed as
// a management report, and the menu upload, which no printer model takes.
#include "core/Titulos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/Untfuncoes_cardapio.h"
#include "fiscal/ecf/TMDFiscal.h"

#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Untecf {

using namespace interno;

// Prints through the terminal's own printer number (iECF), not the model passed in. True means
// either that the whole report was printed and closed or that there was no open table to print;
// every other exit gives false.
bool ImpMesasAbertas(int /*Modelo*/, bool Avisar)
{
    TMDCore &md = ModuloAtual();
    const int ecf = MDIdentity(md).iECF;
    if (!chamadaValidada(false, true, false, false))
        return false;
    QDate dia;
    // Fills dia as well as testing it: the query below lists only tables whose cash date is this
    // day.
    if (!Untfuncoes::DiaAberto(MDIdentity(md).iLojaPadrao, dia)) {
        aviso(kAtencao, QStringLiteral("O dia não está aberto no sistema."));
        return false;
    }
    const int colunas = QuantidadeColunas(ecf);
    DataSetPtr ds;
    // The join is there for the sale's status, which VENDAMESA alone does not give: only 'A' and
    // 'P' count as open. There is no DISTINCT, so a table with two such sales gets two lines.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VM.MES_CODIGO FROM VENDAMESA VM INNER JOIN VENDA V ON "
                                    "(V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE) "
                                    "WHERE VM.LOJ_CODIGO = :LOJ AND VM.CAI_DATA = :DATA AND V.VEN_SITUACAO IN ('A', 'P') "
                                    "ORDER BY VM.MES_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"DATA", dia}})
        != TMDDatabase::rsOk)
        return false;
    // Decided before the printer is touched, so an empty day opens no report. It counts as success
    // even when Avisar is false and nothing is shown.
    if (ds->RecordCount() == 0) {
        if (Avisar)
            aviso(kAtencao, QStringLiteral("Não há mesa aberta."));
        return true;
    }
    const QString rg = QStringLiteral("RG");
    // There is no limit on attempts: the loop ends when the report opens or the operator answers
    // no. Each yes clears one obstacle, cancelling an open fiscal coupon or else closing what is
    // left open under rg, and then tries the opening again.
    while (!AbrirRelGerencialMFD(ecf, QStringLiteral("MESAS ABERTAS"), rg)) {
        liberarEntrada();
        if (!Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?"), false, 1)) {
            (void)FuncFecharCupomNFV(ecf, rg);
            return false;
        }
        if (CupomFiscalAberto(ecf))
            (void)CancelarCupom(ecf, true, QStringLiteral("0"), false, true); // the next opening tells
        else
            (void)FuncFecharCupomNFV(ecf, rg);
    }
    QStringList linhas{Untfuncoes::AcertaTexto(QStringLiteral("RELATORIO DE MESA ABERTA"), QLatin1Char('C'), colunas), QString(),
                       QStringLiteral("Mesa")};
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas << Untfuncoes::AcertaTexto(ds->FieldByName(QStringLiteral("MES_CODIGO")).asString(), QLatin1Char('D'), 4);
    linhas << QString();
    // A line that fails stops the printing. The close is still tried so that the report is not
    // left open, but its result cannot change the false already due.
    for (const QString &l : linhas)
        if (!ImprTextoRelGerencial(ecf, l)) {
            (void)FuncFecharCupomNFV(ecf, rg);
            return false;
        }
    // The closing decides the answer: with every line printed, a close that fails still returns
    // false.
    return FuncFecharCupomNFV(ecf, rg);
}

bool AdicionarProdutoCardapio(int Modelo, const QString &, const QString &, const QString &, const QString &)
{
    // Its answer goes back to the sending loop of EnviarCardapioParaECF, where a false ends the
    // upload at that product.
    return semChamada(Operacao::AdicionarProdutoCardapio, Modelo);
}

bool ZerarCardapio(int Modelo)
{
    return semChamada(Operacao::ZerarCardapio, Modelo);
}

} // namespace Untecf

namespace Untfuncoes {

// Works in two passes over the same rows: the first collects every tax rate, the second sends. One
// product without a rate therefore stops the upload before anything is sent. With no rows at all
// it returns true.
bool EnviarCardapioParaECF(int LOJ_CODIGO, int Modelo, int PDV_CODIGO)
{
    TMDCore &md = ModuloAtual();
    Q_UNUSED(PDV_CODIGO); // the tax code is the product's, the same on every terminal of the store
    Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    // The waiting message stays up until this runs, so each return below must call it first.
    auto fechar = [] { Mensagem(QString(), QString(), false, false, false); };
    DataSetPtr ds;
    // One row per active level with a price above zero: a product with three such levels is sent
    // as three entries.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, N.PNI_VALOR FROM CADPRODUTO P "
                                    "INNER JOIN CADPRODUTONIVEL N ON (N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO) "
                                    "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' AND N.PNI_VALOR > 0 "
                                    "ORDER BY P.PRO_DESCRICAO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", LOJ_CODIGO}})
        != TMDDatabase::rsOk) {
        fechar();
        return false;
    }
    QStringList semAliquota;
    QStringList aliquotas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QString aliquota, msg;
        const int produto = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        // A blank rate counts as missing even when the lookup reports success.
        if (!TMDFiscal::BuscaAliquota(produto, aliquota, msg, false) || aliquota.trimmed().isEmpty())
            semAliquota << QString::number(produto);
        // Appended even when blank, to keep one entry per row: the second pass finds the rate by
        // row position, not by product code.
        aliquotas << aliquota.trimmed();
    }
    if (!semAliquota.isEmpty()) {
        fechar();
        Mensagem(kAtencao, QStringLiteral("Os seguintes produtos estão sem alíquota programada: ") + semAliquota.join(QLatin1Char(',')));
        return false;
    }
    bool ok = true;
    int i = 0;
    // i must advance with the dataset. If product 10 has two levels and product 11 one, rows 0 and
    // 1 take the rate of 10 and row 2 that of 11.
    for (ds->First(); !ds->Eof() && ok; ds->Next(), ++i) {
        QString texto = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        const QString nivel = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
        // "Pizza" with level "Grande" goes out as "Pizza/Grande"; without a level description it
        // stays "Pizza".
        if (!nivel.isEmpty())
            texto += QLatin1Char('/') + nivel;
        ok = Untecf::AdicionarProdutoCardapio(Modelo, ds->FieldByName(QStringLiteral("PRO_CODIGO")).asString(),
                                              ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().format(QStringLiteral("#############0.00")),
                                              aliquotas.value(i), texto);
    }
    fechar();
    return ok;
}

} // namespace Untfuncoes
