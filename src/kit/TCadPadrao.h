#pragma once
// The base of the registration screens. A screen declares its table, its code column and its
// fields; the base runs the store choice, the code proposal (counter + 1), the modes 'B' browse,
// 'I' insert and 'E' edit, the function keys ("[F2]" search, "Incluir [F3]", "Excluir [F4]",
// "Salvar [F5]", "Cancelar [F6]", "Fechar [F7]"), the access level and the required fields.
// Loading, saving and deleting work from the declared fields; a screen may replace them.
#include <QDialog>
#include <QVector>

class TMDCore;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace Untcadpadrao {
// Read by the next registration screen created: the CONTROLE column its codes come from, and its
// permission key (form name).
void SetCodControle(const QString &Campo);
void SetFrmName(const QString &Nome);
}

class TCadPadrao : public QDialog
{
    Q_OBJECT
public:
    TCadPadrao(const QString &titulo, QWidget *parent = nullptr);

    // The store row of a registration screen: the label and the store list "cbxLoja" laid out
    // in `painel`, which the caller places.
    static QComboBox *MontarLinhaLoja(QWidget *painel, const QString &rotulo, int largura);

    QChar cEstadoTabela = QLatin1Char('B');
    int iPermissao = 0;
    bool bOk = false;

    QComboBox *cbxLoja() const { return m_cbxLoja; }
    QLineEdit *edtCodigo() const { return m_edtCodigo; }
    QWidget *pnlLoja() const { return m_pnlLoja; }
    QWidget *pnlCodigo() const { return m_pnlCodigo; }
    QWidget *pnlCadastro() const { return m_pnlCadastro; }
    QPushButton *btnLocalizar() const { return m_btnLocalizar; }
    QPushButton *btnIncluir() const { return m_btnIncluir; }
    QPushButton *btnExcluir() const { return m_btnExcluir; }
    QPushButton *btnSalvar() const { return m_btnSalvar; }
    QPushButton *btnCancelar() const { return m_btnCancelar; }
    QPushButton *btnSair() const { return m_btnSair; }
    QStatusBar *statusBar() const { return m_status; }
    QString campoControle() const { return m_campoControle; }
    QString nomeFormulario() const { return m_frmName; }
    // The code typed, 0 when empty or not a number.
    int codigo() const;
    int loja() const;

    // Handlers (also run by the function keys).
    void cbxLojaClick();
    void edtCodigoEnter();
    void btnLocalizarClick();
    void btnIncluirClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void btnSairClick();
    void EstadoBotao();
    bool CamposObrigatorios();
    virtual void LimparDados();
    // Base checks (level for an insert, empty code, invalid code), then the load decides 'E' or 'I'.
    virtual void AnalisarModoTabela(bool Incluir);

protected:
    // What a screen declares: its table, code column and store column (empty: no store column).
    void definirTabela(const QString &tabela, const QString &campoCodigo, const QString &campoLoja = QStringLiteral("LOJ_CODIGO"));
    // The highest code the code field takes (999999 unless a screen's codes are longer: a city's
    // is the IBGE's seven digits).
    void definirCodigoMaximo(int maximo);
    // The code is typed by the user: entering the code field empties it instead of proposing
    // the next free code.
    void definirSemPropostaDeCodigo() { m_proporCodigo = false; }
    // A field in the record panel bound to a column. Required fields show their caption in maroon.
    // Edits, check boxes ("S"/"N"), combo boxes (their text) and text boxes are read and written.
    void adicionarCampo(const QString &coluna, const QString &rotulo, QWidget *controle, bool obrigatorio = false,
                        const QString &dica = {});
    QLineEdit *adicionarTexto(const QString &coluna, const QString &rotulo, int tamanho, bool obrigatorio = false);
    // A heading over the fields that follow (a group of the screen: "TEF", "Cupom Promocional"); the
    // heading's label, for a screen that hides or renames a group.
    QLabel *adicionarSecao(const QString &titulo);
    // Makes a declared field required or not while the screen runs (a rule of the screen decides).
    void definirObrigatorio(QWidget *controle, bool obrigatorio);
    // Paints a field's caption with the required mark, or takes it off, leaving the field's
    // requirement as it is (the captions a store's documents need, which their own checks ask for).
    void marcarRotulo(QWidget *controle, bool marcado);

    // Data operations: defaults work from the declared fields. True on success.
    virtual bool CarregarRegistro(int codigo, bool &encontrado);
    virtual bool GravarRegistro();
    virtual bool ExcluirRegistro();
    // The value the code counter is forced to after a delete of `excluido`: the highest code left
    // by default, so the next proposal reuses a deleted highest code.
    virtual int ControleAposExclusao(int excluido);
    // A screen's own warnings at "Salvar [F5]" that come before the base's checks, and so even
    // when those would refuse; false ends the save. None by default.
    virtual bool AvisosAntesDaGravacao() { return true; }
    // The search of the "[F2]" button; true when a code was chosen into edtCodigo.
    virtual bool Localizar();
    // The question ("Já existe ... com o código N. Deseja alterá-lo?") asked when Incluir [F3]
    // finds the code typed; "Não" goes back to the code field. Empty: edited without asking.
    virtual QString PerguntaCodigoExistente(int codigo) const { return {}; }

    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    struct Campo { QString coluna; QWidget *controle; bool obrigatorio; };
    QVector<Campo> m_campos;
    QString m_tabela, m_campoCodigo, m_campoLoja;
    QString m_campoControle, m_frmName;
    QWidget *m_pnlLoja, *m_pnlCodigo, *m_pnlCadastro;
    QComboBox *m_cbxLoja;
    QLineEdit *m_edtCodigo;
    int m_codigoMaximo;
    QFormLayout *m_form;
    QPushButton *m_btnLocalizar, *m_btnIncluir, *m_btnExcluir, *m_btnSalvar, *m_btnCancelar, *m_btnSair;
    QStatusBar *m_status;
    QLabel *m_lblModo;
    bool m_fechando = false;
    bool m_proporCodigo = true;
    void voltarParaCodigo();
    // Below full access: the refusal and back to the code; true when refused.
    bool recusarSemPermissao();
    // True when the declared table, code, store and field columns are plain identifiers; the
    // field columns go to cols when asked.
    bool identificadoresValidos(QStringList *cols = nullptr) const;
    void proporCodigo();
    void preencher(QWidget *controle, const QString &valor);
    QString valor(QWidget *controle) const;
};
