#pragma once
// "Configuração de Finalizador com ECF": the name of the fiscal printer's payment form that stands
// for each active payment method on a terminal (CADFINALIZADORECF); the coupon is closed with these
// names. The names offered are read from this terminal's printer, or, for the Bematech models, come
// from the suggestion list. A chosen name is written at once; "Avançado [F6]" copies another
// terminal's names.
#include "backoffice/staff/ui/GradeFinalizadores.h"

class QGroupBox;
class QLineEdit;
class QStandardItem;

class TfrmConfigFinalizador : public GradeFinalizadores
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigFinalizador(QWidget *parent = nullptr);

    enum Coluna { colCodigo, colNome, colEcf };
    int iPermissao = 0;
    DelegadoLista *delegado;
    QLineEdit *edtPDV, *edtPDVDescricao, *edtPdvAvancado;
    QPushButton *btnPDV, *btnAvancado, *btnPdvAvancado, *btnSalvarAvancado, *btnCancelarAvancado;
    QGroupBox *pnlAvancado;

    // The names offered: read from the printer, or the suggestion list on a Bematech; false (said
    // to the operator) when there is none to offer.
    bool CarregarNomes();
    // Leaving the terminal field: checks the number, completes the terminal's rows and opens the grid.
    void SairPDV();
    // Adds an empty row for every active payment method the terminal has none for.
    bool CompletarFinalizadores(int pdv);
    void AbrirGrade(int pdv);
    void Avancado();
    void SalvarAvancado();
    void CancelarAvancado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int m_pdv = 0;
    bool m_carregando = false;
    bool m_importando = false;
    bool m_saindoPDV = false;
    bool gravar(QStandardItem *item);
    bool pesquisarPDV(QLineEdit *campo);
    void habilitarPartes(bool sim);
};
