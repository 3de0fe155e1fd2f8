#pragma once
// The self-service kiosk: one full-screen touch window on which a customer chooses a language,
// browses the groups and products, reviews the order, says whether it is to take away and pays
// by card, or takes an order number to pay at a cashier. It goes back to its start screen by
// itself after an idle time. The order's rules are KioskOrder's; this window only shows them.
#include "kiosk/BannersQuiosque.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/ui/TelaQuiosque.h"

#include <QDialog>
#include <memory>

class QGridLayout;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class QWidget;
class QuadroImagem;

class TfrmAutoAtendimentoNovo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutoAtendimentoNovo(QWidget *parent = nullptr);
    ~TfrmAutoAtendimentoNovo() override;

    // Runs the kiosk until an operator leaves it (the hidden corners of the start screen, then
    // the touch login). Checks first that the terminal can sell: the fiscal printer when counter
    // sales go to it, and groups to show.
    static void ExibirForm();
    // The fiscal printer fit for the kiosk's sales, its serial in NumSerie; false (told) when not.
    [[nodiscard]] static bool validarImpressoraFiscal(QString &NumSerie);
    // The open kiosk, null when none.
    static TfrmAutoAtendimentoNovo *aberto();

    // The screens, in the order the stack holds them.
    enum Tela { Inicio, Grupos, Produtos, Pedido, Cliente, Pagamento, Numero, Nome, Viagem };
    Tela telaAtual() const;

    // Tile and button actions, as a touch does them (the tests drive the kiosk through these too).
    void tocarInicio(int idioma = 1);
    void tocarGrupo(int GRP_CODIGO);
    [[nodiscard]] bool VenderProdutoAA(int PRO_CODIGO, int PNI_NIVEL);
    void confirmarPedido();   // "CONFIRMAR" of the group and product screens: the order review
    void comprarMais();       // "COMPRAR MAIS"
    void cancelarPedido();    // "CANCELAR"
    void removerLinha(int numero);
    void irParaPagamento();   // "CONFIRMAR" of the order review
    // The identification screen: a digit of the keypad, its back key and "Limpar", the kind above
    // or below, "CONFIRMAR" and "NÃO, OBRIGADO".
    void digitoDocumento(QChar digito);
    void apagarDocumento(bool tudo);
    void mudarTipoDocumento(int sentido);
    void confirmarDocumento(bool semDocumento);
    // The identification's two options, shown while the store runs the promotional coupons and
    // the sale has none yet: the document on the fiscal document, and as the fan-club identification.
    QPushButton *opcaoDocumentoFiscal() const { return m_chkDocuFisc; }
    QPushButton *opcaoFidelidade() const { return m_chkKirtFa; }
    bool opcoesVisiveis() const;
    // Eat here ("LOCAL") or take away ("VIAGEM"), then the payment screen.
    void escolherViagem(bool viagem);
    // "CANCELAR" of the payment and eat-in screens: back to the order review when confirmed.
    void cancelarPagamento();
    QString documentoTela() const;
    void Finalizar(Untmd::TTransacao tipo);
    void paginar(int sentido); // the page buttons of the screen in front

    // Banners: one tick of the group screen's banner and of the start screen's rest picture, and a
    // touch on the group screen's banner (its product, or its touch group's products).
    void passarBanner();
    void passarDescanso();
    void tocarBanner();
    // The fan-club banner of the group screen: shown when the promotional coupons are asked for by
    // themselves on counter sales and the picture folder has "KirtFa.jpg"; its touch opens the
    // coupon entry for the sale (opened first when none is) and launches the coupons' products.
    bool bannerCupomVisivel() const;
    void tocarBannerCupom();
    const Kiosk::Banner *bannerAtual() const { return m_temBanner ? &m_banner : nullptr; }
    const Kiosk::Banner *descansoAtual() const { return m_temDescanso ? &m_descanso : nullptr; }
    // "INFORMAÇÕES" of the product screen: a touched tile shows the product's information first.
    void informacoes();
    bool modoInformacao() const { return bProdInfo; }
    // The name screen: a key, its back key, and "CONFIRMAR" or "NÃO, OBRIGADO".
    void teclaNome(QChar c);
    void apagarNome();
    void confirmarNome(bool naoObrigado);
    QString nomeTela() const { return m_nome; }

    // The idle time-out's interval in milliseconds (the store's setting by default); 0 stops it.
    void definirTempoOcioso(int ms);
    // The final screen's time before the start screen comes back (10 seconds by default).
    void definirTempoFinal(int ms);

    Kiosk::KioskOrder &pedido() { return m_pedido; }
    int idioma() const { return m_pedido.idioma; }
    QString numeroFinal() const;
    int paginaAtual() const { return m_pagina; }
    int paginas() const;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The wait overlay ("Aguarde, Processando..." in the screen's language) over the whole screen
    // while it lives.
    class Aguarde
    {
    public:
        explicit Aguarde(TfrmAutoAtendimentoNovo &f);
        ~Aguarde();
        Aguarde(const Aguarde &) = delete;
        Aguarde &operator=(const Aguarde &) = delete;

    private:
        TfrmAutoAtendimentoNovo &m_f;
    };
    void montar();
    QWidget *montarInicio();
    QWidget *montarGrade(QGridLayout *&grade, QLabel *&rodape, std::initializer_list<std::pair<int, const char *>> botoes,
                         QWidget *lado = nullptr);
    QPushButton *botao(const QString &nome, int texto, QWidget *pai);
    void traduzir();
    void mostrar(Tela t, int titulo);
    void mostrarGrupos();
    void mostrarProdutos();
    void mostrarPedido();
    void atualizarTotal();
    void voltarInicio();
    QWidget *montarCliente();
    void mostrarCliente();
    void depoisDaIdentificacao();
    void depoisDoNome();
    QWidget *montarNome();
    QWidget *montarViagem();
    void abrirIdentificacao();
    QWidget *montarLadoGrupos();
    void marcarPagina();
    void tempoOciosoEsgotado();
    bool dispensarDialogos();
    void reiniciarTempoOcioso();

    Kiosk::KioskOrder m_pedido;
    PecasQuiosque::FontesInstaladas m_fontes; // installed at creation, removed when the kiosk is freed
    QStackedWidget *m_telas = nullptr;
    QWidget *m_titulo = nullptr;
    QLabel *m_lblTitle = nullptr;
    PecasQuiosque::TotalQuiosque m_total;
    QLabel *m_lblAguarde = nullptr;
    QGridLayout *m_gradeGrupos = nullptr, *m_gradeProdutos = nullptr, *m_gradePedido = nullptr;
    QLabel *m_rodapeGrupos = nullptr, *m_rodapeProdutos = nullptr, *m_rodapePedido = nullptr;
    QLabel *m_lblNumero = nullptr, *m_lblMensagemFinal = nullptr;
    QTimer *m_tmrTimeOut = nullptr, *m_timerInicio = nullptr;
    int m_grupoAtual = 0;
    int m_pagina = 0;
    int m_tempoOcioso = 0;
    bool ub_EntrTimeOut = false;     // the idle time-out may act (off on the start screen)
    bool gb_TimeOutConfirmar = false; // the time-out fired and no input came since
    bool m_fechando = false;          // an order is being closed (the card payment may run)
    bool bSair = false;               // the left exit corner was touched
    std::vector<ProdutoTile> m_produtos;
    std::vector<tDadosDocIdentificacao> m_tiposDoc;
    int m_tipoDoc = 0;
    QString m_docDigitos;
    QLabel *m_lblTipoDoc = nullptr, *m_mkeCPFCNPJ = nullptr;
    QWidget *m_pnlOpcoes = nullptr;
    QPushButton *m_chkDocuFisc = nullptr, *m_chkKirtFa = nullptr;
    bool gb_UsoCPFDocuFisc = true, gb_UsoCPFKirtFa = true;
    bool ub_EntrTelaCPF = false; // the next digit replaces the document shown
    // Banners of the group screen and rest pictures of the start screen.
    QTimer *m_tmrBanner = nullptr, *m_timerAbertura = nullptr;
    // The start screen sliding in (400 ms, top to bottom) and out (bottom to top): its picture in
    // front, in coming in the picture of the screen it covers behind it.
    QPropertyAnimation *m_efeitoInicio = nullptr;
    QLabel *m_efeitoFrente = nullptr, *m_efeitoFundo = nullptr;
    void deslizarInicio(bool entrando, const QPixmap &anterior);
    void pararEfeitoInicio();
    Kiosk::RodizioBanners m_bannersGrupo{Kiosk::TelaGrupos}, m_bannersDescanso{Kiosk::TelaDescanso};
    Kiosk::Banner m_banner, m_descanso;
    bool m_temBanner = false, m_temDescanso = false;
    QuadroImagem *m_imgEtapa = nullptr, *m_imgBanner = nullptr, *m_imgKirtFa = nullptr;
    void mostrarBannerCupom();
    QWidget *m_ladoGrupos = nullptr, *m_pnlMarcas = nullptr;
    bool bProdInfo = false; // the product screen's information mode
    QString m_nome;
    QLabel *m_edtInf = nullptr;
};
