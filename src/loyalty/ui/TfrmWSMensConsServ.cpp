#include "loyalty/ui/TfrmWSMensConsServ.h"

#include "kiosk/ui/TelaQuiosque.h"
#include "kit/Untfuncoes_tela.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QPointer<TfrmWSMensConsServ> g_avisoWeb;
}

TfrmWSMensConsServ::TfrmWSMensConsServ(const QString &ps_TipoTela, QWidget *parent)
    : DialogoMendro(QStringLiteral("Verificando dados do Cupom na WEB.."), parent)
{
    setObjectName(QStringLiteral("frmWSMensConsServ"));
    pnlBack = new QWidget(corpo());
    pnlBack->setObjectName(QStringLiteral("pnlBack"));
    auto *v = new QVBoxLayout(pnlBack);
    auto *linha1 = new QLabel(QStringLiteral("Verificando dados do Cupom na WEB.."), pnlBack);
    linha1->setObjectName(QStringLiteral("lblVerificando"));
    auto *linha2 = new QLabel(QStringLiteral("Por favor, aguarde.."), pnlBack);
    linha2->setObjectName(QStringLiteral("lblAguarde"));
    for (QLabel *l : {linha1, linha2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        v->addWidget(l);
    }
    // The bar runs while the service is asked: it has no steps to count.
    pbProgresso = new QProgressBar(pnlBack);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 0);
    pbProgresso->setTextVisible(false);
    pbProgresso->setMinimumWidth(360);
    v->addWidget(pbProgresso);
    layoutCorpo()->addWidget(pnlBack);
    if (ps_TipoTela == QLatin1String("AA")) {
        if (const QColor c = PecasQuiosque::corKiosk("CFG_AUTOATCORGRID", QColor()); c.isValid()) {
            const QString fundo = QStringLiteral("background-color: %1;").arg(c.name());
            pnlBack->setAutoFillBackground(true);
            pnlBack->setStyleSheet(QStringLiteral("#pnlBack { %1 }").arg(fundo));
            corpo()->setStyleSheet(fundo);
        }
    }
    setModal(false);
    adjustSize();
}

TfrmWSMensConsServ *TfrmWSMensConsServ::aberta()
{
    return g_avisoWeb.data();
}

void TfrmWSMensConsServ::ExibirForm(const QString &ps_TipoTela)
{
    Fechar();
    Untfuncoes::CriarTelaAlphaBlend();
    auto *f = new TfrmWSMensConsServ(ps_TipoTela, Untfuncoes::JanelaAtiva());
    g_avisoWeb = f;
    f->show();
    f->raise();
    f->centralizar();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmWSMensConsServ::Fechar()
{
    if (!g_avisoWeb)
        return;
    TfrmWSMensConsServ *f = g_avisoWeb.data();
    g_avisoWeb.clear();
    f->close();
    delete f;
    Untfuncoes::FecharTelaAlphaBlend();
}
