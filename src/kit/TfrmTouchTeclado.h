#pragma once
// Touch keyboards: the alphanumeric keyboard and the numeric pad, each over the dimmed backdrop.
#include "kit/DialogoMendro.h"

class QLineEdit;
class QPushButton;

class TfrmTouchTeclado : public DialogoMendro
{
    Q_OBJECT
public:
    enum class Tipo { Alfa, Numerico };
    TfrmTouchTeclado(Tipo tipo, const QString &titulo, const QString &legenda, const QString &texto, bool naoNulo,
                     bool inteiro, QWidget *parent = nullptr);
    QLineEdit *edtInformacao() const { return m_edt; }
    QPushButton *btnCancelar() const { return m_cancelar; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void confirmar();
    QLineEdit *m_edt;
    QPushButton *m_cancelar;
    bool m_naoNulo;
};

class TfrmTouchTecladoAlfa
{
public:
    // True when confirmed, with the text. NaoNulo refuses an empty text and disables cancel.
    static bool ExibirForm(const QString &Titulo, const QString &Legenda, QString &Informacao, bool NaoNulo);
};

class TfrmTouchTecladoNumerico
{
public:
    // Inteiro: whole numbers only; otherwise one decimal comma is allowed.
    static bool ExibirForm(const QString &Titulo, const QString &Legenda, QString &Informacao, bool NaoNulo,
                           bool Inteiro);
};
