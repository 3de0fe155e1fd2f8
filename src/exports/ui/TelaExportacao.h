#pragma once
// The shape the export screens share: the store (the stores the user may open the screen on),
// the period, the file name, "Confirmar [F5]" and "Fechar [F7]". Keys without Shift, Ctrl or
// Alt: F5 confirms, F7 closes, F12 opens the fiscal menu, Esc closes on the initial date and
// otherwise steps back; Enter in the store or a date moves on, in the file name it confirms.
#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

class TelaExportacao : public QDialog
{
    Q_OBJECT
public:
    // `chave`: the permission key the stores are read under; `arquivo`: the name of the file
    // offered, in the store's export folder.
    TelaExportacao(const QString &chave, const QString &titulo, const QString &arquivo, bool comPeriodo, QWidget *parent = nullptr);

    // Fills the store combo under the user's rights; false (the refusal was shown) when the user
    // has none. The store panel is enabled only when more than one store is offered.
    [[nodiscard]] bool PopularLojas();
    // Creates the screen, fills its stores and shows it modally; `fundo` dims the program behind.
    template <class T> static void Exibir(bool fundo = false)
    {
        T t;
        if (t.PopularLojas())
            t.executarModal(fundo);
    }
    void executarModal(bool fundo);

    QWidget *pnlLoja;
    QComboBox *cbxLoja;
    QLineEdit *dedInicial = nullptr, *dedFinal = nullptr, *edtArquivo;
    QPushButton *btnConfirmar, *btnSair, *btnExit;
    QLabel *lblTitulo, *statusBar;

    // The confirm action (F5, the button, Enter in the file name).
    void btnConfirmarClick();

protected:
    // The screen's own fields go here, above the file name.
    QVBoxLayout *campos() const { return m_campos; }
    // The checks before the question; the dates are read when the screen has a period.
    virtual bool validar(QDate &inicio, QDate &fim);
    // The export after "Confirma geração?" was answered Yes.
    virtual void exportar(const QDate &inicio, const QDate &fim) = 0;
    // The file the export writes: the name typed made a path of this machine by the checks.
    const QString &arquivo() const { return m_arquivo; }
    // Esc on the initial date closes the screen (false: Esc only steps back).
    bool m_escFecha = true;
    // A first date after the last is refused.
    bool m_periodoEmOrdem = false;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_chave, m_arquivo;
    QVBoxLayout *m_campos;
};

// "Exportar Arquivo": the movement export file.
class TfrmExportarArquivo : public TelaExportacao
{
public:
    explicit TfrmExportarArquivo(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    void exportar(const QDate &inicio, const QDate &fim) override;
};

// "Exportar Dados": the Z-reduction and fiscal sales file of the bookkeeping system.
class TfrmExportarDados : public TelaExportacao
{
public:
    explicit TfrmExportarDados(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    void exportar(const QDate &inicio, const QDate &fim) override;
};

// "Exportar dados para Livro Fiscal Eletrônico": the Z-reduction numbers of the sales corrected
// first (outside homologation), then the electronic fiscal book.
class TfrmExportarLFE : public TelaExportacao
{
public:
    explicit TfrmExportarLFE(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    void exportar(const QDate &inicio, const QDate &fim) override;
};

// "Exportação de itens da venda mesa": the finished table sales' items of a period.
class TfrmExportarItensVDMesa : public TelaExportacao
{
public:
    explicit TfrmExportarItensVDMesa(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    void exportar(const QDate &inicio, const QDate &fim) override;
};

class QRadioButton;

// "Exportar para Balança": the scale items, the nutritional information or the recipes.
class TfrmExportarBalanca : public TelaExportacao
{
public:
    explicit TfrmExportarBalanca(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbDadoBala, *rbInfoNutr, *rbReceita;

protected:
    void exportar(const QDate &inicio, const QDate &fim) override;
};
