#include "shell/RegistroProducaoVendas.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h" // PontoQueda
#include "core/log/TMDLogs.h"
#include "production/EnviarTRP.h"
#include "production/ImprimirDepto.h"
#include "sale/card/TmdCartao.h"
#include "sale/counter/ObservacaoItem.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/table/TmdMesa.h"

#include <QHash>

#include <optional>

namespace Shell {

namespace {

// One launch's rows, from the sale the record set holds; a launch that could not send is told
// and goes with the sale's tickets (its items have no rows, and those are the ones sent then).
bool enviarLancto(int VIT_NUMLANCTOInicial, const QDateTime &HoraInicio, const QString &quando)
{
    TMDCore &md = ModuloAtual();
    const TMDVenda &venda = MDVenda(md);
    if (!venda.VendaAberta() || venda.cdsVenda.IsEmpty())
        return true; // no sale loaded: nothing launched to send
    const Producao::ResultadoTRP r = Producao::EnviarTRPporLancto(md, VIT_NUMLANCTOInicial, HoraInicio);
    if (!r)
        Untfuncoes::Mensagem(kAtencao, r.erro + QStringLiteral(" O item irá à tela de produção ") + quando);
    return bool(r);
}

// The sent marks the run wrote into the stored items, into the same items of the record set, so
// that what the visit does next (a partial closing, a later store) sees them sent.
void copiarMarcasEnvio(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                "AND VEN_CONTROLE = :VEN AND VIT_IMPR = 'S'"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{QStringLiteral("LOJ"), MDVenda(md).cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO"))},
                                  {QStringLiteral("DATA"), CAI_DATA}, {QStringLiteral("VEN"), VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return; // the database layer told; the marks stay in the database, which the next run reads
    QHash<int, bool> enviados;
    for (ds->First(); !ds->Eof(); ds->Next())
        enviados.insert(int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()), true);
    ClientDataSet &itens = MDVenda(md).cdsVendaItem;
    const qint64 marca = itens.Bookmark();
    for (itens.First(); !itens.Eof(); itens.Next())
        if (enviados.contains(int(itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()))
            && itens.FieldByName(QStringLiteral("VIT_IMPR")).asString() != QLatin1String("S")) {
            itens.Edit();
            itens.setValue(QStringLiteral("VIT_IMPR"), QStringLiteral("S"));
            itens.Post();
        }
    (void)itens.GotoBookmark(marca);
}

} // namespace

namespace {

// The department tickets (and, with EnviarTRP, the display rows) of the open sale's unsent items,
// from the sale as stored: its launches are stored first (the sale stays open and held), the sent
// marks then copied back into the record set. `naoGravados` and `depois` tell the operator when
// what was not sent goes next. `data` and `ven` receive the sale's cash date and number.
std::optional<Producao::ResultadoProducao> producaoVendaAberta(TMDCore &md, bool EnviarTRP, const QString &naoGravados,
                                                               const QString &depois, QDate &data, int &ven)
{
    TMDVenda &venda = MDVenda(md);
    if (!venda.VendaAberta() || venda.cdsVenda.IsEmpty())
        return Producao::ResultadoProducao{};
    data = venda.cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    ven = int(venda.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    if (venda.AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, naoGravados);
        return std::nullopt;
    }
    MDDatabase(md).ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("mesa.producao.itens");
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(md, data, ven, EnviarTRP);
    copiarMarcasEnvio(md, data, ven);
    // Tickets a printer did not take were told by the run, and wait for the next one.
    if (!r && r.pendentes == 0)
        Untfuncoes::Mensagem(kAtencao, r.erro + depois);
    return r;
}

} // namespace

bool ProducaoMesa(TMDCore &md, bool EnviarTRP)
{
    QDate data;
    int ven = 0;
    const std::optional<Producao::ResultadoProducao> r = producaoVendaAberta(
        md, EnviarTRP, QStringLiteral("Itens da mesa não gravados: o envio à produção ficou para a próxima saída da mesa."),
        QStringLiteral(" Os itens irão à produção na próxima saída da mesa."), data, ven);
    if (!r)
        return false;
    if (!EnviarTRP && ven > 0) {
        const Producao::ResultadoTRP fim = Producao::VerificarAtualizarHoraFinalProducaoItem(md, ven, data);
        if (!fim) // the items keep the times they had
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Horário final de produção: ") + fim.erro);
    }
    return bool(*r);
}

bool ProducaoBalcao(TMDCore &md)
{
    QDate data;
    int ven = 0;
    const std::optional<Producao::ResultadoProducao> r = producaoVendaAberta(
        md, false, QStringLiteral("Itens da venda não gravados: os itens irão ao departamento com o fim da venda."),
        QStringLiteral(" Os itens irão ao departamento com o fim da venda."), data, ven);
    return r && bool(*r);
}

void RegistrarProducaoVendas()
{
    // Each launch on a table, a tab card or a delivery order, when the store sends them one by one
    // (CFG_MESTRPPORLANCTO, CFG_CARTRPPORLANCTO, CFG_DELTRPPORLANCTO).
    TmdMesa::Ganchos::instancia().EnviarTRPporLancto = [](int VIT_NUMLANCTOInicial, bool, const QDateTime &HoraInicio) {
        return enviarLancto(VIT_NUMLANCTOInicial, HoraInicio, QStringLiteral("quando a mesa for deixada."));
    };
    TmdCartao::Ganchos::instancia().EnviarTRPporLancto = [](int VIT_NUMLANCTOInicial, bool, const QDateTime &HoraInicio) {
        return enviarLancto(VIT_NUMLANCTOInicial, HoraInicio, QStringLiteral("quando o cartão for deixado."));
    };
    TmdDelivery::Ganchos::instancia().EnviarTRPporLancto = [](int VIT_NUMLANCTOInicial, bool, const QDateTime &HoraInicio) {
        return enviarLancto(VIT_NUMLANCTOInicial, HoraInicio, QStringLiteral("com os tickets do pedido."));
    };
    TmdMesa::Ganchos::instancia().ProducaoConferencia = [](bool EnviarTRP) { return ProducaoMesa(ModuloAtual(), EnviarTRP); };

    // Observations typed, chosen or removed for an item that is on the production displays already.
    const auto avisarObservacao = [](const Producao::ResultadoTRP &r) {
        if (!r)
            Untfuncoes::Mensagem(kAtencao, r.erro);
    };
    ObservacaoItem::Ganchos &obs = ObservacaoItem::Ganchos::instancia();
    obs.EnviarOBSDigitada = [avisarObservacao](const QString &Texto, const QDateTime &HoraInicio) {
        avisarObservacao(Producao::EnviarTRPporLanctoOBSDigitada(ModuloAtual(), Texto, HoraInicio));
    };
    obs.EnviarOBSpersonalizada = [avisarObservacao](int OBS_CODIGO, const QDateTime &HoraInicio) {
        avisarObservacao(Producao::EnviarTRPporLanctoOBSpersonalizada(ModuloAtual(), OBS_CODIGO, HoraInicio));
    };
    obs.ExcluirOBSpersonalizada = [avisarObservacao](const QDate &CAI_DATA, int TRP_CODIGO, int TRP_SEQ, int TRP_SEQAUX) {
        avisarObservacao(Producao::ExcluirTRPporLanctoOBSpersonalizada(ModuloAtual(), CAI_DATA, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX));
    };
    // The production start time of the module of the sale type whose item gets the observation.
    obs.HoraProducaoInicio = [](int VEN_TIPOVENDA) {
        switch (VEN_TIPOVENDA) {
        case 1: return mdBalcao ? mdBalcao->dtVIT_HRPRODUCAOINI : QDateTime();
        case 2: return mdDelivery ? mdDelivery->dtVIT_HRPRODUCAOINI : QDateTime();
        case 3: return mdMesa ? mdMesa->dtVIT_HRPRODUCAOINI : QDateTime();
        case 4: return mdCartao ? mdCartao->dtVIT_HRPRODUCAOINI : QDateTime();
        default: return QDateTime();
        }
    };
    // The counter's department tickets as each item is launched (CFG_BALDEPTOLANCTOITEM).
    TmdBalcao::Ganchos::instancia().ImprimirDepto = [] { (void)ProducaoBalcao(ModuloAtual()); };
}

} // namespace Shell
