#pragma once
// Preview of a report of the report engine: the pages as they will print, with buttons to print
// them on the system printer, save them as PDF, or close.
#include <QDialog>

class RelatorioWindows;
class QPrinter;
class QPrintPreviewWidget;

class TfrmRelatorioWindows : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm(const RelatorioWindows &Relatorio);

private:
    TfrmRelatorioWindows(const RelatorioWindows &Relatorio, QWidget *parent = nullptr);
    ~TfrmRelatorioWindows() override;
    void btnImprimirClick();
    void btnSalvarPdfClick();

    const RelatorioWindows &m_relatorio;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_preview;
};
