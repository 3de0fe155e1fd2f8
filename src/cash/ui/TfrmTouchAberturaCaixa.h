#pragma once
// The cash opening on a touch terminal: the same rules as the keyboard screen (AberturaCaixa),
// as a guided sequence of panels (terminal, date, fund, operator, confirmation) with keypads.
#include <QDialog>
#include <memory>

class AberturaCaixa;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStringListModel;

class TfrmTouchAberturaCaixa : public QDialog
{
    Q_OBJECT
public:
    // True only when an opening of this very terminal was made.
    static bool ExibirForm();
    TfrmTouchAberturaCaixa(std::unique_ptr<AberturaCaixa> regras, QWidget *parent = nullptr);
    ~TfrmTouchAberturaCaixa() override;

    enum Passo { pPDV, pData, pFundo, pOperador, pAbertura };
    QStackedWidget *paginas;
    QLineEdit *cedPDV, *edData, *ccyFundoInicial;
    QListView *dbcgUsuario;
    QLabel *lblResumo;       // the data chosen so far, beside steps 2 to 4
    QLabel *lblConfirmacao;  // step 5's summary
    QPushButton *btConfirma;
    void Mostrar(Passo p);
    Passo passo() const;
    void ConfirmarPasso();
    void Voltar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void atualizarResumo();
    void limparEscolha();
    std::unique_ptr<AberturaCaixa> m_regras;
    QList<QLabel *> m_etapas;
    QStringListModel *m_operadores;
};
