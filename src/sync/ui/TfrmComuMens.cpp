#include "sync/ui/TfrmComuMens.h"

#include "kit/TInterface.h"
#include "kit/TfrmMensagem.h"
#include "kit/Untfuncoes_tela.h"
#include "sync/AvisosComunicacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QLabel *novoRotulo(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    auto *l = new QLabel(textoParaExibir(texto), pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

QPlainTextEdit *novoMemo(QWidget *pai, const QString &texto, const char *nome)
{
    auto *m = new QPlainTextEdit(textoParaExibir(texto), pai);
    m->setObjectName(QLatin1String(nome));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setMinimumWidth(460);
    return m;
}

// "&OK" at the right of a new row; it closes the notice and is the default.
QPushButton *botaoOk(DialogoMendro *d)
{
    auto *b = new QPushButton(QStringLiteral("&OK"), d->corpo());
    b->setObjectName(QStringLiteral("btnOk"));
    b->setMinimumSize(110, 34);
    b->setDefault(true);
    DialogoMendro::estiloBotaoPrincipal(b);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(b);
    d->layoutCorpo()->addLayout(linha);
    b->setFocus();
    return b;
}

QLabel *novoIcone(QWidget *pai, TInterface::Icone i, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setPixmap(MendroInterface->icone(i, 48));
    l->setFixedSize(48, 48);
    return l;
}


QPointer<TfrmComuMensProg> g_progresso;

} // namespace

QWidget *paiAtual()
{
    return Untfuncoes::JanelaAtiva();
}

TfrmComuMensErroCone::TfrmComuMensErroCone(int Porta, const QString &MensagemOriginal, QWidget *parent)
    : DialogoMendro(QStringLiteral("Conexão não estabelecida."), parent)
{
    setObjectName(QStringLiteral("frmComuMensErroCone"));
    setWindowTitle(QStringLiteral("Erro"));
    setEstilo(Estilo::Alerta);
    layoutCorpo()->addWidget(novoRotulo(corpo(), Sincronismo::TextoErroConexao(), "lbTexto"));
    lbMensOriginal = novoRotulo(corpo(), MensagemOriginal, "lbMensOriginal");
    QFont f = lbMensOriginal->font();
    f.setBold(true);
    lbMensOriginal->setFont(f);
    layoutCorpo()->addWidget(lbMensOriginal);
    lbPorta = novoRotulo(corpo(), QStringLiteral("Porta: %1").arg(Porta), "lbPorta");
    lbPorta->setVisible(false);
    layoutCorpo()->addWidget(lbPorta);
    btnOk = botaoOk(this);
}

void TfrmComuMensErroCone::ExibirForm(int Porta, const QString &MensagemOriginal)
{
    TfrmComuMensErroCone f(Porta, MensagemOriginal, paiAtual());
    f.execSobreFundo();
}

TfrmComuMensRetoServ::TfrmComuMensRetoServ(int iIcone, const QString &sTitulo, bool bConectarServidorAlternativo,
                                           const QString &sMensagem, QWidget *parent)
    : DialogoMendro(QString(sTitulo).remove(QLatin1Char('.')), parent)
{
    setObjectName(QStringLiteral("frmComuMensRetoServ"));
    setWindowTitle(titulo());
    // Information keeps the white title; a warning or an error shows it light red.
    if (auto *t = findChild<QLabel *>(QStringLiteral("lblTitulo")); t && iIcone != 0)
        t->setStyleSheet(QStringLiteral("color: rgb(255, 89, 89); background: transparent;"));
    auto *linha = new QHBoxLayout;
    linha->setSpacing(18);
    imgInformacao = novoIcone(corpo(), TInterface::Icone::Informacao, "imgInformacao");
    imgAtencao = novoIcone(corpo(), TInterface::Icone::Alerta, "imgAtencao");
    imgErro = novoIcone(corpo(), TInterface::Icone::Erro, "imgErro");
    imgInformacao->setVisible(iIcone != 1 && iIcone != 2);
    imgAtencao->setVisible(iIcone == 1);
    imgErro->setVisible(iIcone == 2);
    auto *icones = new QVBoxLayout;
    icones->addWidget(imgInformacao);
    icones->addWidget(imgAtencao);
    icones->addWidget(imgErro);
    icones->addStretch();
    linha->addLayout(icones);
    memMensagem = novoMemo(corpo(), sMensagem, "memMensagem");
    // With n lines the memo is 18 x n taller than its design height and the message panel 20 x n, so
    // the window grows by 20 x n. Past 25 lines the memo scrolls instead, so the box still fits
    // the screen.
    const int linhas = qMin(int(textoParaExibir(sMensagem).count(QLatin1Char('\n'))) + 1, 25);
    memMensagem->setFixedHeight(60 + 18 * linhas);
    linha->addWidget(memMensagem, 1);
    layoutCorpo()->addLayout(linha);
    layoutCorpo()->addSpacing(2 * linhas);
    pnlServidorAlternativo = novoRotulo(corpo(), QStringLiteral("*Conexão realizada pelo Comunicador Server Alternativo."),
                                        "pnlServidorAlternativo");
    pnlServidorAlternativo->setVisible(bConectarServidorAlternativo);
    layoutCorpo()->addWidget(pnlServidorAlternativo);
    btnOk = botaoOk(this);
}

void TfrmComuMensRetoServ::Dialogo(int iIcone, const QString &sTitulo, bool bConectarServidorAlternativo, const QString &sMensagem)
{
    TfrmComuMensRetoServ f(iIcone, sTitulo, bConectarServidorAlternativo, sMensagem, paiAtual());
    f.execSobreFundo();
}

TfrmComuMensProdRefe::TfrmComuMensProdRefe(const QString &ps_Mensagem, QWidget *parent)
    : DialogoMendro(QStringLiteral("ATENÇÃO"), parent)
{
    setObjectName(QStringLiteral("frmComuMensProdRefe"));
    setEstilo(Estilo::Alerta);
    layoutCorpo()->addWidget(novoRotulo(corpo(), QStringLiteral("Os produtos abaixo possuem \"Produtos de referência\" não cadastrados:")));
    memProdutos = novoMemo(corpo(), ps_Mensagem, "memProdutos");
    layoutCorpo()->addWidget(memProdutos);
    layoutCorpo()->addWidget(novoRotulo(corpo(), QStringLiteral("A inclusão foi realizada com sucesso, porém, os produtos deverão ser "
                                                                "configurados normalmente no PDV.")));
    btnOk = botaoOk(this);
}

void TfrmComuMensProdRefe::ExibirForm(const QString &ps_Mensagem)
{
    TfrmComuMensProdRefe f(ps_Mensagem, paiAtual());
    f.execSobreFundo();
}

TfrmComuMensProg::TfrmComuMensProg(const QString &Titulo, const QString &Mensagem, int Maximo, QWidget *parent)
    : DialogoMendro(Titulo.isEmpty() ? QStringLiteral("AGUARDE..") : Titulo, parent)
{
    setObjectName(QStringLiteral("frmComuMensProg"));
    setAttribute(Qt::WA_DeleteOnClose);
    lbMensagem = novoRotulo(corpo(), Mensagem, "lbMensagem");
    lbMensagem->setMinimumWidth(380);
    layoutCorpo()->addWidget(lbMensagem);
    auto *linha = new QHBoxLayout;
    lbAndamento = novoRotulo(corpo(), QStringLiteral("0"), "lbAndamento");
    lbAndamento->setWordWrap(false);
    linha->addWidget(lbAndamento);
    linha->addWidget(novoRotulo(corpo(), QStringLiteral("% concluído")));
    linha->addStretch();
    layoutCorpo()->addLayout(linha);
    pbProgresso = new QProgressBar(corpo());
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, qMax(0, Maximo));
    pbProgresso->setValue(0);
    pbProgresso->setTextVisible(false);
    layoutCorpo()->addWidget(pbProgresso);
    setModal(false);
}

TfrmComuMensProg *TfrmComuMensProg::aberta()
{
    return g_progresso.data();
}

void TfrmComuMensProg::MensagemComProgresso(const QString &Titulo, const QString &Mensagem, bool Exibir, int Maximo)
{
    if (g_progresso) {
        g_progresso->close();
        g_progresso = nullptr;
    }
    if (!Exibir)
        return;
    {
        Untfuncoes::TelaAlphaBlend fundo; // only while it comes up
        g_progresso = new TfrmComuMensProg(Titulo, Mensagem, Maximo, paiAtual());
        g_progresso->show();
        g_progresso->raise();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmComuMensProg::AtualizarMensProgresso()
{
    TfrmComuMensProg *p = g_progresso.data();
    if (!p)
        return;
    QProgressBar *b = p->pbProgresso;
    if (b->maximum() > 0) {
        b->setValue(qMin(b->value() + 1, b->maximum()));
        p->lbAndamento->setText(QString::number(std::lround(100.0 * b->value() / b->maximum())));
    }
    // Repainted a few times a second, not at every line: thousands of lines must not wait on the
    // screen.
    static QElapsedTimer ultimo;
    if (ultimo.isValid() && ultimo.elapsed() < 40)
        return;
    ultimo.start();
    p->raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmComuMensProg::DefinirMaximoMensProgresso(int Maximo)
{
    TfrmComuMensProg *p = g_progresso.data();
    if (!p)
        return;
    QProgressBar *b = p->pbProgresso;
    b->setRange(0, qMax(0, Maximo));
    b->setValue(qMin(b->value(), b->maximum()));
    p->lbAndamento->setText(b->maximum() > 0 ? QString::number(std::lround(100.0 * b->value() / b->maximum())) : QStringLiteral("0"));
}

void RegistrarAvisosComunicacao()
{
    Sincronismo::Ganchos &g = Sincronismo::Ganchos::instancia();
    g.erroConexao = &TfrmComuMensErroCone::ExibirForm;
    g.mensagemServidor = &TfrmComuMensRetoServ::Dialogo;
    g.produtosReferencia = &TfrmComuMensProdRefe::ExibirForm;
    g.mensagemComProgresso = &TfrmComuMensProg::MensagemComProgresso;
    g.atualizarMensProgresso = &TfrmComuMensProg::AtualizarMensProgresso;
    g.definirMaximoMensProgresso = &TfrmComuMensProg::DefinirMaximoMensProgresso;
}
