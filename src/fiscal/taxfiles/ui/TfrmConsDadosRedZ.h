#pragma once
// "Consulta de Dados da Redução Z": the stored reductions of the store and period, with the
// inclusion and alteration through the manual entry and the deletion of one reduction.
#include "fiscal/taxfiles/ConsultaReducaoZ.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConsDadosRedZ : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConsDadosRedZ(QWidget *parent = nullptr);
    static void ExibirForm();

    // The stores where the user may open the screen, in the store combo; false when the check
    // refuses (nothing to show). The panel is enabled only for a user of several stores.
    [[nodiscard]] bool PrepararLojas();
    // The store of the combo becomes the current one, with the user's level there.
    void cbxLojaClick();

    void Consultar();
    void Incluir();
    void Alterar();
    void Excluir();

    QWidget *pnlLoja;
    QComboBox *cbxLoja;
    QLineEdit *edtDataInicial, *edtDataFinal, *edtNumSerie, *edtECF;
    QComboBox *cbxDigitado, *cbxExportado, *cbxQuebrado;
    QTableWidget *grdRedZ;
    QPushButton *btConsultar, *btIncluir, *btAlterar, *btExcluir, *btFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void reler();
    void fecharLista();
    int m_loja = 0;
    int m_permissao = 0;
    bool m_aberta = false;
    std::vector<ConsultaReducaoZ::Linha> m_linhas;
};

// Fills the fiscal modules' "Cons/Lancto de Dados da Redução Z".
void RegistrarTelasArquivosFiscais();
