#include "cash/ui/FichaCaixa.h"

#include "cash/ShownOpening.h"
#include "cash/ui/PainelPDVTouch.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace FichaCaixaEstilo {

QString folha()
{
    return MendroInterface->folhaEstilo()
         + QStringLiteral("#pnlFicha { background: white; border: 1px solid #c3cfdc; border-radius: 10px; }"
                          "QLabel { background: transparent; }"
                          "QLabel[papel=\"rotulo\"] { color: #44546a; font-weight: bold; }"
                          "QLabel[papel=\"valor\"] { background: #eef2f7; border: 1px solid #c9d5e2;"
                          " border-radius: 4px; padding: 4px 8px; font-weight: bold; }");
}

void botao(QPushButton *b, bool touch)
{
    b->setAutoDefault(false);
    b->setMinimumSize(touch ? 190 : 170, touch ? 64 : 42);
    b->setCursor(Qt::PointingHandCursor);
    if (touch)
        b->setFocusPolicy(Qt::NoFocus);
}

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setProperty("papel", QStringLiteral("rotulo"));
    return l;
}

void pintarFundo(QWidget *w)
{
    QPainter p(w);
    p.drawPixmap(w->rect(), MendroInterface->ImageMainCad(w->size()));
}

QWidget *teclado(QWidget *pai, const QString &nome, const QList<QStringList> &linhas, const std::function<void(const QString &)> &aoTeclar)
{
    auto *t = new QWidget(pai);
    t->setObjectName(nome);
    t->setStyleSheet(PainelTeclado::estiloTeclas());
    auto *v = new QVBoxLayout(t);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    for (const QStringList &linha : linhas) {
        auto *h = new QHBoxLayout;
        h->setSpacing(6);
        for (const QString &texto : linha) {
            auto *b = new QPushButton(texto, t);
            b->setObjectName(QStringLiteral("btn") + texto);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            b->setMinimumSize(texto.size() > 1 ? 110 : 58, 58);
            QObject::connect(b, &QPushButton::clicked, t, [aoTeclar, texto] { aoTeclar(texto); });
            h->addWidget(b);
        }
        v->addLayout(h);
    }
    return t;
}

QStringList letras(const QString &s)
{
    QStringList l;
    for (const QChar c : s)
        l << QString(c);
    return l;
}

QList<QStringList> linhasTexto()
{
    return {letras(QStringLiteral("1234567890")), letras(QStringLiteral("QWERTYUIOP")), letras(QStringLiteral("ASDFGHJKLÇ")),
            letras(QStringLiteral("ZXCVBNM")) << PainelTeclado::teclaApagar(), {teclaEspaco, PainelTeclado::teclaEnter()}};
}

QLabel *valor(QWidget *pai, const QString &nome, int largura, Qt::Alignment a)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setProperty("papel", QStringLiteral("valor"));
    l->setMinimumWidth(largura);
    l->setMinimumHeight(34);
    l->setAlignment(a);
    return l;
}

} // namespace FichaCaixaEstilo

namespace {

using FichaCaixaEstilo::valor;

} // namespace

void FichaCaixa::criar(QWidget *pai, bool touch, const QString &titulo, const QString &subtitulo)
{
    const TInterface &pele = *MendroInterface;
    this->touch = touch;
    pnlFicha = new QFrame(pai);
    pnlFicha->setObjectName(QStringLiteral("pnlFicha"));
    pnlFicha->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    if (touch) {
        QFont f = pnlFicha->font();
        f.setPointSize(14);
        pnlFicha->setFont(f);
    }
    auto *v = new QVBoxLayout(pnlFicha);
    v->setContentsMargins(36, 28, 36, 28);
    v->setSpacing(6);
    v->addWidget(Untfuncoes::CriarRotulo(pnlFicha, titulo, touch ? 20 : 18, true, pele.corEscura));
    if (!subtitulo.isEmpty())
        v->addWidget(Untfuncoes::CriarRotulo(pnlFicha, subtitulo, touch ? 12 : 10, false, QColor(0x5b, 0x6b, 0x7d)));
    auto *linha = new QFrame(pnlFicha);
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: #dbe3ec;"));
    v->addSpacing(8);
    v->addWidget(linha);
    v->addSpacing(10);

    grade = new QGridLayout;
    grade->setHorizontalSpacing(14);
    grade->setVerticalSpacing(12);
    grade->setColumnMinimumWidth(2, 24);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    dedData = valor(pnlFicha, QStringLiteral("dedData"), 130, Qt::AlignCenter);
    lblAbertura = valor(pnlFicha, QStringLiteral("lblAbertura"), 60, Qt::AlignCenter);
    lblHora = valor(pnlFicha, QStringLiteral("lblHora"), 130, Qt::AlignCenter);
    pnlGerente = valor(pnlFicha, QStringLiteral("pnlGerente"), 340);
    pnlOperador = valor(pnlFicha, QStringLiteral("pnlOperador"), 340);
    ccyFundoInicial = valor(pnlFicha, QStringLiteral("ccyFundoInicial"), 130, direita);
    ccyVendaBruta = valor(pnlFicha, QStringLiteral("ccyVendaBruta"), 130, direita);
    lblVendaBruta = FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Vendas brutas"));
    lblVendaBruta->setObjectName(QStringLiteral("lblVendaBruta"));

    auto esquerda = [](QWidget *w) {
        auto *h = new QHBoxLayout;
        h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Data")), 1, 0);
    grade->addLayout(esquerda(dedData), 1, 1);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Hora")), 1, 3);
    grade->addWidget(lblHora, 1, 4);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Abertura")), 2, 0);
    grade->addLayout(esquerda(lblAbertura), 2, 1);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Gerente")), 3, 0);
    grade->addWidget(pnlGerente, 3, 1, 1, 4);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Operador")), 4, 0);
    grade->addWidget(pnlOperador, 4, 1, 1, 4);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("Fundo inicial de caixa")), 5, 0);
    grade->addLayout(esquerda(ccyFundoInicial), 5, 1);
    grade->addWidget(lblVendaBruta, 5, 3);
    grade->addWidget(ccyVendaBruta, 5, 4);
    v->addLayout(grade);
}

void FichaCaixa::criarBotoesTeclado(QDialog *tela, QVBoxLayout *layout, const QString &TextoAcao, const QString &NomeAcao,
                                    bool ExibConsPDV, const BotoesTeclado &b)
{
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(24, 0, 24, 18);
    b.consStatPDV = new QPushButton(QStringLiteral("Painel de situação PDV(s) [F6]"), tela);
    b.consStatPDV->setObjectName(QStringLiteral("btnConsStatPDV"));
    b.consStatPDV->setEnabled(ExibConsPDV);
    b.acao = new QPushButton(TextoAcao, tela);
    b.acao->setObjectName(NomeAcao);
    b.fechar = new QPushButton(QStringLiteral("&Sair [ESC]"), tela);
    b.fechar->setObjectName(QStringLiteral("btFechar"));
    for (QPushButton *p : {b.consStatPDV, b.acao, b.fechar})
        FichaCaixaEstilo::botao(p, false);
    b.consStatPDV->setMinimumWidth(260);
    DialogoMendro::estiloBotaoPrincipal(b.acao);
    botoes->addWidget(b.consStatPDV);
    botoes->addStretch(1);
    botoes->addWidget(b.acao);
    botoes->addWidget(b.fechar);
    layout->addLayout(botoes);
    b.rodape = new QWidget(tela);
    b.rodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(b.rodape, true, false);
    layout->addWidget(b.rodape);
}

void FichaCaixa::montarPaginasTouch(QDialog *tela, QVBoxLayout *layout, const QString &Pergunta, const QString &TextoVoltar,
                                    bool ExibConsPDV, const PaginasTouch &p)
{
    p.paginas = new QStackedWidget(tela);
    p.pdv = new PainelPDVTouch(p.paginas);
    p.pdv->btnConsStatPDV->setEnabled(ExibConsPDV);
    p.paginas->addWidget(p.pdv);
    p.dados = new QWidget(p.paginas);
    p.dados->setObjectName(QStringLiteral("pnlDados"));
    auto *v = new QVBoxLayout(p.dados);
    v->setContentsMargins(30, 20, 30, 20);
    v->addStretch(1);
    criar(p.dados, true, Pergunta, {});
    p.lblPDV = new QLabel(pnlFicha);
    p.lblPDV->setObjectName(QStringLiteral("lblPDV"));
    p.lblPDV->setProperty("papel", QStringLiteral("valor"));
    p.lblPDV->setMinimumWidth(80);
    p.lblPDV->setAlignment(Qt::AlignCenter);
    p.linhaPDV = new QHBoxLayout;
    p.linhaPDV->addWidget(p.lblPDV);
    p.linhaPDV->addStretch(1);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("PDV")), 0, 0);
    grade->addLayout(p.linhaPDV, 0, 1, 1, 4);
    v->addWidget(pnlFicha, 0, Qt::AlignHCenter);
    v->addStretch(1);
    auto *botoes = new QHBoxLayout;
    p.voltar = new QPushButton(TextoVoltar, p.dados);
    p.voltar->setObjectName(QStringLiteral("btnVoltar"));
    p.confirmar = new QPushButton(QStringLiteral("Confirmar"), p.dados);
    p.confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    FichaCaixaEstilo::botao(p.voltar, true);
    FichaCaixaEstilo::botao(p.confirmar, true);
    DialogoMendro::estiloBotaoPrincipal(p.confirmar);
    botoes->addStretch(1);
    botoes->addWidget(p.voltar);
    botoes->addWidget(p.confirmar);
    v->addLayout(botoes);
    p.paginas->addWidget(p.dados);
    layout->addWidget(p.paginas, 1);
    auto *rodape = new QWidget(tela);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
}

bool FichaCaixa::eventoCampoPDV(QEvent *e, QLineEdit *cedPDV, const std::function<bool()> &CarregarAoSair,
                                const std::function<void()> &limpar, const std::function<void()> &carregar)
{
    // A box that opens over the screen (the loading's own "O PDV 2 não está aberto.") takes the
    // keyboard from the field and the kit hands it back when the box closes: neither is the
    // operator leaving or entering the field, which would load the terminal again and show the box
    // twice, or clear the terminal the operator is to mend.
    const Qt::FocusReason razao = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut
                                      ? static_cast<QFocusEvent *>(e)->reason()
                                      : Qt::OtherFocusReason;
    const bool porJanela = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason;
    if (e->type() == QEvent::FocusIn) {
        if (!porJanela && razao != Qt::OtherFocusReason)
            limpar();
    } else if (e->type() == QEvent::FocusOut && !porJanela && !cedPDV->text().isEmpty() && CarregarAoSair()) {
        carregar();
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
            carregar();
            return true;
        }
    }
    return false;
}

void FichaCaixa::mostrar(const ShownOpening &r)
{
    mostrar({r.dedData, r.lblAbertura, r.lblHora, r.pnlGerente, r.pnlOperador, r.ccyFundoInicial, r.ccyVendaBruta});
}

void FichaCaixa::mostrar(const Valores &v)
{
    const QString mascara = touch ? QStringLiteral("#########0.00") : QStringLiteral("###,##0.00");
    dedData->setText(v.data.isValid() ? v.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    lblAbertura->setText(v.abertura > 0 ? QString::number(v.abertura) : QString());
    lblHora->setText(v.hora);
    pnlGerente->setText(v.gerente);
    pnlOperador->setText(v.operador);
    ccyFundoInicial->setText(v.fundo.format(mascara));
    ccyVendaBruta->setText(v.vendaBruta.format(mascara));
}

QVBoxLayout *FichaCaixa::montarTela(QDialog *tela, const QString &barra, const QString &titulo, const QString &subtitulo)
{
    tela->setStyleSheet(FichaCaixaEstilo::folha());
    QFont f = tela->font();
    f.setPointSize(11);
    tela->setFont(f);
    auto *layout = new QVBoxLayout(tela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(tela);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(pnlTitulo, false, barra, false);
    layout->addWidget(pnlTitulo);
    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 24, 24, 24);
    criar(tela, false, titulo, subtitulo);
    centro->addStretch(1);
    centro->addWidget(pnlFicha, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);
    return layout;
}

void FichaCaixa::criarLinhaPDV(QLineEdit *&cedPDV, QPushButton *&btnConsultar)
{
    cedPDV = new QLineEdit(pnlFicha);
    cedPDV->setObjectName(QStringLiteral("cedPDV"));
    cedPDV->setMaxLength(2);
    cedPDV->setAlignment(Qt::AlignCenter);
    cedPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), cedPDV));
    cedPDV->setFixedWidth(70);
    btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), pnlFicha);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setFocusPolicy(Qt::NoFocus);
    auto *linhaPdv = new QHBoxLayout;
    linhaPdv->addWidget(cedPDV);
    linhaPdv->addWidget(btnConsultar);
    linhaPdv->addStretch(1);
    grade->addWidget(FichaCaixaEstilo::rotulo(pnlFicha, QStringLiteral("PDV")), 0, 0);
    grade->addLayout(linhaPdv, 0, 1, 1, 4);
}
