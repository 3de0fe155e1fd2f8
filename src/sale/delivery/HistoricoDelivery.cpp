/*
 * Finds a customer's past delivery orders, loads the items of one and launches the ticked ones
 * into the order being taken. Pedidos gives the CAI_DATA and VEN_CONTROLE that Itens needs as its
 * key, and Itens settles the price, group numbers and shown text of each row, which Importar then
 * uses as they are. Importar works on shared state: the TmdDelivery held by the VendaDelivery,
 * whose fields describe the item about to be inserted, and MDVenda, which holds the items of the
 * open order. So the order must be open before the first item, and the fields filled again before
 * each insertion.
 */
#include "sale/delivery/HistoricoDelivery.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

namespace HistoricoDelivery {

// The list is limited to the default store of this installation. The inner join on store, day and
// control number leaves out a sale that has no VENDADELIVERY row, and orders of the same day and
// opening time come with the higher order number first.
std::vector<Pedido> Pedidos(int CLI_CODIGO)
{
    std::vector<Pedido> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.CAI_DATA, VD.VDE_HRABERTURA, VD.VDE_NUMPEDIDO, V.VEN_CONTROLE, V.VEN_VLRBRUTO, "
                                             "VD.VDE_VLRTXENTR FROM VENDA V INNER JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
                                             "AND V.VEN_TIPOVENDA = 2 AND V.VEN_SITUACAO = 'F' AND VD.CLI_CODIGO = :CLI "
                                             "ORDER BY V.CAI_DATA DESC, VD.VDE_HRABERTURA DESC, VD.VDE_NUMPEDIDO DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Pedido p;
        p.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        p.DiaSemana = Untfuncoes::DiaSemana(p.CAI_DATA);
        // Just the time of day is kept from the opening; the day and its weekday come from
        // CAI_DATA, so the two can differ for an order opened after midnight.
        p.VDE_HRABERTURA = ds->FieldByName(QStringLiteral("VDE_HRABERTURA")).asDateTime().time();
        p.VDE_NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        p.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        p.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
        p.VDE_VLRTXENTR = ds->FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency();
        r.push_back(p);
    }
    return r;
}

// One query brings the rows with their price, product and operation data, and a second one hangs
// the observations on them. An empty result can mean a failed read as well as an order without
// items.
std::vector<Item> Itens(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    std::vector<Item> r;
    // The same three parameters serve both queries, so the observations are those of the very
    // order whose items were read.
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    DataSetPtr ds;
    // The left joins keep an item whose level, product or operation is no longer registered; its
    // joined columns then come null and are dealt with below. COALESCE makes a null VIT_CANCELADO
    // count as not cancelled, as a plain comparison with null would drop the row.
    if (MDDatabase->Consultar(QStringLiteral("SELECT I.VIT_NUMLANCTO, I.PRO_CODIGO, I.PNI_NIVEL, I.PRO_DESCRICAO, I.PNI_DESCRICAO, "
                                             "I.PRO_UNIDADE, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_OBSERVACAO, I.VIT_COMBINADO, I.VIT_COMPOSTO, "
                                             "I.VIT_COMPOSTOPRINCIPAL, I.VIT_COMPOSTOTIPO, I.COP_CODIGO, I.PRP_CODIGO, I.PPI_SEQ, I.PRO_IMPRDEPTODESMEMBRARVO, "
                                             "N.PNI_VALOR, R.DPI_CODIGO, R.TRP_CODIGO, R.PRO_CODBARRA, R.PRO_BALANCA, "
                                             "R.PRO_QTDEFRACIONADA, O.COP_DESCCUPOMPRODUCAO FROM VENDAITEM I "
                                             "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                                             "AND N.PNI_NIVEL = I.PNI_NIVEL "
                                             "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                             "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                                             "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VEN AND "
                                             "COALESCE(I.VIT_CANCELADO, 'N') <> 'S' ORDER BY I.VIT_NUMLANCTO"),
                              ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return r;
    const bool trpPdv = MDSettings->LerConfiguracao(QStringLiteral("CFG_TRPPDV")) == QLatin1String("S");
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Captures the data set by reference and looks the field up at each call, so it reads the
        // row the loop stands on.
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
        Item i;
        i.VIT_NUMLANCTO = int(f("VIT_NUMLANCTO").asInteger());
        i.PRO_CODIGO = int(f("PRO_CODIGO").asInteger());
        i.PNI_NIVEL = int(f("PNI_NIVEL").asInteger());
        i.PRO_DESCRICAO = f("PRO_DESCRICAO").asString().trimmed();
        i.PNI_DESCRICAO = f("PNI_DESCRICAO").asString().trimmed();
        i.PRO_UNIDADE = f("PRO_UNIDADE").asString();
        i.VIT_QTDE = f("VIT_QTDE").asCurrency();
        i.VIT_VLRUNIT = f("VIT_VLRUNIT").asCurrency();
        i.VIT_OBSERVACAO = f("VIT_OBSERVACAO").asString();
        i.VIT_COMBINADO = int(f("VIT_COMBINADO").asInteger());
        i.VIT_COMPOSTO = int(f("VIT_COMPOSTO").asInteger());
        i.VIT_COMPOSTOPRINCIPAL = f("VIT_COMPOSTOPRINCIPAL").asString();
        i.VIT_COMPOSTOTIPO = f("VIT_COMPOSTOTIPO").asString();
        // Null becomes -1, which keeps "no operation" distinct from a stored 0; both fall short of
        // the >= 1 test that picks the operation's text below.
        i.COP_CODIGO = f("COP_CODIGO").isNull() ? -1 : int(f("COP_CODIGO").asInteger());
        i.PRP_CODIGO = int(f("PRP_CODIGO").asInteger());
        i.PPI_SEQ = int(f("PPI_SEQ").asInteger());
        i.PRO_IMPRDEPTODESMEMBRARVO = f("PRO_IMPRDEPTODESMEMBRARVO").asString().trimmed();
        i.PrecoAnterior = i.VIT_COMBINADO > 0 || i.VIT_COMPOSTO > 0;
        // A level no longer sold keeps the price it had.
        i.PNI_VALORPO = f("PNI_VALOR").isNull() ? i.VIT_VLRUNIT : f("PNI_VALOR").asCurrency();
        // With an item sold at 10.00 whose level costs 12.00 now, a plain item is copied at 12.00
        // and one in a combination or composition at 10.00; PNI_VALORPO is 12.00 in both cases.
        i.PNI_VALOR = i.PrecoAnterior ? i.VIT_VLRUNIT : i.PNI_VALORPO;
        i.DPI_CODIGO = int(f("DPI_CODIGO").asInteger());
        // With CFG_TRPPDV at "S" the value is looked up through the sale module for each product,
        // and the one joined from the product's record is ignored.
        i.TRP_CODIGO = trpPdv ? MDVenda->BuscarTRPPDV(i.PRO_CODIGO, 1) : int(f("TRP_CODIGO").asInteger());
        i.PRO_CODBARRA = f("PRO_CODBARRA").asString();
        i.PRO_BALANCA = f("PRO_BALANCA").asString() == QLatin1String("S");
        i.PRO_QTDEFRACIONADA = f("PRO_QTDEFRACIONADA").asString() == QLatin1String("S");
        i.ProdutoNivel = i.PNI_DESCRICAO.isEmpty() ? i.PRO_DESCRICAO : i.PRO_DESCRICAO + QLatin1Char('/') + i.PNI_DESCRICAO;
        if (i.VIT_COMPOSTO > 0) {
            const QString tipo = i.VIT_COMPOSTOTIPO.trimmed().toUpper();
            // A registered operation wins over the type letter. Without one, type "S" turns
            // "CEBOLA" into "SEM CEBOLA", and an unknown letter adds nothing.
            const QString prefixo = i.COP_CODIGO >= 1 ? f("COP_DESCCUPOMPRODUCAO").asString().trimmed() + QLatin1Char(' ')
                                    : tipo == QLatin1String("C") ? QStringLiteral("COM ")
                                    : tipo == QLatin1String("S") ? QStringLiteral("SEM ")
                                    : tipo == QLatin1String("E") ? QStringLiteral("EXTRA ")
                                    : tipo == QLatin1String("M") ? QStringLiteral("MENOS ")
                                                                 : QString();
            i.ProdutoNivel = prefixo + i.ProdutoNivel;
        }
        // Cut after the prefix is added, so the whole text, prefix included, fits 46 characters
        // and a long one loses its end.
        i.ProdutoNivel = i.ProdutoNivel.left(46);
        r.push_back(i);
    }
    DataSetPtr obs;
    // A failure here does not discard the items: they are returned without observations.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO FROM VENDAITEMOBS WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO, OBS_CODIGO"),
                              obs, TMDDatabase::ibtAuxiliar, chave)
        == TMDDatabase::rsOk)
        for (obs->First(); !obs->Eof(); obs->Next()) {
            // Observations are matched by launch number, as an item may have several or none; one
            // belonging to a cancelled item finds no match and is dropped.
            const int numero = int(obs->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
            for (Item &i : r)
                if (i.VIT_NUMLANCTO == numero)
                    i.Observacoes.emplace_back(int(obs->FieldByName(QStringLiteral("OBS_CODIGO")).asInteger()),
                                               obs->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString());
        }
    return r;
}

namespace {

// The highest combination and composition groups of the order's items (0 without any).
std::pair<int, int> gruposDoPedido()
{
    int combinado = 0, composto = 0;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return {combinado, composto};
    // Every item counts: the list's filter and position are put back afterwards.
    const bool filtrado = it.Filtered();
    // The position is taken before the filter is lifted and restored after the filter is back,
    // since the walk below moves the cursor of the list in use.
    const qint64 marca = it.Bookmark();
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next()) {
        combinado = std::max(combinado, int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger()));
        composto = std::max(composto, int(it.FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger()));
    }
    it.setFiltered(filtrado);
    (void)it.GotoBookmark(marca); // a row filtered out meanwhile leaves the list where it is
    return {combinado, composto};
}

} // namespace

// All the refusals come before the first insertion, so a false from them leaves the order without
// any copied item. After that nothing is undone: the items already inserted remain whatever the
// result.
bool Importar(VendaDelivery &Venda, const std::vector<Item> &Itens)
{
    // An order imported from the call centre or the ordering platform keeps the items it came
    // with, as every other launch into it is refused: its history is only looked at.
    if (Venda.PedidoImportado())
        return false;
    bool algum = false;
    for (const Item &i : Itens)
        algum = algum || i.Selecionado;
    if (!algum) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item selecionado."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Importação?")))
        return false;
    TmdDelivery &d = Venda.d;
    // The groups copied go above the order's own: a copied combination or composition stays apart.
    const auto [combinados, compostos] = gruposDoPedido();
    // An order already open is used as it is. The display is refreshed even when the opening
    // fails.
    if (!d.bVendaAberta && !d.NovaVenda(Venda.sModoVenda)) {
        Venda.AtualizarCupom();
        return false; // told by the opening
    }
    const bool porLancto = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_DELTRPPORLANCTO"));
    // Both flags are needed for the result: with three items and the second refused, copiou is
    // true and recusado too, so the answer is false although the first item is in the order.
    bool copiou = false, recusado = false;
    for (const Item &i : Itens) {
        if (!i.Selecionado)
            continue;
        QString aliquota, motivo;
        // The lookup stands first in the condition so that it runs for every item, as its result
        // fills sALI_FISCAL below. A failure is told just when bSistemaECF is set, and the item is
        // still copied.
        if (!TMDFiscal::BuscaAliquota(i.PRO_CODIGO, aliquota, motivo, false) && d.bSistemaECF)
            Untfuncoes::Mensagem(kAtencao, motivo + QStringLiteral(" Produto código: ") + QString::number(i.PRO_CODIGO));
        // Must come before the assignments below, which would otherwise be exposed to it.
        d.InicializarVariaveisProduto();
        d.iPRO_CODIGO = i.PRO_CODIGO;
        d.iPNI_NIVEL = i.PNI_NIVEL;
        d.sPRO_DESCRICAO = i.PRO_DESCRICAO;
        d.sPNI_DESCRICAO = i.PNI_DESCRICAO;
        d.sPRO_UNIDADE = i.PRO_UNIDADE;
        d.sPRO_CODBARRA = i.PRO_CODBARRA;
        d.vPNI_VALOR = i.PNI_VALOR;
        d.vPNI_VALORPO = i.PNI_VALORPO;
        d.iDPI_CODIGO = i.DPI_CODIGO;
        d.iVIT_TRP = i.TRP_CODIGO;
        d.sALI_FISCAL = aliquota;
        d.bPRO_BALANCA = i.PRO_BALANCA;
        d.bPRO_QTDEFRACIONADA = i.PRO_QTDEFRACIONADA;
        d.iPRP_CODIGO = i.PRP_CODIGO;
        d.iPPI_SEQ = i.PPI_SEQ;
        d.us_DesmVO = i.PRO_IMPRDEPTODESMEMBRARVO;
        d.sVIT_OBSERVACAO = i.VIT_OBSERVACAO;
        // The offsets were measured once before the loop, so members of one group move by the same
        // amount and stay together. If the order's highest combination is 3, copied group 1
        // becomes 1 + 3 + 1 = 5 and group 2 becomes 6. A number below 1 means no group and stays
        // 0.
        const TmdDelivery::GrupoItem grupo{.VIT_COMBINADO = i.VIT_COMBINADO < 1 ? 0 : i.VIT_COMBINADO + combinados + 1,
                                           .VIT_COMPOSTO = i.VIT_COMPOSTO < 1 ? 0 : i.VIT_COMPOSTO + compostos + 1,
                                           .VIT_COMPOSTOPRINCIPAL = i.VIT_COMPOSTOPRINCIPAL,
                                           .VIT_COMPOSTOTIPO = i.VIT_COMPOSTOTIPO,
                                           .COP_CODIGO = i.COP_CODIGO};
        // Read before the insertion, so the sending to production gets the number as it stood
        // then, whatever InserirItem does to the field.
        const int lancto = d.iVIT_NUMLANCTO;
        if (!d.InserirItem(Venda.sModoVenda, QString::number(i.PRO_CODIGO), i.VIT_QTDE, 0, {}, QStringLiteral("N"), &grupo)) {
            recusado = true; // the fiscal printer refused it (told); the items before it stay
            break;
        }
        copiou = true;
        d.bAlterado = true;
        d.sVIT_OBSERVACAO.clear();
        // The call names no item, so it has to run after its own item went in and before the next
        // one does.
        for (const auto &[codigo, descricao] : i.Observacoes)
            (void)MDVenda->IncluirObservacao(codigo, descricao, false); // a refused one was told; the item stays
        if (porLancto) {
            // A start time already set is kept. A new one joins the sale's date to the server's
            // clock, rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.734
            // becomes 14:05:09.
            if (!d.dtVIT_HRPRODUCAOINI.isValid()) {
                const QTime hora = MDDatabase->HoraServidor();
                d.dtVIT_HRPRODUCAOINI = QDateTime(d.dDataVenda, QTime(hora.hour(), hora.minute(), hora.second()));
            }
            // Not sent: told (the hook's answer), and the item goes with the order's tickets.
            (void)chamarOuAvisar(TmdDelivery::Ganchos::instancia().EnviarTRPporLancto,
                                 {d.iVIT_TRP > 0, QStringLiteral("O envio dos itens à produção")}, lancto, false, d.dtVIT_HRPRODUCAOINI);
        }
    }
    // Reached after a refusal too, as the break leaves just the loop: the item fields are
    // reinitialised and the display shows what did go in.
    d.InicializarVariaveisProduto();
    Venda.AtualizarCupom();
    // A refusal stops the copy and keeps the items dialog open, the items copied before it in the order.
    return copiou && !recusado;
}

} // namespace HistoricoDelivery
