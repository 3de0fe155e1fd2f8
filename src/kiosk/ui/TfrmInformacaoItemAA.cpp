#include "kiosk/ui/TfrmInformacaoItemAA.h"

#include "core/TMDIdentity.h"
#include "kiosk/KioskOrder.h"
#include "kiosk/ui/TelaQuiosque.h"
#include "kit/TileVenda.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TfrmInformacaoItemAA *g_abertaInformacao = nullptr;
}

TfrmInformacaoItemAA *TfrmInformacaoItemAA::aberta()
{
    return g_abertaInformacao;
}

TfrmInformacaoItemAA::TfrmInformacaoItemAA(const QString &sTitulo, const QString &sMensagem, const QString &sPreco,
                                           const QString &sCodProduto, const QString &imagem, int idioma, bool pb_PermComp,
                                           QWidget *parent)
    : QDialog(parent)
{
    g_abertaInformacao = this;
    setObjectName(QStringLiteral("frmInformacaoItemAA"));
    setWindowTitle(sTitulo);
    setModal(true);
    const QColor fundo = PecasQuiosque::corKiosk("CFG_AUTOATCORFUNDOPNL", QColor(0xF4, 0xF6, 0xF8));
    const QColor fonte = PecasQuiosque::corKiosk("CFG_AUTOATCORFONTEGRID", QColor(0x12, 0x26, 0x3F));
    setStyleSheet(QStringLiteral("QDialog#frmInformacaoItemAA, QWidget#pnlTexto, QWidget#pnlImagem, QWidget#pnlBotoes { background: %1; } "
                                 "QLabel { color: %2; }")
                      .arg(fundo.name(), fonte.name()));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(16);
    auto *lblTitulo = new QLabel(sTitulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setWordWrap(true);
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
    v->addWidget(lblTitulo);
    auto *meio = new QHBoxLayout;
    auto *pnlImagem = new QWidget(this);
    pnlImagem->setObjectName(QStringLiteral("pnlImagem"));
    auto *vi = new QVBoxLayout(pnlImagem);
    auto *img = new QLabel(pnlImagem);
    img->setObjectName(QStringLiteral("imgProduto"));
    img->setAlignment(Qt::AlignCenter);
    const QString semImagem = QStringLiteral("NoImageAA.jpg");
    const QPixmap px = Untfuncoes::ImagemTile(MDIdentity->sPathImagem, imagem, semImagem, semImagem);
    if (!px.isNull())
        img->setPixmap(px.scaled(320, 260, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    vi->addWidget(img);
    meio->addWidget(pnlImagem);
    auto *pnlTexto = new QWidget(this);
    pnlTexto->setObjectName(QStringLiteral("pnlTexto"));
    auto *vt = new QVBoxLayout(pnlTexto);
    auto *lblTexto = new QLabel(sMensagem, pnlTexto);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    lblTexto->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    lblTexto->setMinimumWidth(360);
    vt->addWidget(lblTexto, 1);
    auto *lblPreco = new QLabel(sPreco, pnlTexto);
    lblPreco->setObjectName(QStringLiteral("lblPreco"));
    lblPreco->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    lblPreco->setVisible(!sPreco.isEmpty());
    vt->addWidget(lblPreco);
    auto *lblCodigo = new QLabel(QStringLiteral("CÓD: ") + sCodProduto, pnlTexto);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblCodigo->hide();
    vt->addWidget(lblCodigo);
    meio->addWidget(pnlTexto, 1);
    v->addLayout(meio, 1);
    auto *pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *h = new QHBoxLayout(pnlBotoes);
    h->addStretch(1);
    auto botao = [&](const char *nome, int texto, const QColor &cor) {
        auto *b = new QPushButton(Kiosk::Texto(idioma, texto), pnlBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(220, 72);
        b->setStyleSheet(PecasQuiosque::estiloBotao(cor, 18));
        h->addWidget(b);
        return b;
    };
    QPushButton *comprar = botao("btnComprar", 41, QColor(0x1E, 0x8E, 0x3E));
    QPushButton *fechar = botao("btnFechar", 44, QColor(0x37, 0x47, 0x4F));
    h->addStretch(1);
    // Without the buy button "FECHAR" stands alone in the middle.
    comprar->setVisible(pb_PermComp);
    connect(comprar, &QPushButton::clicked, this, [this] {
        bVenderProduto = true;
        accept();
    });
    connect(fechar, &QPushButton::clicked, this, [this] {
        bVenderProduto = false;
        reject();
    });
    v->addWidget(pnlBotoes);
    resize(900, 560);
}

TfrmInformacaoItemAA::~TfrmInformacaoItemAA()
{
    if (g_abertaInformacao == this)
        g_abertaInformacao = nullptr;
}

bool TfrmInformacaoItemAA::ExibirForm(const QString &sTitulo, const QString &sMensagem, const QString &sPreco, const QString &sCodProduto,
                                      const QString &imagem, int idioma, bool pb_PermComp)
{
    TfrmInformacaoItemAA f(sTitulo, sMensagem, sPreco, sCodProduto, imagem, idioma, pb_PermComp, QApplication::activeWindow());
    (void)f.exec();
    return f.bVenderProduto;
}
