#pragma once
// "Configuração de PDV por Tipo de Venda": the terminal of each sale type of the store. Edited
// in the grid's "PDV" column or all at once through "Avançado"; nothing is written until
// "Salvar [F5]".
#include "backoffice/config/pdv/ConfigTipoVendaPDV.h"
#include "kit/DialogoMendro.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

class TfrmConfigTipoVendaPDV : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigTipoVendaPDV();
    // Fills the store list; false when the user may open the screen in no store.
    bool Preparar();

    QComboBox *cbxLoja, *cbxPDVAvancado;
    QTableWidget *grdTipoVenda;
    QWidget *pnlAvancado;
    QPushButton *btnSalvar, *btnAvancado, *btnFechar, *btnCancelar, *btnExecutar, *btnCancelarAvancado;
    int iPermissao = 0;

    void cbxLojaClick();
    void CarregarGrade();
    // A terminal code typed in line `linha`: taken, cleared, or refused with its message.
    void DefinirPDV(int linha, const QString &texto);
    bool btnSalvarClick();
    void btnAvancadoClick();
    void btnExecutarClick();
    QList<ConfigTipoVendaPDV::Linha> linhas() const { return m_linhas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    int m_loja = 0;
    bool m_multiLoja = false;       // several stores offered: the store panel may be enabled
    bool m_lojaHabilitada = false;  // the store panel's state before the "Avançado" panel showed
    // Shows or hides the "Avançado" panel; while it shows, the store, the grid and the buttons wait.
    void MostrarAvancado(bool mostrar);
    // "Cancelar [F8]": the grid's changes discarded, the grid loaded again, the store free.
    void Cancelar();
    QList<ConfigTipoVendaPDV::Linha> m_linhas;
    QList<ConfigTipoVendaPDV::Terminal> m_terminais;
    bool m_preenchendo = false;
    void mostrarLinhas();
};
