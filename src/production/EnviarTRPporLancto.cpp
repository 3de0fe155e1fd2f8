// Sending each launched item to the production displays, from the open sale or pre-sale in memory.
#include "production/EnviarTRP.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/journal/OperacaoJournal.h"
#include "sale/model/TMDVenda.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace Producao {

namespace {

bool simLancto(const SqlValue &v)
{
    return v.asString().trimmed().toUpper() == QLatin1String("S");
}

// A field of the current row, when the dataset has it.
SqlValue campoLancto(const ClientDataSet &ds, const char *nome)
{
    const QString n = QString::fromLatin1(nome);
    return ds.hasField(n) ? ds.FieldByName(n) : SqlValue();
}

} // namespace

// The sale's values by its type, from the open sale's records.
VendaTRP VendaTRPEmMemoria(TMDCore &m)
{
    TMDVenda &v = MDVenda(m);
    VendaTRP r;
    r.CAI_DATA = v.cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    r.VEN_CONTROLE = int(v.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    r.TRP_TIPOVENDA = int(campoLancto(v.cdsVenda, "VEN_TIPOVENDA").asInteger());
    const auto ativo = [](const ClientDataSet &ds) { return ds.Active() && !ds.IsEmpty(); };
    switch (r.TRP_TIPOVENDA) {
    case 1:
        if (ativo(v.cdsVendaBalcao)) {
            r.TRP_CTRLVENDA = int(campoLancto(v.cdsVendaBalcao, "VBA_CTRLALEAT").asInteger());
            r.TRP_SENHA = int(campoLancto(v.cdsVendaBalcao, "OIM_CONTROLE").asInteger());
            if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_BALVIAGEM")).trimmed().toUpper() == QLatin1String("S")) {
                const QString viagem = campoLancto(v.cdsVendaBalcao, "VBA_VIAGEM").asString().trimmed();
                r.TRP_VIAGEM = viagem.isEmpty() ? QStringLiteral("N") : viagem;
            }
        }
        r.TRP_INFADICIONAL = campoLancto(v.cdsVenda, "VEN_INFADICIONAL").asString();
        break;
    case 2:
        if (ativo(v.cdsVendaDelivery)) {
            r.TRP_CTRLVENDA = int(campoLancto(v.cdsVendaDelivery, "VDE_NUMPEDIDO").asInteger());
            r.TRP_SENHA = int(campoLancto(v.cdsVendaDelivery, "OIM_CONTROLE").asInteger());
            const SqlValue app = campoLancto(v.cdsVendaDelivery, "APP_CODIGO");
            r.APP_CODIGO = app.isNull() || app.asInteger() == 0 ? QString() : app.asString();
            r.VDE_TIPOENTREGA = campoLancto(v.cdsVendaDelivery, "VDE_TIPOENTREGA").asString();
            r.TRP_OBSGERAL = campoLancto(v.cdsVendaDelivery, "VDE_OBSGERAL").asString();
            r.TRP_PREPEDIDO = campoLancto(v.cdsVendaDelivery, "VDE_PREPEDIDO").asString();
        }
        r.TRP_INFADICIONAL = campoLancto(v.cdsVenda, "VEN_INFADICIONAL").asString();
        break;
    case 3:
        if (ativo(v.cdsVendaMesa)) {
            r.TRP_CTRLVENDA = int(campoLancto(v.cdsVendaMesa, "VME_CONTROLE").asInteger());
            r.TRP_CTRLVENDA2 = int(campoLancto(v.cdsVendaMesa, "MES_CODIGO").asInteger());
        }
        break;
    case 4:
        if (ativo(v.cdsVendaCartao)) {
            r.TRP_CTRLVENDA = int(campoLancto(v.cdsVendaCartao, "VCA_CONTROLE").asInteger());
            r.TRP_CTRLVENDA2 = int(campoLancto(v.cdsVendaCartao, "CAR_CODIGO").asInteger());
        }
        break;
    default: r.TRP_CTRLVENDA = r.VEN_CONTROLE; break;
    }
    if (r.TRP_CTRLVENDA == 0)
        r.TRP_CTRLVENDA = r.VEN_CONTROLE;
    return r;
}

namespace {

// The items not cancelled of an item dataset (a sale's, prefix "VIT_", or a pre-sale's, "PVI_"),
// in launch order, with their chosen observations; the cursors are put back where they were.
QList<ItemTRP> itensEmMemoria(ClientDataSet &ds, ClientDataSet &obs, const QString &prefixo)
{
    const auto c = [&prefixo](const char *nome) { return prefixo + QString::fromLatin1(nome); };
    const auto campo = [](const ClientDataSet &d, const QString &n) { return d.hasField(n) ? d.FieldByName(n) : SqlValue(); };
    QList<ItemTRP> itens;
    if (!ds.Active())
        return itens;
    const qint64 marca = ds.Bookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (simLancto(campo(ds, c("CANCELADO"))))
            continue;
        ItemTRP it;
        it.numLancto = int(campo(ds, c("NUMLANCTO")).asInteger());
        it.trp = int(campo(ds, c("TRP")).asInteger());
        it.proCodigo = int(campoLancto(ds, "PRO_CODIGO").asInteger());
        it.numLanctoPrincipal = int(campo(ds, c("NUMLANCTOPRINCIPAL")).asInteger());
        it.combinado = int(campo(ds, c("COMBINADO")).asInteger());
        it.composto = int(campo(ds, c("COMPOSTO")).asInteger());
        it.compostoPrincipal = simLancto(campo(ds, c("COMPOSTOPRINCIPAL")));
        it.compostoTipo = campo(ds, c("COMPOSTOTIPO")).asString();
        const SqlValue cop = campoLancto(ds, "COP_CODIGO");
        it.COP_CODIGO = cop.isNull() ? -1 : int(cop.asInteger());
        it.qtde = campo(ds, c("QTDE")).asCurrency();
        it.unidade = campoLancto(ds, "PRO_UNIDADE").asString();
        it.descricao = campoLancto(ds, "PRO_DESCRICAO").asString();
        it.nivelDescricao = campoLancto(ds, "PNI_DESCRICAO").asString();
        it.observacao = campo(ds, c("OBSERVACAO")).asString();
        it.tipoVendaSite = int(campo(ds, c("TIPOVENDASITE")).asInteger());
        itens << it;
    }
    (void)ds.GotoBookmark(marca);
    std::stable_sort(itens.begin(), itens.end(), [](const ItemTRP &a, const ItemTRP &b) { return a.numLancto < b.numLancto; });
    if (obs.Active()) {
        const qint64 marcaObs = obs.Bookmark();
        for (obs.First(); !obs.Eof(); obs.Next()) {
            const int n = int(campo(obs, c("NUMLANCTO")).asInteger());
            const QString texto = campoLancto(obs, "OBS_DESCRICAO").asString();
            for (ItemTRP &it : itens)
                if (it.numLancto == n && !texto.trimmed().isEmpty())
                    it.observacoes << texto;
        }
        (void)obs.GotoBookmark(marcaObs);
    }
    return itens;
}

// What the database adds to the items of the launch: the production description when the settings
// ask for it and the production text of the composition operations.
// A pre-sale's rows show the product's own description (`comDescProducao` false).
bool completarItensLancto(TMDCore &m, QList<ItemTRP> &itens, bool comDescProducao)
{
    const bool descProducao = comDescProducao &&
        MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DESCPRODVOPRODUCAOTRP")).trimmed().toUpper() == QLatin1String("S");
    QHash<int, std::pair<QString, QString>> produtos; // description, production description
    QHash<int, QString> operacoes;
    for (ItemTRP &it : itens) {
        DataSetPtr ds;
        // The product's register when the item lacks its description or the production one is asked.
        if ((descProducao || it.descricao.trimmed().isEmpty()) && !produtos.contains(it.proCodigo)) {
            if (MDDatabase(m).Consultar(QStringLiteral("SELECT PRO_DESCRICAO, PRO_DESCRICAOPRODUCAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                                       "AND PRO_CODIGO = :PRO"),
                                        ds, TMDDatabase::ibtAuxiliar,
                                        {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("PRO"), it.proCodigo}})
                != TMDDatabase::rsOk)
                return false;
            produtos.insert(it.proCodigo, ds->IsEmpty() ? std::pair<QString, QString>()
                                                        : std::pair{ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed(),
                                                                    ds->FieldByName(QStringLiteral("PRO_DESCRICAOPRODUCAO")).asString().trimmed()});
        }
        if (!comDescProducao)
            it.descricao = it.descricao.trimmed();
        if (it.descricao.trimmed().isEmpty())
            it.descricao = produtos.value(it.proCodigo).first;
        if (descProducao && !produtos.value(it.proCodigo).second.isEmpty())
            it.descricao = produtos.value(it.proCodigo).second;
        if (it.composto > 0 && it.COP_CODIGO >= 1) {
            if (!operacoes.contains(it.COP_CODIGO)) {
                if (MDDatabase(m).Consultar(QStringLiteral("SELECT COP_DESCCUPOMPRODUCAO FROM CADCOMPOSICAOOPERACAO WHERE LOJ_CODIGO = :LOJ "
                                                           "AND COP_CODIGO = :COP AND UPPER(COALESCE(COP_ATIVO, 'S')) = 'S'"),
                                            ds, TMDDatabase::ibtAuxiliar,
                                            {{QStringLiteral("LOJ"), MDIdentity(m).iLOJ_CODIGO}, {QStringLiteral("COP"), it.COP_CODIGO}})
                    != TMDDatabase::rsOk)
                    return false;
                operacoes.insert(it.COP_CODIGO, ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("COP_DESCCUPOMPRODUCAO")).asString());
            }
            it.operacao = operacoes.value(it.COP_CODIGO);
        }
    }
    return true;
}

} // namespace

ResultadoTRP EnviarTRPporLancto(TMDCore &m, int VIT_NUMLANCTOInicial, const QDateTime &HoraInicio)
{
    const TMDVenda &venda = MDVenda(m);
    if (!venda.VendaAberta() || venda.cdsVenda.IsEmpty())
        return {};
    return EnviarTRPporLancto(m, VendaTRPEmMemoria(m), VIT_NUMLANCTOInicial, HoraInicio);
}

namespace {

// Where the items of a launch come from: the sale's or the pre-sale's records in memory.
struct OrigemLancto
{
    ClientDataSet &item;
    ClientDataSet &obs;
    QString prefixo; // "VIT_" or "PVI_"
    bool preVenda = false;
    QString nome;    // "venda 31", "pré-venda 21", for the messages
};

ResultadoTRP enviarLancto(TMDCore &m, const VendaTRP &v, const OrigemLancto &o, int lancto, const QDateTime &HoraInicio)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_ENVIARTRP FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                                TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("PDV"), id.iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return {false, QStringLiteral("Terminal não lido para o envio à produção."), 0};
    if (ds->IsEmpty() || !simLancto(ds->FieldByName(QStringLiteral("PDV_ENVIARTRP"))))
        return {};

    // Launches whose rows are on the displays already are not sent again. A launch is known by its
    // number and product: rows of a number whose item was never stored (a table visit that was
    // dropped after its launches were sent) do not hold back the item that now has that number.
    // A pre-sale's rows have no sale control; they carry its number (sale type 0 when sent per
    // launch, 1 when sent at its end), which is how its end knows them too.
    const QString sqlEnviados =
        o.preVenda ? QStringLiteral("SELECT DISTINCT VIT_NUMLANCTO, TRP_CODPRODUTO FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                    "AND VEN_CONTROLE = 0 AND TRP_TIPOVENDA IN (0, 1) AND TRP_CTRLVENDA = :VEN AND TRP_CODPRODUTO <> 0")
                   : QStringLiteral("SELECT DISTINCT VIT_NUMLANCTO, TRP_CODPRODUTO FROM TRP WHERE LOJ_CODIGO = :LOJ "
                                    "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND TRP_CODPRODUTO <> 0");
    if (MDDatabase(m).Consultar(sqlEnviados, ds, TMDDatabase::ibtAuxiliar,
                                {{QStringLiteral("LOJ"), id.iLojaPadrao},
                                 {QStringLiteral("DATA"), v.CAI_DATA},
                                 {QStringLiteral("VEN"), o.preVenda ? v.TRP_CTRLVENDA : v.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return {false, QStringLiteral("Linhas da tela de produção da %1 não lidas.").arg(o.nome), 0};
    QSet<QPair<int, int>> enviados;
    for (ds->First(); !ds->Eof(); ds->Next())
        enviados << qMakePair(int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                              int(ds->FieldByName(QStringLiteral("TRP_CODPRODUTO")).asInteger()));
    QList<ItemTRP> itens;
    for (const ItemTRP &it : itensEmMemoria(o.item, o.obs, o.prefixo)) {
        if (!enviados.contains(qMakePair(it.numLancto, it.proCodigo)))
            itens << it;
        else if (it.numLancto == lancto)
            return {};
    }
    if (!completarItensLancto(m, itens, !o.preVenda))
        return {false, QStringLiteral("Produtos da %1 não lidos para a tela de produção.").arg(o.nome), 0};

    QList<LinhaTRP> linhas;
    const QTime inicio = HoraInicio.time();
    if (!MontarLinhasPorLancto(itens, lancto, v, id.iPDV_CODIGO, id.iLojaPadrao, inicio,
                               [&m](int principal, int pro) { return MontarListaTRP(m, principal, pro); },
                               [&m] { return ObterProximoControleTRP(m); }, linhas))
        return {false, QStringLiteral("Números de grupo da tela de produção não reservados (%1).").arg(o.nome), 0};
    if (linhas.isEmpty())
        return {};
    // Every row of the launch, or none.
    {
        TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
        for (const LinhaTRP &l : linhas)
            if (!InserirLinhaTRP(m, l, tr.componente()))
                return {false, QStringLiteral("Linha da tela de produção não gravada (%1).").arg(o.nome), 0};
        PontoQueda::Marcar("producao.trp.lancto");
        tr.confirmar();
    }
    // The production start of the items sent, in the record set they came from.
    QSet<int> comLinha;
    for (const LinhaTRP &l : linhas)
        comLinha << l.VIT_NUMLANCTO;
    ClientDataSet &item = o.item;
    const QString numero = o.prefixo + QStringLiteral("NUMLANCTO"), hora = o.prefixo + QStringLiteral("HRPRODUCAOINI");
    if (item.hasField(hora)) {
        const qint64 marca = item.Bookmark();
        for (item.First(); !item.Eof(); item.Next())
            if (comLinha.contains(int(item.FieldByName(numero).asInteger())) && item.FieldByName(hora).isNull()) {
                item.Edit();
                item.setValue(hora, HoraInicio);
                item.Post();
            }
        (void)item.GotoBookmark(marca);
    }
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"),
                              QStringLiteral("%1, lançamento %2: %3 linhas enviadas à tela de produção.")
                                  .arg(o.nome)
                                  .arg(lancto)
                                  .arg(linhas.size()));
    return {true, {}, int(linhas.size())};
}

} // namespace

ResultadoTRP EnviarTRPporLancto(TMDCore &m, const VendaTRP &v, int VIT_NUMLANCTOInicial, const QDateTime &HoraInicio)
{
    TMDVenda &venda = MDVenda(m);
    // The items come from the sale record set: it must hold the sale named, never another one.
    if (!venda.VendaAberta() || venda.cdsVenda.IsEmpty()
        || int(venda.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) != v.VEN_CONTROLE
        || venda.cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate() != v.CAI_DATA)
        return {false, QStringLiteral("A venda %1 não está carregada para o envio à tela de produção.").arg(v.VEN_CONTROLE), 0};
    return enviarLancto(m, v, {venda.cdsVendaItem, venda.cdsVendaItemObs, QStringLiteral("VIT_"), false,
                               QStringLiteral("venda %1").arg(v.VEN_CONTROLE)},
                        VIT_NUMLANCTOInicial, HoraInicio);
}

ResultadoTRP EnviarTRPporLanctoPreVenda(TMDCore &m, ClientDataSet &PreVenda, ClientDataSet &Itens, ClientDataSet &Obs,
                                        int PVI_NUMLANCTOInicial, const QDateTime &HoraInicio)
{
    if (!PreVenda.Active() || PreVenda.IsEmpty() || !Itens.Active())
        return {};
    // A pre-sale is no sale yet: control 0 and, sent per launch, sale type 0; numbered by the
    // pre-sale, with its order number; no take-away flag and no additional information.
    VendaTRP v;
    v.CAI_DATA = PreVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    v.VEN_CONTROLE = 0;
    v.TRP_TIPOVENDA = 0;
    v.TRP_CTRLVENDA = int(PreVenda.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
    v.TRP_SENHA = int(campoLancto(PreVenda, "OIM_CONTROLE").asInteger());
    return enviarLancto(m, v, {Itens, Obs, QStringLiteral("PVI_"), true, QStringLiteral("pré-venda %1").arg(v.TRP_CTRLVENDA)},
                        PVI_NUMLANCTOInicial, HoraInicio);
}

} // namespace Producao
