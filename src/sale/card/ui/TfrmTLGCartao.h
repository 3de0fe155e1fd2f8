#pragma once
// "Movimentação de Cartão" of the card waiter terminal: the waiter launches items onto one tab
// card's open sale (each carrying the waiter the calling screen chose), holds new items back from
// production, changes the card's area and prints its conference, then leaves the card open for
// the cashier ("Fechar", "Lançar Outro Cartão"). It never takes payment, never cancels, joins or
// closes a card, and never drives the fiscal printer.
#include "sale/composition/ui/TelaGarcom.h"

class QLabel;

class TfrmTLGCartao : public TelaGarcom
{
public:
    // Selects the card (locked for this terminal; its sale created when it has none) and shows the
    // window modally. pb_Sair: the waiter left the card screens altogether ("Fechar"). False when
    // the window was not shown (card 0, refused, or its sale could not be created).
    static bool ExibirForm(qint64 iCAR_CODIGO, QChar cModo_Venda, bool *pb_Sair = nullptr);

    explicit TfrmTLGCartao(QWidget *parent = nullptr);
    ~TfrmTLGCartao() override;

    [[nodiscard]] bool SelecionarCartao(qint64 iCAR_CODIGO);
    void ConfigurarBotoes();

    QChar cModoVenda;
    bool ub_Sair = false;

protected:
    bool lancar(const QString &codigo, int nivel) override;
    QString modoGaveta() const override { return QStringLiteral("TG"); }
    void reject() override;
    bool exclusaoDisponivel() const override { return true; }
    void excluirMarcados() override;
    bool composicaoDisponivel() const override { return true; }
    void compor() override { (void)comporProduto(0); }
    void combinar() override;

private:
    [[nodiscard]] bool comporProduto(int produto);
    void mostrarCabecalho();
    void atualizar();
    [[nodiscard]] bool perguntarArea();
    void alterarArea();
    void conferencia();
    void deixarCartao(bool sairDasTelas);
    void encerrarVisita();

    QLabel *lbCartao = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr, *lblLegendaArea = nullptr, *lblArea = nullptr;
    bool m_encerrado = false;
};
