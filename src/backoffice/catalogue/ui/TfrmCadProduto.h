#pragma once
// "Cadastro de Produto": a product of the store's catalogue with its store settings, price
// levels, tax data, main and reference products, picture and caption. The rows are held by the
// product record set and written in one transaction when the product is saved.
#include "backoffice/catalogue/CadProdInfoNutr.h"
#include "backoffice/catalogue/TMDRetaguardaProduto.h"
#include "core/Currency.h"
#include "kit/TCadPadrao.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QStandardItemModel;

class TfrmCadProduto : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadProduto(QWidget *parent = nullptr);
    ~TfrmCadProduto() override;

    static void ExibirForm(int iPRO_CODIGO = 0, const QString &sFrmName = QStringLiteral("frmCadProduto"),
                           const QString &CampoControle = QStringLiteral("PRO_CODIGO"));
    // The picture dialog; tests replace it.
    static std::function<QString(QWidget *)> &escolherImagem();

    void AnalisarModoTabela(bool Incluir) override;
    void LimparDados() override;
    void cbxLojaClickProduto();
    void btnSalvarClick();
    void btnExcluirClick();
    void btNiveisClick();
    void btnCodGrupoClick(int qual); // 0 group, 1 main product, 2 reference product

    // Sub-products and reference products.
    bool ApresentarProdPrincipal(int &estadoProd);
    bool ValidarProdPrincipal();
    bool TemFilhos();
    void PopularRegFilhos();
    void AtualFlagCallSinc(int codigo);
    void dbedtCodProdPrincExit();
    void dbedtCodiProdRefeExit();
    void ckbConsidValorClick();

    // Picture and caption.
    void PreVisualizar();
    void LimparDadosIMG();
    void ApresentarLegenda();
    // Registers the typed caption and links it to the product; `aplicar` also writes that link
    // (the save, once the product is written).
    bool GravarLegenda(bool aplicar);
    void btAbrirImagemClick();
    void SpeedButton2Click();
    void btnTraduzirClick();

    // The scale label's recipe and nutrition facts of the product being edited: changed by their
    // dialogs ("Receita", "Inf. nutricionais"), written by the product's save.
    CadProdInfoNutr::DadosBalanca dadosBalanca;
    void btnProdReceClick();
    void btnProdInfoNutrClick();

    TMDRetaguardaProduto &produto() { return *m_produto; }
    // Refreshes the price-level grid from the record set.
    void atualizarNiveis();

    // Main fields
    QLineEdit *dbedtCodGrupo, *edtGRP_DESCRICAO, *dbeDescricao, *dbeUnidade, *dbeDescReduzida, *dedDtDesat;
    QPlainTextEdit *DBMemo1;
    QCheckBox *ckbProdAtivo, *ckbAcompanhamento, *ckbPRO_PARTICIPATC, *ckbPRO_MIXPRODUTO, *ckbPRO_COMPAUTOMATICAMENTE,
        *ckbPRO_CONSIDVLRPRODPRINCIPAL, *ckbTrabRestHora;
    QLineEdit *dbedtCodProdPrinc, *edtPRODPRINCIPAL_DESCRICAO, *dbedtCodiProdRefe, *edtPRODREFERENCIA_DESCRICAO;
    QLineEdit *dbeCodiInte, *edtPRO_CODIGOINTEGRACAO3, *dbeValor, *dbeValorCombo;
    QLabel *lblValor, *lblValorCombo, *lblProdPrincipal = nullptr, *lblProdReferencia = nullptr;
    QPushButton *btnCodGrupo, *btnCodProdPrinc, *btnCodiProdRefe;
    QComboBox *cbxRegistrar;
    QTabWidget *pgcProduto;
    QWidget *tsNiveis, *tsImpostos1, *tsImpostos2, *tsConfiguracoes, *tsBalanca, *tsImagem, *tsHorario;
    // Levels
    QTableView *grdNiveis;
    QStandardItemModel *mdlNiveis;
    QPushButton *btNiveis;
    // Taxes I
    QLineEdit *dbeCST, *dbePRO_ST, *dbeAliquota, *dbeCFOP, *dbePRO_REDBC, *dbePRO_REDBCST, *dbeCGP;
    QComboBox *dbcbxMDI_CODIGO;
    // Taxes II
    QLineEdit *dbePRO_NCM, *edtCest;
    QComboBox *dbcbxOCS_CODIGO, *dbcbxCSO_CODIGO, *dbcbxPIS_CST, *bdcbxCOF_CST, *bdcbxCMI_CODIGO, *dbcbxCMS_CODIGO;
    // Settings
    QComboBox *cbxPRO_TIPOITEM, *cbxPRO_IAT, *cbxPRO_IPPT, *dbcbxDeptoImpr, *dbcbxTRP;
    QLineEdit *dbePrioridade, *dbeCodBarra;
    QCheckBox *ckbObsObrigatoria, *ckbPRO_QTDEFRACIONADA, *ckbBalanca, *ckbMicroTerminal, *ckbGerarBarra;
    // Scale export
    QCheckBox *ckbPRO_BALEXPORTAR, *ckbPRO_BALIMPVALIDADE, *ckbPRO_BALIMPDATAEMBALAGEM;
    QComboBox *cbxPRO_BALTIPOIMPRESSAO;
    QLineEdit *dbePRO_BALCODDEPTO, *dbePRO_BALVALIDADE;
    // Picture and caption
    QLabel *imgPanel, *lblCodigoPreVisualizar, *lblDescricaoPreVisualizar;
    QPushButton *btAbrirImagem, *SpeedButton2, *btnTraduzir;
    QLineEdit *edtLegenda;
    QList<QLabel *> lblMensProdRefe;
    // Time slots
    QTableView *grdHorario;
    QStandardItemModel *mdlHorario;

    int iEstadoProd = 0;
    int iLegenda = 0;
    bool bUmNivel = false;
    bool bPrioridade = false;
    QString sImagem;
    Currency valorLido, valorComboLido; // the level prices when the product was loaded
    Currency valorPrincipal, valorProprio;  // "Considerar o valor do produto principal"
    bool desativarFilhos = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // "[F2]": the product search; the chosen product's code goes into the code field.
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::unique_ptr<TMDRetaguardaProduto> m_produto;
    void montarTela();
    void preencherListas();
    // What the store choice sets up on this screen beyond the base's.
    void aposEscolherLoja();
    void carregarCampos();
    void gravarCampos();
    void voltar();
    void reiniciar(int codigo);
    bool grupoCadastrado(int grupo, QString *descricao = nullptr);
    void mostrarGrupo();
    void aplicarSincronismo();
    void regraCST();
    void regraCSOSN();
    void regraBalanca();
    void lerHorarios();
    void bloquearReferencia(bool bloquear);
    bool recusar(const QString &texto, QWidget *pagina = nullptr, QWidget *foco = nullptr);
    void irPara(QWidget *pagina, QWidget *foco);
    void posicionarNivelUm();
    bool m_carregando = false;
};
