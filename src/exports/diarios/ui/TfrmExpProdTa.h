#pragma once
// "Exportação de Produtos para TA": the store, one of its micro terminals (its description and
// port shown) and "Exportar Produto [F5]", which writes the terminal's product file while the
// synchronisation progress window shows how far it has gone.
#include "exports/diarios/ExportacaoProdutoTA.h"
#include "exports/diarios/ui/TelaExportacao.h"

#include <vector>

class TfrmExpProdTa : public ExportacoesDiarias::TelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExpProdTa(QWidget *parent = nullptr);
    static void ExibirForm();
    void btnConfirmarClick() override;
    // The store chosen becomes the current one and its micro terminals fill the terminal list.
    void cbxLojaClick();
    // The chosen terminal's description and port.
    void cbxPDVClick();

    QComboBox *cbxPDV;
    QLineEdit *edtDescricao, *edtPorta;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::vector<ExportacaoProdutoTA::Terminal> m_terminais;
    bool m_mostrada = false;
};
