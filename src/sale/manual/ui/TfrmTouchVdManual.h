#pragma once
// Touch manual sale screen ("NF. Manual"): the note's header comes from "Dados da Nota Fiscal"
// before the screen shows and after every note; items are touched on the category and product
// grids or typed on the code pad, each with its tax rate confirmed; the note closes through the
// touch payment screen, or at value zero when tied to a fiscal coupon.
#include "core/Currency.h"

#include <QDialog>

class AreaProdutosTouch;
class QKeyEvent;
class QLabel;
class QListView;
class QPushButton;
namespace PecasTouchVenda {
class ModeloCupom;
}
class FigurasDiaTitulo;

class TfrmTouchVdManual : public QDialog
{
public:
    static void ExibirForm();

    explicit TfrmTouchVdManual(QWidget *parent = nullptr);
    ~TfrmTouchVdManual() override;

    // The note's header (Alterar: only its kind); true when confirmed.
    [[nodiscard]] bool AlterarDadosNota(bool Alterar);
    void ConfigurarBotoes();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;

private:
    [[nodiscard]] bool lancarProduto(const QString &codigo, int nivel);
    void finalizar();
    void cancelarNota();
    void sair();
    void identificarCliente();
    void voltarInicio();
    void atualizarCupom();
    void abrirCuponsAutomaticos();
    void depoisDoPagamento(bool fechou);
    void focarEntrada();
    void mostrarQtde();
    [[nodiscard]] bool proximaNota();
    void ativarModoExclusao(bool ativo);
    void confirmarExclusao();

    AreaProdutosTouch *m_area = nullptr;
    FigurasDiaTitulo *m_figuras = nullptr;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    QListView *dbcgCupom = nullptr;
    QLabel *lbNF = nullptr, *lbVlrTotal = nullptr, *lblQtde = nullptr, *lblTipoVenda = nullptr;
    QLabel *lblVEN_NOMECLI = nullptr, *lblVEN_CPFCNPJ = nullptr, *lblVEN_ENDERECOCLI = nullptr;
    QPushButton *btConsLancto = nullptr, *btCombinar = nullptr, *btCompor = nullptr, *btFinalizar = nullptr, *btLanctoCodigo = nullptr,
                *btnDadosNF = nullptr, *btCancCupom = nullptr, *btObservacao = nullptr, *btFechar = nullptr,
                *btExcluir = nullptr, *btnInformacoes = nullptr;
    bool m_modoExclusao = false;
    bool bSelectAll = false; // "Selecionar Todos" marked every item last time
    bool bProdInfo = false;  // a touched product shows its information first
    Currency rQtde = Currency(1);
};
