#pragma once
// The touch composition screen: the operator picks the product to compose (unless the sale mode
// gives it), then, operation by operation, the components to add or take out, and confirms; the
// composition is then launched into the sale.
#include "sale/composition/Composicao.h"
#include "kit/TileVenda.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;
class QStandardItemModel;
class QGridLayout;
class QKeyEvent;

class TfrmTouchComporProduto : public QDialog
{
    Q_OBJECT
public:
    // True when the composition was confirmed and launched; the in/out fields of p advance.
    [[nodiscard]] static bool ExibirForm(ParametrosComposicao &p);

    TfrmTouchComporProduto(ParametrosComposicao &p, QWidget *parent = nullptr);
    Composicao &composicao() { return m_comp; }
    // Takes the given product and shows the composition step; false when it cannot be composed.
    // AliquotaObrigatoria: whether a missing tax code refuses the product (by default, whenever
    // the sale needs one).
    [[nodiscard]] bool ChamaItemComposicao(int produto, std::optional<bool> AliquotaObrigatoria = std::nullopt);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montar();
    void carregarGruposPrincipais();
    void carregarProdutosPrincipais(int linha);
    void tocarProdutoPrincipal(int linha);
    void TelaProdutoPrincipal(bool principal);
    // The level products of the composed product: choosing one reads it as the product launched.
    [[nodiscard]] bool aplicarNivel(int nivel, int linha, bool perguntar);
    [[nodiscard]] bool definirEscolhido(int produto);
    void montarOperacoes();
    void aplicarOperacao(int indice);
    void carregarComponentes(int linha);
    void tocarComponente(int linha);
    void excluirSelecionado();
    void alternarCodigo();
    // Opens or closes the code entry of the step shown (closing the other step's).
    void abrirCodigo(bool abrir);
    void lancarCodigo();
    void confirmar();
    void cancelar();
    void CalcularVlrProdutoComposto();
    void atualizarLista();

    ParametrosComposicao &m_p;
    Composicao m_comp;
    bool m_confirmado = false;
    std::vector<CategoriaComposicao> m_categorias;
    std::vector<ComponenteDisponivel> m_componentes;
    std::vector<std::pair<int, QString>> m_gruposPrincipais;
    std::vector<int> m_produtosPrincipais;
    std::vector<NivelProduto> m_niveis1, m_niveis2;
    int m_linha1 = -1, m_linha2 = -1;
    // The composed product's category (touch groups): it filters the level products and colours them.
    CategoriaComposicao m_grupoComposto;
    // The store's picture settings for category and product buttons.
    bool m_imgGrupo = false, m_imgProduto = false;
    std::vector<NivelProduto> niveis(int produto) const;
    std::vector<Untfuncoes::TileVenda> tilesNivel(const std::vector<NivelProduto> &lista) const;
    // Reads the level product chosen again (its data and tax code) before a component is added;
    // false marks it unusable.
    [[nodiscard]] bool reaplicarNivel();
    bool m_nivelInutilizavel = false;
    // What each tile grid paints, row by row (the models keep the texts).
    std::vector<Untfuncoes::TileVenda> m_tGrupoPrincipal, m_tProdutoPrincipal, m_tNivel1, m_tNivel2, m_tGrupo,
        m_tComponente;

    QStackedWidget *m_etapas = nullptr;
    QListView *dbcgGrupoPrincipal = nullptr, *dbcgProdutoPrincipal = nullptr;
    QStringListModel *m_mGrupoPrincipal = nullptr, *m_mProdutoPrincipal = nullptr;
    QWidget *pnlCodigoPrincipal = nullptr;
    QLineEdit *edCodigo = nullptr;
    QPushButton *btnEnter = nullptr, *btnCancelarCodigo = nullptr;
    QListView *dbgComposicao = nullptr, *dbcgGrupo = nullptr, *dbcgComponente = nullptr;
    QListView *dbcgNivel1 = nullptr, *dbcgNivel2 = nullptr;
    QStringListModel *m_mNivel1 = nullptr, *m_mNivel2 = nullptr;
    QStandardItemModel *m_mComposicao = nullptr;
    QStringListModel *m_mGrupo = nullptr, *m_mComponente = nullptr;
    QWidget *pnlOperacoes = nullptr;
    QGridLayout *m_layoutOperacoes = nullptr;
    std::vector<QPushButton *> m_botoesOperacao;
    QWidget *pnlCodigo = nullptr;
    QLineEdit *edCompCodigo = nullptr;
    QPushButton *btnCompEnter = nullptr, *btnCompCancelar = nullptr;
    QWidget *pnlTitulo = nullptr, *pnlRodape = nullptr;
    QLabel *lblProduto = nullptr, *lblQtde = nullptr, *lblVlrUnitario = nullptr, *lblSubtotal = nullptr,
           *lblTitulo = nullptr;
    QPushButton *btnCancelar = nullptr, *btnObservacao = nullptr, *btnExcluir = nullptr, *btnLanctoCodigo = nullptr,
                *btnConfirmar = nullptr, *btnMais = nullptr, *btnMenos = nullptr;
};
