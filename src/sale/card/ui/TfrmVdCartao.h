#pragma once
// "Movimentação de Cartão" on the keyboard: the card number is typed (or read by a bar-code or
// magnetic reader), checked and held; then the waiter when cards carry one, and products and
// quantities launched onto the card while its text receipt grows beside them. Function keys run
// the card's operations: look-ups, deletion, finishing and paying, cancelling, joining other
// cards, the conference, the sale sector, the turnstile, activation, the area, the quantity,
// observations and the production hold. The card lives in the tab-card data module; its number
// passes the same check as on the touch screens (NumeroCartao).
#include "core/Gancho.h"
#include "sale/composition/ui/PecasTecladoVenda.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class FigurasDiaTitulo;
class TmdCartao;

class TfrmVdCartao : public QDialog
{
public:
    // The card sale of a keyboard terminal, shown until the operator leaves it.
    static void ExibirForm();

    explicit TfrmVdCartao(QWidget *parent = nullptr);
    ~TfrmVdCartao() override;

    // Switches the fields between choosing the card (and waiter) and launching.
    void Lancamento(bool Habilitar);
    // The buttons' states from the focused field and the card's state.
    void ConfigurarBotoes();

    // The buttons the flags of HabilitarBotoes take, in their order.
    enum Botao {
        bConsProd, bConsLancto, bExcItem, bFinalizar, bCancelar, bJuncao, bObservacao, bQtde, bCombinar, bCompor,
        bImpConferencia, bAtivarCartao, bArea, QtdeBotoes
    };
    void HabilitarBotoes(const std::array<bool, QtdeBotoes> &flags);

    QString gs_ItemEspeProd; // "S" while new items are held back from production
    bool ub_VoltMenu = false; // the cash register's withdrawal limit stopped the selling

    // The waiter of the card, which table service knows: filled by the shell.
    struct Telas
    {
        static constexpr const char *Registro = "TfrmVdCartao::Telas";
        // True when the code is an active waiter.
        Gancho<bool(int GAR_CODIGO)> ConsGarcom{Registro, "ConsGarcom"};
        // The waiter look-up; true with the chosen code.
        Gancho<bool(int &GAR_CODIGO)> SelecionarGarcom{Registro, "SelecionarGarcom"};
        static Telas &instancia();
    };

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    enum Campo { Nenhum, Cartao, Garcom, Produto, Qtde };
    void focar(Campo c);
    void entrar(Campo c);
    Campo campoFocado() const;
    [[nodiscard]] bool tecla(int key, Qt::KeyboardModifiers mod);
    void esc();

    void aceitarCartao();
    [[nodiscard]] bool travarCartao(qint64 numero, bool proposto);
    void carregarCartaoAberto();
    void aceitarGarcom();
    void consultarProduto();
    void lancarItem();
    void limparItem();
    void mostrarCabecalho();
    void atualizarCupom();
    // The preview handed to the card module for a closing or a cancelling, and shown back.
    void entregarCupom();
    void mostrarCupom(const QStringList &linhas);
    void voltarAoCartao(); // launching ends, the next card is chosen
    void guardarCartao();  // Esc on a changed card: stored as it stands

    void consProd();
    void consLancto();
    void excItem();
    void finalizar();
    void cancelar();
    void juncao();
    void conferencia();
    void setorVenda();
    void liberarCatraca();
    void ativarCartao();
    void area();
    void quantidade();
    void observacao();
    [[nodiscard]] bool comporProduto(int produto); // true: the composition was confirmed
    void aposComposicao(bool entrarProduto);

    TmdCartao &cartao() const;

    QLineEdit *edCartao = nullptr, *edGarcom = nullptr, *edProduto = nullptr, *edQtde = nullptr;
    QLabel *lbGarcom = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr, *lbDescricao = nullptr, *lbUnidade = nullptr,
           *lbVlrUnitario = nullptr, *lbSubtotal = nullptr, *lbVlrTotal = nullptr, *lblLegendaArea = nullptr, *lblArea = nullptr,
           *lblNomeCliente = nullptr, *lblFoneCliente = nullptr, *lblPortaria = nullptr, *lblVEN_NOMECLI = nullptr,
           *lblVEN_CPFCNPJ = nullptr, *lblVEN_ENDERECOCLI = nullptr;
    QWidget *pnlArea = nullptr, *pnlCliente = nullptr, *pnlDadosCliente = nullptr;
    QPlainTextEdit *memCupom = nullptr;
    std::array<QPushButton *, QtdeBotoes> m_botoes{};
    QPushButton *btnIdentificarSetorVenda = nullptr, *btLiberarCatraca = nullptr, *btnProducaoMarcha = nullptr,
                *btnLiberarProdutosEspera = nullptr, *btnProdEspera = nullptr;
    FigurasDiaTitulo *m_figuras = nullptr;
    Campo m_ultimo = Nenhum;
    bool m_consumidorPedido = false; // the consumer was asked for the card in hand
    bool m_produtoCarregado = false;
    PecasTecladoVenda::TeclaUnica m_tecla;
    bool m_fechar = false;
};
