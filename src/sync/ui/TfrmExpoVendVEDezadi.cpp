/*
 * Sends the pending sales to QZ-Office every 20 seconds while its window is open, or at once on
 * request, and writes the failures to a text log. ExibirForm takes a lock so that one terminal at
 * a time does this, settles the interrupted sales and only then starts the one-second timer.
 * Contar counts ui_Contador down and calls Exportar at zero; the button calls the same method.
 * Exportar stops the timer during its work and starts a new count at the end.
 */
#include "sync/ui/TfrmExpoVendVEDezadi.h"

#include "kit/Barras.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/Untfuncoes_travas.h"
#include "sync/ExportacaoVEDezadi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace {

// Centres the text in the given width, with the odd space going to the right. The start line has
// 31 characters, so in a width of 66 it gets 17 spaces before and 18 after. A text wider than that
// is left whole, since qMax keeps the padding from going negative.
QString centrado(const QString &t, int largura)
{
    const int sobra = qMax(0, largura - int(t.size()));
    return QString(sobra / 2, QLatin1Char(' ')) + t + QString(sobra - sobra / 2, QLatin1Char(' '));
}

} // namespace

TfrmExpoVendVEDezadi::TfrmExpoVendVEDezadi() : DialogoMendro(QStringLiteral("EXPORTAÇÃO DAS VENDAS PARA O QZ-OFFICE"), nullptr, true)
{
    setObjectName(QStringLiteral("frmExpoVendVEDezadi"));
    auto *linhaLoja = new QHBoxLayout;
    layoutCorpo()->addLayout(linhaLoja);
    auto *pnlLoja = new QLabel(QStringLiteral("Loja"), corpo());
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    linhaLoja->addWidget(pnlLoja);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    linhaLoja->addWidget(cbxLoja, 1);
    layoutCorpo()->addWidget(new QLabel(QStringLiteral("Vendas que não foram exportadas"), corpo()));
    mmVendas = new QPlainTextEdit(corpo());
    mmVendas->setObjectName(QStringLiteral("mmVendas"));
    mmVendas->setReadOnly(true);
    mmVendas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmVendas->setMinimumSize(560, 300);
    // The right-click menu is built from the widget's own actions, so it holds just the one that
    // clears the log in place of the usual edit menu.
    mmVendas->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *limpar = new QAction(QStringLiteral("Limpar"), mmVendas);
    connect(limpar, &QAction::triggered, mmVendas, &QPlainTextEdit::clear);
    mmVendas->addAction(limpar);
    layoutCorpo()->addWidget(mmVendas);
    lbTempo = new QLabel(corpo());
    lbTempo->setObjectName(QStringLiteral("lbTempo"));
    layoutCorpo()->addWidget(lbTempo);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    btnEnviar = new QPushButton(QStringLiteral("Enviar Vendas [F6]"), corpo());
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    btFechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
    btFechar->setObjectName(QStringLiteral("btFechar"));
    for (QPushButton *b : {btnEnviar, btFechar})
        b->setFocusPolicy(Qt::NoFocus);
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btFechar);
    // The footer bar with the fiscal-menu button, as on the other keyboard screens.
    pnlRodape = new QWidget(corpo());
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layoutCorpo()->addWidget(pnlRodape);
    tmrTemporizador = new QTimer(this);
    tmrTemporizador->setObjectName(QStringLiteral("tmrTemporizador"));
    // The timer only gets its interval here; ExibirForm starts it once the interrupted sales have
    // been dealt with.
    tmrTemporizador->setInterval(1000);
    connect(tmrTemporizador, &QTimer::timeout, this, &TfrmExpoVendVEDezadi::Contar);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmExpoVendVEDezadi::Exportar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmExpoVendVEDezadi::mostrarContador()
{
    lbTempo->setText(QStringLiteral("Exportando vendas em ") + QString::number(ui_Contador) + QStringLiteral(" segundos..."));
}

// Called once a second. From 20, the twentieth tick reaches zero and exports; the counter is then
// back at 20, and the label shows that instead of the text about the running export.
void TfrmExpoVendVEDezadi::Contar()
{
    if (--ui_Contador <= 0) {
        Exportar();
        ui_Contador = 20;
    }
    mostrarContador();
}

void TfrmExpoVendVEDezadi::Exportar()
{
    // Stopped first, so that no tick can start a second export while this one is handling events.
    tmrTemporizador->stop();
    // The keys test these same buttons, so disabling them also blocks F6, F7 and Escape until the
    // export ends.
    btnEnviar->setEnabled(false);
    btFechar->setEnabled(false);
    lbTempo->setText(QStringLiteral("Exportação em andamento. Aguarde a finalização."));
    // Paints the new label and the greyed buttons before the long work starts. Clicks and keys are
    // held back, so none is acted on in the middle of this method.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString separador(66, QLatin1Char('='));
    mmVendas->appendPlainText(separador);
    mmVendas->appendPlainText(centrado(QStringLiteral("Iniciando Exportação - ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), 66));
    // Declared outside the try block, so failures gathered before an exception are still written
    // to the log.
    QStringList falhas;
    try {
        VEDezadi::TExportacaoVEDezadi exportador(ModuloAtual());
        exportador.ExportarVendasPendentes(&falhas);
    } catch (const std::exception &e) {
        falhas << QStringLiteral("Erro: ") + QString::fromStdString(e.what());
    }
    for (const QString &l : falhas)
        mmVendas->appendPlainText(l);
    mmVendas->appendPlainText(separador);
    btnEnviar->setEnabled(true);
    btFechar->setEnabled(true);
    // A full interval starts after each export, so the time an export takes does not shorten the
    // wait for the next one.
    ui_Contador = 20;
    tmrTemporizador->start();
}

// Asks about each sale whose sending was cut off, because sending it again without checking could
// deliver it twice. It runs before the timer starts, so the answers are in place before the first
// automatic export.
void TfrmExpoVendVEDezadi::ResolverInterrompidas()
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    for (const VEDezadi::Interrompida &v : VEDezadi::VendasInterrompidas(md, loja)) {
        const bool reenviar = Untfuncoes::Confirmar(
            QStringLiteral("O envio da transação %1 (caixa de %2, controle %3) ao QZ-Office foi interrompido e ela pode já ter sido "
                           "recebida.\rVerifique no QZ-Office. Deseja enviá-la novamente?")
                .arg(v.VNE_NUMERO)
                .arg(v.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")))
                .arg(v.VEN_CONTROLE));
        if (!VEDezadi::ResolverInterrompida(md, loja, v, reenviar))
            return; // the database's error was shown; the sale stays for the next opening
    }
}

void TfrmExpoVendVEDezadi::ExibirForm()
{
    Untfuncoes::ArquivoTrava marca;
    // The lock is held from here until the dialog has closed. If it cannot be taken, the operator
    // is told and no window opens.
    if (!Untfuncoes::TravarJanela(0, QStringLiteral("ExportacaoQZ"), marca, MDIdentity->sPathINI)) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Exportação aberta em outro terminal."));
        return;
    }
    TfrmExpoVendVEDezadi tela;
    QStringList lojas;
    if (MDLojas->PopulaLoja(lojas))
        tela.cbxLoja->addItems(lojas);
    tela.cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    tela.cbxLoja->setCurrentIndex(0);
    tela.ResolverInterrompidas();
    tela.ui_Contador = 20;
    tela.mmVendas->clear();
    tela.mostrarContador();
    tela.tmrTemporizador->start();
    // Returns only when the window closes; the countdown and its exports run inside this call. The
    // lock may therefore be released only after it.
    tela.execSobreFundo();
    Untfuncoes::DestravarJanela(0, QStringLiteral("ExportacaoQZ"), marca);
}

void TfrmExpoVendVEDezadi::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F6:
        if (btnEnviar->isEnabled())
            btnEnviar->click();
        return;
    case Qt::Key_F7:
    // Escape is handled along with F7 because the dialog's default would close the window even
    // while the close button is disabled.
    case Qt::Key_Escape:
        if (btFechar->isEnabled())
            reject();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}
