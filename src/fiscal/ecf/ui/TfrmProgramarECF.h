#pragma once
// The dialogs with which a supervisor programs the fiscal printer's own tables: a tax rate, a
// payment means, a management report (each closes with the accepted result after a success) and
// a non-fiscal totaliser (stays open for further entries). Fields adapt to the model code.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The common frame: title, fields, "Confirmar [F5]" / "Cancelar [ESC]", the footer with the
// fiscal menu, and the keys (F5, Esc, F12; Enter goes back to the previous control).
class DialogoProgramacaoECF : public QDialog
{
    Q_OBJECT
public:
    DialogoProgramacaoECF(const QString &Titulo, QWidget *parent);
    QPushButton *btnConfirmar, *btnCancelar;

protected:
    // Adds a labelled field row to the body.
    void adicionarCampo(QLabel *Rotulo, QWidget *Campo);
    virtual void Confirmar() = 0;
    // A failed field check: the message and the focus back on the field.
    void recusar(const QString &Texto, QWidget *Campo);
    // The wait box around the printer's programming; then the success message and accepted.
    [[nodiscard]] bool programar(const std::function<bool()> &Chamada, const QString &Sucesso);
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Fields where Enter moves on to the next control instead.
    QList<QWidget *> m_enterAvanca;
    int m_modelo;

private:
    class QFormLayout *m_campos;
};

class TfrmProgramarAliquota : public DialogoProgramacaoECF
{
    Q_OBJECT
public:
    explicit TfrmProgramarAliquota(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *ccyValorAliquota;

protected:
    void Confirmar() override;
};

class TfrmProgramarFormaPagamento : public DialogoProgramacaoECF
{
    Q_OBJECT
public:
    explicit TfrmProgramarFormaPagamento(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edFormaPagamento, *edNumero;
    QCheckBox *cbFormaPag;

protected:
    void Confirmar() override;
};

class TfrmProgramarRelatorioGerencial : public DialogoProgramacaoECF
{
    Q_OBJECT
public:
    explicit TfrmProgramarRelatorioGerencial(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edIndice, *edRelGerencial;

protected:
    void Confirmar() override;
};

class TfrmCadTotNaoFiscal : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCadTotNaoFiscal(QWidget *parent = nullptr);
    // False when showing it raised an error.
    static bool ExibirForm();
    QLineEdit *edtDescricao;
    QPushButton *btnRegistrar, *btnFechar;
    void Registrar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
