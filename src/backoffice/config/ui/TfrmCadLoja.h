#pragma once
// "Cadastro de Loja": the store's identity, address, contact, accountant, taxation, data for
// abroad and the technician of its electronic fiscal book file, in browse, insert and edit modes.
#include "backoffice/config/loja/CadastroLoja.h"
#include "kit/DialogoMendro.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmCadLoja : public DialogoMendro
{
    Q_OBJECT
public:
    // A code above 0 is put in the code field and loaded when the code field is left.
    static void ExibirForm(int iLOJ_CODIGO);
    explicit TfrmCadLoja(int iLOJ_CODIGO = 0);

    // Entering the code field while browsing: the fields cleared and the next code proposed (or
    // the preselected store loaded).
    void edtCodigoEnter();
    // Enter on the code / "Incluir [F3]": the mode chosen from the code.
    void AnalisarModo(bool incluir);
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void btnEditarTimbradoClick();
    void btnEditarFaturaClick();

    QChar modo() const { return m_modo; }
    QLineEdit *campo(const QString &coluna) const { return m_campos.value(coluna); }

    QLineEdit *edtCodigo;
    QPlainTextEdit *memProprietario;
    QComboBox *cbxLOJ_CRT, *cbxLOJ_LFETIPOESCFISCAL;
    QLineEdit *dedLOJ_PARTIMBDATAINI, *dedLOJ_PARTIMBDATAFIM;
    QLabel *lblCidade, *lblCidadeCont, *lblMoeda, *lblModo;
    QTabWidget *pgcPaginas;
    QPushButton *btnIncluir, *btnExcluir, *btnSalvar, *btnCancelar, *btnFechar, *btnEditarTimbrado, *btnEditarFatura;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *texto(const QString &coluna, int max, bool digitos = false);
    void definirModo(QChar m);
    void limpar();
    void mostrar(const CadastroLoja::Loja &l);
    CadastroLoja::Loja coletar() const;
    void focar(const QString &coluna);
    // Shows the page of that title and puts the focus on its first field that takes it.
    void irParaPagina(const QString &titulo);
    void pesquisar(QLineEdit *campo);
    void atualizarNomes();

    QMap<QString, QLineEdit *> m_campos;
    QChar m_modo = QLatin1Char('B');
    int m_nivel = 0;
    int m_preSelecionado = 0;
    QString m_ufCidade;
};
