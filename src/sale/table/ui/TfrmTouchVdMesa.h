#pragma once
// "Movimentação de Mesa" on the touch screen: the categories, the product tiles, the code pad and
// the item list of the loaded table, with the table's operations: the conference ("Finalizar
// Venda"), the cancellation, the item deletion, composition and combination, the people count, the area, the credit, the
// production hold and leaving the table. The table lives in the table data module; the screen drives it.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QHBoxLayout;
class QStackedWidget;
class QWidget;
struct ProdutoTile;

namespace PecasTouchVenda {
class ModeloTiles;
class ModeloCupom;
} // namespace PecasTouchVenda

class TfrmTouchVdMesa : public QDialog
{
public:
    // The map's sale screen of a touch terminal, on the table it loaded: the waiter step, then the
    // screen. True: the map stays open.
    static bool Executar();

    explicit TfrmTouchVdMesa(QWidget *parent = nullptr);
    ~TfrmTouchVdMesa() override;

    // The entry on the created screen: the waiter step (the table is left at once without one),
    // the categories, the screen shown modally.
    void ExibirForm();
    void ConfigurarBotoes();
    [[nodiscard]] bool SelecionarGarcom();
    void SairDaMesa();
    void Lancamento(bool habilitar);

    // The production mode: "S" while new items are held back.
    QString gs_ItemEspeProd;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *montarCupom();
    QWidget *montarAreas();
    QWidget *montarBotoes();
    QPushButton *novoBotao(const QString &texto, const char *nome);
    void preencherCabecalho();
    void carregarGrupos();
    void escolherGrupo(int linha);
    // Places the receipt and the categories by the employee's touch layout (TMD.GetLayoutVenda).
    void montaLayout(int Layout);
    // In the alternating layouts, the categories (true) or the products in the area.
    void mostrarCategorias(bool categorias);
    void tocarProduto(int linha);
    // modoEntrada: the sub-product dialog's look ("N" keyboard for the typed code, "TS" touch for
    // a tile or a bar code read).
    [[nodiscard]] bool lancarProduto(const QString &codigo, int nivel, const QString &modoEntrada = QStringLiteral("TS"));
    void lancarCodigo();
    void alternarCodigo();
    void mostrarQtde();
    void mostrarTotais();
    void atualizarCupom();
    void finalizar();
    void cancelarMesa();
    void transferir();
    void fechamentoParcial();
    void encerrar();
    // Deletion mode: the list's rows take marks, the panel's buttons delete or give up.
    void AtivaModoExclusao(bool ativar);
    void confirmarExclusao();
    [[nodiscard]] bool comporProduto(int produto);
    void aposComposicao();

    ClientDataSet cdsCupom;
    PecasTouchVenda::ModeloTiles *m_grupos = nullptr;
    PecasTouchVenda::ModeloTiles *m_produtos = nullptr;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    std::vector<ProdutoTile> m_listaProdutos;
    int m_grupoAtual = -1;
    Currency rQtde = Currency(1);
    bool bProdInfo = false;
    bool ub_ExecClose = false;
    bool m_modoExclusao = false;
    std::vector<QPushButton *> m_desligadosExclusao; // what the deletion mode turned off
    bool m_compos = false; // the last launch went to the composition screen
    bool bSelectAll = false;
    // The combination dialog is up: the code field it gives the focus back to does not open it again.
    bool m_combinando = false;

    QStackedWidget *m_areas = nullptr;
    QHBoxLayout *m_meio = nullptr;
    QWidget *m_pnlCupom = nullptr, *m_vendas = nullptr, *m_pnlGrupo = nullptr, *m_pnlProduto = nullptr;
    QLabel *m_lblGrupos = nullptr;
    QPushButton *m_upGrupo = nullptr, *m_downGrupo = nullptr, *m_btnVoltarGrupo = nullptr;
    bool m_alternado = false; // the categories and the products take turns in the area
    QListView *dbcgGrupo = nullptr, *dbcgProduto = nullptr, *dbcgCupom = nullptr;
    QLabel *lblProdutos = nullptr;
    QLabel *lbMesa = nullptr, *lbControle = nullptr, *lbHRAbertura = nullptr, *lblArea = nullptr, *lblGarcom = nullptr,
           *lbVlrTotal = nullptr, *lbCredito = nullptr, *lbSaldo = nullptr, *lblQtde = nullptr, *lblPosicao = nullptr;
    QWidget *m_posicao = nullptr;
    QLineEdit *edProduto = nullptr;
    QPushButton *btnEnter = nullptr;
    QPushButton *btConsLancto = nullptr, *btExcluir = nullptr, *btCombinar = nullptr, *btCompor = nullptr,
                *btnProducaoMarcha = nullptr, *btFinalizar = nullptr, *btLanctoCodigo = nullptr, *btCancelar = nullptr,
                *btnInformacoes = nullptr, *btObservacao = nullptr, *btnLiberarProdutosEspera = nullptr,
                *btnFechParc = nullptr, *btFecha = nullptr, *btTransferencia = nullptr, *btQtdeCliente = nullptr,
                *btnArea = nullptr, *btnProdEspera = nullptr, *btCredito = nullptr;
    QWidget *pnlTitulo = nullptr;
    class FigurasDiaTitulo *m_figuras = nullptr;
};
