#pragma once
// The dialogs of the SINTEGRA and site-code pages: "Configuração de Redução de Alíquota -
// Sintegra", which collects one reduced rate, and "Tipo de Venda Site por Abertura", which edits
// the codes of each cash opening in the screen's edition (the save writes them).
#include "backoffice/config/geral/TabelasIntegracao.h"
#include "kit/DialogoMendro.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTableWidget;

// The rows of a grid of the codes per opening, one record a row.
void preencherGradeAberturas(QTableWidget *grade, const std::vector<ConfigGeral::TipoVendaAbertura> &linhas);
// The per-opening grid with its heading panels over the manual-invoice and app columns ("Nota
// Fiscal Manual", "Zunt Food App"), which follow the columns' widths and scrolling.
QWidget *gradeAberturasComCabecalho(QTableWidget *grade, QWidget *pai);

class TfrmConfigReducaoSintegra : public DialogoMendro
{
public:
    // The rate collected; false when the dialog was cancelled (the values are then untouched).
    static bool ExibirForm(Currency &vCRS_ALIQECF, Currency &vALIQSEMREDUCAO, Currency &vCRS_REDUCAO);

    explicit TfrmConfigReducaoSintegra(QWidget *parent = nullptr);

    // "Salvar [F5]": the checks, then "Confirma a inclusão?."; true when the rate is taken.
    bool Salvar();
    ConfigGeral::ReducaoSintegra valores() const;
    // Entering the reduction: the proposed one when it holds none yet.
    void proporReducao();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QLineEdit *ccyAliqECF, *ccyAliqsemReducao, *ccyAliqReducao;
};

class TfrmConfigTipoVendaSiteAbertura : public DialogoMendro
{
public:
    // Edits the rows in place.
    static void ExibirForm(int loja, std::vector<ConfigGeral::TipoVendaAbertura> &linhas, QWidget *parent = nullptr);

    TfrmConfigTipoVendaSiteAbertura(int loja, std::vector<ConfigGeral::TipoVendaAbertura> &linhas, QWidget *parent = nullptr);

    QChar modo() const { return m_modo; }
    // The buttons of the modes; each does nothing while disabled.
    void Incluir();
    void Alterar();
    void Excluir();
    bool Salvar();
    void Cancelar();
    // Leaving a code field: its description, or the code cleared.
    void sairDoCodigo(std::size_t i);
    void pesquisar(std::size_t i);
    QString ajuda() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void definirModo(QChar m);
    void exibirGrade();
    void limparCampos();
    int linhaAtual() const;

    int m_loja;
    std::vector<ConfigGeral::TipoVendaAbertura> &m_linhas;
    QChar m_modo = QLatin1Char('B');
    QStackedWidget *pilha;
    QTableWidget *dbgTipoVenda;
    QWidget *pnlEdicao;
    QWidget *pnlGrade; // the grid with its heading panels
    QLineEdit *edtAbertura;
    std::array<QLineEdit *, 10> m_codigos{};
    std::array<QLineEdit *, 10> m_descricoes{};
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnSalvar, *btnCancelar, *btnFechar;
    QStatusBar *stbRodape;
    QLabel *pnlAjuda;
    bool m_menuFiscal = false;
};
