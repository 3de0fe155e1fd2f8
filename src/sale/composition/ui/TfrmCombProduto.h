#pragma once
// The keyboard combination window: the operator types the code or bar code of each product (or
// picks it in the product search), may type one observation, and confirms with F5.
#include "sale/composition/Combinacao.h"
#include "kit/DialogoVenda.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmCombProduto : public DialogoVenda
{
public:
    // Opens the window for the sale given, launches the combination when it is confirmed and
    // gives back the sale's new numbers and total; combinou false when cancelled or not opened.
    [[nodiscard]] static Combinacao::ResultadoCombinacao ExibirForm(const Combinacao::ParametrosCombinacao &par);

    TfrmCombProduto(const Combinacao::ParametrosCombinacao &par, QWidget *parent = nullptr);

protected:
    void done(int r) override;

private:
    void adicionar();
    void consultarProduto();
    void confirmar();
    bool tecla(int key);

    const Combinacao::ParametrosCombinacao &m_par;
    Combinacao::ListaCombinacao m_lista;
    QString m_observacao;
    bool m_tomouHora = false;
    bool m_peloBotaoCancelar = false; // the closing comes from "Cancelar [ESC]"
    QStandardItemModel *m_modelo;
    QTableView *DBGrid1;
    QLineEdit *edCodigo;
    QLabel *lblDescricao, *lblUnidade, *lblValorUnitario;
    friend struct TfrmCombProdutoAcesso;
};
