#pragma once
// "Movimentação de Mesa" on the keyboard: the waiter, the guest's position, the product code and
// the quantity are typed, Enter launches the item and the table's text receipt grows beside them;
// function keys run the table's operations (look-ups, deletion, the conference, the cancellation,
// the people count, credit, the area, observations, transfers, the partial closing and the
// production hold). The table lives in the table data module; the rules it shares with the touch
// screen are in VisitaMesa.
#include "sale/composition/ui/PecasTecladoVenda.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class FigurasDiaTitulo;

class TfrmVdMesa : public QDialog
{
public:
    // The map's sale screen of a keyboard terminal, on the table it loaded. True: the map stays open.
    static bool Executar();

    explicit TfrmVdMesa(QWidget *parent = nullptr);
    ~TfrmVdMesa() override;

    // The entry on the created screen: the waiter field when tables carry one, otherwise launch
    // mode at once; the screen shown modally.
    void ExibirForm();
    // Switches the fields between choosing the waiter and launching.
    void Lancamento(bool Habilitar);
    // The buttons' states from the focused field and the sale's state.
    void ConfigurarBotoes();
    // Back to the waiter field.
    void SelecionarGarcom();
    // Leaving the table (Esc, Alt+F4): stored, or given back when opened here without items; an
    // untouched table a refused conference left awaiting payment is not left.
    void SairDaMesa();

    // The production mode: "S" while new items are held back.
    QString gs_ItemEspeProd;

    // The fields, in the order the buttons' flags take them.
    enum Botao {
        bConsProd, bConsLancto, bExcItem, bFinalizar, bCancelar, bTransferencia, bAltQtdCli, bCredito, bObservacao,
        bCombinar, bCompor, bArea, bFechParc, QtdeBotoes
    };
    void HabilitarBotoes(const std::array<bool, QtdeBotoes> &flags);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The field last entered: to restore the focus after a dialog.
    enum Campo { Nenhum = 0, Produto = 1, Qtde = 2, Garcom = 3, Posicao = 4 };
    void focar(Campo c);
    void entrar(Campo c);
    void restaurarFoco();
    [[nodiscard]] bool posicaoEmUso() const;
    [[nodiscard]] bool tecla(int key, Qt::KeyboardModifiers mod);
    void esc();

    void aceitarGarcom();
    void confirmarPosicao();
    void consultarProduto();
    void lancarItem();
    void limparItem();
    void preencherCabecalho();
    void mostrarTotais();
    void atualizarCupom();
    [[nodiscard]] bool comporProduto(int produto); // true: the composition was confirmed
    void aposComposicao();

    void consProd();
    void consLancto();
    void excItem();
    void finalizar();
    void cancelar();
    void credito();
    void area();
    void observacao();
    void transferir();
    void fechamentoParcial();
    // The end of a visit: the module reset, the screen closed without leaving the table again.
    void encerrar();

    QLineEdit *edMesa = nullptr, *edGarcom = nullptr, *edtPosicaoCli = nullptr, *edProduto = nullptr, *edQtde = nullptr;
    QLabel *lbGarcom = nullptr, *lblPosicaoCli = nullptr, *lbMesa = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr,
           *lbDescricao = nullptr, *lbUnidade = nullptr, *lbVlrUnitario = nullptr, *lbArea = nullptr, *lblArea = nullptr,
           *lbSubtotal = nullptr, *lbVlrTotal = nullptr, *lbCredito = nullptr, *lblLegCredito = nullptr, *lbSaldo = nullptr;
    QPlainTextEdit *memCupom = nullptr;
    std::array<QPushButton *, QtdeBotoes> m_botoes{};
    QPushButton *btnProducaoMarcha = nullptr, *btnLiberarProdutosEspera = nullptr, *btnProdEspera = nullptr;
    FigurasDiaTitulo *m_figuras = nullptr;
    Campo m_ultimo = Nenhum;
    bool m_produtoCarregado = false;
    // The combination dialog is up (or just closed): the product field it gives the focus back
    // to does not open it again.
    bool m_combinando = false;
    PecasTecladoVenda::TeclaUnica m_tecla;
    bool ub_ExecClose = false;
};
