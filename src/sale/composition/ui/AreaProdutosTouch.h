#pragma once
// The selling area of a touch sale screen: the category grid above the product grid (both paged),
// and in its place, while it is open, the code pad. The screen says what a touched product or an
// entered code launches; the area keeps the grids, the paging and the product-information toggle.
#include "sale/composition/ui/PecasTouchVenda.h"
#include "sale/model/ProdutosTouch.h"

#include <QStackedWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// What the code pad does before launching a code, as each screen gives it.
struct OpcoesCodigoTouch
{
    QString MensagemVazio = QStringLiteral("Informe o código do Produto."); // empty: an empty code says nothing
    bool RecusarFuncaoGrupo = true; // a product of a special-function touch group is refused by its code
};

class AreaProdutosTouch : public QStackedWidget
{
public:
    // Launches the product (its code as text and its price level, 0 from the code pad); true when launched.
    using Lancar = std::function<bool(const QString &codigo, int nivel)>;
    using OpcoesCodigo = OpcoesCodigoTouch;
    AreaProdutosTouch(QWidget *pai, int TipoVenda, Lancar lancar, OpcoesCodigo opcoes = {});

    // The categories of the sale type, the first one chosen.
    void CarregarGrupos();
    void EscolherGrupo(int linha);
    // Opens or closes the code pad; true when it is open afterwards.
    bool AlternarCodigo();
    bool CodigoAberto() const { return currentIndex() == 1; }
    // The product-information toggle: a touched product shows its information first.
    void MarcarInfo(bool info);
    // Launches the code pad's code (Enter on the pad).
    void LancarCodigo();
    // Places the categories by the sale layout (TMD.GetLayoutVenda): a strip above the products,
    // a column beside them, or the categories first and the products of the one touched in their
    // place ("Volta para Categorias" brings them back). The strip until this is called.
    void MontaLayout(int Layout);
    // In the alternating layouts, the categories (true) or the products in the area.
    void MostrarCategorias(bool categorias);
    // What a touched category with a special function does (its code, ProdutosTouch::
    // ExecutarFuncaoGrupoVO); without it such a category only shows that it has no products.
    void AoTocarFuncao(std::function<void(int FES_CODIGO)> acao) { m_aoTocarFuncao = std::move(acao); }

    QLineEdit *edCodigo() const { return m_edCodigo; }
    QPushButton *btnEnter() const { return m_btnEnter; }
    QPushButton *btnFecharCodigo() const { return m_btnFechar; }

private:
    void tocarProduto(int linha);

    int m_tipoVenda;
    Lancar m_lancar;
    OpcoesCodigo m_opcoes;
    std::function<void(int)> m_aoTocarFuncao;
    bool m_info = false;
    PecasTouchVenda::ModeloTiles *m_grupos = nullptr;
    PecasTouchVenda::ModeloTiles *m_produtos = nullptr;
    std::vector<ProdutoTile> m_listaProdutos;
    QListView *m_gradeGrupo = nullptr, *m_gradeProduto = nullptr;
    QLabel *m_lblProdutos = nullptr, *m_lblGrupos = nullptr;
    QWidget *m_pnlGrupo = nullptr, *m_pnlProduto = nullptr;
    QPushButton *m_upGrupo = nullptr, *m_downGrupo = nullptr, *m_btnVoltarGrupo = nullptr;
    PecasTouchVenda::ArranjoGrupos m_arranjo = PecasTouchVenda::ArranjoGrupos::Faixa;
    QLineEdit *m_edCodigo = nullptr;
    QPushButton *m_btnEnter = nullptr, *m_btnFechar = nullptr;
};
