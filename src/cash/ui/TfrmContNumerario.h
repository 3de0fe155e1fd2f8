/*
 * Declares the count dialog, which owns its rules and exposes its widgets and actions publicly, so
 * that code outside the class can read and drive them. The Qt overrides stay protected and lead
 * back to confirmar and cancelar.
 */
#pragma once
// "FECHAMENTO DE CAIXA" count: the keyboard cash count over the count's rules.
#include <QDate>
#include <QDialog>
#include <memory>

#include "core/Currency.h"

class ContNumerario;
class ModeloContagem;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TfrmContNumerario : public QDialog
{
    Q_OBJECT
public:
    // True only when the count was confirmed and stored.
    static bool ExibirForm(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA, Currency Troco,
                           bool CancelarProcesso);

    explicit TfrmContNumerario(std::unique_ptr<ContNumerario> regras, QWidget *parent = nullptr);
    // Declared here but defined in the .cpp, since unique_ptr cannot delete a type that is only
    // forward declared.
    ~TfrmContNumerario() override;

    QTableView *grdContagem;
    ModeloContagem *modelo;
    QLabel *lblContSistema, *ccyContSistema;
    QLabel *ccyContManual, *lblPercManual;
    QLabel *lblDiferenca, *ccyDiferenca, *lblPercDiferenca;
    QLineEdit *memExplicacao;
    QPushButton *btConfirmar, *btCancelar;

    void confirmar();
    void cancelar();
    void mostrarTotais();
    // The reference is valid only as long as the dialog lives; ExibirForm reads the result through
    // it before returning.
    ContNumerario &regras() { return *m_regras; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<ContNumerario> m_regras;
    QWidget *m_rodape;
    // Stays false until the rules accept a confirm or a cancel; while false, reject() asks them
    // first.
    bool m_podeFechar = false;
};
