#pragma once
// The screens of the service staff reports, each on the report frame: the store, the period and
// the report's own filters; "Confirmar [F6]" checks them, writes the 80-column report, shows it,
// offers to print it on the report's printer (in the printer's width) and writes the audit row. A
// report whose printer prints through Windows fills its template instead.
#include "reports/staff/Equipe.h"
#include "reports/staff/TextoEquipe.h"
#include "reports/ui/TfrmControle.h"

class QRadioButton;

namespace Equipe {

// The common flow of the screens.
class TelaEquipe : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    TelaEquipe(const QString &nomeForm, const QString &titulo, QWidget *parent = nullptr);

    QPushButton *btnConfirmar;
    // "Confirmar [F6]".
    void btnConfirmarClick();

protected:
    struct Saida
    {
        int relatorio = 0, modulo = 0;
        QString arquivo, tituloVisualizador, pergunta, vazio;
        bool windows = true;         // the printer may print through a template
        bool pergunta80 = false;     // a printer of fewer than 80 columns is asked about first
        int diasMaximos = 0;         // the longest period, 0: any
        bool gerenciador = false;    // the printed copy goes through the store's print jobs
        QString mensagemDias;
        QString nomeSalvar;          // the name the viewer offers when saving; empty: the file's
        // An empty result is a warning that leaves the focus where it was, and the run is still
        // audited (else the "ATENÇÃO" box, the focus on the first date, no audit row).
        bool vazioAuditado = false;
        // The wait box is up while the query runs too (else only while the text is written).
        bool esperaNaConsulta = false;
        // The viewer's file lies in the root of drive C: (the data folder on this machine, as
        // every folder named by a drive root) instead of the temporary report folder.
        bool naRaiz = false;
    };
    virtual Saida saida() const = 0;
    static Saida saidaDe(int relatorio, int modulo, const QString &arquivo, const QString &titulo, const QString &pergunta, const QString &vazio,
                         bool windows = true);
    // The screen's filters, before the period (`antes`) or after it; false: told, focus on the field.
    virtual bool validarEquipe(bool antes) { return true; }
    // The screen's filters checked once both dates are valid, before their order.
    virtual bool validarEntreDatas() { return true; }
    // Runs the query into the screen's result; false when the database refused it (told).
    virtual bool consultarEquipe() = 0;
    virtual bool vazio() const = 0;
    virtual void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) = 0;
    // The rows the report's template prints in place of running the query; none: the template
    // runs the screen's query (`consultaModelo`).
    virtual const Relatorios::Tabela *linhasModelo() { return nullptr; }

    Cabecalho cabecalhoEquipe() const;
    int abertura() const;
    // The store chosen (the program's store from then on).
    int loja();
    QLineEdit *edtAbertura = nullptr;
    QDate m_ini, m_fim;
    bool m_f2Confirma = false; // F2 (outside a code field) runs "Confirmar [F6]"
    Relatorios::CampoCodigo *m_pesquisaF2 = nullptr; // F2 outside a code field opens this lookup

    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void btnImprimirClick() override {}
    // Enter in a field marked with consultaNoEnter runs "Confirmar [F6]".
    void executarAcao() override { btnConfirmarClick(); }
    void keyPressEvent(QKeyEvent *e) override;

    // Builders of the filters: a labelled code field with its lookup; a cash opening field (Enter
    // in it runs "Confirmar [F6]" unless the screen says seguirNoEnter); a choice of radio buttons.
    Relatorios::CampoCodigo campoCodigo(const QString &rotulo, const QString &nomeCampo, const QString &nomeDescricao);
    // F2 in the field (or its button) opens the field's lookup; `c` lives as long as the screen.
    void ligarPesquisa(Relatorios::CampoCodigo &c);
    QLineEdit *campoAbertura();
    std::vector<QRadioButton *> opcoes(const QString &titulo, const QStringList &itens);
    static int escolha(const std::vector<QRadioButton *> &r);

private:
    std::vector<Relatorios::CampoCodigo *> m_pesquisas;
};

// A screen whose report is the rows of one query.
class TelaTabelaEquipe : public TelaEquipe
{
    Q_OBJECT
public:
    using TelaEquipe::TelaEquipe;

protected:
    virtual Relatorios::Consulta consultaEquipe() = 0;
    bool consultarEquipe() override;
    bool vazio() const override { return m_t.vazia(); }
    // The values every delivery template gets, with its title.
    SqlParams parametrosEntrega(const QString &titulo) const;
    Relatorios::Tabela m_t;
};

// Delivery fees per courier or per date ("Consulta Taxa de Entrega - por Período Detalhado").
class TfrmConsTxEntregaDetalhado : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsTxEntregaDetalhado(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edtCodigo, *edtdescricao;
    std::vector<QRadioButton *> rgAgrupamento;

protected:
    Saida saida() const override;
    bool validarEquipe(bool antes) override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    SqlParams parametrosModelo() const override;

private:
    Relatorios::CampoCodigo m_entregador;
};

// Delivery fees per courier by value.
class TfrmConsTxEntregaTxResumido : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsTxEntregaTxResumido(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    Saida saida() const override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    SqlParams parametrosModelo() const override;
};

// Delivery fees, one line per courier.
class TfrmConsTxEntregaResumido : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsTxEntregaResumido(QWidget *parent = nullptr);
    static void ExibirForm();

protected:
    Saida saida() const override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    SqlParams parametrosModelo() const override;
};

// Cancelled delivery orders with their justification.
class TfrmConsCancelamentoDelivery : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsCancelamentoDelivery(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edtPDV, *edtNumPedido;

protected:
    Saida saida() const override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
};

// The service charge family: per waiter and day, per waiter, per waiter and product.
class TelaServico : public TelaEquipe
{
    Q_OBJECT
public:
    enum class Tipo { Detalhado, Resumido, Produto };
    TelaServico(Tipo tipo, QWidget *parent = nullptr);
    QLineEdit *edtCodigo = nullptr, *edtGrupo = nullptr, *edtCodigoProduto = nullptr, *edtPorcTxServIni, *edtPorcTxServFim;
    std::vector<QRadioButton *> rgTipoVenda;

protected:
    Saida saida() const override;
    bool validarEquipe(bool antes) override;
    bool consultarEquipe() override;
    bool vazio() const override { return m_linhas.empty(); }
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    SqlParams parametrosModelo() const override;
    const Relatorios::Tabela *linhasModelo() override;

private:
    TipoVenda tipoVenda() const;
    Tipo m_tipo;
    Relatorios::CampoCodigo m_garcom, m_grupo, m_produto;
    std::vector<LinhaServico> m_linhas;
    Relatorios::Tabela m_modelo;
};

class TfrmConsTxServicoMesaDetalhado : public TelaServico
{
    Q_OBJECT
public:
    explicit TfrmConsTxServicoMesaDetalhado(QWidget *parent = nullptr) : TelaServico(Tipo::Detalhado, parent) {}
    static void ExibirForm();
};
class TfrmConsTxServicoMesaResumido : public TelaServico
{
    Q_OBJECT
public:
    explicit TfrmConsTxServicoMesaResumido(QWidget *parent = nullptr) : TelaServico(Tipo::Resumido, parent) {}
    static void ExibirForm();
};
class TfrmConsTxServicoMesaProduto : public TelaServico
{
    Q_OBJECT
public:
    explicit TfrmConsTxServicoMesaProduto(QWidget *parent = nullptr) : TelaServico(Tipo::Produto, parent) {}
    static void ExibirForm();
};

// The tips by sale type, per date or totalled, on a grid ("Consultar [F2]", "Imprimir [F6]").
class TfrmConsGorjeta : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsGorjeta(QWidget *parent = nullptr);
    static void ExibirForm();
    std::vector<QRadioButton *> rgFiltro;
    QLabel *lbVdBalcao, *lbvdDelivery, *lbVdMesa, *lbvdCartao, *lblVdManual, *lbTotalGeral;
    // "Imprimir [F6]": the template, or the 80-column text on the report's printer.
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    void limparResultado() override;
    int moduloAuditoria() const override { return 78; }
    int numeroRelatorio() const override { return 69; }

private:
    bool totalizado() const;
};

// Courier tips: per courier, per order or per courier and date.
class TfrmConsGorjetaEntregador : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsGorjetaEntregador(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edtEntregador, *edtNome;
    std::vector<QRadioButton *> rgTipo;

protected:
    Saida saida() const override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Relatorios::CampoCodigo m_entregador;
    // Whether the typed code is an active courier of the store: fills the name, else "TODOS".
    [[nodiscard]] bool ConsultaEntregador();
};

// Courier revenue and fees, grouped by courier or by date.
class TfrmConsFatEntregador : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    explicit TfrmConsFatEntregador(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edtCodigo, *edtdescricao;
    std::vector<QRadioButton *> rgAgrupamento;

protected:
    Saida saida() const override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;
    SqlParams parametrosModelo() const override;

private:
    Relatorios::CampoCodigo m_entregador;
};

// The waiters' revenue: per waiter and day, per waiter, per waiter and product.
class TelaGarcom : public TelaTabelaEquipe
{
    Q_OBJECT
public:
    enum class Tipo { Detalhado, Resumido, Produto };
    TelaGarcom(Tipo tipo, QWidget *parent = nullptr);
    QLineEdit *edtCodigo = nullptr, *edtGrupo = nullptr, *edtCodigoProduto = nullptr;
    std::vector<QRadioButton *> rgTipoVenda;

protected:
    Saida saida() const override;
    bool validarEquipe(bool antes) override;
    bool validarEntreDatas() override;
    Relatorios::Consulta consultaEquipe() override;
    void escrever(ArquivoImpressao &F, int W, const tImpressora *imp) override;

private:
    QStringList linhasFiltro() const;
    Tipo m_tipo;
    Relatorios::CampoCodigo m_garcom, m_grupo, m_produto;
};

class TfrmConsFatGarcomDetalhado : public TelaGarcom
{
    Q_OBJECT
public:
    explicit TfrmConsFatGarcomDetalhado(QWidget *parent = nullptr) : TelaGarcom(Tipo::Detalhado, parent) {}
    static void ExibirForm();
};
class TfrmConsFatGarcomResumido : public TelaGarcom
{
    Q_OBJECT
public:
    explicit TfrmConsFatGarcomResumido(QWidget *parent = nullptr) : TelaGarcom(Tipo::Resumido, parent) {}
    static void ExibirForm();
};
class TfrmConsFatGarcomProduto : public TelaGarcom
{
    Q_OBJECT
public:
    explicit TfrmConsFatGarcomProduto(QWidget *parent = nullptr) : TelaGarcom(Tipo::Produto, parent) {}
    static void ExibirForm();
};

} // namespace Equipe
