#pragma once
// The micro terminal's fiscal totals download dialogs: "Descarregar R60M/A - Totalizadores
// Fiscais" and "Descarregar R60D - Totalizadores Diario ": store, micro terminal, its port, and
// the reception with a progress window.
#include "fiscal/taxfiles/DescarregarTotais.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmTaImpR60 : public QDialog
{
    Q_OBJECT
public:
    TfrmTaImpR60(DescarregarTotais::Registro R, QWidget *parent = nullptr);
    // Fills the store combo (permission of the terminal registration); false when the user may
    // open it on no store.
    [[nodiscard]] bool Preparar();

    void EscolherLoja();
    void EscolherPDV();
    DescarregarTotais::Resultado Importar();

    QWidget *pnlLoja;
    QComboBox *cbxLoja, *cbxPDV;
    QLineEdit *edtDescricao, *edtPorta;
    QPushButton *btnImportar, *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    DescarregarTotais::Registro m_registro;
    std::vector<DescarregarTotais::Terminal> m_terminais;
};

class TfrmTaImpR60MA
{
public:
    static void ExibirForm();
};

class TfrmTaImpR60D
{
public:
    static void ExibirForm();
};
