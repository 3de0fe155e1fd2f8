#include "sale/delivery/HistoricoDelivery.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/TMDVenda.h"

namespace HistoricoDelivery {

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
        p.VDE_HRABERTURA = ds->FieldByName(QStringLiteral("VDE_HRABERTURA")).asDateTime().time();
        p.VDE_NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        p.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        p.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
        p.VDE_VLRTXENTR = ds->FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency();
        r.push_back(p);
    }
    return r;
}

std::vector<Item> Itens(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    std::vector<Item> r;
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, PRO_DESCRICAO, PNI_DESCRICAO, PRO_UNIDADE, "
                                             "VIT_QTDE, VIT_VLRUNIT, VIT_OBSERVACAO, VIT_COMBINADO, VIT_COMPOSTO FROM VENDAITEM WHERE "
                                             "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND COALESCE(VIT_CANCELADO, "
                                             "'N') <> 'S' ORDER BY VIT_NUMLANCTO"),
                              ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Item i;
        i.VIT_NUMLANCTO = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        i.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        i.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        const QString nivel = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed();
        i.ProdutoNivel = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
        if (!nivel.isEmpty())
            i.ProdutoNivel += QLatin1Char('/') + nivel;
        i.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        i.VIT_QTDE = ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        i.VIT_VLRUNIT = ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        i.VIT_OBSERVACAO = ds->FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString();
        i.PrecoAnterior = ds->FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger() > 0
                          || ds->FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger() > 0;
        r.push_back(i);
    }
    DataSetPtr obs;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO FROM VENDAITEMOBS WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO, OBS_CODIGO"),
                              obs, TMDDatabase::ibtAuxiliar, chave)
        == TMDDatabase::rsOk)
        for (obs->First(); !obs->Eof(); obs->Next()) {
            const int numero = int(obs->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
            for (Item &i : r)
                if (i.VIT_NUMLANCTO == numero)
                    i.Observacoes.emplace_back(int(obs->FieldByName(QStringLiteral("OBS_CODIGO")).asInteger()),
                                               obs->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString());
        }
    return r;
}

bool Importar(VendaDelivery &Venda, const std::vector<Item> &Itens)
{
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
    // With the order's launches sent one by one, each copied item goes to production once, with
    // its observations; the launch itself sends only with the guided sale's touch groups, and a
    // launch already sent is not sent again.
    const bool porLancto = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_DELTRPPORLANCTO"));
    bool copiou = false;
    for (const Item &i : Itens) {
        if (!i.Selecionado)
            continue;
        Currency qtde = i.VIT_QTDE;
        if (!d.CarregarProduto(QString::number(i.PRO_CODIGO), Venda.sModoVenda, qtde, i.PNI_NIVEL))
            break; // told by the look-up
        if (i.PrecoAnterior)
            d.vPNI_VALOR = i.VIT_VLRUNIT;
        d.sVIT_OBSERVACAO = i.VIT_OBSERVACAO;
        const int lancto = d.iVIT_NUMLANCTO;
        const int trp = d.iVIT_TRP;
        if (!d.LanctoItem(d.iPRO_CODIGO, Venda.sModoVenda, i.VIT_QTDE))
            break; // told by the launch; the items before it stay
        copiou = true;
        for (const auto &[codigo, descricao] : i.Observacoes)
            (void)MDVenda->IncluirObservacao(codigo, descricao, false); // a refused one was told; the item stays
        if (porLancto) {
            if (!d.dtVIT_HRPRODUCAOINI.isValid()) {
                const QTime hora = MDDatabase->HoraServidor();
                d.dtVIT_HRPRODUCAOINI = QDateTime(d.dDataVenda, QTime(hora.hour(), hora.minute(), hora.second()));
            }
            // Not sent: told (the hook's answer), and the item goes with the order's tickets.
            (void)chamarOuAvisar(TmdDelivery::Ganchos::instancia().EnviarTRPporLancto,
                                 {trp > 0, QStringLiteral("O envio dos itens à produção")}, lancto, false, d.dtVIT_HRPRODUCAOINI);
        }
    }
    Venda.AtualizarCupom();
    return copiou;
}

} // namespace HistoricoDelivery
