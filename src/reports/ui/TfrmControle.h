#pragma once
// The screens of the control and back-office reports, each on the report frame: the customer
// registry with its export ("Consulta Cadastro de Clientes"), the sale products, the item
// observations, the cheques, the discounts, the cancelled items, the credit vouchers and the
// product movement with cost and by operator.
#include "reports/ControleHora.h"
#include "reports/ui/TelaRelatorio.h"

#include <vector>

class GrupoOpcoes;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Relatorios {

// A code typed with the name it stands for beside it: F2 (or its button) opens the lookup, leaving
// the field looks the name up and refuses a code that does not exist.
struct CampoCodigo
{
    QLineEdit *codigo = nullptr;
    QLineEdit *nome = nullptr;
    QString titulo, tabela, colunaCodigo, colunaNome, condicao; // condicao uses :L for the store
    QString inexistente;                                        // the warning for an unknown code
    std::function<int()> loja;
    // Narrows the lookup (not the check) further: an " AND ..." clause, its values added to the
    // parameters given.
    std::function<QString(SqlParams &)> restricaoPesquisa;
    // -1 when the field is blank.
    int valor() const;
    // Fills the name; false (warned, focus back) when the code does not exist.
    bool conferir();
    bool pesquisar();
    SqlParams parametrosCondicao{}; // the values of condicao's own parameters, besides :L
    // The lookup's option and column for the name; empty: "Descrição" (or "Nome" without a name field).
    QString rotuloNome{};
    // A search option or a grid column of the lookup: its caption and its column (a money column
    // shown as such).
    struct Coluna
    {
        QString rotulo, campo;
        bool valor = false;
    };
    // When given, the lookup's own options and grid columns, in their order, instead of the name
    // and "Código".
    std::vector<Coluna> opcoesPesquisa{}, colunasPesquisa{};
    // When set, the lookup opens only if it passes (it tells why not).
    std::function<bool()> antesPesquisa{};
    // A code picked in the lookup is confirmed with an Enter to the field, as if typed (the field's
    // check runs on that Enter, see TelaRelatorio::conferirAoSair); else it is only checked and the
    // focus stays.
    bool enterNaEscolha = true;
};

// A code field that takes digits only, up to `max` of them.
QLineEdit *campoNumerico(QWidget *pai, const QString &nome, int max);
// The audit row of a report run (action 5) under the terminal's own store.
void auditar(int modulo);
// The file of that name in the terminal's report folder.
QString arquivoTemporario(const QString &nome);
// Writes the text to the file and shows it in the viewer; false (told) when it cannot be written.
[[nodiscard]] bool mostrarArquivo(const QString &arquivo, const QByteArray &texto, const QString &titulo, const QString &nomeSalvar);

} // namespace Relatorios

class TfrmConsClienteRetaguarda : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsClienteRetaguarda(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtCodigo, *edtNomeCliente, *edtDiaInicial, *edtMesInicial, *edtDiaFinal, *edtMesFinal;
    QComboBox *cbxBloqueado, *cbxbrinde, *cbxTipoConsulta, *cbxOrdenacao;
    QPushButton *btnExportar;
    QLabel *lblDados;
    // The export as F5 runs it.
    void btnExportarClick();

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    QString semResultado() const override { return {}; } // an empty list says nothing: the grid is empty
    void aposSemResultado() override;
    void aposResultado() override;
    void limparResultado() override;
    int moduloAuditoria() const override { return 46; }
    int numeroRelatorio() const override { return 23; }
    void btnImprimirClick() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Controle::FiltroCliente filtro() const;
    void mostrarDados();
    Relatorios::CampoCodigo m_cliente;
};

class TfrmConsProdutoRetaguarda : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsProdutoRetaguarda(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtCodigo, *edtdescricao;
    QComboBox *cbxSituacao;
    GrupoOpcoes *rdordenacao;

    // The screen opens on the group.
    QWidget *focoInicial() const override;

protected:
    // An unknown group is told before the wait box goes up.
    bool validarFiltros() override { return m_grupo.conferir(); }
    std::optional<Relatorios::Tabela> consultar() override;
    // Nothing found: back to the store.
    void aposSemResultado() override;
    void mostrarTotais() override {}
    int moduloAuditoria() const override { return 47; }
    int numeroRelatorio() const override { return 22; }
    void btnImprimirClick() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCodigo m_grupo;
};

class TfrmConsCadObservacao : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsCadObservacao(QWidget *parent = nullptr);
    static void ExibirForm();

    GrupoOpcoes *rdordenacao;
    // Runs the list for the store and order chosen; false when the store has no observation.
    bool Consultar();

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void btnImprimirClick() override;
    void limparResultado() override {}
};

class TfrmConsCheque : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsCheque(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbCheque, *rbPeriodo;
    QLineEdit *edtCHQ_BANCO, *edtCHQ_AGENCIA, *edtCHQ_AGENCIADV, *edtCHQ_CONTA, *edtCHQ_CONTADV, *edtCHQ_NUMERO,
        *edtCHQ_CORRENTISTA, *edtCHQ_CPFCNPJ;
    QLabel *lbTotal;
    // The paying sale of the current row: its date, terminal, opening, operator and mode, its number
    // under the mode's caption (`lblControle`: "Controle", "Pedido" or "Nota"), the table or card
    // (`lblNumero1` over `pnlNumero`) and the courier (`lblEntregador` over `pnlEntregador`).
    QLabel *lblData, *lblPDV, *lblAbertura, *lblOperador, *lblVenda, *lblControle, *lblValorControle, *lblNumero1, *lblEntregador;
    QWidget *pnlNumero, *pnlEntregador;
    // The screen opens on the first field of the search kind: the bank, or the initial date.
    QWidget *focoInicial() const override;
    QLabel *lblValorNumero, *lblValorEntregador;
    void rgTipoClick();
    // dsChequeDataChange: the sale panel follows the current row.
    void mostrarVenda(int linha);

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 63; }
    int numeroRelatorio() const override { return 71; }
    void btnImprimirClick() override;
    // The cheque and date fields close the result shown (the total and the print button stay as
    // they are); the store combo changes nothing.
    void aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo) override;
    void limparResultado() override;

private:
    Controle::FiltroCheque filtro() const;
    void esvaziarVenda();
};

class TfrmConsDesconto : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsDesconto(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbDetalhado, *rbResumido;
    // cbxLojaClick: the store chosen becomes the store worked on and the focus goes to the
    // initial date; without a store, the warning.
    void cbxLojaClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void btnImprimirClick() override;
    void limparResultado() override {}
    // F6 confirms whatever Shift, Ctrl or Alt is held.
    void keyPressEvent(QKeyEvent *e) override;
    // Shown on a store already worked on, the screen runs the store choice.
    void showEvent(QShowEvent *e) override;

private:
    bool m_mostrada = false;
};

class TFrmConsCuponsCancelados : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TFrmConsCuponsCancelados(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtPDV, *edtPDV_DESCRICAO, *edtAbertura;
    QComboBox *CbxTipoVenda, *cbxCancelamento;

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override {}
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCodigo m_pdv;
    bool m_gerente = false;
    QString m_identCanc; // the setting upper-cased, what a template takes
};

class TfrmConsMovContraVale : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMovContraVale(QWidget *parent = nullptr);
    static void ExibirForm();

    GrupoOpcoes *rdordenacao;
    QLabel *lbAberto, *lbCancelado, *lbRecebidos;
    // The panel of the current voucher: number, situation, new number, and when, where and by
    // whom it was received or cancelled.
    QLabel *lblNumero, *lblSituacao, *lblCodNovo, *lblDataRC, *lblHoraRC, *lblPDVRC, *lblAberturaRC, *lblOperadorRC;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    void limparResultado() override;
    int moduloAuditoria() const override { return 64; }
    int numeroRelatorio() const override { return 34; }
    void btnImprimirClick() override;
    // A filter entered keeps the result and its totals on screen; printing waits for the next consult.
    void aoEntrarFiltro(QWidget *, Qt::FocusReason) override;

private:
    void mostrarVale(int linha);
    bool m_consultou = false; // a consult passed its checks and ran
};

class TfrmConsMovProduto : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMovProduto(QWidget *parent = nullptr);
    static void ExibirForm();

    QComboBox *cbxTipoVenda;
    GrupoOpcoes *rdordenacao;
    QLineEdit *edtPDVFechato, *edtNomePDVFechato, *edtAberturaFechato, *edtPDVLancto, *edtNomePDVLancto, *edtAberturaLancto;
    QLineEdit *edtGrupo, *edtdescricao, *edtProduto, *edtdescricaoproduto;
    QLabel *lbtotgeral = nullptr, *lbtotcusto = nullptr, *lbtotlucrobruto = nullptr;
    virtual void rdordenacaoClick();
    // With one store in the combo the screen opens on the initial date.
    QWidget *focoInicial() const override;

protected:
    // A period without movement shows empty grids and zero totals, with no message.
    QString semResultado() const override { return {}; }
    // The filters shared with the movement by hour, which has no NF-E sale type and sorts only by
    // code or description.
    TfrmConsMovProduto(const QString &nomeForm, const QString &titulo, bool porHora, QWidget *parent);
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 48; }
    int numeroRelatorio() const override { return 24; }
    void btnImprimirClick() override;
    void keyPressEvent(QKeyEvent *e) override;

    Controle::FiltroMovimento filtro() const;
    Relatorios::CampoCodigo m_pdvFechamento, m_pdvLancamento, m_grupo, m_produto;

private:
    Controle::TotaisMovimento m_totais;
};

class TfrmConsMovProdOperador : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMovProdOperador(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtOperador, *edtDescOperador, *edtGrupo, *edtdescricao, *edtProduto, *edtdescricaoproduto;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void btnImprimirClick() override;
    void limparResultado() override {}
    void keyPressEvent(QKeyEvent *e) override;
    int moduloAuditoria() const override { return 49; }
    // A user of a single store starts on the period.
    QWidget *focoInicial() const override;
    // Fills the stores and shows `t` modally, with no backdrop.
    static void abrir(TfrmConsMovProdOperador &t);

    // What a variant of the report (by cash date) does differently: its query, its text and the
    // viewer's title.
    virtual Relatorios::Consulta consultaMovimento(const Controle::FiltroMovimento &f) const { return Controle::MovimentoOperador(f); }
    virtual void escreverTexto(ArquivoImpressao &F, const tImpressora &imp, const Controle::CabecalhoOperador &c, int largura, bool impressora,
                               bool porProduto, const Relatorios::Tabela &t) const
    {
        Controle::TextoMovimentoOperador(F, imp, c, largura, impressora, porProduto, t);
    }
    virtual QString tituloVisualizacao() const { return QStringLiteral("Relatório de Movimentação de Produtos por Operador - Resumido"); }

    Relatorios::CampoCodigo m_operador, m_grupo, m_produto;
};

// Registers the control reports on the back-office reports menu.
void RegistrarRelatoriosControle();

// "Movimentação de Produtos de Venda Por Hora": the movement filters, "Opção" (quantity or value),
// "Tipo" (detailed per cash date or summary) and "Salvar [F5]", which writes the rows shown to
// "MovProdutoHora.csv". The screen does not print.
class TfrmConsMovProdutoHora : public TfrmConsMovProduto
{
    Q_OBJECT
public:
    explicit TfrmConsMovProdutoHora(QWidget *parent = nullptr);
    static void ExibirForm();

    GrupoOpcoes *rdOpcao, *rgTipo;
    QPushButton *btnSalvar;
    QLabel *lbTotalVenda;
    void rdordenacaoClick() override;
    void btnSalvarClick();

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 48; }
    int numeroRelatorio() const override { return 0; } // prints nothing
    void btnImprimirClick() override {}
    void keyPressEvent(QKeyEvent *e) override;

private:
    Controle::FiltroHora filtroHora() const;
    void ajustarColunas();
    bool m_consultou = false; // the last consult passed its checks and ran
};

// "Consulta de Sangria": the withdrawals of a store in a period, by terminal, opening and whether
// cancelled; a grid only. Going back to the store or the initial date after a consult clears the
// result and the period, terminal and opening.
class TfrmConsSangria : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsSangria(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *cedCodigoPDV, *edtnomePDV, *edtAbertura;
    QComboBox *cbxCancelado;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    // The grid only: a total over every row listed would count the cancelled withdrawals too.
    void mostrarTotais() override {}
    QString semResultado() const override { return QStringLiteral("Não existem sangrias a serem exibidas."); }
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 57; }
    QString textoAuditoria() const override;
    void aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCodigo m_pdv;
};

// "Consulta de Cupom Promocional": the coupons validated in the sales of a period, by validation
// type and synchronisation status; a grid only, with the total of the payments they stand for.
class TfrmConsTicket : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsTicket(QWidget *parent = nullptr);
    static void ExibirForm();

    QComboBox *cbxValidacaoTicket, *cbxStatus;
    QLabel *lbltotal;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    QString semResultado() const override { return QStringLiteral("Pesquisa não encontrada."); }
    void aposSemResultado() override;
};

// The sales that took a registered discount (the discount menu's second button): terminal,
// discount and authorising user filters, grouped by user or by date; view first, then print.
class TfrmConsDescPreCad : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsDescPreCad(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtPDV, *edtNomePDV, *edtAbertura, *edtDesconto, *edtNomeDesc;
    QPushButton *btnPDV, *btnDesconto;
    QComboBox *cbxUsuario;
    QRadioButton *rbUsuario, *rbData;

    Controle::FiltroDescPreCad filtro() const;
    // "Confirmar [F6]": checks the period, then shows the report and offers to print it.
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    // F6 and F7 act with Shift, Ctrl or Alt held as well.
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The code left in the field: blank is every one; not a number above 0 or not registered is
    // refused (warned, emptied, focus back).
    [[nodiscard]] bool conferirCodigo(Relatorios::CampoCodigo &c, const QString &invalido);
    Relatorios::CampoCodigo m_pdv, m_desconto;
};
