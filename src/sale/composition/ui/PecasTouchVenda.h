#pragma once
#include "core/Currency.h"
// The pieces every touch sale screen shows the same way: the category and product tiles, the
// receipt list of the launched items and the paging of both. The counter and the table screens
// build their frames from them.
#include "sale/composition/ui/GradeTiles.h"
#include "sale/model/ProdutosTouch.h"
#include "kit/TileVenda.h"

#include <QAbstractListModel>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class ClientDataSet;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QListView;
class QPushButton;
class QWidget;
class QAbstractItemDelegate;

namespace PecasTouchVenda {

// How a touch sale layout (TMD.GetLayoutVenda) places the categories beside the products: a strip
// above them, a column beside them, or the two taking turns in one area.
enum class ArranjoGrupos
{
    Faixa,
    Coluna,
    Alternado,
};
ArranjoGrupos arranjoGrupos(int Layout);
// The receipt column stands at the right of the selling area.
bool cupomDireita(int Layout);
// In a column layout, the category column stands before (left of) the products.
bool colunaAntes(int Layout);

// The panels of a touch selling area that the layout arranges.
struct PaineisCategorias
{
    QWidget *vendas = nullptr;     // the area holding the two panels
    QWidget *pnlGrupo = nullptr;   // the categories' panel
    QWidget *pnlProduto = nullptr; // the products' panel
    QWidget *gradeGrupo = nullptr; // the categories' grid, inside pnlGrupo
    QLabel *lblGrupos = nullptr;   // its heading
    QWidget *acima = nullptr;      // the grid's page buttons
    QWidget *abaixo = nullptr;
    QWidget *voltar = nullptr;     // "Volta para Categorias"
};
// Lays the categories out as the layout says (a strip above the products, a column before or
// after them, or the two by turns) and gives the arrangement; the panels stay, only their
// arrangement is made again. By turns, the caller then shows the categories first.
ArranjoGrupos ArranjarCategorias(const PaineisCategorias &P, int Layout);

struct Tile : Untfuncoes::TileVenda
{
    bool coresProprias = false;    // the category has its own valid gradient
    bool funcaoEspecifica = false; // a category that launches nothing by itself
    int funcao = 0;                // its special function's code (FES_CODIGO)
};

class ModeloTiles : public GradeTiles::ModeloTilesDe<Tile>
{
public:
    using ModeloTilesDe::ModeloTilesDe;
    // Shows or hides the information mark on every tile.
    void marcarInfo(bool info);
    // The picture the tile of that row is painted with, for the product's information box (null
    // when the tiles show none, or its file cannot be read).
    QPixmap figura(int linha) const;
};

// The receipt list: the rows of a screen's item list (cdsCupom: VIT_NUMLANCTO, Linha1, Linha2,
// ExcluirItem), read again at each change.
class ModeloCupom : public QAbstractListModel
{
public:
    struct Linha
    {
        int numero = 0;
        QString linha1, linha2;
        bool excluir = false;
        bool obs = false;
        bool sugestao = false;    // shows the "+" icon: the item's open steps are asked again from it
        bool contraparte = false; // shows the "⇄" icon: the item is swapped from it for its counterpart
        bool espera = false;      // held back from production (shown outside the deletion mode)
        bool troca = false;       // shows the "↻" icon: the guided item is swapped for another option of its step
    };
    // The icons of a row, at its bottom left: the suggestion first, then the counterpart, then the
    // swap of a guided item.
    enum class Icone
    {
        Nenhum,
        Sugestao,
        Contraparte,
        Troca,
    };
    struct Icones
    {
        bool sugestao = false;
        bool contraparte = false;
        bool troca = false;
    };
    // Asked by recarregar for each row, the item list on that row: the icons the screen shows on
    // it. A screen that sets none shows no icons.
    std::function<Icones(ClientDataSet &cds, int numero)> icones;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    QVariant data(const QModelIndex &i, int role) const override;
    void recarregar(ClientDataSet &cds);
    const Linha &linha(int i) const { return m_linhas[size_t(i)]; }
    // Where the icon at `posicao` (0 the first shown) is drawn in a row's rectangle.
    static QRect retanguloIcone(const QRect &linha, int posicao);
    // The icon of the row under the point (rectangle `linha` of the row); none in the deletion mode.
    Icone iconeEm(int row, const QRect &linha, const QPoint &ponto) const;
    bool modoExclusao = false; // rows show their deletion box
    // Rows of items held back from production (VIT_ESPERAPROD of the sale's items) show the hold
    // mark; for the screens that hold items (tables and cards).
    bool mostrarEspera = false;

private:
    std::vector<Linha> m_linhas;
    bool m_exclusaoMostrada = false;
};

// The tile of a category or product grid: bigger when the tiles show pictures
// (`CFG_LayoutVendaImgGrp` / `CFG_LayoutVendaImgProd`), the plain size otherwise.
QSize tileGrupo(bool imagem);
QSize tileProduto(bool imagem);
// A wrapping grid of the model's tiles, painted by the kit, paged by its ▲/▼ buttons.
QListView *gradeTiles(QWidget *pai, const char *nome, ModeloTiles *modelo, QSize tile);
// The receipt list over the model, one two-line row per item.
QListView *listaCupom(QWidget *pai, ModeloCupom *modelo);
// Makes a touch on a row's icon call `tocar` with the row's launch number and the icon, outside the
// deletion mode; a touch elsewhere goes on to the list.
void tocarIcones(QListView *lista, const ModeloCupom *modelo, std::function<void(int numero, ModeloCupom::Icone)> tocar);
// A ▲ or ▼ paging button.
QPushButton *botaoPagina(QWidget *pai, const QString &texto, const char *nome);
// Moves the list one page up (-1) or down (1).
void paginar(QListView *v, int sentido);

// The item-list panel (pnlLayoutCupom), 330 wide; the screen puts its own header in `v` first.
QWidget *painelCupom(QWidget *pai, QVBoxLayout *&v);
// What the panel's lower part holds: the quantity keys ("- 1", the pending quantity, "+ 1",
// "QTDE"), the list's header, the list itself and its paging buttons, added to `v` by listaItens.
struct ListaItens
{
    QPushButton *menos = nullptr, *mais = nullptr, *qtde = nullptr, *sobe = nullptr, *desce = nullptr;
    QLabel *lblQtde = nullptr;
    QListView *lista = nullptr;
};
ListaItens listaItens(QWidget *pnl, QVBoxLayout *v, ModeloCupom *modelo, const char *nomeMenos, const char *nomeMais);

// The quantity of the looked-up product before its launch, into rQtde: the quantity a scale label
// gave (`etiqueta`: the look-up read `lida` from it) is taken as it is, even when it equals rQtde; a product sold by weight reads the
// scale (`pesar`, true with a weight; none on screens without a scale); without a weight it keeps
// the pending quantity unless it is also sold in fractions. A product sold in fractions has its
// quantity asked on the touch quantity dialog of the sale type. False when the dialog was given
// up, or gave 0 or less and `recusarZero` is set.
bool QtdeLancto(Currency &rQtde, Currency lida, bool etiqueta, bool balanca, bool fracionada, int TipoVenda, const QString &descricao,
                const QString &unidade, const std::function<bool(Currency &)> &pesar, bool recusarZero);

// A label of the given point size.
QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome, int tamanho, bool negrito);
// The bar of a screen's function buttons (pnlBgBotoes), its "Finalizar Venda" in green; the
// screen places its buttons on `g`.
QWidget *barraBotoes(QWidget *pai, QGridLayout *&g);
// A button of that bar, as wide as its cell.
QPushButton *botaoBarra(QWidget *pai, const QString &texto, const char *nome, int altura);

// The code pad (pnlLanctoCodigo): the code field, at most 14 digits, its keys, "Limpar", "Enter"
// and "Fechar o Lançamento por Código". The screen connects Enter and the closing button.
struct PainelCodigo
{
    QWidget *painel = nullptr;
    QLineEdit *edCodigo = nullptr;
    QPushButton *btnEnter = nullptr;
    QPushButton *btnFechar = nullptr;
};
PainelCodigo painelCodigo(QWidget *pai, const char *nomeCampo);

// The deletion-mode panel (pnlModoExclusao) with its three buttons, connected by the screen.
struct PainelExclusao
{
    QWidget *painel = nullptr;
    QPushButton *confirmar = nullptr, *todos = nullptr, *cancelar = nullptr;
};
PainelExclusao painelExclusao(QWidget *pai);
// The panel's buttons as every sale screen has them: "Confirmar Exclusão" runs `confirmar`;
// "Cancelar" clears the marks and leaves the mode; "Selecionar Todos" marks or clears every row in
// turn (the screen's own `todosMarcados`, which the screen resets when the mode starts) and redraws.
struct AcoesExclusao
{
    std::function<void()> confirmar;
    std::function<void(bool marcar)> marcarTodos;
    std::function<void(bool ativo)> ativarModo;
    std::function<void()> redesenhar;
};
void ligarPainelExclusao(const PainelExclusao &e, QObject *contexto, bool &todosMarcados, AcoesExclusao acoes);

// The categories of the grid read from the sale model's groups (AbrirGrupos), with their colours
// and, when asked, their pictures.
std::vector<Tile> tilesGrupos(ClientDataSet &cdsGrupo, bool imagens);
// The category's products as tiles in its colours; with pictures, white texts over each picture.
std::vector<Tile> tilesProdutos(const std::vector<ProdutoTile> &produtos, const Tile &grupo, bool imagens, bool info);

} // namespace PecasTouchVenda
