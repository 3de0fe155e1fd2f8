#pragma once
// "Configuração Geral do Sistema": the store combo, the page tree, the pages built from the
// registered settings pages, "Salvar [F5]", "Importar Config.", "Exportar Config.", "Fechar [F7]"
// and the help line of the focused field in the status bar.
#include "backoffice/config/geral/Combinacao.h"
#include "backoffice/config/geral/ConfigGeral.h"
#include "backoffice/config/geral/TabelasIntegracao.h"
#include "kit/DialogoMendro.h"

#include <QHash>

class QComboBox;
class QListWidget;
class QTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

class TfrmConfigGeral : public DialogoMendro
{
public:
    // Opens the screen on the stores the user may open it on; true when it closed with a save.
    static bool ExibirForm(QChar modo = QLatin1Char('E'));

    explicit TfrmConfigGeral(QWidget *parent = nullptr);
    ~TfrmConfigGeral() override;

    // The stores the user may open the screen on; false when there is none.
    [[nodiscard]] bool PrepararLojas();
    // Loads the chosen store's settings into every page; false when the store or its settings could not be read.
    bool EscolherLoja();
    // Shows a page by its object name.
    void ExibirPagina(const QString &objeto);
    QString paginaAtual() const;
    // The save [F5]; true when saved (the screen then closes).
    bool Salvar();
    void Exportar();
    void Importar();

    ConfigGeral::Edicao &edicao() { return m_ed; }

    // The combination rules list: "&Incluir [F3]" and "&Excluir [F4]" (nothing while disabled).
    void IncluirRegra();
    void ExcluirRegra();
    void ExibirRegras();
    // The composition operations grid and "&Modificar [F6]" (nothing while disabled).
    void ExibirOperacoes();
    void ModificarOperacao();
    QString linhaAjuda() const;
    // Enter in the focused control: the next control, or the page, save or way back some controls have.
    void TeclaEnter();
    // The communicator page: the servers (999 too when `com999`), the store's server and login.
    void ExibirServidores(bool com999);
    void ExibirComunicador();
    void ServidorEscolhido();
    // "Escolher imagem..." of the kiosk page: the picture `escolhido` (empty: the picture dialog).
    void EscolherImagemFundo(const QString &escolhido = {});
    // The DANFE logo buttons of the NF-e and NFC-e pages: the picture `escolhido` (empty: the
    // picture dialog) becomes the logo; the page's preview follows.
    void CarregarLogo(const QString &pagina, const QString &escolhido = {});
    void ExcluirLogo(const QString &pagina);
    // The SINTEGRA page's reduced rates: "&Incluir [F3]" and "&Excluir [F4]".
    void ExibirReducoes();
    void IncluirReducao();
    void ExcluirReducao();
    // The site codes per opening and "&Modificar [F6]" (nothing while the mode is another).
    void ExibirAberturas();
    void ModificarAberturas();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montarPaginas();
    QWidget *montarCampo(const ConfigGeral::Campo &c, QWidget *pai);
    // Every control shows the edition's value and its enabled state.
    void atualizar();
    void definir(const ConfigGeral::Campo &c, const QString &valor);
    // The exit check of a code setting: false when it refused the code (the focus is back in it).
    [[nodiscard]] bool sairDoCodigo(const ConfigGeral::Campo &c, QLineEdit *ed);
    [[nodiscard]] bool sairDoCodigoEscolhido(const ConfigGeral::Campo &c, QLineEdit *ed);
    void pesquisar(const ConfigGeral::Campo &c);
    void escolherPasta(const ConfigGeral::Campo &c);
    void focoMudou(QWidget *agora);
    void montarRegras(QWidget *pai, QVBoxLayout *lay);
    void montarOperacoes(QWidget *pai, QVBoxLayout *lay);
    void montarImagemFundo(QWidget *pai, QVBoxLayout *lay);
    void montarComunicador(QWidget *pai, QVBoxLayout *lay);
    void montarLogo(const QString &pagina, QWidget *pai, QVBoxLayout *lay);
    void montarReducoes(QWidget *pai, QVBoxLayout *lay);
    void montarAberturas(QWidget *pai, QVBoxLayout *lay);
    // The scale label's example cells (pnlD1 to pnlD13) in the label's group, and their refresh.
    void montarExemploEtiqueta();
    void ExibirExemploEtiqueta();
    QString arquivoLogo() const;
    void mostrarLogo(QLabel *img);
    void comunicadorEditado();

    ConfigGeral::Edicao m_ed;
    int m_nivel = 0;
    bool m_atualizando = false;
    QComboBox *cbxLoja;
    QTreeWidget *trvConfig;
    QStackedWidget *pglConfig;
    QLabel *lblAjuda;
    QPushButton *btnSalvar, *btnImportarConfig, *btnExportarConfig, *btnFechar;
    QListWidget *lbxRegras = nullptr;
    QPushButton *btIncluirComb = nullptr, *btExcluirComb = nullptr;
    std::vector<ConfigGeral::LinhaRegra> m_linhasRegras;
    QTableWidget *dbcgCompOperacao = nullptr;
    QPushButton *btnModificarComp = nullptr;
    std::vector<ConfigGeral::OperacaoComposicao> m_operacoes;
    QLabel *imgPanel = nullptr;
    QComboBox *cbxServidor = nullptr;
    QLineEdit *edtEndeComu = nullptr, *edtPortComu = nullptr, *edtUsuarioComunicador = nullptr, *edtSenhaComunicador = nullptr;
    std::vector<ConfigGeral::Servidor> m_servidores;
    QString m_ultimaImagem; // the picture dialog's last pick
    // The background picture the preview was last drawn for: it is drawn again only when that
    // name changes, a picture is taken or a store is loaded (none: draw it), so a preview cleared
    // by a declined overwrite stays empty meanwhile.
    std::optional<QString> m_imagemMostrada;
    QLabel *imgLogoDanfe = nullptr, *imgLogoDanfeNFCe = nullptr;
    QWidget *grpLogoNFCe = nullptr;
    QListWidget *lbxReducaoSintegra = nullptr;
    QPushButton *btIncluirReducaoSintegra = nullptr, *btExcluirReducaoSintegra = nullptr;
    std::vector<ConfigGeral::LinhaReducao> m_linhasReducoes;
    QLabel *pnlVendaSitePDV = nullptr;
    QWidget *pnlVendaSiteAbertura = nullptr;
    QTableWidget *dbgTipoVendaSiteAbertura = nullptr;
    QPushButton *btnModificar = nullptr;
    std::vector<QLabel *> m_celulasEtiqueta;
    QHash<QString, QWidget *> m_grupos;   // "page/group" -> its box
    QHash<QString, QWidget *> m_rotulos;  // control name -> its caption
    QHash<QString, QWidget *> m_sufixos;  // control name -> the unit shown after it
    QHash<QString, int> m_indicePagina;  // page object -> stack index
    QHash<QString, QWidget *> m_controles; // control name -> its widget
    QHash<QString, QLineEdit *> m_nomes;   // code control name -> the name shown beside it
    // The application's focus changes, followed while the screen lives: dropped in the destructor,
    // before the controls go (their deletion moves the focus).
    QMetaObject::Connection m_foco;
};

// Puts the screen on the configuration menu (button 01) and registers its pages.
void RegistrarTelaConfigGeral();
