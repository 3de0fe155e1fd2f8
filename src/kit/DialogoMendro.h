#pragma once
// The frame of the program's dialogs: a borderless window with a painted title strip that drags
// the window, an optional close button, and a body for the dialog's own controls.
#include <QDialog>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

class DialogoMendro : public QDialog
{
    Q_OBJECT
public:
    enum class Estilo { Normal, Alerta, Autoatendimento };

    explicit DialogoMendro(const QString &titulo, QWidget *parent = nullptr, bool botaoFechar = false);

    void setTitulo(const QString &titulo);
    QString titulo() const;
    void setEstilo(Estilo e);
    Estilo estilo() const { return m_estilo; }
    QWidget *corpo() const { return m_corpo; }
    QVBoxLayout *layoutCorpo() const { return m_layoutCorpo; }

    // The look of the dialog's main button (filled, accent border when focused).
    static void estiloBotaoPrincipal(QPushButton *b, bool kiosk = false);

    // The dialog's way out (its "Cancelar"): while that button is disabled the dialog cannot be
    // left without a choice, neither by Esc nor by the title bar's close nor by the window's close.
    void setSaida(QAbstractButton *saida);
    // A way out was named and it is disabled.
    bool saidaFechada() const;
    // Rejects, unless the way out is disabled.
    void reject() override;

    // "Confirmar" (btnConfirmar, main look) and "Cancelar" (btnCancelar, rejects; the dialog's way
    // out) at the right of a new row of the body, at least this size; what confirming does is the
    // caller's.
    struct BotoesConfirmar { QPushButton *confirmar; QPushButton *cancelar; };
    BotoesConfirmar adicionarConfirmarCancelar(const QSize &minimo);

    // The sale screens' frame: the whole screen, the terminal's title bar (terminal, cash data,
    // operator, the hh:nn clock) above the body and the footer with the fiscal menu's button
    // below it, the body's controls in the middle.
    struct MolduraVenda {
        int tipoVenda = 0;          // the sale type the title bar names (0: none)
        bool fechar = false;        // the title bar's close button, which cancels as Esc does
        bool corpoInteiro = false;  // the body fills the space between the bars (a list), instead of
                                    // keeping its own size in the middle (a small entry)
        int relogioSegundos = 0;    // how often the title bar's clock is refreshed (0: the bar's own pace)
        // What the title bar's close button does where it differs from Esc (empty: what Esc does).
        std::function<void()> aoFechar{};
    };
    void telaCheiaVenda(const MolduraVenda &m);
    void telaCheiaVenda(int TipoVenda = 0) { telaCheiaVenda(MolduraVenda{.tipoVenda = TipoVenda}); }
    // The keyboard sale dialogs' frame: the dialog keeps its size and its own title strip, and the
    // common footer with the fiscal menu's button (btnMenuFiscal on pnlRodape) closes its body.
    void rodapeVenda();
    // The dialog's footer (pnlRodape) shows its "Menu Fiscal" button only where this terminal
    // offers the fiscal menu: hidden when the dialog is shown otherwise (Untfuncoes::ExibirMenuFiscal).
    // F12 is not touched.
    void rodapeSegueMenuFiscal() { m_rodapeSegueMenuFiscal = true; }
    // Whether the dialog took the sale screens' whole-screen frame.
    bool telaCheia() const { return m_telaCheia; }
    ~DialogoMendro() override;

    // Takes that size, or as much of it as the available area of its screen holds.
    void redimensionarNaTela(const QSize &desejado);

    // Shows the dialog modally over a new dimmed backdrop; one that fills the screen (the sale
    // frame) needs none, and shows without one.
    int execSobreFundo();
    // Runs one of the toolkit's own dialogs (saving a file, choosing a printer) inside the
    // program's frame, titled `titulo`, over the backdrop, instead of a window of its own that the
    // window manager frames; its result, and what it chose, are the dialog's as after its exec.
    static int executarEmMoldura(QDialog &interno, const QString &titulo);
    // Centres the dialog on its parent's window, or on the screen when it has none, always inside
    // the available area of that screen.
    void centralizar();
    // Where a box of this size goes: centred on the parent's rectangle (on the screen's when the
    // parent's is empty), then moved inside the screen's available area.
    static QPoint posicaoCentrada(const QRect &pai, const QSize &tamanho, const QRect &tela);
    // The nearest position that keeps a box of this size inside the area.
    static QPoint dentroDaTela(QPoint p, const QSize &tamanho, const QRect &tela);

protected:
    // The sale frame's close button: what Esc does (rejects, unless the dialog says otherwise).
    virtual void fecharPelaBarra() { reject(); }
    // Enter on a push button of the dialog presses it, as Space and a click do, before the
    // dialog's own Enter (confirming, moving on) is asked.
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    qreal raio() const;
    // Cuts the window to the painted rounded outline, so its corners show what lies behind even
    // where no compositing window manager draws the translucent background.
    void recortarCantos();
    QWidget *m_titulo;
    QLabel *m_lblTitulo;
    QPointer<QAbstractButton> m_saida;
    QWidget *m_corpo;
    QWidget *m_tituloVenda = nullptr;
    QWidget *m_rodapeVenda = nullptr;
    bool m_telaCheia = false;
    bool m_rodapeSegueMenuFiscal = false;
    QVBoxLayout *m_layoutCorpo;
    Estilo m_estilo = Estilo::Normal;
    QPoint m_posicaoCentrada;
    bool m_centrando = false; // just shown: the window manager's own placement is undone
};
