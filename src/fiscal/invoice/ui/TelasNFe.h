#pragma once
// The NF-e (model 55) screens of the invoice menu: the console "Consulta de Dados da NF-e"
// (TfrmConsNFe), which lists the invoices of one kind and issues, corrects, shows, transmits,
// prints and cancels them through the invoice data module, and the manual NF-e screen "Nota
// Fiscal Eletrônica" (TfrmVdNFe) with its item entry and tax panel (TfrmVdItemNFe), referenced
// documents, complementary information and payment dialogs. The rules live in nota/NFeManual and
// TMDNFe; the screens show, ask and call.
#include "core/Gancho.h"
#include "fiscal/invoice/nota/FinalizaNFe.h"
#include "fiscal/invoice/nota/NFCeManual.h"
#include "fiscal/invoice/nota/NFeManual.h"
#include "kit/DialogoCadastro.h"

#include <QMap>
#include <QSet>

class QComboBox;
class CampoData;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The registrations the manual NF-e screen opens, filled by the shell.
struct GanchosTelasNFe
{
    static constexpr const char *Registro = "GanchosTelasNFe";
    // The back office's customer registration on a customer (0: a new one).
    Gancho<void(int CLI_CODIGO)> cadastroCliente{Registro, "cadastroCliente"};
    // The store registration on a store.
    Gancho<void(int LOJ_CODIGO)> cadastroLoja{Registro, "cadastroLoja"};
    // The product registration on a product (0: none chosen), for a line whose product has no NCM.
    Gancho<void(int PRO_CODIGO)> cadastroProduto{Registro, "cadastroProduto"};
    static GanchosTelasNFe &instancia();
};

class TfrmConsNFe : public DialogoCadastro
{
    Q_OBJECT
public:
    // sTipoVendaNFe: "V" sale, "E" entry, "S" exit.
    static void ExibirForm(const QString &sTipoVendaNFe);
    explicit TfrmConsNFe(const QString &tipo);
    // The permission key of the console of that kind ("frmConsNFe", "FRMCONSNFEENTRADA", "FRMCONSNFESAIDA").
    static QString ChaveAcesso(const QString &tipo);
    // "Loja": the stores on which the user may open the console of its kind; enabled with several.
    // False when the user may open it on none (the console is then not shown).
    [[nodiscard]] bool preencherLojas();

    QWidget *pnlLoja;
    QComboBox *cbxLoja;
    CampoData *edtDataInicial, *edtDataFinal;
    QComboBox *cbxStatus;
    QLineEdit *edtControle, *edtCliente, *edtNomeCliente;
    QTableWidget *grdNFe;
    QPushButton *btConsultar, *btIncluir, *btAlterar, *btDetalhes, *btImprimir, *btFechar, *btCancelar, *btTransmitir, *btSefaz;
    QPushButton *btPesquisarCliente; // "[F2]" beside the customer

    void btConsultarClick();
    // "Consulta de Cliente" on the current store; a chosen customer is put in the code and confirmed.
    bool pesquisarCliente();
    void btIncluirClick();
    void btAlterarClick(bool detalhe);
    void btTransmitirClick();
    void btImprimirClick();
    void btCancelarClick();
    QList<Nfce::LinhaNFe> &linhas() { return m_linhas; }
    void marcar(int linha, bool marcado);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool escFecha(const QWidget *campo) const override;
    // A filter entered closes the list: Alterar, Cancelar and Transmitir wait for the next search.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void preencherGrade();
    void estadoBotoes();
    QString m_tipo;
    QList<Nfce::LinhaNFe> m_linhas;
    bool m_atualizacao = false;
};

// What the manual NF-e screen shows of its invoice, repeated on its dialogs' header panel.
struct DadosNota
{
    QString codCliente, cliente, notaFiscal, serie, data, controle;
    QString cpfCnpj; // the consumer's document, shown by the NFC-e's dialogs instead of the customer
};

// "Itens da Nota Fiscal Eletrônica": the lines of a manual NF-e in a grid. A line number typed
// ("Lancto") opens a new line (product, quantity, CFOP, tax panel) or shows a stored one, which is
// never edited: the user who may write is asked at once whether to remove it. Each save and removal
// changes the invoice's lines and totals; nothing reaches the database until the invoice is saved.
class TfrmVdItemNFe : public DialogoCadastro
{
    Q_OBJECT
public:
    // permissao: the user's level on the header screen (2 may add and remove lines).
    TfrmVdItemNFe(Nfce::NFeManual &nf, const QString &tipo, int permissao, const DadosNota &dados, int cfopPadrao, bool detalhe,
                  QWidget *pai);
    Nfce::ItemNFeManual item; // the line on show or being entered
    // "B" browse, "I" a new line being entered, "E" a stored line shown.
    QChar modo() const { return m_modo; }

    QWidget *pnlDadosNota, *pnlCadastro, *pnlItensNota, *pnlValores;
    QLineEdit *edtNumLancto;
    QLineEdit *cedItem, *edtItem, *edtUnNF, *ccyQtdeNF, *ccyVlrNF, *ccyVlrTotal, *cedCFOP, *edtCFO_DESCRICAO;
    QLabel *lblQtde, *lblVlrUn;
    QTabWidget *pgcImposto;
    QLineEdit *edtICM_CST, *edtPIS_CST, *edtCOF_CST;
    QComboBox *cbxOCS_CODIGO, *cbxCMI_CODIGO, *cbxCMS_CODIGO, *cbxCSO_CODIGO;
    QMap<Nfce::ImpostoItemNFe::Campo, QLineEdit *> campos;
    QTableWidget *dbgItensNota;
    QMap<QString, QLineEdit *> totais; // the totals panel by field name ("ccyVEN_VLRTOTAL", ...)
    QPushButton *btIncluir, *btExcluir, *btSalvar, *btCancelar, *btFechar;

    // Enter in the line number (and Incluir): a new number opens a line, a stored one is shown (and
    // its removal asked when the user may write); a number out of range is refused.
    virtual void confirmarLancto();
    // Entering the line number: the next number proposed, the line area cleared, browse mode.
    virtual void entrarLancto();
    // Leaving the line number while a line is open: false (told, focus back) when the number is out
    // of range or names another stored line.
    virtual bool sairLancto();
    // The product typed: the line and its taxes proposed from the registry.
    bool carregarProduto();
    // F2 on the item code: "Consulta de Produto" (or "Consulta de Item de Estoque" for a stock exit)
    // of the current store's active rows; the code chosen is filled as if typed.
    bool pesquisarItem();
    // The CFOP of the line against the invoice's way and the recipient's state; told when refused.
    bool conferirCFOP();
    // The panel's fields into the line; the CST rules run for what is typed. Nothing is computed:
    // a value typed by hand stays as typed.
    void lerCampos();
    // A field of the panel left: the one value that field leads to is computed (ICMS from its
    // base, rate and value fields, ST from its three, PIS and COFINS from their base and rate in
    // percent, Simples from its rate); every other field computes nothing.
    void calcularAoSair(Nfce::ImpostoItemNFe::Campo c);
    // The line into the panel's fields, opened and closed by the codes.
    void mostrarCampos();
    // Save (F5): the line checked and added to the invoice; true when it was.
    virtual bool btSalvarClick();
    // Delete (F4): the line shown removed from the invoice when the user confirms.
    void btExcluirClick();
    virtual void btCancelarClick();
    virtual void EstadoBotao();

protected:
    // The NFC-e's twin: its caption, its invoice panel (the consumer's document instead of the
    // customer), its buttons and the NCM in the grid.
    struct Gemea
    {
        QString titulo;
        bool consumidor = false;
    };
    TfrmVdItemNFe(Nfce::NFeManual &nf, const QString &tipo, int permissao, const DadosNota &dados, int cfopPadrao, bool detalhe,
                  QWidget *pai, const Gemea &gemea);
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // A CST left: its registry check, the rules, and for PIS and COFINS the field its code opened.
    void sairCST(QLineEdit *e);
    // Enter in a field of the tax panel: the next field, or the tab its codes lead to; false for
    // a widget outside the panel.
    bool enterNoPainel(QWidget *w);
    static constexpr int kPaginaPIS = 2, kPaginaCOFINS = 3, kPaginaCSOSN = 4;
    bool m_porEnter = false;
    bool m_porEsc = false; // Esc stepping back a field: leaving the ICMS base, its rate or the Simples rate computes nothing
    void limparDados();
    void mostrarLinha(const Nfce::ItemNFeManual &linha);
    // The save's first word: Salvar enabled, a user who may write, the CFOP accepted.
    bool conferirSalvar();
    Nfce::NFeManual &m_nf;
    QString m_tipo;
    int m_permissao;
    int m_cfopPadrao;
    bool m_detalhe;
    QChar m_modo = QLatin1Char('B');

private:
    void aplicarUnidade();
    void mostrarGrade();
    void mostrarTotais();
    void escolherLinhaGrade(int linha);
    bool m_consumidor = false;
    int m_mostrada = 0; // the stored line on show
    bool m_conferindo = false;
};

class TfrmVdNFe : public DialogoCadastro
{
    Q_OBJECT
public:
    // iCONTROLE 0: a new invoice; otherwise that sale of the cash date, read-only (bDetalhe) or for
    // change (bAltera).
    static void ExibirForm(const QString &tipo, int iCONTROLE, const QDate &dDATA, bool bDetalhe, bool bAltera);
    TfrmVdNFe(const QString &tipo, bool detalhe);
    // The stores the user may open the screen on ("FRMVDNFE"), the chosen one's access level set;
    // false (told) when there is none: the screen is not shown.
    [[nodiscard]] bool preencherLojas();

    Nfce::NFeManual nf;
    // "Loja": the stores the user may issue on; enabled with several, while the invoice is new
    // and has no lines.
    QWidget *pnlLoja;
    QComboBox *cbxLoja;
    void lojaEscolhida();
    QLineEdit *cedCliente, *edtCliente, *edtNotaFiscal, *edtSerie, *edtData, *cedCFOP, *edtCFO_DESCRICAO, *edtControle, *cedNOP_CODIGO,
        *edtNOP_DESCRICAO;
    // The CFOP's description beside its code (empty without a code); shown without the check.
    void mostrarDescricaoCFOP();
    QLineEdit *ccyVNE_VLRFRETE, *ccyVNE_VLRSEGURO, *ccyVNE_OUTRASDESPESAS, *ccyVEN_VLRDESCTO;
    QLabel *lblTotais;
    QComboBox *cbxFinalidade;
    QPlainTextEdit *mmVEN_INFADICIONAL;
    QTableWidget *grdItens;
    QPushButton *btItensNF, *btCupomRef, *btNFeRef, *btFinalizar, *btConfirmarNF, *btCancelarNF, *btFechar, *btExcluirItem, *btInfCompl;
    QPushButton *SpeedButton1; // a new customer
    // The look-up buttons beside the customer code, the CFOP and the nature: F2 in the field.
    QPushButton *btPesquisarCliente, *btPesquisarCFOP, *btPesquisarNatureza;

    // F2 on the customer code, the CFOP or the nature: the search of its registry; true when a row
    // was chosen (put in the field and confirmed as with Enter).
    bool pesquisar(QLineEdit *campo);
    // The customer code left: the customer check; an incomplete registration opens it and clears the code.
    void validarCliente();

    bool carregar(const QDate &data, int venda);
    // The header's fields into the invoice; false with the warning of the first refused field.
    bool lerCabecalho();
    void mostrar();
    void btItensNFClick();
    // The CFOP typed against the invoice's way and the recipient's state; a refusal is told, puts
    // the focus back on it and, with `limpar`, clears it.
    bool conferirCFOP(bool limpar);
    // Cancel on a sale invoice: nothing kept, the screen ready for a new invoice.
    void recomecar();
    // A new invoice's series and CFOP from the settings, its control number proposed.
    void proporPadroes();
    // The control number a new invoice would take now (the store's counter plus one), shown.
    void proporControle();
    void btReferenciaClick(int tipoDoc);
    // The invoice as the dialogs' header panel shows it.
    DadosNota dadosNota() const;
    int permissao() const { return m_permissao; }
    void btInfComplementarClick();
    void btFinalizarClick();
    // Save (F5): true when the invoice was written.
    bool btConfirmarNFClick();
    void EstadoBotao();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool escFecha(const QWidget *campo) const override;
    QString perguntaAoFechar() const override;
    void showEvent(QShowEvent *e) override;

private:
    // Entry and exit invoices, once the screen shows (after the invoice was loaded): the store is
    // the recipient, and the store's fixed CFOP of that way goes through the CFOP check.
    void destinatarioLoja();
    QString m_tipo;
    bool m_detalhe;
    bool m_mostrada = false;
    int m_permissao = 0; // the user's level on the chosen store: 2 may save
    // 'I' a new invoice, 'E' one opened for change, 'B' browsing (opened for detail, cancelled,
    // or the store list entered): only in 'B', or on an invoice no longer pending, does "Fechar"
    // offer itself (F7 and the close box close in every mode).
    char m_modo = 'I';
    // Esc stepping back a field: leaving the customer code checks nothing; a code so left unchecked
    // is checked when the field is next left forward.
    bool m_porEsc = false;
    bool m_clienteAConferir = false;
};

// "Lançamento de Documentos Referenciado": the fiscal coupons (ECF number and COO, checked against
// the sales of the last 60 days) or the other NF-e (access key) a manual sale NF-e refers to, in a
// grid by their number ("Lancto"). A number typed opens a new document or the one it names; each
// save and removal changes the invoice's list; nothing reaches the database until the invoice is
// saved.
class TfrmNFeDocReferenciado : public DialogoCadastro
{
    Q_OBJECT
public:
    // bNFeRef: NF-e keys; otherwise fiscal coupons.
    TfrmNFeDocReferenciado(Nfce::NFeManual &nf, bool bNFeRef, const DadosNota &dados, bool detalhe, QWidget *pai);
    // "B" browse, "I" a new document, "E" the document of the number typed.
    QChar modo() const { return m_modo; }

    QLineEdit *edtLancto, *dbeVDR_NUMECF, *dbeVDR_COO, *dbeVDR_CHAVENFEREF;
    QComboBox *cbxECF_SERIE; // "Nº Série do ECF", shown when the printer number names several printers
    QLabel *lblECF_SERIE;
    QTableWidget *grade; // "dbgNFe" or "dbgCupom"
    QPushButton *btIncluir, *btExcluir, *btSalvar, *btCancelar, *btFechar;

    // Enter in "Lancto" (and Incluir): the document of that number put in edit, or a new one.
    void confirmarLancto();
    // The printer number's serials; false (told, focus back) when it has none.
    bool lerSeries();
    // The coupon typed looked up; false (told, focus on the COO) when it is not found.
    bool conferirCupom();
    // Save (F5): the document kept under its number; true when it was.
    bool btSalvarClick();
    // Delete (F4): the document under the cursor removed when the user confirms.
    void btExcluirClick();
    void btCancelarClick();
    void EstadoBotao();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QList<const Nfce::DocReferenciado *> linhas() const;
    void mostrarGrade();
    void mostrarSeries(const QStringList &series);
    void proporLancto();
    void limparCampos();
    Nfce::NFeManual &m_nf;
    bool m_nfe;
    bool m_detalhe;
    QChar m_modo = QLatin1Char('B');
    int m_sequencia = 0;
    QStringList m_series;
    bool m_achado = false;         // the coupon typed was found by the check
    Nfce::DocReferenciado m_cupom; // what the check found
};

// "Informação Complementar": the register's texts an invoice carries, one row per code, picked by
// code (typed or looked up) and kept in the invoice's list; "(F8)" opens the register for a text
// it lacks. Nothing reaches the database until the invoice is saved; read-only when the invoice is
// only shown.
class TfrmInfComplementarNFe : public DialogoCadastro
{
    Q_OBJECT
public:
    TfrmInfComplementarNFe(Nfce::NFeManual &nf, bool bDetalhe, QWidget *pai);
    // "B" browse, "I" a new row.
    QChar modo() const { return m_modo; }

    QTableWidget *dbgNFe; // "Informação Complementar"
    QLineEdit *edCodigo, *edtInfDescricao;
    QPushButton *btnPesquisar, *btnIncluirInfComplementar;
    QPushButton *btIncluir, *btExcluir, *btSalvar, *btCancelar, *btFechar;

    void btIncluirClick();
    // The code left: its text from the register; false (told, focus back) when it has none.
    bool conferirCodigo();
    // Save (F5): the new row kept; true when it was.
    bool btSalvarClick();
    // Delete (F4): the row under the cursor removed when the user confirms.
    void btExcluirClick();
    void btCancelarClick();
    // "(F8)": the register of the texts.
    void btnIncluirInfComplementarClick();
    bool pesquisar();
    void EstadoBotao();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostrarGrade();
    Nfce::NFeManual &m_nf;
    bool m_detalhe;
    QChar m_modo = QLatin1Char('B');
};

// "Finalização da Venda": the payments of a manual invoice (rules in nota/FinalizaNFe), opened by
// the manual NF-e screen's "Finalizar (F4)"; read-only when the invoice is only shown.
class TfrmFinalizaVdNFe : public DialogoCadastro
{
    Q_OBJECT
public:
    // Writes the payments, the change and the credit voucher into `nf` as they are saved.
    static void ExibirForm(Nfce::NFeManual &nf, Currency total, bool bDetalhe);
    TfrmFinalizaVdNFe(Nfce::NFeManual &nf, Currency total, bool detalhe, QWidget *pai = nullptr);

    Nfce::FinalizaNFe fin;
    QLineEdit *edCodigo, *edtFinalizador, *ccyValor, *ccyTotalNota, *ccyTotalPago, *ccyTroco;
    QLabel *lblTroco;
    QTableWidget *dbgNFe;
    QPushButton *btnIncluir, *btnExcluir, *btnSalvar, *btnCancelar, *btnSair;

    void edCodigoEnter();
    void btnSalvarClick();
    void mostrar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
};

// "Nota Fiscal Eletrônica ao Consumidor": an issued NFC-e shown from the NFC-e/SAT console. Opened
// for change, its CFOP and nature of operation (and, on its item screen, each line's CFOP) can be
// corrected before the console sends it again; the rules live in nota/NFCeManual.
class TfrmVdNFCe : public DialogoCadastro
{
    Q_OBJECT
public:
    // False when the invoice could not be shown ("Não foi possível exibir a nota.").
    static bool ExibirForm(int iCONTROLE, const QDate &dDATA, bool bDetalhe, bool bAltera);
    explicit TfrmVdNFCe(bool detalhe);
    // "Loja": the stores on which the user may open this screen ("frmVdNFCe"); enabled with several
    // while the document is only shown. The store chosen becomes the current one and gives the
    // user's access level (2 may save).
    QWidget *pnlLoja;
    QComboBox *cbxLoja;
    void lojaEscolhida();
    int permissao() const { return m_permissao; }
    // The store's registration must carry what an invoice of it needs: otherwise its missing fields
    // are told, the store registration opens on the store and the answer is false. A store not found
    // is told and passes.
    bool ValidarNFCeLoja();
    bool carregar(const QDate &data, int venda);
    // "Itens [F3]": the item screen on the line numbers of the document.
    void btItensNFClick();
    // Save (F5): the corrected CFOP and nature stored; true when they were.
    bool btnSalvarClick();
    // Every field locked, then the ones this document lets change opened.
    void HabilitarDesabilitarCampos();

    Nfce::NFeManual nf;
    Nfce::DadosNFCe dados;
    QLineEdit *edtCPFCNPJ, *edtCodCliente, *edtNomeCliente, *edtNotaFiscal, *edtSerie, *dedData, *edtControle, *cedCFOP, *edtCFO_DESCRICAO,
        *cedNOP_CODIGO, *edtNOP_DESCRICAO, *edtChave, *edtSerieSAT, *edtSessaoSAT;
    QLineEdit *ccyVNE_VLRFRETE, *ccyVNE_VLRSEGURO, *ccyVNE_OUTRASDESPESAS, *ccyVEN_VLRDESCTO;
    QComboBox *cbxFinalidade;
    QLabel *lblTotais, *lblMotiCanc;
    QPlainTextEdit *mmMotiCanc;
    QTableWidget *grdItens;
    QPushButton *btItensNF, *btFinalizar, *btnSalvar, *btnCancelar, *btnSair;
    // The look-up buttons beside the CFOP and the nature: F2 in the field.
    QPushButton *btPesquisarCFOP, *btPesquisarNatureza;
    // F2 on the CFOP or the nature (when it may be changed): the search of its registry, a chosen
    // row confirmed as when leaving the field.
    void pesquisar(QLineEdit *campo);
    // The lines whose CFOP was corrected on the item screen (they keep it at the save).
    const QSet<int> &linhasCorrigidas() const { return m_linhasCorrigidas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool escFecha(const QWidget *campo) const override;
    void showEvent(QShowEvent *e) override;

private:
    void mostrarItens();
    bool m_detalhe;
    int m_permissao = 0;
    bool m_lojaVerificada = false;
    QSet<int> m_linhasCorrigidas;
};

// "Itens da Nota Fiscal Eletrônica ao Consumidor": the twin of the NF-e item screen on one line of
// an issued NFC-e. It adds and removes nothing: the line named is shown (its product, its registry
// CFOP or the header's, its stored taxes) and, while the sale is finished and its document was
// rejected, its CFOP is the one field that can change; the save puts it on the line and closes.
// Nothing is written here: the header screen stores it.
class TfrmVdItemNFCe : public TfrmVdItemNFe
{
    Q_OBJECT
public:
    // lancto: the line to show. dados.cpfCnpj, notaFiscal, serie, data and controle fill the
    // invoice panel; the CFOP of the header (nf.CFO_CODIGO) is proposed for a product without one.
    TfrmVdItemNFCe(Nfce::NFeManual &nf, const Nfce::DadosNFCe &estado, int lancto, int permissao, const DadosNota &dados, bool detalhe,
                   QWidget *pai);
    int linhaCorrigida = 0; // the line whose CFOP the save changed
    // The CFOP can be corrected: a finished sale whose document was rejected, not opened for detail.
    bool corrigivel() const { return m_corrigivel; }

    // What the screen does once it is up: the focus on the line number, then the line received
    // shown (a user below level 2 is told she may not change it) and the focus on the CFOP.
    void abrir();
    // The line named by the line number shown with its product's registry data (with `avisar`, a
    // product not found or without NCM is told); false when there is no such line.
    bool exibirDadosItem(bool avisar = true);

    void confirmarLancto() override;
    void entrarLancto() override;
    bool sairLancto() override;
    bool btSalvarClick() override;
    void btCancelarClick() override;
    void EstadoBotao() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Every field locked, then the CFOP alone opened when the document can be corrected.
    void HabilitarDesabilitarCampos(bool liberar);
    void focarCFOP();
    int m_lancto;
    bool m_corrigivel;
    bool m_aberta = false;
};

// "EMISSÃO NF-E PARA CONTROLE DE ESTOQUE" (the operational menu's stock NF-e): the NF-e console of
// entry ("NF-e de Entrada") or exit ("NF-e de Saída") invoices, with the cash register open.
namespace TfrmMenuNFeEstoque {
void ExibirForm();
}

// The console's hooks (the reason box of a cancellation) and the operational menu's stock NF-e.
void RegistrarTelasNFe();
