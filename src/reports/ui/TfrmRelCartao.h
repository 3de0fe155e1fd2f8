#pragma once
// The tab-card reports of the back-office reports menu ("Venda Cartão"): the menu "VENDA CARTÃO"
// (which also opens the used and unused cards of a day, "Consulta de Cartões"),
// the entrance reports' menu "PORTARIA" and their screen "Consulta de Portaria" (summary or detailed
// by day), and the log of cards opened in advance. Each text report is written to a file shown in
// the viewer, then offered to the report's printer.
#include "reports/ui/TfrmControle.h"

class TfrmConsPortaria : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    // `TipoRelatorio`: 'D' detailed by day, 'R' summary.
    explicit TfrmConsPortaria(QChar TipoRelatorio, QWidget *parent = nullptr);
    static void ExibirForm(QChar TipoRelatorio);

    QLineEdit *edtCodigo, *edtdescricao;
    QPushButton *btnCodigo, *btnConfirmar;

    // "Confirmar [F6]": checks, then writes, shows and offers to print the report.
    void btnConfirmarClick();

    // With a store chosen the screen opens on the initial date.
    QWidget *focoInicial() const override;

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void btnImprimirClick() override { btnConfirmarClick(); }
    void keyPressEvent(QKeyEvent *e) override;

private:
    void pesquisarPortaria();

    bool m_detalhado;
    Relatorios::CampoCodigo m_portaria;
};

class TfrmConsVendaCartaoLogAbertura : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    // With the store chosen the screen opens on the initial date.
    QWidget *focoInicial() const override;
    explicit TfrmConsVendaCartaoLogAbertura(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtCartao, *edtControle, *edtCodigoPDV, *edtNomePDV, *edtAbertura, *edtUsuario, *edtCodigo, *edtdescricao;
    QPushButton *btnCodigoPDV, *btnCodigo, *btnConfirmar;

    void btnConfirmarClick();

protected:
    std::optional<Relatorios::Tabela> consultar() override { return std::nullopt; }
    void mostrarTotais() override {}
    void limparResultado() override {}
    void btnImprimirClick() override { btnConfirmarClick(); }
    void keyPressEvent(QKeyEvent *e) override;

private:
    Relatorios::CampoCodigo m_pdv, m_portaria;
};

namespace TfrmMenuRelatorioPortaria {
void ExibirForm();
}
namespace TfrmMenuConsCartao {
void ExibirForm();
}

// The reports menu's "Venda Cartão" opens the tab-card reports menu (the listing itself in
// homologation mode).
void RegistrarRelatoriosCartao();
