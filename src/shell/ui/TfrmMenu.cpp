#include "shell/ui/TfrmMenu.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/MenuPrincipal.h"
#include "kit/ShellHooks.h"
#include "kit/Barras.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *texto(QWidget *pai, const QString &nome, const QString &t, int pt, bool negrito, const QColor &cor)
{
    QLabel *l = Untfuncoes::CriarRotulo(pai, t, pt, negrito, cor);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

} // namespace

TfrmMenu::TfrmMenu(TMDCore &md, bool touch, QWidget *parent)
    : TMenuPadrao(QStringLiteral("Menu Principal"), parent, touch), m_md(md)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Mendro - Menu Principal"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo(), 0, true, true, false);
    if (auto *tipo = pnlTitulo()->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
        tipo->setText(QStringLiteral("Menu Principal"));
    btnFechar()->setText(QStringLiteral("Sair [F7]"));
    // The version of the fiscal-software rules the terminal follows, beside the program's own;
    // a table update writes it again after reloading the settings.
    if (auto *rodape = qobject_cast<QHBoxLayout *>(pnlRodape()->layout())) {
        auto *versao = texto(pnlRodape(), QStringLiteral("lblMendroVersao"), Untfuncoes::TextoVersaoPAF(MDConfigFiscal(md).gr_VersSistPAF), 9,
                             false, QStringLiteral("#5b6b7d"));
        versao->setWordWrap(false);
        const QLabel *programa = pnlRodape()->findChild<QLabel *>(QStringLiteral("lblVersao"));
        const int i = programa ? rodape->indexOf(programa) : -1;
        rodape->insertWidget(i >= 0 ? i + 1 : 0, versao);
    }

    // Welcome panel beside the buttons.
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlBemVindo"));
    painel->setMinimumWidth(touch ? 380 : 340);
    auto *v = new QVBoxLayout(painel);
    v->setContentsMargins(30, 40, 40, 30);
    v->setSpacing(8);
    v->addStretch(1);
    auto *logo = new QLabel(painel);
    logo->setPixmap(MendroInterface->logotipo(88));
    logo->setStyleSheet(QStringLiteral("background: transparent;"));
    v->addWidget(logo);
    v->addSpacing(8);
    v->addWidget(texto(painel, QStringLiteral("lblLoja"), Untfuncoes::NomeLoja(md), 20, true, Qt::white));
    m_lblBemVindo = texto(painel, QStringLiteral("lblBemVindo"), QString(), 12, false, QStringLiteral("#cfe0f2"));
    v->addWidget(m_lblBemVindo);
    v->addWidget(texto(painel, QStringLiteral("lblData"), Untfuncoes::DataPorExtenso(QDate::currentDate()), 11, false,
                       QStringLiteral("#9fb8d2")));
    m_lblAguarde = texto(painel, QStringLiteral("lblAguarde"), QString(), 11, true, QStringLiteral("#ffd27f"));
    v->addWidget(m_lblAguarde);
    v->addStretch(2);
    layoutCentro()->addWidget(painel);
    MenuPrincipal::definirAvisoEspera([this](const QString &motivo) { avisarEspera(motivo); });
    atualizarUsuario();
    ExibirConfigBotoesVendas();

    if (Shell::Ganchos::instancia().enviarInfoCardWeb) {
        m_tmrEnviInfoCardWeb = new QTimer(this);
        m_tmrEnviInfoCardWeb->setObjectName(QStringLiteral("tmrEnviInfoCardWeb"));
        m_tmrEnviInfoCardWeb->setInterval(60000);
        connect(m_tmrEnviInfoCardWeb, &QTimer::timeout, this, [this] {
            m_tmrEnviInfoCardWeb->stop();
            Shell::Ganchos::instancia().enviarInfoCardWeb(m_md);
            m_tmrEnviInfoCardWeb->start();
        });
        m_tmrEnviInfoCardWeb->start();
    }
}

TfrmMenu::~TfrmMenu()
{
    MenuPrincipal::definirAvisoEspera({});
    if (m_cursorEspera)
        QApplication::restoreOverrideCursor();
}

void TfrmMenu::avisarEspera(const QString &motivo)
{
    const bool esperando = !motivo.isEmpty();
    if (esperando != m_cursorEspera) {
        if (esperando)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_cursorEspera = esperando;
    }
    m_lblAguarde->setText(motivo);
    // Painted now: the wait that follows runs on this thread and paints nothing.
    if (isVisible())
        m_lblAguarde->repaint();
}

void TfrmMenu::atualizarUsuario()
{
    const QString quem = MDIdentity(m_md).sFUN_NOME.isEmpty() ? MDIdentity(m_md).sUSU_NOME : MDIdentity(m_md).sFUN_NOME;
    m_lblBemVindo->setText(QStringLiteral("Bem-vindo(a), %1.").arg(quem));
    Untfuncoes::AtualizarBarraTitulo(pnlTitulo());
}

void TfrmMenu::ExibirConfigBotoesVendas()
{
    const std::vector<MenuPrincipal::Botao> lista = MenuPrincipal::botoesVisiveisConectado();
    QStringList legendas;
    for (const MenuPrincipal::Botao &b : lista)
        legendas << b.legenda;
    if (legendas == m_legendas)
        return; // the same buttons: the focus stays where it is
    m_legendas = legendas;
    QString focado;
    for (MendroBtnMenu *b : botoes())
        if (b->hasFocus())
            focado = b->text();
    limparBotoes();
    int n = 0;
    for (const MenuPrincipal::Botao &b : lista)
        adicionarBotao(++n, b.legenda, [this, b] {
            MenuPrincipal::executar(b);
            // The screen may have opened the cash register, changed the user or left documents
            // pending.
            atualizarUsuario();
            ExibirConfigBotoesVendas();
        });
    setColunas(lista.size() > 8 ? 2 : 1);
    if (!isVisible())
        return; // the buttons get their colours and the focus when the menu shows
    Untfuncoes::ConfigAppearanceBtnMenu(this, MendroInterface->corMedia, MendroInterface->corDestaque);
    const QList<MendroBtnMenu *> novos = botoes();
    const auto igual = std::find_if(novos.begin(), novos.end(), [&](MendroBtnMenu *b) { return b->text() == focado; });
    if (igual != novos.end())
        (*igual)->setFocus();
    else if (!novos.isEmpty())
        novos.first()->setFocus();
}

bool TfrmMenu::podeFechar()
{
    if (m_encerrando)
        return true;
    return Untfuncoes::Confirmar(QStringLiteral("Deseja sair do sistema?"));
}

void TfrmMenu::encerrar()
{
    m_encerrando = true;
    reject();
}

QPixmap TfrmMenu::imagemFundo(const QSize &s) const
{
    return MendroInterface->ImageMainMenu(s);
}

void TfrmMenu::ExibirForm(TMDCore &md, bool touch)
{
    TfrmMenu menu(md, touch);
    menu.setWindowState(Qt::WindowMaximized);
    menu.exec();
}
