#pragma once
// The order side of the delivery sale, without widgets: the order lists of the open cash days with
// their lateness, the dispatch of open orders to a courier and the courier closing. The keyboard
// and touch screens of each are thin views over these classes; tests drive them directly.
#include "core/Currency.h"
class TmdDelivery;

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <vector>

namespace PedidosDelivery {

// A courier of the store (CADFUNCIONARIO with FUN_ENTREGADOR 'S'), by name.
struct Entregador
{
    int FUN_CODIGO = 0;
    QString FUN_NOME;
};
// The store's couriers; false when they could not be read (told by the database layer).
[[nodiscard]] bool LerEntregadores(std::vector<Entregador> &lista);

// One order as the lists show it.
struct Pedido
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int VDE_NUMPEDIDO = 0;
    int ENT_CODIGO = 0;
    int CLI_CODIGO = 0;
    QString CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_BAIRRO, REG_NOME, FUN_NOME;
    QString VEN_SITUACAO, VEN_CF;
    QString VDE_PREPEDIDO; // the call-centre number, "0" when the order was taken at the store
    QTime VDE_HRABERTURA, VDE_HREXPEDICAO, VDE_HRFECHATO, VDE_HRENVPRODUCAO;
    int TEMPOPRODUCAO = 0, TEMPOENTREGA = 0; // allowed minutes (0 without a delivery-time row)
    Currency VEN_VLRBRUTO;

    // Worked out by CalcularTempos: minutes as "  12 min".
    QString TempoTotalProducao, TempoTotalEntrega, TempoGeral;
    // The customer mode's situation word (TextoSituacao); empty in the other modes.
    QString Situacao;
    bool Atrasado = false;
};

// The statement and parameters the general list of the open days reads (every order), for a raw
// baseline of the same work.
struct ConsultaSql
{
    QString sql;
    std::vector<std::pair<const char *, QVariant>> params;
};
ConsultaSql SqlListaGeral();

// Whole minutes between two instants, either order.
int Minutos(const QDateTime &a, const QDateTime &b);
// A time of day put on `dia` (an empty time counts as 00:00).
QDateTime NoDia(const QDate &dia, const QTime &t);
// The settling instant of an order on `dia`: the next day when it was settled after midnight
// (earlier on the clock than its dispatch, and before 8 o'clock).
QDateTime InstanteFechamento(const QDate &dia, const QTime &fechamento, const QTime &expedicao);
// The production, delivery and overall times of the order and whether it is late, for the list
// mode ('A' open, 'E' dispatched, 'G' every situation). Times of day are put on the terminal's
// cash date `caixa` (an order of an earlier open day is timed as if it were of today).
void CalcularTempos(Pedido &p, QChar modo, const QDate &caixa, const QDateTime &agora);
// "ABERTO", "EXPEDIDO", "CANCELADO", "FECHADO"; empty for any other letter (an order still being typed).
QString TextoSituacao(const QString &VEN_SITUACAO);

// The order lists (keyboard and touch): the orders of the open cash days in one situation, every
// order of one customer, or ('T', touch) every order.
class ConsultaPedidos
{
public:
    // Situacao 'A', 'C', 'E', 'T' (touch: all); a blank gives the keyboard's general mode 'G'.
    ConsultaPedidos(QChar Situacao, bool ConsCliente, int CLI_CODIGO, bool Touch);

    QChar Modo;
    bool ConsCliente;
    int CLI_CODIGO;
    bool Touch;
    std::vector<Pedido> Pedidos;

    // "Consulta de Pedido Aberto", ..., or "Consulta de Pedido de Cliente".
    QString Titulo() const;
    // "Não há pedido expedido.", "Não há pedido do cliente selecionado.".
    QString MensagemVazia() const;
    // Reads the list and works out its times; false when it could not be read.
    [[nodiscard]] bool Carregar();
    // Reads it again keeping the current order when it is still listed; the new index (-1: empty).
    [[nodiscard]] int Atualizar(int atual);

    // Which lateness the mode shows: 'A' production, 'E' delivery, 'G' overall ('T': delivery).
    QChar ModoTempo() const;
    // The cancel action undoes the dispatch, or, when the coupon was printed at dispatch, cancels
    // the whole order.
    static bool CancelaPedidoInteiro();
    QString LegendaCancelar() const;
    // Whether the row's cancel and courier-change actions are offered now.
    bool PodeCancelar(int i) const;
    bool PodeAlterarEntregador(int i) const;

    // The actions on a row; true when the order changed (the caller refreshes the list).
    // `ModoVenda` "D" keyboard, "TS" touch; `escolher` is the courier dialog (true with a code).
    [[nodiscard]] bool Cancelar(int i, const QString &ModoVenda);
    [[nodiscard]] bool AlterarEntregador(int i, const std::function<bool(int &ENT_CODIGO)> &escolher);
    // The picker of an order to cancel: an open order's lock row taken on transaction component
    // 5 and kept for the caller; false (the component rolled back) when another terminal holds it.
    [[nodiscard]] bool TravarParaCancelar(int i);

private:
    QString palavra() const;
};

// What the touch menu's confirmation shows of the order being cancelled.
struct PedidoCancelar
{
    int VDE_NUMPEDIDO = 0;
    QString CLI_NOME, CLI_FONE;
    Currency VEN_VLRBRUTO;
};
// "Cancelar Pedido" of the touch menu: the order picked on the list (its lock held) read, asked
// about (by `confirmar`, the screen that shows the order, or the plain question when none is given)
// and cancelled; refused or failed, the main and the lock transactions are rolled back.
[[nodiscard]] bool CancelarPedidoEscolhido(const QDate &CAI_DATA, int VDE_NUMPEDIDO,
                                           const std::function<bool(const PedidoCancelar &)> &confirmar = {});

// The dispatch screens: the open orders of the open days handed one by one to a courier.
class ExpedicaoPedidos
{
public:
    // `Monitor`: opened from the call-centre console or the online-order monitor. Those lists
    // leave out the orders the call centre still holds scheduled (VDE_CALLSTATUS 'A'), and each
    // row carries the name of the order's courier (FUN_NOME).
    explicit ExpedicaoPedidos(bool Touch, bool Monitor = false);
    bool Touch;
    bool Monitor;
    std::vector<Entregador> Entregadores;
    std::vector<Pedido> Pedidos; // open orders still to dispatch

    // Couriers then orders; the messages of an empty list are the caller's ("Não há entregador
    // cadastrado.", "Não há pedido em aberto."). False when they could not be read.
    [[nodiscard]] bool CarregarEntregadores();
    [[nodiscard]] bool CarregarPedidos();
    // Trade-area mode: no region column and no sorting by region.
    static bool AreaAtuacao();
    // Sorts by VDE_NUMPEDIDO, CLI_NOME, CLI_FONE, VDE_HRABERTURA, CLI_ENDERECO, CLI_BAIRRO or REG_NOME.
    void Ordenar(const QString &Coluna);

    // Whether the fiscal coupon or the NFC-e would be issued at dispatch on this terminal.
    bool DocumentoNaExpedicao() const;
    // As the screen opens: when the fiscal coupon is issued at dispatch, the fiscal printer, its
    // day and its payment methods are checked (the serial number kept for the coupon); otherwise
    // the serial is cleared. False after the checks' own messages.
    [[nodiscard]] bool ValidarImpressora();

    enum class Resultado { Expedido, NaoConfirmado, Recusado };
    // Dispatches order `i` to the courier (asking first); an expedited order leaves the list, a
    // refused one stays unless it is no longer open (the list is read again then). From the
    // answer to the question on, the operator's keyboard and mouse stay blocked until it returns.
    Resultado Expedir(int i, int ENT_CODIGO, const QString &Entregador);

private:
    // The fiscal coupon and/or the NFC-e of the order, under its lock, before it is dispatched:
    // Expedido when issued (Cupom: the coupon printed; VEN_CONTROLE: the sale's number after the
    // invoice), otherwise the order stays open as it was.
    Resultado documentoFiscal(TmdDelivery &d, const Pedido &p, int ENT_CODIGO, int &VEN_CONTROLE, bool &Cupom);
};

// The courier closing: a courier's dispatched orders of the open days, what he must hand in, and
// all of them settled in one transaction.
class FechamentoEntregador
{
public:
    std::vector<Entregador> Entregadores;
    int ENT_CODIGO = 0;
    QString FUN_NOME;
    std::vector<Pedido> Pedidos;

    struct Pagamento
    {
        int FIN_CODIGO = 0;
        QString FIN_NOME;
        Currency Valor;
    };
    std::vector<Pagamento> Pagamentos;
    Currency TOTPEDIDO, TOTTROCO, TOTCVALE, TOTGORJETA, TOTTRANSFCTACL, TOTTXENTR;
    // Orders + change + credit vouchers (the tip is shown only).
    Currency TotalGeral() const;
    // The same less the delivery fees, which stay with the courier.
    Currency TotalLiquido() const;

    [[nodiscard]] bool CarregarEntregadores();
    // The courier's dispatched orders; false when they could not be read.
    [[nodiscard]] bool CarregarPedidos(int ENT_CODIGO, const QString &Nome);
    // The payments per method and the totals of the courier's dispatched orders.
    [[nodiscard]] bool CarregarResumo();
    // Settles every listed order marked as closed by courier, in one transaction: a refusal (a
    // cheque not given) or a failure rolls the whole run back. Then records the run in the day's
    // audit total, writes the status files and opens the drawer. The number of orders settled,
    // or -1 when nothing was stored.
    // While it runs the operator sees "PROCESSANDO, AGUARDE...".
    int Fechar(const QString &ModoVenda);
    // The call-centre consoles' run: each order settled as a call-centre order (read from the
    // database, the drawer left closed by the orders).
    bool CallCenter = false;
    // The transaction component the run is written and committed on: the main one (1) from the
    // delivery menu; the consoles keep theirs (6), so an order the operator has open on the main
    // one is neither committed nor rolled back by the run.
    quint8 Componente = 1;
    // The closing of the courier for the current cash date on the report printer.
    void Imprimir() const;
};

} // namespace PedidosDelivery
