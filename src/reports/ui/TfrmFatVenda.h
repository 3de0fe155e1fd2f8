#pragma once
// The sales listings by sale mode ("Faturamento Venda Balcão", "... Delivery", "... Mesa",
// "... Cartão", "Faturamento NF. Manual"): the sales of a store and period with the mode's own
// filters, their totals, the detail of the chosen sale ("Detalhes [F5]") and the reprint of its
// invoice ("Reimprimir Fat. [F3]"). The listings print nothing.
#include "reports/VendasModo.h"
#include "reports/ui/TelaRelatorio.h"

class QComboBox;

class TfrmFatVenda : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    using Modo = VendasModo::Modo;
    explicit TfrmFatVenda(Modo modo, QWidget *parent = nullptr);
    static void ExibirForm(Modo modo);

    QLineEdit *edtCodigoPDV, *edtnomePDV, *edtAbertura;
    QLineEdit *edtControle = nullptr, *edtMesa = nullptr, *edtCartao = nullptr, *edtCliente = nullptr, *edtNomeCliente = nullptr;
    QLineEdit *edtNumero = nullptr, *edtSerie = nullptr, *edtSubserie = nullptr;
    QComboBox *cbxTipoEntrega = nullptr, *cbxAppOrig = nullptr, *cbxTipoVenda = nullptr;
    QComboBox *cbxCancelado, *cbxMomento;
    QPushButton *btnDetalhes, *btnImpFatura, *btnCodigoPDV, *btnCliente = nullptr;

    Modo modo() const { return m_modo; }
    bool cancelada() const;
    QChar momento() const;
    // The listing's current row (the detail pages through it).
    int linhaAtual() const;
    void definirLinhaAtual(int linha);
    void btnDetalhesClick();

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    bool validarFiltros() override;
    bool validarPeriodo() const override { return m_modo != Modo::Cartao; }
    QString semResultado() const override { return QStringLiteral("Não existem vendas a serem exibidas."); }
    void aposSemResultado() override;
    void aposResultado() override;
    int moduloAuditoria() const override;
    QString textoAuditoria() const override;
    void limparResultado() override;
    void aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *campo(const QString &nome, const QString &legenda, int max);
    bool conferirPDV();
    bool conferirCliente();
    // The lookups of the terminal and (tab cards) of the card's customer: a row chosen fills the
    // code and moves on; a search closed without a choice leaves the focus on the field.
    void pesquisarPDV();
    void pesquisarCliente();
    void reimprimir();
    VendasModo::Filtro filtro() const;
    // The listing's result goes from the grid (the totals only with `totais`); the detail with it.
    void fecharResultado(bool totais);
    // LimparDados: the result and the filters that depend on it, as the mode clears them.
    void limparDados();

    Modo m_modo;
    std::vector<int> m_aplicacoes;
};
