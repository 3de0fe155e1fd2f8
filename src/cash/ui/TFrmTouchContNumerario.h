#pragma once
// The touch cash count: the methods panel (grid, amount field and keypad) and the confirmation
// panel (totals, explanation and its keyboard), over the count's rules.
#include "core/Currency.h"

#include <QDate>
#include <QDialog>
#include <memory>

class ContNumerario;
class ModeloContagem;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

class TFrmTouchContNumerario : public QDialog
{
    Q_OBJECT
public:
    static bool ExibirForm(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA, Currency Troco,
                           bool CancelarProcesso);

    explicit TFrmTouchContNumerario(std::unique_ptr<ContNumerario> regras, QWidget *parent = nullptr);
    ~TFrmTouchContNumerario() override;

    QStackedWidget *pnlPaginas;
    QWidget *pnlFinalizadores, *pnlConfirmacao;
    QTableView *grdContagem;
    ModeloContagem *modelo;
    QLabel *lblFinalizador;
    QLineEdit *edtValor;
    QWidget *pnlTeclado;
    QPushButton *btnCancelar, *btnConfirmarFin;
    QLabel *lblContSistema, *ccyContSistema, *ccyContManual, *lblPercManual, *lblDiferenca, *ccyDiferenca, *lblPercDiferenca;
    QLineEdit *edtExplicacao;
    QPushButton *btnVoltar, *btnConfirmar;

    void escolher(int linha);
    void tecla(const QString &t);
    // A key of the explanation's keypad ("Enter" confirms).
    void teclaExplicacao(const QString &t);
    void confirmarFinalizadores();
    void confirmar();
    ContNumerario &regras() { return *m_regras; }

protected:
    void reject() override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void guardarValor();
    void mostrarTotais();
    std::unique_ptr<ContNumerario> m_regras;
    int m_linha = -1;
    bool m_podeFechar = false;
};
