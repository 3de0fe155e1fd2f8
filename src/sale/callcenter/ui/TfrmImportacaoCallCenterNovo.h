#pragma once
// The order import of a store working with the text-file (layout 2) call centre ("Importação de
// Pedido de Call-Center"): the day's call-centre orders and refusals, the order folder polled on a
// countdown, with the dispatch, settling, courier closing and store-status buttons. A view over
// ImportacaoCallCenterNovo.
#include "sale/callcenter/ImportacaoCallCenterNovo.h"

#include "kit/DialogoVenda.h"

#include <QTimer>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmImportacaoCallCenterNovo : public DialogoVenda
{
public:
    // Checks the fiscal printer when delivery sales are fiscal, prepares the folders and shows the
    // screen modally; false when a check refused it (told to the operator).
    static bool ExibirForm();
    static TfrmImportacaoCallCenterNovo *instancia();

    explicit TfrmImportacaoCallCenterNovo(ImportacaoCallCenterNovo &g);
    ~TfrmImportacaoCallCenterNovo() override;

    // One poll of the order folder (the countdown and "Atualizar [F5]").
    void AtualizarConsulta();
    void Recarregar();
    // "N" the orders taken, "S" the refused ones.
    void Filtrar(const QString &rejeitado);
    [[nodiscard]] bool Selecionar(const QString &PEDIDO);
    const ImportacaoCallCenterNovo::Linha *Selecionada() const;
    const std::vector<ImportacaoCallCenterNovo::Linha> &Linhas() const { return m_linhas; }
    QString Totais() const;
    void FecharPedidoSelecionado();
    // The dispatch screen: now when no poll is running, else before the poll's next file.
    void Expedir();
    // The countdown to the next poll is running.
    bool ContagemAtiva() const { return m_timer.isActive(); }

private:
    void montar();
    void preencher();
    void segundo();
    void reiniciarTimer();
    void chamarExpedir();

    ImportacaoCallCenterNovo &m_g;
    std::vector<ImportacaoCallCenterNovo::Linha> m_linhas;
    std::vector<int> m_visiveis;
    QString m_rejeitado = QStringLiteral("N");
    QStandardItemModel *m_modelo = nullptr;
    QTableView *m_grade = nullptr;
    QLabel *lblTempo = nullptr, *lblTotais = nullptr;
    QPushButton *btnAtualizar = nullptr, *btnLocalizar = nullptr, *btnFechar = nullptr;
    std::vector<QPushButton *> m_botoesOcultaveis;
    QTimer m_timer;
    int iTimer = 30;
    bool ub_AguaProc = false, ub_Expedir = false;
    bool m_fechando = false; // the screen closes after this poll
};
