/*
 * Declares the dialog whose three pages share one RetiradaCofre: the public slots-like methods
 * move between number, data and list, while the fields hold the entry being handled.
 */
#pragma once
// "Retirada de cofre (Boca de Lobo)": records and cancels the drop-safe collections (touch form).
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class RetiradaCofre;

class TfrmRegiRetiBocaLobo : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmRegiRetiBocaLobo(QWidget *parent = nullptr);
    ~TfrmRegiRetiBocaLobo() override;

    QStackedWidget *paginas;
    // Holds the number typed or suggested; edtControle below is its read-only copy on the data
    // page, and the one that Confirmar and Excluir use.
    QLineEdit *edtAuxCtrl;
    QLineEdit *edtControle, *edtData, *edtHora, *edtObservacao;
    QLabel *lblCancelada;
    QPushButton *btnConsultar, *btnIncluir, *btnSair;
    QPushButton *btnConfirmar, *btnExcluir, *btnCancelar;
    QTableWidget *grdConsulta;
    QPushButton *btnConsConfirmar, *btnConsCancelar;

    void Inicializar();
    void Enter();    // the number panel's "Enter"
    void Incluir();
    void Confirmar();
    void Excluir();
    void ConsultarLista();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void mostrarPagina(int pagina);
    std::unique_ptr<RetiradaCofre> m_regras;
};
