#pragma once
// The touch combination window: the groups and their products as tiles, every tile touched adds
// a product to the combination, the list shown as a receipt column; "Confirmar" launches it.
#include "sale/composition/Combinacao.h"
#include "shell/kit/DialogoVenda.h"

class QLineEdit;
class QListView;
class QPushButton;
class QStandardItemModel;

class TfrmTouchCombProduto : public DialogoVenda
{
public:
    // Opens the window for the sale given, launches the combination when it is confirmed and
    // gives back the sale's new numbers and total; combinou false when cancelled or not opened.
    static Combinacao::ResultadoCombinacao ExibirForm(const Combinacao::ParametrosCombinacao &par);

    TfrmTouchCombProduto(const Combinacao::ParametrosCombinacao &par, QWidget *parent = nullptr);
    const Combinacao::ListaCombinacao &lista() const { return m_lista; }

private:
    void carregarProdutos();
    void tocarProduto(int linha);
    void lancarCodigo();
    void excluirSelecionado();
    void confirmar();
    void alternarCodigo();
    void acrescentarCupom(const Combinacao::ItemCombinacao &it);
    bool tecla(int key);

    const Combinacao::ParametrosCombinacao &m_par;
    Combinacao::ListaCombinacao m_lista;
    std::vector<Combinacao::GrupoCombinacao> m_grupos;
    std::vector<Combinacao::ProdutoTile> m_produtos;
    QStandardItemModel *m_mdGrupos, *m_mdProdutos, *m_mdCupom;
    QListView *dbcgGrupo, *dbcgProduto, *dbcgCupom;
    QWidget *pnlLanctoCodigo;
    QLineEdit *edProduto;
    QPushButton *btCancelar, *btExcluir, *btLanctoCodigo, *btConfirmar, *btFechaLanctoCodigo, *btnVoltarGrupo;
};
