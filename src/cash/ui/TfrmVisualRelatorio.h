#pragma once
// The text report viewer of the cash reports: the report file (ISO-8859-1, as printed) in a fixed
// font, as wide as its lines, read-only.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

class TfrmVisualRelatorio : public QDialog
{
    Q_OBJECT
public:
    // Modo "TS": the touch screen's viewer (larger, without scroll bars).
    static void VisualizarRelatorio(const QString &Arquivo, const QString &Modo, const QString &Titulo);

    TfrmVisualRelatorio(const QString &texto, const QString &titulo, bool touch, QWidget *parent = nullptr);
    QPlainTextEdit *memRelatorio;
};
