/*
 * Reads the store's delivery orders through one shared query and serves three jobs on them:
 * listing orders with their waiting times, sending them out with a courier, and settling what a
 * courier has out. Each job's class keeps the rows of its last load in `Pedidos`, and the actions
 * that take a row take an index into that vector, so a load comes first and an index is good only
 * until the list is loaded, sorted or shortened. Changes to an order go through the object from
 * `TmdDelivery::criar()`. Lists are read on the auxiliary component, while order locks live in the
 * transaction of `ibtTravamento`. A dispatch checks the order again, issues the fiscal document
 * when one is due, stores the dispatch, and then prints and tells the call centre.
 */
#include "sale/delivery/PedidosDelivery.h"

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/Untfuncoes_number.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/model/TMDVenda.h"
#include "printing/Untfuncoes_delivery.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/delivery/ConsultasPedido.h"
#include "sale/delivery/EntregaPedido.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include <algorithm>

using namespace RegrasDelivery;

namespace PedidosDelivery {

namespace {

// A setting trimmed and in capitals, so that " s " stored by hand still equals "S". Compare the
// result with capital literals; a small letter would never match.
QString config(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper();
}

// Every list reads the same columns; `condicao` narrows them.
const QString kPedidos = QStringLiteral(
    "SELECT VEN.CAI_DATA, VEN.VEN_CONTROLE, VD.VDE_NUMPEDIDO, VD.ENT_CODIGO, CLI.CLI_CODIGO, CLI.CLI_NOME, CLI.CLI_FONE, "
    "VD.VDE_HRABERTURA, VD.VDE_HREXPEDICAO, VD.VDE_HRFECHATO, VD.VDE_HRENVPRODUCAO, VEN.VEN_SITUACAO, F.FUN_NOME, "
    "TP.TVD_TEMPO AS TEMPOPRODUCAO, TE.TVD_TEMPO AS TEMPOENTREGA, VEN.VEN_CF, VEN.VEN_VLRBRUTO, "
    "COALESCE(VD.VDE_PREPEDIDO, '0') AS VDE_PREPEDIDO, CLI.CLI_BAIRRO, "
    "CASE COALESCE(L.LGR_LOGRADOURO, '') WHEN '' THEN CLI.CLI_ENDERECO "
    "ELSE COALESCE(TL.TPL_DESCRICAO || ' ', '') || L.LGR_LOGRADOURO || COALESCE(' Nº ' || CLI.CLI_ENDNUM, '') END AS CLI_ENDERECO, "
    "R.REG_NOME "
    "FROM VENDADELIVERY VD "
    "JOIN VENDA VEN ON VEN.LOJ_CODIGO = VD.LOJ_CODIGO AND VEN.CAI_DATA = VD.CAI_DATA AND VEN.VEN_CONTROLE = VD.VEN_CONTROLE "
    "JOIN CADCLIENTE CLI ON CLI.LOJ_CODIGO = VD.LOJ_CODIGO AND CLI.CLI_CODIGO = VD.CLI_CODIGO "
    "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = VD.LOJ_CODIGO AND F.FUN_CODIGO = VD.ENT_CODIGO "
    "LEFT JOIN CADTEMPODELIVERY TP ON TP.LOJ_CODIGO = VD.LOJ_CODIGO AND CAST(TP.TVD_CODIGO AS VARCHAR(60)) = VD.TVD_CODPRODUCAO "
    "LEFT JOIN CADTEMPODELIVERY TE ON TE.LOJ_CODIGO = VD.LOJ_CODIGO AND CAST(TE.TVD_CODIGO AS VARCHAR(60)) = VD.TVD_CODENTREGA "
    "LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = CLI.LOJ_CODIGO AND L.LGR_CODIGO = CLI.LGR_CODIGO "
    "LEFT JOIN CADTIPOLOGRADOURO TL ON TL.LOJ_CODIGO = L.LOJ_CODIGO AND TL.TPL_CODIGO = L.TPL_CODIGO "
    "LEFT JOIN CADREGIAO R ON R.LOJ_CODIGO = CLI.LOJ_CODIGO AND R.REG_CODIGO = CLI.REG_CODIGO "
    "WHERE VEN.LOJ_CODIGO = :LOJ AND VEN.CAI_DATA BETWEEN :INI AND :FIM AND VEN.VEN_TIPOVENDA = 2");

// `condicao` is glued to the end of the WHERE clause, so it must be empty or start with " AND ",
// and its own parameters come in `params`. :LOJ, :INI and :FIM are added here and must not be
// passed in as well. The list is emptied before the query, so a false result leaves no rows of an
// earlier load behind.
bool lerPedidos(const QString &condicao, SqlParams params, std::vector<Pedido> &lista, quint8 comp = TMDDatabase::ibtAuxiliar)
{
    lista.clear();
    QDate ini, fim;
    intervaloAberto(ini, fim);
    params.insert(params.end(), {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}});
    DataSetPtr ds;
    if (MDDatabase->Consultar(kPedidos + condicao + QStringLiteral(" ORDER BY VD.VDE_NUMPEDIDO"), ds, comp, params) != TMDDatabase::rsOk)
        return false;
    lista.reserve(size_t(ds->RecordCount()));
    // A null column gives an invalid QTime rather than midnight, so "no hour yet" can still be
    // told apart in the list. NoDia and InstanteFechamento turn it into 00:00 when they calculate.
    const auto hora = [&ds](const char *c) {
        const SqlValue v = ds->FieldByName(QString::fromLatin1(c));
        return v.isNull() ? QTime() : v.asDateTime().time();
    };
    const auto texto = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asString(); };
    const auto inteiro = [&ds](const char *c) { return int(ds->FieldByName(QString::fromLatin1(c)).asInteger()); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Pedido p;
        p.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        p.VEN_CONTROLE = inteiro("VEN_CONTROLE");
        p.VDE_NUMPEDIDO = inteiro("VDE_NUMPEDIDO");
        p.ENT_CODIGO = inteiro("ENT_CODIGO");
        p.CLI_CODIGO = inteiro("CLI_CODIGO");
        p.CLI_NOME = texto("CLI_NOME");
        p.CLI_FONE = texto("CLI_FONE");
        p.CLI_ENDERECO = texto("CLI_ENDERECO");
        p.CLI_BAIRRO = texto("CLI_BAIRRO");
        p.REG_NOME = texto("REG_NOME");
        p.FUN_NOME = texto("FUN_NOME");
        p.VEN_SITUACAO = texto("VEN_SITUACAO");
        p.VEN_CF = texto("VEN_CF");
        p.VDE_PREPEDIDO = texto("VDE_PREPEDIDO");
        p.VDE_HRABERTURA = hora("VDE_HRABERTURA");
        p.VDE_HREXPEDICAO = hora("VDE_HREXPEDICAO");
        p.VDE_HRFECHATO = hora("VDE_HRFECHATO");
        p.VDE_HRENVPRODUCAO = hora("VDE_HRENVPRODUCAO");
        p.TEMPOPRODUCAO = inteiro("TEMPOPRODUCAO");
        p.TEMPOENTREGA = inteiro("TEMPOENTREGA");
        p.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
        lista.push_back(std::move(p));
    }
    return true;
}

// Sorts in place by a column name; a name not handled below falls back to the order number. The
// sort is stable, so rows with equal keys keep the order they had: sorted by number and then by
// customer, each customer's orders remain in number order.
void ordenarPor(std::vector<Pedido> &lista, const QString &coluna)
{
    // The return type is spelled out because the branches give QString, QTime and int, from which
    // a lambda could not deduce one type.
    const auto chave = [&coluna](const Pedido &p) -> QVariant {
        if (coluna == QLatin1String("CLI_NOME"))
            return p.CLI_NOME;
        if (coluna == QLatin1String("CLI_FONE"))
            return p.CLI_FONE;
        if (coluna == QLatin1String("VDE_HRABERTURA"))
            return p.VDE_HRABERTURA;
        if (coluna == QLatin1String("CLI_ENDERECO"))
            return p.CLI_ENDERECO;
        if (coluna == QLatin1String("CLI_BAIRRO"))
            return p.CLI_BAIRRO;
        if (coluna == QLatin1String("REG_NOME"))
            return p.REG_NOME;
        return p.VDE_NUMPEDIDO;
    };
    std::stable_sort(lista.begin(), lista.end(), [&](const Pedido &a, const Pedido &b) {
        return QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less;
    });
}

} // namespace

// The text and parameters of the unfiltered list, for a caller that runs the query itself. They
// match what lerPedidos runs with an empty condition, so a parameter added to kPedidos has to be
// supplied in both places.
ConsultaSql SqlListaGeral()
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    return {kPedidos + QStringLiteral(" ORDER BY VD.VDE_NUMPEDIDO"), {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}}};
}

// The list is emptied first, so it is also empty when the read fails; the result tells a failure
// from a store without couriers.
bool LerEntregadores(std::vector<Entregador> &lista)
{
    lista.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND "
                                             "FUN_ENTREGADOR = 'S' ORDER BY FUN_NOME"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("FUN_NOME")).asString()});
    return true;
}

// Whole minutes between two instants, whichever comes first. Seconds are dropped, not rounded:
// 10:00:00 to 10:01:59 is 119 seconds and gives 1.
int Minutos(const QDateTime &a, const QDateTime &b)
{
    return int(std::llabs(a.secsTo(b)) / 60);
}

// The stored hours carry no date, so the caller supplies the day. An hour not yet filled in counts
// as 00:00 of that day.
QDateTime NoDia(const QDate &dia, const QTime &t)
{
    return QDateTime(dia, t.isValid() ? t : QTime(0, 0));
}

// The instant of closing, moved to the next day when the order left before midnight and was closed
// after it. Dispatched at 23:40 and closed at 00:25: 00:25 is earlier and its hour is below 8, so
// the closing falls on the next day and the delivery took 45 minutes; on the same day it would
// read as 1395. An earlier closing hour from 08:00 on is not moved.
QDateTime InstanteFechamento(const QDate &dia, const QTime &fechamento, const QTime &expedicao)
{
    const QTime fech = fechamento.isValid() ? fechamento : QTime(0, 0);
    const QTime exped = expedicao.isValid() ? expedicao : QTime(0, 0);
    const QDateTime instante(dia, fech);
    return fech < exped && fech.hour() < 8 ? instante.addDays(1) : instante;
}

// Fills the time texts and the late flag of one order. Both running times are calculated in every
// mode, but only modes 'A', 'E' and 'G' can flag an order as late; in the others TempoGeral stays
// empty and Atrasado false. The limit itself is not late: with a limit of 30 minutes, 30 passes
// and 31 is late.
void CalcularTempos(Pedido &p, QChar modo, const QDate &caixa, const QDateTime &agora)
{
    const int P = Minutos(agora, NoDia(caixa, p.VDE_HRENVPRODUCAO));
    const int D = Minutos(agora, NoDia(caixa, p.VDE_HREXPEDICAO));
    p.TempoTotalProducao = ConsultasPedido::TextoMinutos(P);
    p.TempoTotalEntrega = ConsultasPedido::TextoMinutos(D);
    p.TempoGeral.clear();
    p.Atrasado = false;
    if (modo == QLatin1Char('A')) {
        p.Atrasado = p.TEMPOPRODUCAO < P;
    } else if (modo == QLatin1Char('E')) {
        p.Atrasado = p.TEMPOENTREGA < D;
    } else if (modo == QLatin1Char('G')) {
        // The general list mixes situations, so each order is measured by the stage it is in. A
        // cancelled order matches none of the branches and keeps the empty text and the false flag
        // set above.
        if (p.VEN_SITUACAO == QLatin1String("A")) {
            p.TempoGeral = p.TempoTotalProducao;
            p.Atrasado = p.TEMPOPRODUCAO < P;
        } else if (p.VEN_SITUACAO == QLatin1String("E")) {
            p.TempoGeral = p.TempoTotalEntrega;
            p.Atrasado = p.TEMPOENTREGA < D;
        } else if (p.VEN_SITUACAO == QLatin1String("F")) {
            const int t1 = Minutos(NoDia(caixa, p.VDE_HRENVPRODUCAO), NoDia(caixa, p.VDE_HRABERTURA));
            // The closing goes through InstanteFechamento and not NoDia, otherwise a delivery that
            // ran past midnight would be measured backwards across the whole day.
            const int t2 = Minutos(InstanteFechamento(caixa, p.VDE_HRFECHATO, p.VDE_HREXPEDICAO), NoDia(caixa, p.VDE_HREXPEDICAO));
            p.TempoGeral = ConsultasPedido::TextoMinutos(t1 + t2);
            p.Atrasado = p.TEMPOPRODUCAO + p.TEMPOENTREGA < t1 + t2;
        }
    }
}

// The word for the stored situation letter; a letter other than these four gives an empty text.
QString TextoSituacao(const QString &VEN_SITUACAO)
{
    if (VEN_SITUACAO == QLatin1String("A"))
        return QStringLiteral("ABERTO");
    if (VEN_SITUACAO == QLatin1String("E"))
        return QStringLiteral("EXPEDIDO");
    if (VEN_SITUACAO == QLatin1String("C"))
        return QStringLiteral("CANCELADO");
    if (VEN_SITUACAO == QLatin1String("F"))
        return QStringLiteral("FECHADO");
    return {};
}

// ---- Order lists

ConsultaPedidos::ConsultaPedidos(QChar Situacao, bool ConsCliente_, int CLI_CODIGO_, bool Touch_)
    : Modo(Situacao.toUpper()), ConsCliente(ConsCliente_), CLI_CODIGO(CLI_CODIGO_), Touch(Touch_)
{
    // Without a situation the list shows everything, under 'T' on the touch screen and 'G' on the
    // keyboard one. The two read the same rows and differ in CalcularTempos, where only 'G' fills
    // TempoGeral and marks late orders. The null test is separate because a null QChar is not a
    // space.
    if (Modo.isSpace() || Modo.isNull())
        Modo = Touch ? QLatin1Char('T') : QLatin1Char('G');
}

// The word that Titulo and MensagemVazia build their sentences with. The general list 'G' has none
// and gets an empty text.
QString ConsultaPedidos::palavra() const
{
    switch (Modo.unicode()) {
    case 'A':
        return QStringLiteral("Aberto");
    case 'C':
        return QStringLiteral("Cancelado");
    case 'E':
        return QStringLiteral("Expedido");
    case 'T':
        return QStringLiteral("Todos");
    default:
        return {};
    }
}

QString ConsultaPedidos::Titulo() const
{
    return ConsCliente ? QStringLiteral("Consulta de Pedido de Cliente") : QStringLiteral("Consulta de Pedido ") + palavra();
}

// The word is put in small letters to fit inside the sentence: mode 'E' gives "Não há pedido
// expedido."
QString ConsultaPedidos::MensagemVazia() const
{
    const QString p = ConsCliente ? QStringLiteral("do cliente selecionado") : palavra();
    return QStringLiteral("Não há pedido ") + p.toLower() + QLatin1Char('.');
}

// The mode handed to CalcularTempos, which is not always the list's own. A customer's list holds
// orders in every situation and ignores `Modo` when it reads, so the keyboard screen judges each
// by its own stage ('G') and the touch screen marks none ('T').
QChar ConsultaPedidos::ModoTempo() const
{
    if (ConsCliente)
        return Touch ? QLatin1Char('T') : QLatin1Char('G');
    return Modo;
}

// Reads the list and calculates its times. The customer filter takes the place of the situation
// filter; the two are never combined. On false, Pedidos is empty, as lerPedidos empties it before
// its query.
bool ConsultaPedidos::Carregar()
{
    QString condicao;
    SqlParams params;
    if (ConsCliente) {
        condicao = QStringLiteral(" AND VD.CLI_CODIGO = :CLI");
        params.push_back({"CLI", CLI_CODIGO});
    } else if (Modo != QLatin1Char('T') && Modo != QLatin1Char('G')) {
        // The mode letter is compared with the column as it stands, so a letter no order carries
        // gives an empty list and not an error.
        condicao = QStringLiteral(" AND VEN.VEN_SITUACAO = :SIT");
        params.push_back({"SIT", QString(Modo)});
    }
    if (!lerPedidos(condicao, params, Pedidos))
        return false;
    // One instant for the whole list: read per row, the clock could pass a minute halfway and two
    // orders with the same hours would show different times.
    const QDateTime agora = QDateTime::currentDateTime();
    for (Pedido &p : Pedidos) {
        CalcularTempos(p, ModoTempo(), MDIdentity->dCAI_DATA, agora);
        p.Situacao = ConsCliente ? TextoSituacao(p.VEN_SITUACAO) : QString();
    }
    return true;
}

// Reloads and finds the selected order again by its number, since its row may have moved. With
// order 15 in row 2 and an order above it gone after the reload, the result is 1. It is 0 when the
// order has left the list or nothing was selected, and -1 when no rows remain or the read failed.
int ConsultaPedidos::Atualizar(int atual)
{
    const int numero = atual >= 0 && atual < int(Pedidos.size()) ? Pedidos[size_t(atual)].VDE_NUMPEDIDO : 0;
    if (!Carregar())
        Pedidos.clear();
    if (Pedidos.empty())
        return -1;
    for (size_t i = 0; i < Pedidos.size(); ++i)
        if (Pedidos[i].VDE_NUMPEDIDO == numero)
            return int(i);
    return 0;
}

// True when the store prints its fiscal coupon at dispatch, so that undoing a dispatch means
// cancelling the order with its coupon. ValidarImpressora, DocumentoNaExpedicao and
// documentoFiscal make the same test on their own; a change here must be made there too.
bool ConsultaPedidos::CancelaPedidoInteiro()
{
    return Untmd::gb_VendDeliFisc && config("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") == QLatin1String("E");
}

QString ConsultaPedidos::LegendaCancelar() const
{
    if (CancelaPedidoInteiro())
        return QStringLiteral("Canc. Pedido (F6)");
    return Touch ? QStringLiteral("Cancelar Expedição") : QStringLiteral("Canc. Expedição [F6]");
}

// Only a dispatched order has a dispatch to undo or a courier to change; undoing the "dispatch" of
// a settled or cancelled order would reopen it.
bool ConsultaPedidos::PodeCancelar(int i) const
{
    if (i < 0 || i >= int(Pedidos.size()) || Pedidos[size_t(i)].VEN_SITUACAO != QLatin1String("E"))
        return false;
    // A customer's list on the touch screen offers neither the undoing of a dispatch nor a change
    // of courier.
    if (Touch && ConsCliente)
        return false;
    // Allowed unless the setting says "N", so a store that never filled it in may cancel.
    // PodeAlterarEntregador works the other way round and needs an explicit "S".
    return config("CFG_DELCANCEXPEDICAO") != QLatin1String("N");
}

bool ConsultaPedidos::PodeAlterarEntregador(int i) const
{
    if (i < 0 || i >= int(Pedidos.size()) || Pedidos[size_t(i)].VEN_SITUACAO != QLatin1String("E"))
        return false;
    if (Touch && ConsCliente)
        return false;
    return config("CFG_DELPERMALTENTREGADOR") == QLatin1String("S");
}

// Undoes the dispatch of row i, or cancels the whole order when its coupon was printed at
// dispatch. A row that does not qualify returns false without a message; only the general switch
// CFG_DELCANCPOSVENDA explains itself to the operator. The list is not refreshed here, so the
// caller reloads it with Atualizar.
bool ConsultaPedidos::Cancelar(int i, const QString &ModoVenda)
{
    if (!PodeCancelar(i))
        return false;
    if (!ativa("CFG_DELCANCPOSVENDA")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de cancelamento."));
        return false;
    }
    const Pedido p = Pedidos[size_t(i)];
    TmdDelivery &d = TmdDelivery::criar();
    if (!CancelaPedidoInteiro())
        return d.CancelarExpedicao(ModoVenda, p.CAI_DATA, p.VDE_NUMPEDIDO, ativa("CFG_DELAUTCANCEXPEDICAO"));
    // The coupon went out at dispatch: the whole order is cancelled.
    d.InicializarVenda(ModoVenda);
    d.dDataVenda = p.CAI_DATA;
    d.iVDE_NUMPEDIDO = p.VDE_NUMPEDIDO;
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        return false;
    }
    const bool cancelado = d.CancelarPedido(ModoVenda, p.VEN_CONTROLE, p.VEN_SITUACAO, true);
    d.InicializarVenda(ModoVenda);
    return cancelado;
}

// `escolher` receives the present courier's code and overwrites it with the chosen one; a false
// answer or a code of zero or less leaves the order as it is. Authorisation, where the store asks
// for it, comes before the choice. The row in Pedidos keeps the old courier until the next load.
bool ConsultaPedidos::AlterarEntregador(int i, const std::function<bool(int &ENT_CODIGO)> &escolher)
{
    if (!PodeAlterarEntregador(i))
        return false;
    if (ativa("CFG_DELAUTGERALTENTREGADOR")) {
        QString usuario;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), Touch, usuario))
            return false;
    }
    // This is a reference into Pedidos, still used after `escolher` returns: the callback must not
    // reload or sort the list, or `p` would dangle or show another order.
    const Pedido &p = Pedidos[size_t(i)];
    int entregador = p.ENT_CODIGO;
    if (!escolher(entregador) || entregador <= 0)
        return false;
    return TmdDelivery::criar().AlterarEntregador(p.CAI_DATA, p.VDE_NUMPEDIDO, entregador);
}

// Locks an open order before its cancellation. On true the lock is still held, in the transaction
// of `ibtTravamento`, and whoever called must see that it ends; CancelarPedidoEscolhido rolls it
// back when the order was not cancelled. On a failed lock the transaction is rolled back here.
bool ConsultaPedidos::TravarParaCancelar(int i)
{
    if (i < 0 || i >= int(Pedidos.size()) || Pedidos[size_t(i)].VEN_SITUACAO != QLatin1String("A"))
        return false;
    // Setting the column to itself changes no data; the statement is there for the row lock alone.
    if (MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                  QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                  {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", Pedidos[size_t(i)].VDE_NUMPEDIDO}}))
        return true;
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    return false;
}

// Cancels one order given by date and number. `confirmar` is optional: when given, it is shown the
// order's customer and value and its answer decides; when empty, the cancellation goes on without
// it and CancelarPedido gets true as its last argument instead of false.
bool CancelarPedidoEscolhido(const QDate &CAI_DATA, int VDE_NUMPEDIDO, const std::function<bool(const PedidoCancelar &)> &confirmar)
{
    TmdDelivery &d = TmdDelivery::criar();
    d.InicializarVenda(QStringLiteral("TS"));
    d.dDataVenda = CAI_DATA;
    TmdDelivery::PedidoConsultado p;
    bool cancelado = false;
    // Starts as true so that a call without `confirmar` goes ahead. When the order was not found
    // this stays true as well, and the test of VEN_CONTROLE below is what decides whether a sale
    // is opened.
    bool confirmado = true;
    if (d.ConsPedido(VDE_NUMPEDIDO, p) && confirmar) {
        PedidoCancelar c{.VDE_NUMPEDIDO = VDE_NUMPEDIDO, .CLI_NOME = {}, .CLI_FONE = {}, .VEN_VLRBRUTO = p.VEN_VLRBRUTO};
        DataSetPtr ds;
        // The name and phone only help the operator recognise the order. If they cannot be read
        // they stay empty and the question is still asked.
        if (MDDatabase->Consultar(QStringLiteral("SELECT CLI_NOME, CLI_FONE FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", p.CLI_CODIGO}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            c.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString().trimmed();
            c.CLI_FONE = ds->FieldByName(QStringLiteral("CLI_FONE")).asString().trimmed();
        }
        confirmado = confirmar(c);
    }
    if (confirmado && p.VEN_CONTROLE > 0 && d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE))
        cancelado = d.CancelarPedido(QStringLiteral("TS"), p.VEN_CONTROLE, p.VEN_SITUACAO, !confirmar);
    // Reached by a refusal, an order not found and a failed cancellation alike. The first rollback
    // drops what was written so far, the second frees the lock that TravarParaCancelar may have
    // left on the order.
    if (!cancelado) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    }
    d.InicializarVenda(QStringLiteral("TS"));
    return cancelado;
}

// ---- Dispatch

ExpedicaoPedidos::ExpedicaoPedidos(bool Touch_, bool Monitor_) : Touch(Touch_), Monitor(Monitor_) {}

bool ExpedicaoPedidos::CarregarEntregadores()
{
    return LerEntregadores(Entregadores);
}

// The open orders that leave with a courier; an order without a delivery type counts as type 2.
// The monitor also leaves out those whose call status is 'A'.
bool ExpedicaoPedidos::CarregarPedidos()
{
    QString condicao = QStringLiteral(" AND VEN.VEN_SITUACAO = 'A' AND COALESCE(VD.VDE_TIPOENTREGA, '2') = '2'");
    // The COALESCE is needed: in SQL, NULL <> 'A' is not true, so orders without a call status
    // would vanish from the list.
    if (Monitor)
        condicao += QStringLiteral(" AND COALESCE(VD.VDE_CALLSTATUS, '') <> 'A'");
    return lerPedidos(condicao, {}, Pedidos);
}

bool ExpedicaoPedidos::AreaAtuacao()
{
    return config("CFG_DELTRABAREAATUACAO") == QLatin1String("S");
}

// Sorting by region is ignored while the store works by area. Any other column reorders Pedidos
// itself, so an index the screen held before the call may now point at another order.
void ExpedicaoPedidos::Ordenar(const QString &Coluna)
{
    if (Coluna == QLatin1String("REG_NOME") && AreaAtuacao())
        return;
    ordenarPor(Pedidos, Coluna);
}

// Whether Expedir must go through documentoFiscal. The touch screen does so whenever the terminal
// issues the NFC-e, whatever CFG_DELMOMENTOGERACAONFCE says: the order then gets the lock and the
// payment checks there, while the note itself still depends on that setting.
bool ExpedicaoPedidos::DocumentoNaExpedicao() const
{
    const bool cupom = Untmd::gb_VendDeliFisc && config("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") == QLatin1String("E");
    bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    if (!Touch)
        nfce = nfce && config("CFG_DELMOMENTOGERACAONFCE") == QLatin1String("S");
    return cupom || nfce;
}

// Run before dispatching. Without a coupon at dispatch there is no printer to check, and the
// serial number is emptied so that none from an earlier check remains. Otherwise the printer is
// checked first, and its payment setup only if that succeeded.
bool ExpedicaoPedidos::ValidarImpressora()
{
    TmdDelivery &d = TmdDelivery::criar();
    if (!Untmd::gb_VendDeliFisc || config("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") != QLatin1String("E")) {
        d.sVEN_NUMSERIE.clear();
        return true;
    }
    return ValidarECFTelaVenda(d.sVEN_NUMSERIE) && TMDFiscal::ValidarConfigFinalizadorECF();
}

namespace {

// The operator's keyboard and mouse blocked from the dispatch's confirmation to its end, on every
// way out (the boxes it raises set the block aside while they wait).
struct BloqueioExpedicao
{
    BloqueioExpedicao() { bloquear(); }
    ~BloqueioExpedicao() { MDInput->DesbloquearTecladoMouse(); }
    // Blocks do not nest: the fiscal coupon and the invoice lift theirs when they end, so the
    // prints that follow them block again.
    static void bloquear() { MDInput->BloquearTecladoMouse(); }
};

} // namespace

// Dispatches row i with the courier. NaoConfirmado means it stopped before anything was locked or
// written: no such row, no courier, or the operator said no. Recusado means the operator confirmed
// but the order could not go out.
ExpedicaoPedidos::Resultado ExpedicaoPedidos::Expedir(int i, int ENT_CODIGO, const QString &Entregador)
{
    if (i < 0 || i >= int(Pedidos.size()))
        return Resultado::NaoConfirmado;
    if (ENT_CODIGO <= 0) {
        Untfuncoes::Mensagem(kAtencao, Touch ? QStringLiteral("Selecione o entregador.") : QStringLiteral("Informe o entregador."));
        return Resultado::NaoConfirmado;
    }
    // A copy, not a reference: Pedidos may be reloaded on a refusal, and the row is erased after
    // the dispatch while the prints and call centre messages below still need its data.
    const Pedido p = Pedidos[size_t(i)];
    QString pergunta = QStringLiteral("Confirma expedição do pedido número ") + QString::number(p.VDE_NUMPEDIDO) + QLatin1Char('?');
    if (!Touch)
        pergunta += QStringLiteral(" Entregador: ") + Entregador;
    if (!Untfuncoes::Confirmar(pergunta))
        return Resultado::NaoConfirmado;
    const BloqueioExpedicao bloqueio;
    TmdDelivery &d = TmdDelivery::criar();
    TmdDelivery::PedidoConsultado atual;
    // Another terminal may have dispatched, settled or cancelled it since the list was read.
    if (!d.ConsPediExpe(p.VDE_NUMPEDIDO, atual) || atual.VEN_CONTROLE != p.VEN_CONTROLE) {
        // The list on the screen is out of date at this point, so it is read again; if that fails
        // it is emptied rather than left offering an order that cannot be dispatched.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O Pedido não está disponível para Expedição."));
        if (!CarregarPedidos())
            Pedidos.clear();
        return Resultado::Recusado;
    }
    // Kept apart from p.VEN_CONTROLE because transmitting the note may renumber the sale.
    // Everything after documentoFiscal must use `venda`; the copy in `p` still holds the old
    // number.
    int venda = p.VEN_CONTROLE;
    bool cupom = false;
    if (DocumentoNaExpedicao()) {
        // Expedido here only means "go on": the dispatch itself has not been stored yet. Any other
        // result has already been explained and cleaned up by documentoFiscal.
        const Resultado r = documentoFiscal(d, p, ENT_CODIGO, venda, cupom);
        if (r != Resultado::Expedido)
            return r;
    }
    if (!d.ExpedirPedido(p.CAI_DATA, venda, p.VDE_NUMPEDIDO, ENT_CODIGO)) {
        if (cupom) { // the coupon stands and the order keeps it: the next dispatch does not print it again
            (void)MDJournal->ExcluirControleOperacao(); // not dispatched: the next start has nothing to finish
            MDVenda->FecharVenda();
        }
        return Resultado::Recusado; // "Registro bloqueado." was told by the lock
    }
    // Removed only once the dispatch is stored, so a refused order stays in the list. From here on
    // `i` no longer refers to this order.
    Pedidos.erase(Pedidos.begin() + i);
    if (cupom) {
        // The coupon is the order's now: its printing attempts' audit rows and journal go.
        (void)MDVenda->ExcluirCancVendaAux(MDIdentity->iLojaPadrao, p.CAI_DATA, venda); // told by the database layer
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    }
    // documentoFiscal left the sale's record set open for the steps above; without a document it
    // was not opened here.
    if (DocumentoNaExpedicao())
        MDVenda->FecharVenda();
    // The call centre's status goes before the prints on the touch screen, after them on the
    // keyboard one (the order is found by its own cash day); the touch screen answers the call
    // centre after the prints.
    const bool status = ativa("CFG_CALLENVIARSTATUSPEDIDO");
    if (Touch && status)
        d.ValiEnviStatCallCent(3, p.CAI_DATA, p.VDE_NUMPEDIDO);
    BloqueioExpedicao::bloquear();
    EntregaPedido::ImprimirSaida(venda, p.CAI_DATA);
    if (Touch)
        d.ResponderCallCenter(3, p.CAI_DATA, p.VDE_NUMPEDIDO);
    else if (status)
        d.ValiEnviStatCallCent(3, p.CAI_DATA, p.VDE_NUMPEDIDO);
    return Resultado::Expedido;
}

// Locks the order, checks its payments and issues the coupon or the note. On Expedido the lock and
// the loaded sale are deliberately left open for Expedir to finish with. On a refusal after the
// lock, `recusar` closes both. `VEN_CONTROLE` goes in as the sale's number and comes out with the
// current one; `Cupom` tells whether a coupon was printed.
ExpedicaoPedidos::Resultado ExpedicaoPedidos::documentoFiscal(TmdDelivery &d, const Pedido &p, int ENT_CODIGO,
                                                               int &VEN_CONTROLE, bool &Cupom)
{
    Cupom = false;
    if (!MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                   {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", p.VDE_NUMPEDIDO}})) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return Resultado::Recusado; // "Registro bloqueado." was told by the lock
    }
    // The single way out for refusals once the lock is held. The lock is released before the
    // message, so other terminals do not wait on the order while the box is open. An empty message
    // means the operator has already been told.
    auto recusar = [&](const QString &mensagem, bool recarregar) {
        MDVenda->FecharVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        if (!mensagem.isEmpty())
            Untfuncoes::Mensagem(kAtencao, mensagem);
        if (recarregar && !CarregarPedidos())
            Pedidos.clear();
        return Resultado::Recusado;
    };
    d.InicializarVenda(Touch ? QStringLiteral("TS") : QStringLiteral("D"));
    d.dDataVenda = p.CAI_DATA;
    d.iVDE_NUMPEDIDO = p.VDE_NUMPEDIDO;
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE))
        return recusar(QStringLiteral("O Pedido não está disponível para Expedição."), true);
    // The coupon closes with the order's payments: they must cover it.
    const Currency bruto = Untfuncoes::Arredondar(MDVenda->TotalItem(p.VEN_CONTROLE), 2);
    Currency pago;
    if (!TmdDelivery::TotalPagoPedido(p.CAI_DATA, p.VEN_CONTROLE, pago))
        return recusar({}, false); // told by the database layer
    // The fee and discount as the loaded order holds them.
    const Currency taxa = d.vVDE_VLRTXENTR, desconto = d.vVEN_VLRDESCTO;
    // What was paid must reach items plus fee minus discount. Items of 50.00, a fee of 5.00 and a
    // discount of 2.00 ask for 53.00: 52.99 is refused, 53.00 or more passes. Both sides are
    // rounded to cents so that smaller fractions do not decide.
    if (Untfuncoes::Arredondar(bruto + taxa - desconto, 2) > Untfuncoes::Arredondar(pago, 2))
        return recusar(QStringLiteral("A soma das formas de pagamentos é inferior ao valor total da venda. Entre nesse pedido para "
                                      "altera-lo."),
                       true);
    const bool fiscal = Untmd::gb_VendDeliFisc && config("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") == QLatin1String("E");
    if (fiscal) {
        const Currency ajuste = taxa - desconto;
        // The fee and discount net into one adjustment, whose size, whatever its sign, must stay
        // below the items' total. With items of 10.00, a fee of 12.00 is refused, and so is a
        // discount of exactly 10.00. This applies to the coupon only, not to the NFC-e.
        if (bruto <= (ajuste < Currency() ? -ajuste : ajuste))
            return recusar(QStringLiteral("O valor de acréscimo/desconto deve ser menor que o valor total do cupom."), false);
    }
    d.PopularCdsFina();
    // The store that sells its fee as a product has it on the fiscal document (coupon or NFC-e) as
    // an item; an imported order brings its fee item from the platform or the call centre already.
    const bool daLoja = p.VDE_PREPEDIDO.trimmed().isEmpty() || p.VDE_PREPEDIDO.trimmed() == QLatin1String("0");
    // Also remembered for the failure branch below: only a fee item added in this call may be
    // undone there.
    const bool taxaComoItem = daLoja && config("CFG_DELTIPOTXENTREGA") == QLatin1String("P") && d.vVDE_VLRTXENTR > Currency();
    if (taxaComoItem && !d.LancarTaxaComoItem())
        return recusar({}, false); // told by the database layer
    if (fiscal) {
        // A coupon not closed leaves the order open with its payments, on both screens: an order
        // dispatched without the coupon the store asks for would never get one, and the sale
        // would stay off the fiscal printer.
        d.iEntregadorExpedicao = ENT_CODIGO;
        const bool impresso = d.ImprimirCupomFiscalDelivery(ENT_CODIGO, true, Touch, Touch);
        // Cleared before the result is looked at, so that the courier does not stay set on the
        // shared object after a failed coupon.
        d.iEntregadorExpedicao = 0;
        if (!impresso) {
            // The fee item made for this coupon is undone: the order keeps its fee as before. Only
            // the one made here: an imported order's fee item is the platform's own.
            if (taxaComoItem)
                (void)d.DesfazerTaxaComoItem(); // a failed store was told by the record set's apply
            return recusar({}, false); // the coupon's own messages were shown
        }
        // Tells Expedir that a coupon exists: if the dispatch fails it must close the sale and
        // clear the journal, and if it succeeds it also removes the auxiliary cancellation rows.
        Cupom = true;
    }
    // Here the setting counts on both screens, unlike in DocumentoNaExpedicao.
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons
                      && config("CFG_DELMOMENTOGERACAONFCE") == QLatin1String("S");
    if (nfce) {
        // A hook that another part of the program fills in. While it is empty the note counts as
        // not transmitted: the keyboard screen refuses the dispatch and the touch screen goes on
        // after the message.
        const auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
        bool transmitida = false;
        if (!transmitir)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A emissão da NFC-e ainda não está disponível neste terminal."));
        else
            transmitida = transmitir(d.RodapeCupomDelivery(ENT_CODIGO, true, Touch), p.VEN_CONTROLE, p.CAI_DATA);
        // The keyboard screen stops on a failed transmission; the touch one dispatches (the
        // invoice's own recovery sends it later).
        if (!transmitida && !Touch)
            return recusar({}, false);
        // The transmission may have given the sale a new number.
        VEN_CONTROLE = TmdDelivery::ControlePedido(p.CAI_DATA, p.VDE_NUMPEDIDO, VEN_CONTROLE);
    }
    return Resultado::Expedido;
}

// ---- Courier closing

namespace {

// The order's fee sold as the fee product (:TAXA), from the stored item values, for an order VEN.
const QString kTaxaComoItem = QStringLiteral(
    "COALESCE((SELECT SUM(I.VIT_SUBTOTAL) FROM VENDAITEM I WHERE I.LOJ_CODIGO = VEN.LOJ_CODIGO AND I.CAI_DATA = VEN.CAI_DATA "
    "AND I.VEN_CONTROLE = VEN.VEN_CONTROLE AND I.PRO_CODIGO = :TAXA AND I.VIT_CANCITEM = 'N'), 0)");

} // namespace

// What the courier accounts for: change, orders and TOTCVALE. Tips and account transfers are
// totalled by CarregarResumo but do not enter here.
Currency FechamentoEntregador::TotalGeral() const
{
    return TOTTROCO + TOTPEDIDO + TOTCVALE;
}

Currency FechamentoEntregador::TotalLiquido() const
{
    return TotalGeral() - TOTTXENTR;
}

bool FechamentoEntregador::CarregarEntregadores()
{
    return LerEntregadores(Entregadores);
}

// Chooses the courier and reads the orders he has out. The code and name are stored even when the
// read fails, and CarregarResumo, Fechar and Imprimir rely on them, so this call comes first.
bool FechamentoEntregador::CarregarPedidos(int ENT, const QString &Nome)
{
    ENT_CODIGO = ENT;
    FUN_NOME = Nome;
    return lerPedidos(QStringLiteral(" AND VEN.VEN_SITUACAO = 'E' AND COALESCE(VD.VDE_TIPOENTREGA, '2') = '2' AND VD.ENT_CODIGO = :ENT"),
                      {{"ENT", ENT_CODIGO}}, Pedidos);
}

// Totals the same orders by payment form and as a whole. It reads them from the database and not
// from Pedidos, so an order dispatched since CarregarPedidos is in the totals but not in the list.
// If the second query fails, the result is false with Pagamentos filled and the totals at zero;
// use neither then.
bool FechamentoEntregador::CarregarResumo()
{
    Pagamentos.clear();
    TOTPEDIDO = TOTTROCO = TOTCVALE = TOTGORJETA = TOTTRANSFCTACL = TOTTXENTR = Currency();
    QDate ini, fim;
    intervaloAberto(ini, fim);
    SqlParams params{{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}, {"ENT", ENT_CODIGO}};
    // Repeats the conditions of kPedidos and of CarregarPedidos: open cash dates, sale type 2,
    // delivery type 2, situation 'E' and this courier. Change them together, or the totals will
    // not match the orders that Fechar settles.
    const QString doEntregador = QStringLiteral(
        "VEN.LOJ_CODIGO = :LOJ AND VEN.CAI_DATA BETWEEN :INI AND :FIM AND VEN.VEN_TIPOVENDA = 2 AND "
        "COALESCE(VD.VDE_TIPOENTREGA, '2') = '2' AND VEN.VEN_SITUACAO = 'E' AND VD.LOJ_CODIGO = VEN.LOJ_CODIGO AND "
        "VD.CAI_DATA = VEN.CAI_DATA AND VD.VEN_CONTROLE = VEN.VEN_CONTROLE AND VD.ENT_CODIGO = :ENT");
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VF.FIN_CODIGO, F.FIN_NOME, SUM(VF.VFI_VALOR) AS VALOR FROM VENDAFINAL VF, VENDA VEN, "
                                             "VENDADELIVERY VD, CADFINALIZADOR F WHERE ")
                                  + doEntregador
                                  + QStringLiteral(" AND VF.LOJ_CODIGO = VEN.LOJ_CODIGO AND VF.CAI_DATA = VEN.CAI_DATA AND VF.VEN_CONTROLE = "
                                                   "VEN.VEN_CONTROLE AND F.LOJ_CODIGO = VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO "
                                                   "GROUP BY VF.FIN_CODIGO, F.FIN_NOME ORDER BY VF.FIN_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, params)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        Pagamentos.push_back({int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                              ds->FieldByName(QStringLiteral("VALOR")).asCurrency()});
    // The fee stays with the courier wherever the order keeps it: in its fee column, or as the fee
    // product's item once it was sold as one.
    params.push_back({"TAXA", MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))});
    // A query of its own, without the payments: joined to them, an order of 80.00 paid as 50.00
    // and 30.00 would give two rows and count as 160.00. The fee items are summed in a subquery
    // for the same reason, and :TAXA is added only now because the first query does not use it.
    if (MDDatabase->Consultar(QStringLiteral("SELECT SUM(VEN.VEN_VLRTOTAL) AS TOTPEDIDO, SUM(VEN.VEN_TROCO) AS TOTTROCO, "
                                             "SUM(VEN.VEN_VLRCVALE) AS TOTCVALE, SUM(VEN.VEN_GORJETA) AS TOTGORJETA, "
                                             "SUM(VEN.VEN_VLRTRANSFCTACL) AS TOTTRANSFCTACL, SUM(COALESCE(VD.VDE_VLRTXENTR, 0) + ")
                                  + kTaxaComoItem
                                  + QStringLiteral(") AS TOTTXENTR FROM VENDA VEN, VENDADELIVERY VD WHERE ")
                                  + doEntregador,
                              ds, TMDDatabase::ibtAuxiliar, params)
        != TMDDatabase::rsOk)
        return false;
    // An aggregate without GROUP BY returns one row even when no order matches, its sums then
    // being null.
    if (!ds->IsEmpty()) {
        const auto valor = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)).asCurrency(); };
        TOTPEDIDO = valor("TOTPEDIDO");
        TOTTROCO = valor("TOTTROCO");
        TOTCVALE = valor("TOTCVALE");
        TOTGORJETA = valor("TOTGORJETA");
        TOTTRANSFCTACL = valor("TOTTRANSFCTACL");
        TOTTXENTR = valor("TOTTXENTR");
    }
    return true;
}

// Settles all orders in the list or none of them. Returns how many were settled, 0 for an empty
// list, and -1 when one could not be settled; Pedidos is kept in that last case, so the operator
// can try again.
int FechamentoEntregador::Fechar(const QString &ModoVenda)
{
    if (Pedidos.empty())
        return 0;
    TmdDelivery &d = TmdDelivery::criar();
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("PROCESSANDO, AGUARDE..."), false, false);
    struct Aviso // the notice goes on every way out
    {
        ~Aviso() { Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false); }
    } aviso;
    // Read once, so that all orders of this closing carry the same hour.
    const QTime hora = agoraSegundos();
    Currency valor;
    {
        // The inner block ends the transaction before the audit and the messages to the outside
        // begin.
        TransacaoEscopo tr(*MDDatabase, Componente);
        for (const Pedido &p : Pedidos) {
            // Set for each order because the list can span several open cash dates.
            d.dDataVenda = p.CAI_DATA;
            valor += p.VEN_VLRBRUTO;
            // The component passed last is the one `tr` was opened on; with another, the settling
            // would fall outside this transaction and survive its rollback.
            if (!d.FecharPedido(p.CAI_DATA, p.VEN_CONTROLE, p.VDE_NUMPEDIDO, hora, QLatin1Char('S'), CallCenter, Componente)) {
                // Undoes the orders settled earlier in the loop too, and does so before the
                // message, so the transaction does not stay open while the operator reads it.
                tr.cancelar();
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("O pedido não será finalizado, pois não foi informado os dado do cheque. "));
                Untfuncoes::AbrirGaveta(ModoVenda, true);
                return -1;
            }
        }
        tr.confirmar();
    }
    (void)MDLogs->GravarAuditoria(Pedidos.back().CAI_DATA, valor); // the audit total is a tally; its failure is logged there
    // Sent only after the commit, since a message already sent could not be taken back by a
    // rollback. The touch mode answers the call centre as well, while the status message depends
    // on the store's setting alone.
    for (const Pedido &p : Pedidos) {
        if (ModoVenda == QLatin1String("TS"))
            d.ResponderCallCenter(4, p.CAI_DATA, p.VDE_NUMPEDIDO);
        if (ativa("CFG_CALLENVIARSTATUSPEDIDO"))
            d.ValiEnviStatCallCent(4, p.CAI_DATA, p.VDE_NUMPEDIDO);
    }
    for (const Pedido &p : Pedidos)
        TmdDelivery::AvisarStatusOnline(p.CAI_DATA, p.VEN_CONTROLE, 4, ENT_CODIGO);
    // Counted before the list is emptied. With the list empty, a second call returns 0 instead of
    // settling the same orders again.
    const int n = int(Pedidos.size());
    Pedidos.clear();
    Untfuncoes::AbrirGaveta(ModoVenda, true);
    return n;
}

// Prints for the courier last given to CarregarPedidos. The heading joins code and trimmed name,
// so code 7 and "ANA " give "7 - ANA".
void FechamentoEntregador::Imprimir() const
{
    Untfuncoes::ImprimirFechatoEntregador(MDIdentity->iLOJ_CODIGO, MDIdentity->dCAI_DATA, ENT_CODIGO,
                                          QString::number(ENT_CODIGO) + QStringLiteral(" - ") + FUN_NOME.trimmed(), TMDDatabase::ibtAuxiliar);
}

} // namespace PedidosDelivery
