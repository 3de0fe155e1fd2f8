#pragma once
// The screen of the card clients' operator dialog (see InterfaceTef.h): four stacked panels (a
// message, a menu, a typed entry with its keypad, the PIN-pad wait), at most one visible. The
// kiosk twin adds the kiosk's colours and the order total.
#include "payment/tef/InterfaceTef.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmInterfaceTef : public QDialog, public InterfaceTef
{
    Q_OBJECT
public:
    explicit TfrmInterfaceTef(const QString &TipoTelaVenda, QWidget *parent = nullptr);

    void Exibir() override;
    void Ocultar() override;
    void ExibirMensagem(const QString &Mensagem, bool Botao, bool Apresentar) override;
    bool ExibirMenu(const QString &Titulo, const QList<OpcaoMenuTef> &Opcoes, int &Escolhida) override;
    bool ExibirLancaInf(const PedidoLancaInf &Pedido, QString &Retorno) override;
    void ExibirAguardaPinPad(const QString &Mensagem, std::function<void()> Cancelar) override;

    QWidget *pnlMensagem() const { return m_pnlMensagem; }
    QWidget *pnlMenu() const { return m_pnlMenu; }
    QWidget *pnlLancaInf() const { return m_pnlLancaInf; }
    QWidget *pnlAguardaPinPad() const { return m_pnlAguardaPinPad; }
    QLineEdit *edtNumero() const { return m_edtNumero; }
    QListWidget *dbcgMenu() const { return m_dbcgMenu; }
    QLabel *lbMensagemMSG() const { return m_lbMensagemMSG; }
    QPushButton *btnOK() const { return m_btnOK; }
    // The keypad: "0".."9", ",", "Limpar", "<-", "Enter".
    void Tecla(const QString &tecla);
    // btUp / btDown: the menu's page before (-1) or after (1) that of its current row.
    void PaginarMenu(int sentido);
    static constexpr int kLinhasPaginaMenu = 8;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Ends the wait of the current panel.
    void IniciarLoop();
    void Parar(bool resultado);
    void esconderPaineis();

    bool bParar = true;
    bool bResult = false;
    PedidoLancaInf m_pedido;
    std::function<void()> m_cancelarPinPad;
    QWidget *m_pnlMensagem, *m_pnlMenu, *m_pnlLancaInf, *m_pnlAguardaPinPad;
    QLabel *m_lbMensagemMSG, *m_lblTitulosMenu, *m_lblTitulosLanca, *m_lbMensAguarPinPad;
    QPushButton *m_btnOK, *m_btnCancelarMenu, *m_btnCancelarLanca, *m_btnConfirmarLanca, *m_btnCancAguarPinPad;
    QPushButton *m_btnDecimal;
    QPushButton *m_btUp, *m_btDown;
    QListWidget *m_dbcgMenu;
    QLineEdit *m_edtNumero;
};

// The kiosk's twin: the kiosk's colours from the settings and the order total; shown, its buttons
// and the total's legend in the customer's language where the store translates them.
class TfrmInterfaceTefAA : public TfrmInterfaceTef
{
    Q_OBJECT
public:
    TfrmInterfaceTefAA(const QString &TipoTelaVenda, int idioma, QWidget *parent = nullptr);
    void Exibir() override;
    // The open kiosk order's total, filled by the kiosk's sale mode.
    static std::function<Currency()> TotalPedidoAutoAtendimento;

private:
    void traduzir();
    int iIDIOMA;
    QLabel *m_lblTotal;
    QString m_legendaTotal = QStringLiteral("Valor total do seu pedido:");
};

// Installs the screens as the card clients' dialog.
void InstalarInterfaceTefTela();
