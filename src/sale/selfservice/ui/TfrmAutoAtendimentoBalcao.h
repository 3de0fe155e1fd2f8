#pragma once
// "Auto Atendimento Balcão": the full-screen touch screen of a self-service counter terminal ("P"
// records pre-sales, "V" records and charges its own sales). The order list with its quantity
// keys beside the category and product tiles; a digit typed opens the code pad. "Excluir Item"
// (the touch item deletion), "Finalizar Venda" and "Sair" in the button bar.
#include <QDialog>

class AreaProdutosTouch;
class AutoAtendimentoBalcao;
class QLabel;
class QListView;
class QPushButton;
namespace PecasTouchVenda {
class ModeloCupom;
}

class TfrmAutoAtendimentoBalcao : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();

    explicit TfrmAutoAtendimentoBalcao(AutoAtendimentoBalcao &regras, QWidget *parent = nullptr);
    ~TfrmAutoAtendimentoBalcao() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    [[nodiscard]] bool lancar(const QString &codigo, int nivel, bool codigoBarras);
    void finalizar();
    void atualizar();
    void perguntarViagem();

    AutoAtendimentoBalcao &m_regras;
    AreaProdutosTouch *m_area;
    PecasTouchVenda::ModeloCupom *m_cupom;
    QListView *m_lista = nullptr;
    QLabel *lblControle, *lblVlrTotal, *lblQtde = nullptr, *lblVEN_CPFCNPJ;
    QPushButton *btFinalizar, *btFechar, *btExcluir = nullptr;
    bool m_saindo = false;
};

// The consumer's identification at the start of a "V" terminal's sale (CFG_BALIDENTCLIAUTO); true
// when a document was given.
[[nodiscard]] bool IdentificarConsumidorAutoAtendimento(AutoAtendimentoBalcao &regras);

// The main menu's "Auto Atendimento Balcão" on a "P" or "V" terminal.
void RegistrarMenuAutoAtendimentoBalcao();
