#pragma once
// The period of a fiscal-memory or detail-memory file or of the CAT-52 files: by date, or by
// counter (CRZ for the fiscal memory, COO for the detail memory), full or simplified reading.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class TfrmIntervaloFiscal : public QDialog
{
    Q_OBJECT
public:
    enum class Tipo { MemoriaFiscal, MFD, CAT52 };
    struct Intervalo
    {
        bool porData = true;
        QString inicial, final;
        bool completa = true;
    };
    static bool ExibirForm(Tipo T, Intervalo &I);

    TfrmIntervaloFiscal(Tipo T, QWidget *parent = nullptr);
    QRadioButton *rbData, *rbContador;
    QLineEdit *edInicial, *edFinal;
    QCheckBox *cbCompleta;
    void Confirmar();

private:
    Tipo m_tipo;
};

// Asks a file name under the caption, offering `Nome`; false when cancelled.
bool PegarNomeArquivo(const QString &Legenda, QString &Nome);
