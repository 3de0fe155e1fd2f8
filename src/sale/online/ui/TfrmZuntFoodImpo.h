#pragma once
// The online-order monitor: the delivery and take-out orders of the open cash date (online,
// call-centre and the store's own) and the orders turned down, refreshed by an import cycle on a
// countdown; the store's state on the platform; the order actions (dispatch, ready/delivered,
// settling, courier closing, cancelling). A view over ZuntFoodImpo.
#include "sale/online/ImportacaoZuntFood.h"

#include "kit/DialogoVenda.h"

#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QStackedWidget;
class QTableView;

class TfrmZuntFoodImpo : public DialogoVenda
{
public:
    // Opens the monitor (modal); "Sistema já carregado em outro terminal." when another monitor
    // of the program folder holds its marker.
    static void ExibirForm();
    // The open monitor, if any (the delivery screens reload its list).
    static TfrmZuntFoodImpo *instancia();

    TfrmZuntFoodImpo();
    ~TfrmZuntFoodImpo() override;

    // One import cycle, as the countdown and "Atualizar [F5]" run it.
    void AtualizarConsulta();
    // Reloads the list keeping the selected order.
    void RecaCons();
    void ExibStatLoja();
    void AtualizarTotaisTela();

    // The filters: "" all, "R" turned down, or a delivery kind (2, 1, -1, 0).
    void Filtrar(const QString &filtro);
    // Selects the listed order of that number; false when it is not listed.
    bool Selecionar(const QString &PEDIDO);
    const ZuntFoodImpo::LinhaMonitor *Selecionada() const;
    const std::vector<ZuntFoodImpo::LinhaMonitor> &Linhas() const { return m_linhas; }
    int segundosRestantes() const { return m_contador; }

    // The actions of the buttons (recorded while a cycle runs).
    void ChamarExpedir();
    void ChamarEntrega(bool detalhes);
    void ChamarCancelamento();
    void FecharPedidoSelecionado();
    // The settling of the current order was given up: a take-out or call order goes back to its
    // payment step (at once, or after the cycle that runs).
    void RetomarPagamento();

private:
    void montar();
    void preencher();
    void atualizarBotoes();
    void executarPendentes(ZuntFoodImpo::PontoCiclo ponto);
    [[nodiscard]] bool finalizadoresValidos();
    void verificarTimer();
    void reiniciarContador();
    void localizar();
    void paginar(int sentido); // -1 a page up, +1 a page down
    void registrarMemo(const QStringList &linhas);
    void comContagemParada(const std::function<void()> &acao);

    std::vector<ZuntFoodImpo::LinhaMonitor> m_linhas;
    std::vector<int> m_visiveis;
    QString m_filtro;
    QStandardItemModel *m_modelo = nullptr;
    QTableView *m_grade = nullptr;
    QPlainTextEdit *mmErros = nullptr;
    QStackedWidget *m_pilha = nullptr;
    QLabel *lblTempoRecarregar = nullptr, *lblInternet = nullptr, *lblDelivery = nullptr, *lblTakeOut = nullptr;
    QPushButton *btTodos = nullptr, *btRecusados = nullptr, *btDelivery = nullptr, *btTakeOut = nullptr, *btDeliveryLocal = nullptr,
                *btnCallCenter = nullptr;
    QPushButton *btnExpedir = nullptr, *btnEntrega = nullptr, *btnFechatoPedido = nullptr, *btnFechatoEntregador = nullptr,
                *btnCancelar = nullptr, *btnAtualizar = nullptr;
    QTimer m_timer;
    int m_contador = 30;
    bool gb_AguaProc = false;
    ZuntFoodImpo::AcoesPendentes m_pendentes; // what the operator asked for while a cycle ran
    bool &ub_Expedir = m_pendentes.expedir, &ub_Entregar = m_pendentes.entregar, &ub_Cancelar = m_pendentes.cancelar;
    bool &gb_AbrirTelaFina = m_pendentes.fechar;
    bool ub_Fechar = false;
    bool ub_Detalhes = false;
    bool m_fechandoSelecionado = false; // the settling screen open is the one of the selected order
    struct DadosPedido
    {
        QDate CAIDATA;
        int PEDIDO = 0, VENCONTROLE = 0;
    } g_DadosPedido;
    void ChamarTelaFina();
};
