#pragma once
// Touch counter sale screen ("Movimentação de Balcão"): categories, product tiles, the code pad and
// the receipt list of the open sale. The sale itself lives in the counter data module; the screen
// drives it and shows what it keeps.
#include "sale/model/RegrasLancamento.h"
#include "core/Currency.h"
#include "sale/model/TiposVenda.h"

#include <QDialog>
#include <QObject>
#include <memory>
#include <vector>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;
struct ProdutoTile;
class ApoioTelaBalcao;

namespace PecasTouchVenda {
class ModeloTiles;
class ModeloCupom;
} // namespace PecasTouchVenda

class TfrmTouchVdBalcao : public QDialog
{
public:
    // Creates the counter data module when absent, validates the fiscal printer of a fiscal
    // terminal, shows the screen and frees both afterwards.
    static void ExibirForm();

    explicit TfrmTouchVdBalcao(QWidget *parent = nullptr);
    ~TfrmTouchVdBalcao() override;

    // Sets the buttons that depend on the sale's state and the store's settings.
    void ConfigurarBotoes();

    // Places the receipt, the categories and the products by the layout (the operator's, from
    // TMD.GetLayoutVenda, at creation) and sizes the tiles; VoltaGrupo brings the categories
    // back after each launch in the alternating layouts; the image flags paint the tiles with
    // the categories' and products' pictures.
    void MontaLayout(TLayoutVenda Layout, bool VoltaGrupo, bool ImgGrupo, bool ImgProduto);
    TLayoutVenda LayoutVenda() const { return m_layout; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QWidget *montarCupom();
    QWidget *montarAreas();
    QWidget *montarCodigo();
    QWidget *montarExclusao();
    QWidget *montarBotoes();
    QPushButton *novoBotao(const QString &texto, const char *nome);
    void carregarGrupos();
    void escolherGrupo(int linha);
    void cuponsGrupo();
    void tocarProduto(int linha);
    void alternarCodigo();
    void lancarCodigo();
    [[nodiscard]] bool lancarProduto(const QString &codigo, int nivel, const QString &modoConsulta,
                                     CaminhoLancamento caminho = CaminhoLancamento::BalcaoTouch);
    // lancarProduto for a tile, the code pad or a bar code: an error raised on the way is shown
    // ("Ocorreu o seguinte erro:") and answers false; the input is released by then.
    [[nodiscard]] bool lancarProtegido(const QString &codigo, int nivel, const QString &modoConsulta,
                                       CaminhoLancamento caminho = CaminhoLancamento::BalcaoTouch);
    void finalizar();
    void cancelarCupom();
    void ativarModoExclusao(bool ativo);
    void confirmarExclusao();
    // Swaps the item of that launch for its combo or its loose product (the receipt row's icon).
    void trocarContraparte(int VIT_NUMLANCTO);
    void mostrarQtde();
    void atualizarCupom();
    [[nodiscard]] bool podeFechar();
    [[nodiscard]] bool permApenPreVenda();
    // Alternating layouts: the categories (true) or the products in front, the other hidden.
    [[nodiscard]] bool layoutAlternado() const;
    void alternarAreas(bool categorias);
    // The focus after an operation that leaves the launch flow: the code field with the pad
    // open, else the categories (brought to the front in the alternating layouts).
    void focoCategorias();
    void montarAreaGrupo();
    void montarAreaProduto();

    PecasTouchVenda::ModeloTiles *m_grupos = nullptr;
    PecasTouchVenda::ModeloTiles *m_produtos = nullptr;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    std::vector<ProdutoTile> m_listaProdutos;
    Currency rQtde = Currency(1);
    bool bProdInfo = false;
    bool bSelectAll = false;
    bool m_modoExclusao = false;
    int m_grupoAtual = -1;

    QWidget *pnlTitulo = nullptr;
    QWidget *pnlRodape = nullptr;
    QHBoxLayout *m_meio = nullptr; // the receipt and the areas, side by side
    QWidget *pnlLayoutCupom = nullptr;
    QWidget *m_vendas = nullptr; // the categories and products page of the areas
    QWidget *pnlLayoutGrupo = nullptr;
    QWidget *pnlLayoutProduto = nullptr;
    QLabel *lblGrupos = nullptr;
    QPushButton *btUpGrupo = nullptr, *btDownGrupo = nullptr, *btUpProduto = nullptr, *btDownProduto = nullptr;
    QPushButton *btnVoltarGrupo = nullptr;
    TLayoutVenda m_layout = lvGrpTopE;
    bool m_voltaGrupo = false;
    bool m_imgGrupo = false;
    bool m_imgProduto = false;
    QStackedWidget *m_areas = nullptr; // categories and products, the code pad, the deletion panel
    QListView *dbcgGrupo = nullptr;
    QListView *dbcgProduto = nullptr;
    QListView *dbcgCupom = nullptr;
    QLabel *lblProdutos = nullptr;
    QLabel *lblVEN_CPFCNPJ = nullptr;
    QLabel *lbControle = nullptr;
    QLabel *lbVlrTotal = nullptr;
    QLabel *lblQtde = nullptr;
    QLineEdit *edCodigoProduto = nullptr;
    QPushButton *btnEnter = nullptr;
    QPushButton *btConsLancto = nullptr, *btExcluir = nullptr, *btCombinar = nullptr, *btCompor = nullptr,
                *btFinalizar = nullptr, *btLanctoCodigo = nullptr, *btCancCupom = nullptr, *btnInformacoes = nullptr,
                *btObservacao = nullptr, *btImportar = nullptr, *btFechar = nullptr;
    ApoioTelaBalcao *m_apoio = nullptr;
    bool bCarregarTelasIniciais = false;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void telasIniciais();
    // After a launch or an opening of the sale: the start-of-sale screens again when it could not
    // open the sale and cleared their answers.
    void retomarTelasIniciais();

public:
    // The loyalty timer's launch of the coupons typed at the start of the sale has run.
    void AposLancamentoFidelidade();
};

// What both counter screens keep beside the sale: the start-of-sale screens, the day's figures in
// the title bar and the online-order timer. The screen owns it.
class ApoioTelaBalcao : public QObject
{
public:
    // ModoVenda: "TS" touch, "D" keyboard.
    ApoioTelaBalcao(QWidget *tela, QWidget *pnlTitulo, const QString &ModoVenda);
    ~ApoioTelaBalcao() override;

    // The start-of-sale screens: the consumer identification when the store asks it there, the
    // take-away question when the store marks take-away sales and, on the touch screen, the
    // loyalty consumer, the promotional coupons (their products launched a moment later) and the
    // Dotz card, in that order; true when a consumer was identified (the module holds the data).
    [[nodiscard]] bool AbrirTelasIniciais();
    // No sale is open and its start data was cleared since the start-of-sale screens last ran (or
    // since the screen began): a launch that could not open the sale reset it, so the screens are
    // owed again before the next launch opens the sale without their answers.
    [[nodiscard]] bool TelasIniciaisPendentes() const;
    // The day's revenue, customer count and average ticket (lblFat, lblTC, lblTM), when shown.
    void AtualizarFigurasDia();
    // The online-order timer: 30 s while a launch is under way, 7 s otherwise.
    void ReiniciaTimer(bool lancamento);
    [[nodiscard]] bool TimerPedidosAtivo() const;
    // The online-order timer in launch mode from its making to its end, whichever way the launch
    // handler that makes it ends; a launch inside another (a code typed on the pad) leaves the
    // mode to the outer one.
    class ModoLancamento
    {
    public:
        explicit ModoLancamento(ApoioTelaBalcao *apoio) : m_apoio(apoio)
        {
            if (m_apoio && m_apoio->m_lancamentosAbertos++ == 0)
                m_apoio->ReiniciaTimer(true);
        }
        ~ModoLancamento()
        {
            if (m_apoio && --m_apoio->m_lancamentosAbertos == 0)
                m_apoio->ReiniciaTimer(false);
        }
        ModoLancamento(const ModoLancamento &) = delete;
        ModoLancamento &operator=(const ModoLancamento &) = delete;

    private:
        ApoioTelaBalcao *m_apoio;
    };
    // After a finished or cancelled sale: the online-order timer stops, the redirection to the
    // online orders runs at once (nothing while a sale is open) and the timer starts again in its
    // normal mode.
    void RedirecionarPedidos();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void verificarPedidos();
    [[nodiscard]] bool telasIniciaisTeclado();
    void perguntarViagem();

    QWidget *m_tela;
    QString m_modo;
    class FigurasDiaTitulo *m_figuras = nullptr;
    QTimer *m_tmrPedidos = nullptr;
    // The touch screen's launch of the promotional coupons typed at the start of a sale, a moment
    // after their screen closed (timerLancoFidelidade).
    QTimer *m_tmrFidelidade = nullptr;
    bool m_lancamento = false;
    // The launch handlers under way (ModoLancamento).
    int m_lancamentosAbertos = 0;
    // The counter module's reset the start-of-sale screens last answered for.
    int m_inicializacaoAtendida = 0;
};

class TmdBalcao;
// The fiscal printer's checks before a counter screen shows (its serial number goes to the
// module); true without a printer. False after the facade's own messages.
[[nodiscard]] bool ValidarECFTelaBalcao(TmdBalcao &bal);
// Runs `mostrar` (a counter screen shown modally) over the counter module: made for it when none
// is open and released after; nothing shows when the printer's checks fail.
void ExibirTelaBalcao(const std::function<void()> &mostrar);

// The main menu's counter sale button: the touch or the keyboard screen by the terminal's setting.
void RegistrarMenuBalcao();
