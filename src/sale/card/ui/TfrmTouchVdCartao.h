#pragma once
// "Movimentação de Cartão" on the touch screen: the categories, the product tiles, the code pad and
// the item list of one tab card, with the card's endings: leave it open ("Sair"), its conference
// bill ("Conferência"), finish and pay ("Finalizar Venda") or cancel it ("Cancelar Cupom"). The
// card lives in the tab-card data module; the screen orders its steps.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"

#include <QDialog>

class AreaProdutosTouch;
class FigurasDiaTitulo;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace PecasTouchVenda {
class ModeloCupom;
}

class TfrmTouchVdCartao : public QDialog
{
public:
    // Opens the card and shows the screen until the visit ends. pb_VoltMenu: the cash register's
    // withdrawal limit stopped the selling after the card was paid; the caller goes back to the
    // menu. False when the screen was not shown (card refused, fiscal printer not ready).
    static bool ExibirForm(qint64 iCAR_CODIGO, QChar cModo_Venda, bool *pb_VoltMenu = nullptr);

    explicit TfrmTouchVdCartao(QWidget *parent = nullptr);
    ~TfrmTouchVdCartao() override;

    // Loads and holds the card; false when the number is 0 or the card was refused.
    [[nodiscard]] bool SelecionarCartao(qint64 iCAR_CODIGO);
    void ConfigurarBotoes();

    QString gs_ItemEspeProd; // "S" while new items are held back from production
    bool ub_VoltMenu = false;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QWidget *montarCupom();
    QWidget *montarBotoes();
    [[nodiscard]] bool lancarProduto(const QString &codigo, int nivel, bool barras = false);
    void mostrarQtde();
    void mostrarCabecalho();
    void atualizarCupom();
    void finalizar();
    void sair();
    void conferencia();
    void cancelar();
    void alterarArea();
    bool codigoAberto() const; // the code-entry panel open and enabled: the area goes to the information box
    void juntar();
    void encerrarVisita();
    [[nodiscard]] bool comporProduto(int produto);
    void AtivaModoExclusao(bool ativar);
    void confirmarExclusao();

    ClientDataSet cdsCupom;
    AreaProdutosTouch *m_area = nullptr;
    QStackedWidget *m_areas = nullptr;
    bool m_modoExclusao = false;
    bool bSelectAll = false;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    Currency rQtde = Currency(1);
    bool bProdInfo = false;
    bool m_encerrado = false;

    QListView *dbcgCupom = nullptr;
    QLabel *lbCartao = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr, *lblLegendaArea = nullptr, *lblArea = nullptr,
           *lbVlrTotal = nullptr, *lblQtde = nullptr, *lblVEN_NOMECLI = nullptr, *lblVEN_CPFCNPJ = nullptr, *lblVEN_ENDERECOCLI = nullptr;
    FigurasDiaTitulo *m_figuras = nullptr;
    QPushButton *btConsLancto = nullptr, *btExcluir = nullptr, *btCombinar = nullptr, *btCompor = nullptr,
                *btnProducaoMarcha = nullptr, *btFinalizar = nullptr, *btLanctoCodigo = nullptr, *btCancelar = nullptr,
                *btnInformacoes = nullptr, *btObservacao = nullptr, *btnLiberarProdutosEspera = nullptr,
                *btnIdentificarSetorVenda = nullptr, *btFechar = nullptr, *btnImpConferencia = nullptr, *btnArea = nullptr,
                *btJuncao = nullptr, *btnProdEspera = nullptr, *btnCartoesConjuntos = nullptr;
};
