#pragma once
// "Flash de Vendas": what the open cash day has sold so far, by sale type and by product (or
// product group), narrowed to a terminal and opening, a group or a product. Opened from the cash
// operations menu; it prints nothing.
#include "reports/FlashVendas.h"
#include "reports/ui/TelaRelatorio.h"

class QCheckBox;

class TfrmFlashVendas : public Relatorios::TelaRelatorio
{
    Q_OBJECT
public:
    explicit TfrmFlashVendas(QWidget *parent = nullptr);
    // Shown only while the store has an open day ("Não há nenhum dia aberto." otherwise).
    static void ExibirForm(bool AcessoTotal = true);

    QLineEdit *edtdata, *edtCodigo, *edtCodGrupo, *edtdescgrupo, *edtCodProd, *edtdescproduto;
    QComboBox *cbxabertura;
    QCheckBox *chkagrupado;
    void definirDia(const QDate &d);
    // The Enter of each code field: checks the code (and fills the openings of a terminal).
    bool conferirPDV();
    bool conferirGrupo();
    bool conferirProduto();

protected:
    std::optional<Relatorios::Tabela> consultar() override;
    void mostrarTotais() override;
    void aposSemResultado() override;
    void aposResultado() override;

private:
    FlashVendas::Filtro filtro() const;
    QDate m_dia;
    FlashVendas::Resumo m_resumo;
    std::vector<QLabel *> m_tipos;
    QLabel *m_total, *m_clientes, *m_ticket;
};
