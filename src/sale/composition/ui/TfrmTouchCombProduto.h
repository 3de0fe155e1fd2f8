#pragma once
// The touch combination window: the groups and their products as tiles, every tile touched adds
// a product to the combination, the list shown as a receipt column; "Confirmar" launches it.
#include "sale/composition/Combinacao.h"
#include "kit/DialogoVenda.h"
#include "kit/TileVenda.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

namespace GradeTiles {
class ModeloTiles;
}

class TfrmTouchCombProduto : public DialogoVenda
{
public:
    // Opens the window for the sale given, launches the combination when it is confirmed and
    // gives back the sale's new numbers and total; combinou false when cancelled or not opened.
    [[nodiscard]] static Combinacao::ResultadoCombinacao ExibirForm(const Combinacao::ParametrosCombinacao &par);

    TfrmTouchCombProduto(const Combinacao::ParametrosCombinacao &par, QWidget *parent = nullptr);
    const Combinacao::ListaCombinacao &lista() const { return m_lista; }
    // The colour names handed to the product look-up: those of the product tiles now painted.
    const Combinacao::CoresTile &coresProduto() const { return m_cores; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montarLayout(QWidget *areaTiles, QWidget *coluna, QWidget *pnlGrupo, QWidget *pnlProduto);
    void carregarGrupos();
    void carregarProdutos();
    void tocarProduto(int linha);
    void lancarCodigo();
    void excluirSelecionado();
    void confirmar();
    void alternarCodigo();
    void acrescentarCupom(const Combinacao::ItemCombinacao &it);
    bool tecla(int key);
    // Pages the tile grid up (-1) or down (1) and makes the first tile of the new page current.
    void paginar(QListView *grade, int sentido);
    void mostrarProdutos(bool produtos);

    const Combinacao::ParametrosCombinacao &m_par;
    Combinacao::ListaCombinacao m_lista;
    std::vector<Combinacao::GrupoCombinacao> m_grupos;
    std::vector<Combinacao::ProdutoTile> m_produtos;
    Combinacao::CoresTile m_cores;
    bool m_imgGrupo = false, m_imgProduto = false;
    bool m_grupoEProduto = false; // groups and products take turns in one area
    QPoint m_inicioToque;
    bool m_arrastando = false;
    GradeTiles::ModeloTiles *m_mdGrupos, *m_mdProdutos;
    QStandardItemModel *m_mdCupom;
    QListView *dbcgGrupo = nullptr, *dbcgProduto = nullptr, *dbcgCupom = nullptr;
    QWidget *pnlTitulo, *pnlRodape, *pnlGrupo, *pnlProduto, *pnlLanctoCodigo;
    QLabel *lblGrupos, *lblProdutos;
    QLineEdit *edProduto;
    QPushButton *btCancelar, *btExcluir, *btLanctoCodigo, *btConfirmar, *btFechaLanctoCodigo, *btnVoltarGrupo;
    QPushButton *btUpGrupo, *btDownGrupo, *btUpProduto, *btDownProduto;
};
