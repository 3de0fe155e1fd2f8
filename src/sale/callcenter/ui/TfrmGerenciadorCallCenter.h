#pragma once
// The call-centre order console ("Gerenciador de Pedido de Call-Center") of a layout-3 store: the
// day's call-centre orders and refusals, polled from the order folder on a countdown, with the
// reminders of scheduled orders and the dispatch and settling buttons. A view over
// GerenciadorCallCenter.
#include "sale/callcenter/GerenciadorCallCenter.h"

#include "kit/DialogoVenda.h"

#include <QTimer>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmGerenciadorCallCenter : public DialogoVenda
{
public:
    // Runs the opening checks and shows the console modally; false when a check refused it.
    static bool ExibirForm();
    static TfrmGerenciadorCallCenter *instancia();

    explicit TfrmGerenciadorCallCenter(GerenciadorCallCenter &g);
    ~TfrmGerenciadorCallCenter() override;

    // One poll of the order folder (the countdown and "Atualizar [F5]").
    void VerificarPedidos();
    void Recarregar();
    // "" the orders not refused, "R" the refused ones, "A" the scheduled ones.
    void Filtrar(const QString &filtro);
    [[nodiscard]] bool Selecionar(const QString &PEDIDO);
    const GerenciadorCallCenter::Linha *Selecionada() const;
    const std::vector<GerenciadorCallCenter::Linha> &Linhas() const { return m_linhas; }
    QString Totais() const;
    void FecharPedidoSelecionado();
    // The countdown's second: the poll when its countdown ends, the scheduled orders' check every 5
    // seconds. The seconds left of each.
    void AtualizarTimer();
    int SegundosBusca() const { return iTimer; }
    int SegundosAgendados() const { return iTimerAgend; }

private:
    void montar();
    void preencher();
    void reiniciarTimer();

    GerenciadorCallCenter &m_g;
    std::vector<GerenciadorCallCenter::Linha> m_linhas;
    std::vector<int> m_visiveis;
    QString m_filtro;
    QStandardItemModel *m_modelo = nullptr;
    QTableView *m_grade = nullptr;
    QLabel *lblTempo = nullptr, *lblTotais = nullptr;
    QPushButton *btnAtualizar = nullptr, *btnLocalizar = nullptr, *btnFechar = nullptr;
    std::vector<QPushButton *> m_botoesOcultaveis;
    QTimer m_timer;
    int iTimer = 30, iTimerAgend = 5;
    bool m_ocupado = false;
    bool m_encerrado = false; // closed by a poll: no countdown any more
};
