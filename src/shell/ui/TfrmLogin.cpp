#include "shell/ui/TfrmLogin.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Sessao.h"
#include "kit/access/RegrasLogin.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

using Untfuncoes::CriarRotulo;

TfrmLogin::TfrmLogin(TMDCore &md, bool touch, bool trocaUsuario, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_md(md), m_larguraMarca(touch ? 340 : 320),
      m_trocaUsuario(trocaUsuario)
{
    setObjectName(touch ? QStringLiteral("frmTouchLogin") : QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Mendro - Acesso ao Sistema"));
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(MendroInterface->folhaEstilo());
    QFont f(TInterface::familiaFonte());
    f.setPointSize(touch ? 13 : 11);
    setFont(f);

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    // Brand panel (painted background).
    auto *marca = new QWidget(this);
    marca->setObjectName(QStringLiteral("pnlMarca"));
    marca->setFixedWidth(m_larguraMarca);
    auto *vm = new QVBoxLayout(marca);
    vm->setContentsMargins(30, 40, 30, 26);
    vm->setSpacing(6);
    auto *logo = new QLabel(marca);
    logo->setPixmap(MendroInterface->logotipo(96));
    logo->setAlignment(Qt::AlignHCenter);
    logo->setStyleSheet(QStringLiteral("background: transparent;"));
    vm->addWidget(logo);
    vm->addSpacing(10);
    auto *nome = CriarRotulo(marca, QStringLiteral("Mendro"), 28, true, Qt::white);
    nome->setAlignment(Qt::AlignHCenter);
    vm->addWidget(nome);
    auto *slogan = CriarRotulo(marca, QStringLiteral("Gestão e frente de caixa\npara restaurantes"), 11, false, QColor(0xcf, 0xe0, 0xf2));
    slogan->setAlignment(Qt::AlignHCenter);
    vm->addWidget(slogan);
    vm->addStretch(1);
    auto *lblLoja = CriarRotulo(marca, Untfuncoes::NomeLoja(md), 12, true, Qt::white);
    lblLoja->setObjectName(QStringLiteral("lblLoja"));
    lblLoja->setWordWrap(true);
    vm->addWidget(lblLoja);
    QString pdv = QStringLiteral("PDV %1").arg(MDIdentity(md).iPDV_CODIGO, 3, 10, QLatin1Char('0'));
    if (!MDIdentity(md).sPDV_DESCRICAO.trimmed().isEmpty())
        pdv += QStringLiteral(" - ") + MDIdentity(md).sPDV_DESCRICAO.trimmed();
    vm->addWidget(CriarRotulo(marca, pdv, 10, false, QColor(0xcf, 0xe0, 0xf2)));
    vm->addWidget(CriarRotulo(marca, QStringLiteral("Versão ") + Untfuncoes::VersaoSistema(), 9, false, QColor(0x9f, 0xb8, 0xd2)));
    h->addWidget(marca);
    Untfuncoes::MovimentaObject(marca, this);

    // Form.
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("pnlAcesso"));
    auto *vf = new QVBoxLayout(form);
    vf->setContentsMargins(40, 36, 40, 28);
    vf->setSpacing(8);
    vf->addWidget(CriarRotulo(form, QStringLiteral("Acesso ao Sistema"), touch ? 20 : 18, true, MendroInterface->corEscura));
    vf->addWidget(CriarRotulo(form, QStringLiteral("Informe seu usuário e senha para continuar."), touch ? 12 : 10, false,
                        QColor(0x5b, 0x6b, 0x7d)));
    vf->addSpacing(touch ? 10 : 18);
    m_usuario = new QLineEdit(form);
    m_usuario->setObjectName(QStringLiteral("edtUsuario"));
    m_usuario->setMaxLength(20);
    m_usuario->setPlaceholderText(QStringLiteral("Nome do usuário"));
    Untfuncoes::Maiusculas(m_usuario);
    m_senha = new QLineEdit(form);
    m_senha->setObjectName(QStringLiteral("edtSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMaxLength(30);
    m_senha->setPlaceholderText(QStringLiteral("Senha"));
    QFont fc(TInterface::familiaFonte());
    fc.setPointSize(touch ? 15 : 11);
    for (QLineEdit *e : {m_usuario, m_senha}) {
        e->setFont(fc);
        e->setMinimumHeight(touch ? 44 : 36);
        e->setMinimumWidth(touch ? 520 : 320);
    }
    vf->addWidget(CriarRotulo(form, QStringLiteral("Usuário"), touch ? 12 : 10, true, MendroInterface->corTexto));
    vf->addWidget(m_usuario);
    vf->addSpacing(6);
    vf->addWidget(CriarRotulo(form, QStringLiteral("Senha"), touch ? 12 : 10, true, MendroInterface->corTexto));
    vf->addWidget(m_senha);
    if (touch) {
        vf->addSpacing(10);
        auto *pad = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, form);
        pad->setAlvoPadrao(m_usuario);
        vf->addWidget(pad);
    }
    vf->addStretch(1);
    vf->addSpacing(16);
    m_entrar = new QPushButton(QStringLiteral("Entrar"), form);
    m_entrar->setObjectName(QStringLiteral("btnEntrar"));
    m_sair = new QPushButton(QStringLiteral("Sair"), form);
    m_sair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {m_entrar, m_sair}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(touch ? 54 : 38);
        b->setMinimumWidth(touch ? 180 : 130);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(fc);
    }
    DialogoMendro::estiloBotaoPrincipal(m_entrar);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(12);
    auto *data = CriarRotulo(form, Untfuncoes::DataPorExtenso(QDate::currentDate()), 9, false, QColor(0x7a, 0x86, 0x94));
    botoes->addWidget(data, 1, Qt::AlignVCenter);
    botoes->addWidget(m_entrar);
    botoes->addWidget(m_sair);
    vf->addLayout(botoes);
    h->addWidget(form, 1);

    connect(m_entrar, &QPushButton::clicked, this, &TfrmLogin::entrar);
    connect(m_sair, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_usuario, m_senha);
    setTabOrder(m_senha, m_entrar);
    setTabOrder(m_entrar, m_sair);
    m_usuario->setFocus();
    adjustSize();
    if (touch) {
        // On a display narrower than the brand panel and the keyboard side by side (1024 pixels)
        // the brand panel gives way and the margins narrow, so the whole login shows.
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize cabe = s ? s->availableGeometry().size() : size();
        if (width() > cabe.width()) {
            m_larguraMarca = 0;
            marca->hide();
            vf->setContentsMargins(24, 36, 24, 28);
            adjustSize();
            resize(size().boundedTo(cabe));
        }
    }
    if (!touch)
        setFixedSize(qMax(width(), 800), qMax(height(), 440));
}

void TfrmLogin::entrar()
{
    const RegrasLogin::Retorno r = RegrasLogin::validarLogin(m_md, m_usuario->text(), m_senha->text(), MDIdentity(m_md).iLojaPadrao);
    if (!r.ok()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), r.mensagem);
        m_senha->clear();
        (r.resultado == RegrasLogin::Resultado::UsuarioNaoInformado || r.resultado == RegrasLogin::Resultado::OutraLoja
             ? m_usuario
             : m_senha)
            ->setFocus();
        if (r.resultado == RegrasLogin::Resultado::OutraLoja)
            m_usuario->selectAll();
        return;
    }
    Sessao::entrar(m_md, r);
    accept();
}

void TfrmLogin::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == m_sair)
            reject();
        else if (focusWidget() == m_usuario && m_senha->text().isEmpty())
            m_senha->setFocus();
        else
            entrar();
        return;
    case Qt::Key_Escape:
        if (!m_trocaUsuario) {
            reject();
            return;
        }
        m_senha->clear();
        m_usuario->setFocus();
        m_usuario->selectAll();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TfrmLogin::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(r, 10, 10);
    p.fillPath(forma, QColor(0xfb, 0xfc, 0xfe));
    QPainterPath marca;
    marca.addRect(QRectF(r.left(), r.top(), m_larguraMarca, r.height()));
    p.save();
    p.setClipPath(forma);
    p.drawPixmap(QRect(0, 0, m_larguraMarca, height()), MendroInterface->ImageMainMenu(QSize(m_larguraMarca, height())));
    p.restore();
    p.setPen(QPen(MendroInterface->corEscura.darker(120), 1));
    p.drawPath(forma);
}

bool TfrmLogin::ExibirForm(TMDCore &md, bool touch, bool trocaUsuario)
{
    TfrmLogin dlg(md, touch, trocaUsuario);
    Untfuncoes::Resolucao(&dlg);
    return dlg.exec() == QDialog::Accepted;
}

bool TfrmTouchLogin::ExibirForm(bool TerminalGarcom, bool TerminalCartao, bool VoltarMenu)
{
    Q_UNUSED(TerminalGarcom);
    Q_UNUSED(TerminalCartao);
    Q_UNUSED(VoltarMenu);
    TMDCore &md = ModuloAtual();
    return TfrmLogin::ExibirForm(md, true);
}
