/*
 * Declares a modal-style form's widgets, handlers and the state carried between them; the bodies
 * are elsewhere in the class. The date, the list of slots and the optional start time are private
 * members, so they outlive a single click and one handler can leave them for the next.
 * Construction and store preparation are separate steps, the second reporting its outcome as a
 * bool.
 */
#pragma once
// "Cadastro de Tempo": for a store and a date, the time slots (start, end, a quantity or a
// value); "Avançado" copies the slots of one date onto every date of a period.
#include "backoffice/catalogue/CadastroTempo.h"
#include "kit/DialogoMendro.h"

#include <optional>

class ModeloGradeCatalogo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

class TfrmCadTempo : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmCadTempo();
    bool PrepararLojas();

    QComboBox *cbxLoja;
    QLineEdit *dedInicial, *mkeHoraInicial, *mkeHorafinal, *edtQTDE, *ccyValor;
    QLineEdit *dedOrigem, *dedInicio, *dedFinal;
    QTableView *DBGrid1;
    ModeloGradeCatalogo *cdsCadTempo;
    QWidget *pnlAvancado;
    QPushButton *btnConsultar, *btnIncluir, *btnExcluir, *btnSalvar, *btnCancelar, *btnFechar, *btnAlterar, *btnAvancado,
        *btnExecutar;
    QChar cEstado = QLatin1Char('B');
    int iPermissao = 0;

    void cbxLojaClick();
    void dedInicialEnter();
    void Consultar();
    void EscolherFaixa();
    void HoraFinalEnter();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void btnAvancadoClick();
    void btnExecutarClick();
    void btnFecharClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    QWidget *m_pnlLoja, *m_pnlData, *m_pnlDados;
    QStatusBar *m_status;
    QLabel *m_lblModo;
    // A default QDate is null, so isValid() is false until a date is assigned.
    QDate m_data;
    QVector<CadastroTempo::Faixa> m_faixas;
    // An empty optional differs from any QTime, midnight included, so no real time has to double
    // as the marker for "none".
    std::optional<QTime> m_inicioOriginal;
    bool m_fechando = false;
    void EstadoBotao();
    void LimparCampos();
    void VoltarNavegacao(QWidget *foco);
    QDate dataDigitada(const QLineEdit *e) const;
    bool vazio(const QLineEdit *e) const;
    void semPermissao();
};
