#pragma once
// "Consulta de Mapa de Venda": the sales map of a store and period on the report frame, narrowed
// by cash opening, sale type, operator, product group and product; printed on a text printer in 80
// columns.
#include "reports/MapaVendas.h"
#include "reports/ui/TfrmControle.h"

struct tImpressora;

class QComboBox;

class TfrmConsMapaVenda : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmConsMapaVenda(QWidget *parent = nullptr);
    static void ExibirForm();

    QLineEdit *edtAbertura, *edtOperador, *edtnome, *edtGrupo, *edtdescricao, *edtProduto, *edtdescricaoproduto;
    QComboBox *cbxTipoVenda;
    QLabel *lblTotQtde;
    std::array<QLabel *, 5> lblPDV{};
    const MapaVendas::Mapa &mapa() const { return m_mapa; }
    void btnImprimirClick() override;
    // Leaving a code field: its description, or the warning and the focus back on it.
    [[nodiscard]] bool conferirOperador() { return m_operador.conferir(); }
    [[nodiscard]] bool conferirGrupo() { return m_grupo.conferir(); }
    [[nodiscard]] bool conferirProduto();

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    QString semResultado() const override { return {}; }
    void aposSemResultado() override;
    void aposResultado() override;
    void limparResultado() override;
    int moduloAuditoria() const override { return 80; }
    int numeroRelatorio() const override { return 75; }
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The report template's print: the rows written to its data packet, the filters and totals as
    // its parameters.
    void imprimirModelo(const tImpressora &imp);
    MapaVendas::Filtro filtro() const;
    void restringirProdutoAoGrupo();
    Relatorios::CampoCodigo m_operador, m_grupo, m_produto;
    MapaVendas::Mapa m_mapa;
    std::array<QLabel *, 5> m_totalPdv{};
    QLabel *m_canc = nullptr, *m_valor = nullptr;
};
