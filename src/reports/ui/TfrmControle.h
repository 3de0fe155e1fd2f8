#pragma once
// The screens of the control and back-office reports, each on the report frame: the customer
// registry with its export ("Consulta Cadastro de Clientes"), the sale products, the item
// observations, the cheques, the discounts, the cancelled items, the credit vouchers and the
// product movement with cost and by operator.
#include "reports/Controle.h"
#include "reports/ui/TelaRelatorio.h"

class QComboBox;
class QLabel;
class QLineEdit;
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
    // -1 when the field is blank.
    int valor() const;
    // Fills the name; false (warned, focus back) when the code does not exist.
    bool conferir();
    bool pesquisar();
};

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
    void aposSemResultado() override;
    void aposResultado() override;
    void limparResultado() override;
    int moduloAuditoria() const override { return 46; }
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
    QComboBox *cbxSituacao, *rdordenacao;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override {}
    int moduloAuditoria() const override { return 47; }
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

    QComboBox *rdordenacao;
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
    void rgTipoClick();

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 63; }
    void btnImprimirClick() override;

private:
    Controle::FiltroCheque filtro() const;
};

class TfrmConsDesconto : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsDesconto(QWidget *parent = nullptr);
    static void ExibirForm();

    QRadioButton *rbDetalhado, *rbResumido;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void btnImprimirClick() override;
    void limparResultado() override {}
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
};

class TfrmConsMovContraVale : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMovContraVale(QWidget *parent = nullptr);
    static void ExibirForm();

    QComboBox *rdordenacao;
    QLabel *lbAberto, *lbCancelado, *lbRecebidos;

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 64; }
    void btnImprimirClick() override;
};

class TfrmConsMovProduto : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMovProduto(QWidget *parent = nullptr);
    static void ExibirForm();

    QComboBox *cbxTipoVenda, *rdordenacao;
    QLineEdit *edtPDVFechato, *edtNomePDVFechato, *edtAberturaFechato, *edtPDVLancto, *edtNomePDVLancto, *edtAberturaLancto;
    QLineEdit *edtGrupo, *edtdescricao, *edtProduto, *edtdescricaoproduto;
    QLabel *lbtotgeral, *lbtotcusto, *lbtotlucrobruto;
    void rdordenacaoClick();

protected:
    bool validarFiltros() override;
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    int moduloAuditoria() const override { return 48; }
    void btnImprimirClick() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Controle::FiltroMovimento filtro() const;
    Relatorios::CampoCodigo m_pdvFechamento, m_pdvLancamento, m_grupo, m_produto;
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

private:
    Relatorios::CampoCodigo m_operador, m_grupo, m_produto;
};

// Registers the control reports on the back-office reports menu.
void RegistrarRelatoriosControle();
