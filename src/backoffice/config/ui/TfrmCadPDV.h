#pragma once
// "Cadastro de PDV": the terminal's row of CADPDV, which the central module reads at start. The
// options keep each other consistent while they are edited (waiter terminals, kiosks and sale
// types exclude one another; pager and order-number panel; display, scale, TEF), and the save
// checks them in a fixed order before it writes.
#include "backoffice/devices/ui/CadastroDispositivo.h"

#include "sale/model/EscolhaProduto.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QRadioButton;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TfrmCadPDV : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadPdv" and "PDV_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadPDV();

    void AnalisarModoTabela(bool Incluir) override;
    // The option rules, run on the clicks named and after a terminal is shown.
    void RegrasGarcomAutoAtendimento();
    void RegrasOpcoes();
    // Fills the store's printers, displays and panels after a store is chosen.
    void CarregarListasLoja();

    QTabWidget *pgcAbas;
    QLineEdit *edtDescricao;
    QCheckBox *ckbAtivo, *ckbTerminalGarcom, *ckbTLGCartao;
    QCheckBox *ckbVdBalcao, *ckbVdDelivery, *ckbVdMesa, *ckbVdCartao, *ckbVdManual, *ckbVdCliente;
    QCheckBox *ckbEnviarTRP, *ckbPausaImpressao, *ckbCallCenter, *ckbDotz, *ckbPager, *ckbCValeFiscal;
    QComboBox *cbxCValeTipo, *cbxAberGaveta, *cbxImpressoraGaveta, *cbxPainel;
    // TEF
    QCheckBox *ckbTEF, *ckbTEFPadrao, *ckbTEFTecban, *ckbTEFHipercard;
    QLineEdit *edtPortaPinPad;
    // Display
    QCheckBox *ckbDisplay;
    QComboBox *cbxDisProtocolo, *cbxDisVelocidade, *cbxDisParidade, *cbxDisBitsDados, *cbxDisBitsParada;
    QLineEdit *edtDisPorta;
    // Pager
    QComboBox *cbxPagerMensagem;
    QLineEdit *edtPagerIP, *edtPagerSystemID;
    // TouchScreen
    QCheckBox *ckbGarcomTouch, *ckbTouchLogin, *ckbTouchVdBalcao, *ckbTouchVdDelivery, *ckbTouchVdMesa, *ckbTouchVdCartao,
        *ckbTouchVdManual, *ckbTouchSangria, *ckbTouchSuprimento, *ckbTouchOperacional;
    // Balança
    QCheckBox *ckbBalanca;
    QComboBox *cbxMarcaBalanca, *cbxPesoBalanca;
    // NFC-e/S@T
    QComboBox *cbxTipoEmissao;
    QCheckBox *ckbConfEspecifica;
    QLineEdit *edtQfxEndereco, *edtQfxPorta;
    // Venda Balcão / Mesa / Cartão
    QComboBox *cbxBalAutoAtend, *cbxAutoAtendimento;
    QLineEdit *edtColGrupo, *edtColProduto, *edtFinalizador;
    QCheckBox *ckbMesNaoFechParcial, *ckbMesNaoFechar, *ckbCarNaoFechar, *ckbCarSelecionarSetor;
    // The head-office sale-type codes, shown and kept with the row.
    QLineEdit *edtTVS[10];
    QPushButton *btnAlterarCodigos; // "Alterar Códigos"
    void btnAlterarCodigosClick();
    QPushButton *btnTestarDisplay, *btnTestarBalanca; // "Testar display [F9]", "Testar balança [F9]"
    void btnTestarDisplayClick();
    void btnTestarBalancaClick();

    // Microterminal: "Utilizar este PDV como Microterminal?" and its model's settings.
    QRadioButton *rdbMTNao, *rdbMTCartao, *rdbMTBaixaProducao;
    QComboBox *cbxMTTipo, *cbxMTColunas, *cbxMTBalancaTipo;
    QLineEdit *edtMTPorta, *edtMTID, *edtMTDisplayPorta, *edtMTBalancaPorta;
    QCheckBox *ckbMTDisplay, *ckbMTBalanca;
    void RegrasMicroterminal();
    // Exterior: the Paraguayan invoice range, opened by "Editar".
    QLineEdit *edtParNumFatIni, *edtParNumFatFim, *edtParNumFatAtual;
    QPushButton *btnEditarFatura;
    void btnEditarFaturaClick();
    // The payment method of the counter kiosk and the product of the launch kiosk ("[F2]").
    QLineEdit *edtFinalizadorNome, *edtProdutoAuto, *edtProdutoAutoNome;
    QPushButton *btnPesqFinalizador, *btnPesqProduto;
    void PesquisarFinalizador();
    void PesquisarProduto();
    [[nodiscard]] bool ValidarFinalizador();
    // The launch kiosk's product, checked and completed by the sub-product and level choosers.
    [[nodiscard]] bool ValidarProdutoAutoAtendimento();
    int iProdutoAuto = 0, iNivelAuto = 0;
    // Leaving the kiosk product (Tab or the mouse) validates it as Enter there does, and moves on.
    void SairProdutoAuto();
    // The choosers the product check opens; tests answer them from a script.
    std::function<std::optional<SubProdutoEscolhido>(const PedidoSubProduto &)> escolherSubProduto;
    std::function<std::optional<NivelEscolhido>(int loja, int produto)> escolherNivel;
    // "Marcar todos" / "Desmarcar todos" of the touch tab.
    QPushButton *btnMarcarTodos, *btnDesmarcarTodos;
    void MarcarTodos(bool marcar);

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    QString Descricao() const override;
    bool ValidarGravacao() override;
    bool Localizar() override;
    void NovoRegistro() override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool GravarJunto(int codigo) override;
    bool ExcluirRegistro() override;
    QStringList ColunasGravadas() const override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The homologated version of the fiscal software does not offer the waiter terminals, "Venda
    // Cliente", the voucher, the drawer, the production pause and the call-centre import: hidden
    // and disabled, whatever the other rules enable. Nothing elsewhere.
    void OcultarNaHomologacao();
    QFormLayout *m_formTopo = nullptr;
    // The caption of each form row, by the field it names; kept enabled as its field is.
    QHash<QWidget *, QWidget *> m_rotulos;
    void ligarRotulos();
    QStringList m_impressoras, m_displays; // keys beside the printer and protocol combos
    // The fiscal printer's brand and model as the row holds them: shown, not edited, and written
    // back as they were (a new terminal has none).
    SqlValue m_ecf, m_ecfModelo;
    QLineEdit *lblMarcaEcf = nullptr, *lblModeloEcf = nullptr, *lblNFCe = nullptr;
    void MostrarImpressoraFiscal();
    QCheckBox *marca(QWidget *pai, const QString &nome, const QString &texto, const QString &coluna);
    bool aviso(const QString &texto, QWidget *foco);
    // A tab of its own form; the index of a tab by its title (-1 when none).
    QFormLayout *novaAba(const QString &titulo);
    int indiceAba(const QString &titulo) const;
    void criarAbaMicroterminal();
    void criarAbaExterior();
    void criarPesquisasAutoAtendimento(QFormLayout *balcao, QFormLayout *cartao);
    bool produtoInvalido(const QString &texto);
    [[nodiscard]] bool ValidarMicroterminal();
    [[nodiscard]] bool ValidarFaixaFatura();
    void focarAba(const QString &titulo, QWidget *campo);
    // Enter as the path through the tabs; true when it moved the focus (or saved).
    bool enterEm(QWidget *campo);
    bool m_saindoProduto = false;
    bool irPara(QWidget *campo);
    void ligarCaminhoEnter();
};
