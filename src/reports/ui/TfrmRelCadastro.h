#pragma once
// The screens of the fiscal movement by tax rate ("Relatório de Movimentação Fiscal"), the banners
// ("Relatório de Banner"), the promotion items by product ("Relatório de Promoção por Produto") and
// the specific loyalty programmes ("Programa de Fidelidade Específico"): each collects the store,
// the period and its filters, shows its 80-column text in the viewer and then offers to print it
// (the fiscal movement prints straight away on its receipt printer).
#include "reports/RelatoriosCadastro.h"
#include "reports/ui/TelaRelatorio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Relatorios {

// A code typed with its name beside it, looked up in its registration table on leaving: a code
// that does not exist, or is not active, is warned, emptied and given the focus back.
struct CampoCadastro
{
    QLineEdit *codigo = nullptr, *nome = nullptr;
    QPushButton *botao = nullptr;
    QString tabela, colunaCodigo, colunaNome, colunaAtivo; // colunaAtivo empty: inactive rows accepted
    QString entidade;                                       // "Produto", "Promoção"...
    bool feminino = false;
    QString inexistente;   // the warning of a missing code when not "<entidade> não encontrado."
    QString titulo;        // of the search dialog
    QString condicaoBusca; // extra condition of the search dialog, after the store
    int valor() const;     // 0 when blank
    Controle::CodigoFiltro filtro() const;
    [[nodiscard]] bool conferir();
    bool pesquisar();
};

} // namespace Relatorios

class TfrmRelMovimentacaoFiscal : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelMovimentacaoFiscal(QWidget *parent = nullptr);
    static void ExibirForm();
    QRadioButton *rbResumido, *rbDetalhado;
    // "Imprimir [F6]": checks the period and prints; tells the operator when the report was printed.
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
};

class TfrmRelPromocaoItem : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelPromocaoItem(QWidget *parent = nullptr);
    static void ExibirForm();
    QComboBox *cbAlterarValor, *cbAtivo;
    QLineEdit *edtGPR_CODIGO, *edtDescrGrupo, *edtPRP_CODIGO, *edtDescrPromocao, *edtPRO_CODIGO, *edtDescrProduto;
    QCheckBox *chkDias[7];
    Controle::FiltroPromocaoItem filtro() const;
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Relatorios::CampoCadastro m_grupo, m_promocao, m_produto;
};

class TfrmRelBanner : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelBanner(QWidget *parent = nullptr);
    static void ExibirForm();
    QLineEdit *edtCodigo, *edtnome, *edtCodigoTela, *edtNomeTela;
    QComboBox *cbxAtivos;
    Controle::FiltroBanner filtro() const;
    void btnImprimirClick() override;
    // One pass: 'V' writes the text and shows it, 'I' prints it on the printer of report 94.
    void ImprimirRelBanner(QChar tipo);

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCadastro m_aplicacao, m_tela;
};

class TfrmRelProgEspe : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelProgEspe(QWidget *parent = nullptr);
    static void ExibirForm();
    QRadioButton *rbTodos, *rbPendencias;
    QComboBox *cbTipoPend;
    QLineEdit *edtPRO_CODIGO, *edtDescrProduto, *edtProg, *edtDescrProg;
    Controle::FiltroProgEspe filtro() const;
    // "Pendências" enables the kind of pending option, "Todos" the product.
    void rgTipoRelaClick();
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Relatorios::CampoCadastro m_produto, m_programa;
};

// Puts the four screens on the back-office reports menu.
void RegistrarRelatoriosCadastro();
