#pragma once
// The online orders on the store's side, without widgets: the status returns to the platform and
// the orders turned down (their rejection rows), the checks of an order against the catalogue,
// payment methods and cash date, its import as a delivery sale of the open cash date, its
// completion (status 2, production), the import cycle the monitor runs, the monitor's list, the
// monitor's cancellation and the closing of delivered orders, and the order number of the day for
// the consumer app. The monitor screen is a thin view over this.
#include "core/Currency.h"
#include "sale/online/PedidoOnline.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ZuntFoodImpo {

// Where a failed status return is shown: the monitor's error memo while it is open.
void DefinirMemoria(std::function<void(const QStringList &)> memoria);
// Adds the lines of a list to the memo (when one is set), each "dd/mm/yyyy hh:mm:ss   text".
void RegiErroMemo(const QStringList &linhas);

// ---- Status returns.
// One status return line: "id|status|observation|courier".
void GerarListaRetorno(QStringList &lista, qint64 id, int status, const QString &obs, const QString &entregador);
// Sends one status return through the outbox; false (the memo told) when the platform did not
// take it now (it stays queued). With CFG_ZFDGERAARQUSTAT "S" also the call-centre status file.
bool EnviarRetornoPedido(qint64 id, int status, const QString &obs, const QString &entregador);
// The code of a reason text, registered when new; -1 when it could not be stored.
int ObterCodigoObservacao(const QString &texto);
// One rejection row of the open cash date, committed at once.
bool GravarRejeicao(qint64 id, int status, const QString &texto, Currency valor);
// The order's rejection rows marked imported.
bool AtualizarSituacaoPedidoRejeitado(qint64 id);
// The status on the delivery order of the cash date and on its production rows (7 also marks the
// order cancelled, "C"). `Transacao` and `Componente` as TMDDatabase::ExecutarSQL.
bool AtualizarStatusPedido(int VEN_CONTROLE, int status, quint8 Transacao, quint8 Componente, const QString &obs);

// ---- Checks. Each throws std::runtime_error with the operator's text.
void ValiCabeVenda(const TVenda &v);
void ValiProd(const TVenda &v);
void ValiFina(const TVenda &v);
// The three checks; a failure turns the order down (status 6 and its rejection row).
bool ValiVend(const TVenda &v);

// ---- Import.
// The customer's address line: the street type, a blank and the street, the type left out when the
// street's name already begins with it ("Rua" and "Rua das Flores": "Rua das Flores"); empty
// without a street.
QString LinhaEndereco(const QString &tipo, const QString &logradouro);
// The delivery sale of a validated order, committed; a failure rolls the sale back and turns the
// order down. `VEN_CONTROLE` is the sale's number.
bool ProcVend(const TVenda &v, int &VEN_CONTROLE);
// Completes the imported order: its fiscal document when the store issues it at the sale (the
// fiscal coupon, or the NFC-e with the lines of LinhasAdicionaisNFCe), the sale open for dispatch
// ("A"), the order marked imported ("I", status 2 stored and sent), the customer's ticket and,
// unless scheduled, the production. A coupon the printer refuses cancels the sale and turns the
// order down ("R", status 6). False when the order was not completed now (turned down, or left
// for the next cycle).
bool CupoFisc(int VEN_CONTROLE, const TVenda &v);
// After a coupon the printer refused: no coupon left open on it (or, when it does not answer, the
// terminal's grand total refreshed at its next check) and the sale step's journal cleared.
void LiberarImpressoraCupomRecusado();
// The additional lines the NFC-e of an imported order prints (tags filled by the document).
QStringList LinhasAdicionaisNFCe(int APP_CODIGO, int OIM_CONTROLE, const QString &VEN_INFADICIONAL, const QStringList &rodapes);
// Whether the order was imported and its completion is still owed.
bool PedidoPendente(qint64 id);
// Finishes what this terminal left halfway: completions of imported orders and cancellations
// whose document's cancellation was asked for. Run at the start of every cycle.
void ConcluirPendencias();
// The day's delivery orders whose items never reached production and are due now.
void VerificarPedidosAgendados();

// What a cycle did, for the monitor and its tests.
struct Ciclo
{
    int recebidos = 0;
    int importados = 0;
    int recusados = 0;
    bool falhaBusca = false; // the platform did not answer or its reply could not be read
    bool fecharMonitor = false; // the fiscal printer's clock or movement date refused the import,
                                // or the operator closed the monitor during the cycle
};
// The checkpoints where the monitor runs what the operator asked for meanwhile (before the cycle
// and before each order).
using Checkpoint = std::function<void()>;
// `fechar`, asked after each order: the operator closed the monitor meanwhile, so the cycle stops
// there and the remaining orders wait for the next monitor.
Ciclo AtualizarConsulta(const Checkpoint &checkpoint = {}, const std::function<bool()> &fechar = {});

// The actions the operator asked for on the monitor while a cycle ran, and the checkpoints of the
// cycle that run them: before the pending work and before each online order all of them; before
// each pre-order of the call centre all but the settling; at the end of the cycle the settling and
// the cancelling. They run in the order dispatch, ready/delivered, settle, cancel, each cleared as
// it starts.
enum class AcaoMonitor { Expedir, Entregar, Fechar, Cancelar };
enum class PontoCiclo { Pedido, PrePedido, Fim };
struct AcoesPendentes
{
    bool expedir = false, entregar = false, fechar = false, cancelar = false;
    void executar(PontoCiclo ponto, const std::function<void(AcaoMonitor)> &acao);
};

// ---- The monitor's list.
struct LinhaMonitor
{
    QString PEDIDO;
    Currency VALOR;
    QString STATUS, OBSERVACAO, REJEITADO;
    QDateTime HORA;
    int CRP_CODIGO = 0;
    int NUMPEDIDO = 0;
    QString SITUACAO;
    int TIPOENTREGA = 0; // -1 local, 0 call centre, 1 take-out, 2 delivery, -99 turned down
    int VENCONTROLE = 0;
    QDate CAIDATA;
    QString CLI_NOME;
};
bool CarregarLista(std::vector<LinhaMonitor> &linhas);
// "Take Out", "Delivery", "Delivery Local", "Call-Center", "Sem Info.".
QString TextoTipoEntrega(int tipo, bool listaVazia);

// ---- Monitor actions.
// Cancels an order listed on the monitor: status 7, the sale and its items cancelled in one
// transaction, the platform told (an app order) or the call centre's status file (its order). On
// a terminal that issues NFC-e an authorised document is cancelled first (a supervisor asked when
// CFG_DELAUTCANCPED says so); a document in any other state refuses the cancellation.
bool EnviarCancelamento(const QString &PEDIDO, int VEN_CONTROLE, const QDate &CAI_DATA);
// Whether the order can be settled from the monitor: only a dispatched one; otherwise the text
// "Pedido [<number>] não pode ser fechado.".
bool PodeFechar(const QString &SITUACAO, const QString &PEDIDO, QString &mensagem);
// Closes the listed delivered (status 4) orders that are still open, without the operator.
int VeriPediEntr(const std::vector<LinhaMonitor> &linhas);

// ---- The store's state on the platform.
// The day close closes the store on the platform for the modules it works with (delivery,
// take-out); once the platform took it, both the store's CFG_ZFDAPPDELIVERYATIVO and
// CFG_ZFDAPPTAKEOUTATIVO read "N". False (the request left in the outbox) when it did not;
// Retorno then holds the platform's reply, empty when there was none.
bool InativarLoja(QStringList *Retorno = nullptr);

// ---- The order number of the day for the consumer app.
// Four digits, no two adjacent ones equal, different from `diferenteDe` when given.
QString SortearSenha(const std::function<int()> &aleatorio, const QString &diferenteDe = {});
// The file name "senha<cnpj>_<franchise>_<store>_<yyyyMMdd>_<yyyyMMddHHmmss>_v100.csv".
QString NomeArquivoSenha(const QString &cnpj, const QString &franquia, const QString &loja, const QDateTime &agora);
// Exports the number of the cash date: the file, the ZUNTFOODSENHA row and the platform.
bool ExpoSenh(const QDate &pd_DataAber);

} // namespace ZuntFoodImpo
