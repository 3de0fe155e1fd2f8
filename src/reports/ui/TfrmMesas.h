#pragma once
// The table reports' screens: "Relatório de Giro de Mesa" (a consult, no print) and "Relatório de
// Mesas/Cartões" (the table and card sales of a period printed straight away, no grid).
#include "reports/Mesas.h"
#include "reports/ui/TelaRelatorio.h"

class GrupoOpcoes;
class QComboBox;

class TfrmFatGiroMesa : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmFatGiroMesa(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtCodiMesa, *edDescMesa;
    GrupoOpcoes *rgOrdenacao;
    QPushButton *btnMesa;
    // "Consulta de Mesas": a table chosen goes into the field, which then moves on.
    void pesquisarMesa();

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    QString semResultado() const override { return QStringLiteral("Não existem vendas a serem exibidas."); }
    void aposSemResultado() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // The store and the initial date close the result and keep the totals until the next
    // consult; the final date closes nothing.
    void aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo) override;

private:
    bool conferirMesa();
    QLabel *m_aberturas, *m_clientes, *m_tmPessoa, *m_valor;
};

class TfrmRelMesasAberta : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelMesasAberta(QWidget *parent = nullptr);
    static void ExibirForm();

    GrupoOpcoes *rgSituacao, *rgTipoVenda;
    void btnImprimirClick() override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
};
