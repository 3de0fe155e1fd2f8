#include "fiscal/ecf/ui/TfrmMensagemReducaoZ.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_tela.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *painel(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(QStringLiteral("-"), pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(220);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8aa; font-size: 16pt; font-weight: bold; padding: 6px;"));
    return l;
}

} // namespace

TfrmMensagemReducaoZ::TfrmMensagemReducaoZ(bool Confirmacao, QWidget *parent) : QDialog(parent), m_confirmacao(Confirmacao)
{
    setObjectName(QStringLiteral("frmMensagemReducaoZ"));
    setWindowTitle(QStringLiteral("Redução Z"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titulo = new QWidget(this);
    Untfuncoes::CriarBarraTitulo(m_titulo, 0, false, false, false);
    layout->addWidget(m_titulo);

    auto *corpo = new QWidget(this);
    auto *v = new QVBoxLayout(corpo);
    v->setContentsMargins(60, 20, 60, 20);
    auto *faixa = new QLabel(QStringLiteral("ATENÇÃO"), corpo);
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setStyleSheet(QStringLiteral("background: #c0392b; color: white; font-size: 22pt; font-weight: bold; padding: 8px;"));
    v->addWidget(faixa);
    lblMsgECF = new QLabel(QStringLiteral("Dados do ECF"), corpo);
    lblMsgECF->setObjectName(QStringLiteral("lblMsgECF"));
    lblMsgECF->setAlignment(Qt::AlignCenter);
    lblMsgECF->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    v->addWidget(lblMsgECF);
    auto *grade = new QGridLayout;
    pnDataECF = painel(corpo, QStringLiteral("pnDataECF"));
    pnDtMovimento = painel(corpo, QStringLiteral("pnDtMovimento"));
    pnDtUltimaZ = painel(corpo, QStringLiteral("pnDtUltimaZ"));
    pnDiaAberto = painel(corpo, QStringLiteral("pnDiaAberto"));
    pnZPendente = painel(corpo, QStringLiteral("pnZPendente"));
    const std::pair<const char *, QLabel *> linhas[] = {{"Data Atual", pnDataECF},
                                                        {"Data do Movimento", pnDtMovimento},
                                                        {"Data/Hora Última Redução Z", pnDtUltimaZ},
                                                        {"Dia Aberto", pnDiaAberto},
                                                        {"Redução Z Pendente", pnZPendente}};
    int r = 0;
    for (const auto &[rotulo, valor] : linhas) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), corpo);
        l->setStyleSheet(QStringLiteral("font-size: 14pt;"));
        grade->addWidget(l, r, 0);
        grade->addWidget(valor, r, 1);
        ++r;
    }
    v->addLayout(grade);
    pnlBgMensagem = new QLabel(corpo);
    pnlBgMensagem->setObjectName(QStringLiteral("pnlBgMensagem"));
    pnlBgMensagem->setWordWrap(true);
    pnlBgMensagem->setAlignment(Qt::AlignCenter);
    pnlBgMensagem->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #c0392b; padding: 10px;"));
    v->addWidget(pnlBgMensagem);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnSim = new QPushButton(QStringLiteral("Sim [F5]"), corpo);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QStringLiteral("Não [ESC]"), corpo);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btOK = new QPushButton(QStringLiteral("OK"), corpo);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->hide();
    for (QPushButton *b : {btnSim, btnNao, btOK}) {
        b->setMinimumSize(160, 48);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    v->addLayout(botoes);
    v->addStretch(1);
    layout->addWidget(corpo, 1);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);

    connect(btnSim, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btOK, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    tmHora = new QTimer(this);
    tmHora->setObjectName(QStringLiteral("tmHora"));
    tmHora->setInterval(30000);
    const auto relogio = [this] {
        if (auto *h = m_titulo->findChild<QLabel *>(QStringLiteral("lblHora")))
            h->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")).left(5));
    };
    connect(tmHora, &QTimer::timeout, this, relogio);
    relogio();
    tmHora->start();

    if (!m_confirmacao) {
        btnSim->hide();
        btnNao->hide();
        btOK->show();
        lblMsgECF->setText(QStringLiteral("DADOS DA ÚLTIMA REDUÇÃO Z"));
        pnlBgMensagem->hide();
    }
}

void TfrmMensagemReducaoZ::Carregar()
{
    TMDCore &m = ModuloAtual();
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Obtendo os dados do ECF..."), false, false);
    const Untecf::DadosDiaECF d = Untecf::LerDadosDiaECF(MDIdentity(m).iECF);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QString(), false, false, false);
    if (d.Lidos >= 1)
        pnDataECF->setText(d.DataECF);
    if (d.Lidos >= 2)
        pnDtMovimento->setText(d.DataMovimento);
    if (d.Lidos >= 3)
        pnDtUltimaZ->setText(d.DataUltimaZ + QLatin1Char(' ') + d.HoraUltimaZ);
    if (d.Lidos >= 4)
        pnDiaAberto->setText(d.DiaAberto ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    if (d.Lidos >= 5)
        pnZPendente->setText(d.ZPendente ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    QString msg = Untecf::MensagemReducaoZ(d);
    pnlBgMensagem->setText(msg.replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
}

void TfrmMensagemReducaoZ::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (btnNao->isVisible())
        btnNao->setFocus();
    else
        btOK->setFocus();
}

void TfrmMensagemReducaoZ::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_F5: done(QDialog::Accepted); return;
    case Qt::Key_Escape: done(QDialog::Rejected); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmMensagemReducaoZ::ExibirForm(bool Confirmacao)
{
    TfrmMensagemReducaoZ frm(Confirmacao);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.Carregar();
    return frm.exec() == QDialog::Accepted;
}
