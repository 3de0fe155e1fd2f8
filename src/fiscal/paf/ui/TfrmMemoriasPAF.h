#pragma once
// The fiscal menu's dialogs of the printer memories: "Leitura da Memória Fiscal" (printed or
// saved), the MFD mirror, "Arquivo MFD" and "Arq. AC 17/04". One shape: the range by date or by
// number (reduction or COO), the buttons of the kind, F12 and the status bar opening the fiscal
// menu when the dialog was not opened from it.
#include "fiscal/paf/Untpafecf_memorias.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

class TfrmMemoriasPAF : public QDialog
{
    Q_OBJECT
public:
    using Tipo = Untpafecf::Memorias::Dialogo;
    TfrmMemoriasPAF(Tipo T, const QString &Local, QWidget *parent = nullptr);
    static void ExibirForm(Tipo T, const QString &Local);

    QGroupBox *rdgOpcao, *rgTipo = nullptr;
    QRadioButton *rbData, *rbNumero, *rbCompleto = nullptr, *rbSimplificado = nullptr;
    QCheckBox *ckbCotepe1704 = nullptr;
    QLineEdit *dedInicio, *dedTermino, *edtInicio, *edtTermino;
    QPushButton *btnSalvar, *btnImprimir = nullptr, *btnSair;
    QStatusBar *stbRodape;

    void Salvar();
    void Imprimir();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void opcao();
    void tipo();
    void focar(Untpafecf::Memorias::Foco F);
    bool porData() const;
    QString inicio() const;
    QString termino() const;
    void menuFiscal();

    Tipo m_tipo;
    QString m_local;
    Untpafecf::Memorias::LeituraMemFiscal m_leitura;
};
