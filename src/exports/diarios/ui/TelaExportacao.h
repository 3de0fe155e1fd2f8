#pragma once
// The window the daily export screens share: the title bar, the store combo (the stores the user
// may open the screen on; choosing one makes it the current store), the period (or one date), the
// file or folder field, "Confirmar [F5]", "Fechar [F7]" and the status bar whose click opens the
// fiscal menu. Keys without Shift, Ctrl or Alt: F5 confirms, F7 closes, F12 opens the fiscal menu,
// Esc closes from the first date and steps back elsewhere; Enter goes to the next field, and in
// the file field confirms.
#include "exports/diarios/ArquivoDiario.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ExportacoesDiarias {

class TelaExportacao : public QDialog
{
    Q_OBJECT
public:
    struct Definicao
    {
        QString nomeForm;     // object name and permission key
        QString titulo;
        QString rotuloArquivo; // "Arquivo", "Caminho"
        bool periodo = true;  // false: one date, "Data"
        bool pasta = true;    // the field takes a folder (a browse button beside it)
    };
    explicit TelaExportacao(const Definicao &d, QWidget *parent = nullptr);

    // Fills the store combo under the user's rights; false (the refusal was shown) when the user
    // has none. The store panel is enabled only with several stores; the current one is selected.
    [[nodiscard]] bool PopularLojas();
    // Shows the screen modally.
    void executarModal() { exec(); }
    template <class T> static void Exibir()
    {
        T t;
        if (t.PopularLojas())
            t.executarModal();
    }

    QComboBox *cbxLoja;
    QLineEdit *dedInicial, *dedFinal, *edtArquivo;
    QPushButton *btnArquivo, *btnConfirmar, *btnSair;
    QLabel *lblTitulo, *statusBar;

    virtual void btnConfirmarClick() = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Puts the focus on the field a refused confirmation names, its text selected.
    void focar(ArquivoDiario::Foco Campo);
    // The rows of the period and of the file (a screen without them hides them) and the body,
    // where a screen adds its own rows before the stretch at the end.
    QWidget *pnlPeriodo, *pnlArquivo;
    QVBoxLayout *m_corpo;
};

} // namespace ExportacoesDiarias
