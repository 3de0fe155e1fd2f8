#pragma once
// The text report viewer: the report file (ISO-8859-1, as printed) read-only in a fixed font, never
// wrapped; the operator scrolls it, finds a text in it, saves a copy and prints it.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class TfrmVisualRelatorio : public QDialog
{
    Q_OBJECT
public:
    // Modo "TS": the touch screen's viewer (larger, without scroll bars: the arrows move it).
    // NomeArqSalvar: the name proposed when the operator saves a copy.
    static void VisualizarRelatorio(const QString &Arquivo, const QString &Modo, const QString &Titulo,
                                    const QString &NomeArqSalvar = {});

    TfrmVisualRelatorio(const QString &Arquivo, const QString &titulo, const QString &NomeArqSalvar, bool touch,
                        QWidget *parent = nullptr);

    // Scrolls the report a page of 25 lines up (negative) or down.
    void Rolar(int paginas);
    // Selects the next occurrence of the text after the cursor, starting over from the top when the
    // end is reached; false (and a message) when the report does not hold it.
    bool Localizar(const QString &texto);
    // Copies the file shown to Destino, replacing it; a failure is told.
    [[nodiscard]] bool SalvarComo(const QString &Destino);
    // Prints the report on the given printer in the report's fixed font.
    void Imprimir(QPrinter &impressora);

    QLabel *lbTitulo;
    QPlainTextEdit *reRelatorio;
    QLineEdit *edLocalizar;
    QPushButton *btnSubir;
    QPushButton *btnDescer;
    QPushButton *btnLocalizar;
    QPushButton *btnImprimir;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;
    QLabel *lbMenuFiscal;

    static constexpr int kLinhasPorPasso = 25;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void salvar();
    void imprimir();
    QString m_arquivo;
    QString m_nomeSalvar;
};
