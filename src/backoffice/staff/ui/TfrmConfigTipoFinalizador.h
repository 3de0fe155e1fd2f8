#pragma once
// "Configuração de Finalizadores": the store's active payment methods in one grid, to review and
// change their flags, TEF settings, NFC-e data and integration codes row by row, or every listed
// row at once through the "Avançado" panel. Changes are kept in the grid and written when the list
// closes (a new listing, a bulk change, closing the screen).
#include "backoffice/staff/ui/GradeFinalizadores.h"

#include <QMap>
#include <QSet>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QStandardItem;

class TfrmConfigTipoFinalizador : public GradeFinalizadores
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigTipoFinalizador(QWidget *parent = nullptr);

    enum Coluna {
        colCodigo, colNome, colCallCodigo, colAtivo, colCVale, colEmitCVale, colDebito, colDadosAdicionais,
        colAutGerente, colTEF, colRedeTEF, colTipoTEF, colTipoEletronico, colAdmCodigo, colAdministradora,
        colBndCodigo, colBandeira, colFnfCodigo, colFinalizador, colIntegracao, colIntegracao2, colIntegracao3,
        colTotal
    };

    int iPermissao = 0;
    QLineEdit *edtFiltro;
    QComboBox *cbxFiltroTipoCart;
    QPushButton *btnConsultar, *btnAvancado, *btnSalvarAvancado, *btnCancelarAvancado, *btnAdmiAvancado;
    QGroupBox *pnlAvancado;
    // The bulk panel: an option box per column and its value.
    QCheckBox *ckbCallCodigo, *ckbAtivo, *ckbCVale, *ckbEmitCVale, *ckbDebito, *ckbDadosAdicionais, *ckbAutGerente,
        *ckbTEF, *ckbTipoCartao, *ckbTipoTEF, *ckbRedeTEF, *ckbAdministradora, *ckbBandeira, *ckbFinalizador;
    QLineEdit *edtCallCodigo, *edtTEFAvancado, *edtAdmiCart, *edtAdmiCartDesc;
    QComboBox *cbxAtivo, *cbxCVale, *cbxEmitCVale, *cbxDebito, *cbxDadosAdicionais, *cbxAutGerente, *cbxTipoCartao,
        *cbxTipoTEF, *cbxRedeTEF, *cbxBandeira, *cbxFinalizador;
    // The codes of the bulk panel's brand and NFC-e kind lists, in list order.
    QStringList sCodBandeira, sCodFinalizador;

    // Writes the pending changes, then lists the default store's active methods by the filter.
    void Listar();
    // Writes the grid's changes to the database; false when the write failed (the changes dropped).
    bool GravarPendentes();
    // Drops every change not yet written.
    void DescartarPendentes();
    void Avancado();
    void SalvarAvancado();
    void CancelarAvancado();
    bool BuscarAdministradora();
    void cbxLojaClick();
    bool temPendentes() const { return !m_pendentes.isEmpty(); }
    // The head office's lock of the main flags on a synchronised store.
    void aplicarPermissoes();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    QMap<int, QSet<int>> m_pendentes; // row -> changed columns
    bool m_carregando = false;
    QString m_nome, m_tipo; // the filter of the open list
    DelegadoLista *m_admins, *m_bandeiras, *m_finalizadores, *m_redes, *m_tiposTef, *m_tiposEletr;
    void carregarDescricoes();
    void aoMudar(QStandardItem *item);
    void habilitarPartes(bool sim);
};
