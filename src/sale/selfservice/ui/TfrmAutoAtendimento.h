#pragma once
// "Terminal de Auto-Atendimento": the unattended weighing station on tab cards. The card panel
// ("Passe o Cartão") takes the card; a launch station weighs the plate onto the card and shows
// what it launched for five seconds, a closing station shows the card's items and totals and
// closes it on the customer's account when confirmed. Only a login lets the screen go.
#include <QDialog>

class AutoAtendimentoCartao;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;
namespace PecasTouchVenda {
class ModeloCupom;
}

class TfrmAutoAtendimento : public QDialog
{
    Q_OBJECT
public:
    static void ExibirForm();
    // How long the launch notice holds the screen, in milliseconds (tests shorten it).
    static int msAviso;

    explicit TfrmAutoAtendimento(AutoAtendimentoCartao &regras, QWidget *parent = nullptr);
    ~TfrmAutoAtendimento() override;

    // The station's message box on the card panel (colour 1 blue, 2 red).
    void ExibirMensagem(const QString &titulo, const QString &texto, int cor, bool exibir, bool fecharAuto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *montarCartao();
    QWidget *montarLancto();
    QWidget *montarFechato();
    void confirmarCartao();
    void fecharCartao();
    void voltarMenu();
    void mostrarCartao(bool limpar);
    template <class R> void aplicar(const R &r);

    AutoAtendimentoCartao &m_regras;
    QStackedWidget *m_paineis;
    QWidget *pnlCartao, *pnlLancto, *pnlFechato;
    QLineEdit *edCodigo;
    QFrame *pnlMensagem;
    QLabel *lblTituloMensagem, *lblMensagem;
    QTimer *m_fecharMensagem;
    QLabel *lblCartao, *lblCliente, *lblProduto, *lblQtde, *lblVlrUnit, *lblValor, *lblAviso;
    QLabel *lblCartaoF, *lblClienteF, *lblSubtotal, *lblDesconto, *lblTotal, *lblProcessando;
    QPushButton *btnSim, *btnNao;
    QListView *lstItens;
    PecasTouchVenda::ModeloCupom *m_itens;
    bool m_saindo = false;
};

// The main menu's "Venda Cartão" button of a weighing station opens this screen; elsewhere the
// card sale as before.
void RegistrarMenuAutoAtendimento();
