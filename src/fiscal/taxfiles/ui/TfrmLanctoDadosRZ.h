#pragma once
// "Lançamento de Dados da Redução Z": one reduction typed from the printed Z, checked against the
// printer's neighbouring reductions and the day's sales, saved all or nothing.
#include "fiscal/taxfiles/LanctoDadosRZ.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmLanctoDadosRZ : public QDialog
{
    Q_OBJECT
public:
    // The parameters of the callers: serial (empty for a free inclusion), movement date, CRZ (0:
    // to be typed), inclusion, typed by hand, exported, permission (2 full, 1 view).
    TfrmLanctoDadosRZ(const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao, bool Manual, bool Exportado,
                      int Permissao, QWidget *parent = nullptr);
    // True when the operator saved; PossuiVendas: the store has sales of that printer on that date.
    static bool ExibirForm(const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao, bool Manual, bool Exportado,
                           int Permissao, bool &PossuiVendas);

    // Enter in the CRZ field: the key is checked and the mode chosen.
    void ConfirmarChave();
    // The tax-rate list's buttons and Enter in the rate field.
    void EnterAliquota();
    void IncluirAliquota();
    void SalvarAliquota();
    void ExcluirAliquota();
    void CancelarAliquota();
    void Salvar();
    void Cancelar();

    QString modo() const;
    bool possuiVendas() const { return m_vendas; }
    qint64 controle() const { return m_ctx.Controle; }

    QLineEdit *edtECF, *edtNumSerie, *edtData, *edtCRZ;
    QCheckBox *chkQuebrado;
    QLabel *lblVendas;
    QLineEdit *edtDataReducao, *edtHoraReducao, *edtCOOIni, *edtCOOFim, *edtCRO;
    QLineEdit *edtGT, *edtVendaBruta, *edtCanc, *edtDesc, *edtAT;
    QLineEdit *edtAliquota, *edtBase;
    QPushButton *btIncluirAliq, *btSalvarAliq, *btCancelarAliq, *btExcluirAliq;
    QTableWidget *grdAliquotas;
    QLineEdit *edtF1, *edtI1, *edtN1, *edtOPNF;
    QLabel *lblAnterior;
    QPushButton *btSalvar, *btCancelar;
    QLabel *stbAjuda, *stbModo;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class EstadoLista { Navegar, Editar, Inserir };
    LanctoDadosRZ::Chave chave() const;
    LanctoDadosRZ::Dados dados() const;
    QLineEdit *campo(LanctoDadosRZ::Campo c) const;
    void carregarVizinhos();
    void atualizarVendas();
    void mostrarLinha();
    void mostrarAnterior();
    void modoVisualizacao();
    void mostrarModo();
    void travarChave();
    void limparChave();
    void preencherGrade();
    void estadoLista(EstadoLista e);
    void aoSairECF();
    bool aoSairSerie();
    bool podeGravar();
    void avisar(const QString &texto, QWidget *foco);
    bool somenteLeitura() const;

    int m_loja = 0;
    int m_permissao = 0;
    LanctoDadosRZ::Contexto m_ctx;
    LanctoDadosRZ::Vizinhos m_viz;
    std::vector<LanctoDadosRZ::Aliquota> m_lista;
    EstadoLista m_estado = EstadoLista::Navegar;
    int m_editando = -1;
    bool m_chaveAberta = true;
    bool m_vendas = false;
    bool m_visualizacao = false;
    QHash<QObject *, QString> m_ajuda;
};
