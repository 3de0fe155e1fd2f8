#pragma once
// The layout-3 call centre on the store's side, without widgets: the opening checks of the order
// console, the order files of the call centre's folder read once whole, checked field by field and
// imported once as delivery sales, answered with the XML answer and filed under PROC/ or NPROC/
// (a refused file with its reason in CALLPEDIDOSREJEITADOS); the answers of the delivery screens
// (dispatched, delivered, cancelled), the reasons file, the console's list and the reminders of
// scheduled orders. The console screen is a thin view over this.
//
// A file is read only when it is whole: it must be at least two seconds old and keep the same size
// and modification time across two looks; a file still being written is left for the next poll.
// The import is marked on the delivery order in the same transaction that stores it
// (VDE_CALLRESPONDIDO "N" until the answer went out): a file seen again after a crash between the
// import and its answer is answered and filed, never imported a second time.
#include "core/Currency.h"
#include "sale/callcenter/PedidoCallCenter.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>
#include <vector>

// The kinds of refusal of an order file.
class ERSemRetorno : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class ERConversao : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class ERCallCenter : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class GerenciadorCallCenter
{
public:
    GerenciadorCallCenter(); // the folders and the poll interval from the settings

    QString DIR_RETORNO_PEDIDOS, DIR_PEDIDO_NOVOS, DIR_MOTIVOS, sMapper;
    int iCFG_CALLTEMPORECARREGARCONS = 30;

    // ---- Opening checks (each tells the operator).
    [[nodiscard]] bool VerificarMotivosCancelamento();
    [[nodiscard]] bool ValidarPaths();
    [[nodiscard]] bool ValidarXTR();
    // PROC/ and NPROC/ under the answer folder.
    [[nodiscard]] bool CriarPastas();

    // ---- One order file.
    // The order loaded by CarregarXML.
    PedidoCallCenter::Tabela tPedido, tCliente, tEndereco, tItens, tFormaPagto, tTotalizador;
    QString sArquivo; // its name in the order folder
    void CarregarXML(const QString &pasta, const QString &arquivo); // throws ERSemRetorno
    void ValidarCamposNumericos();                                 // throws ERConversao
    void ValidarRegistro_00();                                      // throws ERCallCenter
    void ValidarRegistro_20();
    void ValidarRegistro_30();
    void ValidarRegistro_40();
    // Loads and checks; a refusal is answered and filed already when false.
    [[nodiscard]] bool ValidarPedido(const QString &pasta, const QString &arquivo);
    // The delivery sale of the loaded order, committed; a failure is answered and filed already.
    [[nodiscard]] bool ImportarPedido(const QString &pasta, const QString &arquivo, int &VEN_CONTROLE);
    // A sale of the store with this call-centre id (not cancelled) in the open cash date or the
    // two days before; its number in `venda` and whether its answer went out.
    [[nodiscard]] bool BuscarPedido(const QString &idPedido, int *venda = nullptr, QDate *data = nullptr, bool *respondido = nullptr);

    // The coupon (when delivery sales are printed at the sale) and production of an imported order;
    // throws with the operator's text.
    void ImpressaoCupomFiscal(const QDate &CAI_DATA, int VEN_CONTROLE);
    // The call-centre state of the order: 1 imported "I", 2 scheduled "A", 3 refused "R".
    void AlterarCallStatusPedido(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &texto, int tipo);
    void CancelarPedido(const QDate &CAI_DATA, int VEN_CONTROLE);

    // ---- Answers.
    // Writes and delivers one XML answer; status 4 also records the refusal. Throws
    // std::runtime_error("Falha na geração do arquivo de retorno: ...").
    void GerarArquivoRetorno(int status, qint64 numeroPedido, const QString &motivo, const QString &textoRejeicao);
    // The answer "imported" (status 3) of the loaded order, delivered once however often it is
    // asked for: its file is reserved, its name stored with the sale (VDE_CALLRETORNO) and then
    // the file written, so an answer begun before a fall is finished or known delivered.
    void EntregarRetornoImportado(const QDate &CAI_DATA, int VEN_CONTROLE);
    void GravarRejeicao(int status, const QString &texto, qint64 numeroPedido, qint64 id, Currency valor);
    // The answer's fields for a status (the courier or the reason where the status carries one).
    PedidoCallCenter::Retorno MontarRetorno(int status, qint64 numeroPedido, const QString &motivo) const;
    // Answer 3 for the loaded order, the file under PROC/, the answer marked sent.
    void GerarRetornoAposImportar(const QDate &CAI_DATA, int VEN_CONTROLE);
    void MoverArquivoPedido(bool importado, const QString &arquivo);
    // Finds or creates a reason; its code.
    static int ObterMotivo(const QString &texto, QString &codigoCallCenter, bool ativo, bool importado);

    // The answers the delivery screens give (also without a console open).
    static void ExpedirPedido(const QDate &CAI_DATA, int VEN_CONTROLE);
    static void FecharPedido(int status, const QString &codigoMotivo, const QDate &CAI_DATA, int VEN_CONTROLE);

    // The call centre's reasons files; each error told and logged, every file filed under PROC/.
    void ImportarMotivos();

    // ---- The poll.
    struct Ciclo
    {
        // retomados: orders an earlier poll imported and left unanswered, answered and filed now.
        int arquivos = 0, importados = 0, recusados = 0, deixados = 0, retomados = 0;
        bool fecharConsole = false; // the fiscal printer's date and time disagree: the poll stopped there
    };
    Ciclo VerificarPedidos();
    // Whether the file is whole (see the header's note).
    static bool ArquivoCompleto(const QString &caminho);

    // ---- The list.
    struct Linha
    {
        QString PEDIDO;
        Currency VALOR;
        QString STATUS;
        int NUM_STATUS = 0;
        QString OBSERVACAO, REJEITADO;
        QDateTime HORA;
        int NUMPEDIDO = 0;
        QString SITUACAO;
        QDate DATAAGEND;
        QDateTime HORAAGEND;
        int VEN_CONTROLE = 0; // 0 for a refused order
    };
    [[nodiscard]] bool CarregarLista(std::vector<Linha> &linhas);

    // ---- Scheduled orders of the day.
    struct Agendado
    {
        QDate CAI_DATA;
        int VEN_CONTROLE = 0;
        qint64 numPedido = 0;
        QString idPedido;
        QDateTime devido;
        int NivelMsg = 0;
    };
    std::vector<Agendado> cdsAgendados;
    void CarregarPedidosAgendados();
    // Asks about each due entry; `statusPedido` opens the order-status dialog of a sale.
    void VerificarPedidosAgendados(const QDateTime &agora);
    static int DiferencaEmMinutos(const QDateTime &a, const QDateTime &b);

private:
    qint64 numeroPedidoCarregado() const;
    bool m_dataHoraRecusada = false; // set by ImportarPedido when the printer's date check fails
    // The situation an imported order's sale is stored with (its tipoPedido "A": scheduled).
    static QString situacaoImportada(const QString &tipoPedido);
    [[nodiscard]] bool TratamentoPedidoAgend(const Agendado &a, int nivel, int minutos, bool passou);
    void recusar(int status, qint64 numero, const QString &motivo, const QString &texto);
};
