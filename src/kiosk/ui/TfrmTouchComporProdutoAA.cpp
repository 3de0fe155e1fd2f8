#include "kiosk/ui/TfrmTouchComporProdutoAA.h"
#include "kiosk/ui/TfrmInformacaoItemAA.h"

#include "core/Untfuncoes_dialog.h"
#include "kiosk/KioskOrder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<TfrmTouchComporProdutoAA> g_abertaComp;

QString estiloMarca(bool marcada)
{
    return PecasQuiosque::estiloBotao(marcada ? QColor(0x2E, 0x7D, 0x32) : QColor(0x90, 0xA4, 0xAE), 14);
}
} // namespace

TfrmTouchComporProdutoAA *TfrmTouchComporProdutoAA::aberta()
{
    return g_abertaComp.data();
}

TfrmTouchComporProdutoAA::TfrmTouchComporProdutoAA(Kiosk::ComposicaoAA &composicao, QWidget *parent)
    : TelaQuiosque(QStringLiteral("frmTouchComporProdutoAA"), QStringLiteral("Composição de Produto"), composicao.idioma(), parent),
      m_comp(composicao)
{
    g_abertaComp = this;
    botao("btnVoltar", 47, [this] { voltar(); });
    botao("btnInformacoes", 45, [this] {
        ub_ProdInfo = !ub_ProdInfo;
        redesenhar();
    });
    m_btnCancelar = botao("btnCancelar", 40, [this] { voltar(); });
    m_btnNaoObrigado = botao("btnCancelarAd", 46, [this] { naoObrigado(); });
    botao("btnConfirmar", 43, [this] { confirmar(); });
    mostrarPagina();
}

void TfrmTouchComporProdutoAA::mostrarPagina()
{
    ub_ProdInfo = false;
    const bool ingredientes = m_comp.pagina() == Kiosk::ComposicaoAA::Ingredientes;
    const int titulo = ingredientes ? (m_comp.SemExtra() ? 72 : 53) : 55;
    definirTitulo(m_comp.DescricaoProduto() + QStringLiteral(" - ") + Kiosk::Texto(idioma(), titulo));
    subtitulo()->setText(Kiosk::Texto(idioma(), ingredientes ? (m_comp.SemExtra() ? 73 : 54) : 56));
    subtitulo()->show();
    m_btnCancelar->setVisible(ingredientes);
    m_btnNaoObrigado->setVisible(!ingredientes);
    definirTotal(m_comp.TotalTela());
    definirTiles(int(m_comp.Lista().size()), [this](int i, QWidget *pai) { return tile(i, pai); });
}

QWidget *TfrmTouchComporProdutoAA::tile(int i, QWidget *pai)
{
    const Kiosk::ComponenteAA &c = m_comp.Lista()[size_t(i)];
    const std::size_t linha = std::size_t(i);
    auto *caixa = new QWidget(pai);
    caixa->setObjectName(QStringLiteral("pnlComponente%1").arg(c.PRO_CODIGO));
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    const bool ingredientes = m_comp.pagina() == Kiosk::ComposicaoAA::Ingredientes;
    QString texto = c.PRO_DESCRICAO;
    if (!ingredientes)
        texto += QLatin1Char('\n') + PecasQuiosque::valorTela(c.PNI_VALOR);
    QPushButton *b = PecasQuiosque::novoTile(caixa, QStringLiteral("tileComponente%1").arg(c.PRO_CODIGO), texto, c.PRO_IMAGEMVENDA);
    if (ub_ProdInfo)
        (void)PecasQuiosque::marcaInformacao(b);
    connect(b, &QPushButton::clicked, this, [this, linha] {
        if (!ub_ProdInfo)
            return;
        const Kiosk::ComponenteAA &x = m_comp.Lista()[linha];
        (void)TfrmInformacaoItemAA::ExibirForm(x.PRO_DESCRICAO, x.PRO_DESCRICAODETALHADA.isEmpty() ? x.PRO_DESCRICAO : x.PRO_DESCRICAODETALHADA,
                                               {}, QString::number(x.PRO_CODIGO), x.PRO_IMAGEMVENDA, idioma(), false);
    });
    v->addWidget(b, 1);
    auto *h = new QHBoxLayout;
    auto novo = [&](const QString &nome, const QString &rotulo, bool marcada) {
        auto *x = new QPushButton(rotulo, caixa);
        x->setObjectName(nome);
        x->setFocusPolicy(Qt::NoFocus);
        x->setMinimumHeight(52);
        x->setStyleSheet(estiloMarca(marcada));
        h->addWidget(x);
        return x;
    };
    if (ingredientes) {
        if (c.SEM != QLatin1String(" "))
            connect(novo(QStringLiteral("imgSem%1").arg(c.PRO_CODIGO), Kiosk::Texto(idioma(), 65), c.SEM == QLatin1String("S")),
                    &QPushButton::clicked, this, [this, linha] { marcar(linha, Kiosk::opSem); });
        connect(novo(QStringLiteral("imgNormal%1").arg(c.PRO_CODIGO), Kiosk::Texto(idioma(), 66), c.NORMAL == QLatin1String("S")),
                &QPushButton::clicked, this, [this, linha] { marcar(linha, 0); });
        if (c.EXTRA != QLatin1String(" "))
            connect(novo(QStringLiteral("imgExtra%1").arg(c.PRO_CODIGO), Kiosk::Texto(idioma(), 69), c.EXTRA == QLatin1String("S")),
                    &QPushButton::clicked, this, [this, linha] { marcar(linha, Kiosk::opExtra); });
    } else {
        connect(novo(QStringLiteral("imgMenos%1").arg(c.PRO_CODIGO), QStringLiteral("−"), false), &QPushButton::clicked, this,
                [this, linha] { menos(linha); });
        auto *q = new QLabel(QString::number(c.QTDE), caixa);
        q->setObjectName(QStringLiteral("lblQtde%1").arg(c.PRO_CODIGO));
        q->setAlignment(Qt::AlignCenter);
        q->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold;") + PecasQuiosque::estiloFonte());
        h->addWidget(q, 1);
        connect(novo(QStringLiteral("imgMais%1").arg(c.PRO_CODIGO), QStringLiteral("+"), false), &QPushButton::clicked, this,
                [this, linha] { mais(linha); });
    }
    v->addLayout(h);
    return caixa;
}

void TfrmTouchComporProdutoAA::marcar(std::size_t i, int operacao)
{
    (void)m_comp.Marcar(i, operacao);
    redesenhar();
}

void TfrmTouchComporProdutoAA::mais(std::size_t i)
{
    m_comp.Mais(i);
    definirTotal(m_comp.TotalTela());
    redesenhar();
}

void TfrmTouchComporProdutoAA::menos(std::size_t i)
{
    m_comp.Menos(i);
    definirTotal(m_comp.TotalTela());
    redesenhar();
}

void TfrmTouchComporProdutoAA::confirmar()
{
    seguir(m_comp.Confirmar());
}

void TfrmTouchComporProdutoAA::naoObrigado()
{
    seguir(m_comp.NaoObrigado());
}

void TfrmTouchComporProdutoAA::voltar()
{
    seguir(m_comp.Voltar());
}

void TfrmTouchComporProdutoAA::seguir(Kiosk::ComposicaoAA::Passo passo)
{
    switch (passo) {
    case Kiosk::ComposicaoAA::Fica:
        if (m_comp.pagina() == Kiosk::ComposicaoAA::Ingredientes)
            mostrarPagina(); // back from the add-ons: the ingredients with their marks
        else
            redesenhar();
        break;
    case Kiosk::ComposicaoAA::Adiante: mostrarPagina(); break;
    case Kiosk::ComposicaoAA::Confirmado: encerrar(QDialog::Accepted); break;
    case Kiosk::ComposicaoAA::Cancelado: encerrar(QDialog::Rejected); break;
    }
}

int TfrmTouchComporProdutoAA::ExibirForm(Kiosk::ComposicaoAA &composicao, int VIT_NUMLANCTOPRINCIPAL, bool obrigatoria)
{
    if (!composicao.Abrir(Kiosk::KioskOrder().Total()))
        return 0;
    TfrmTouchComporProdutoAA f(composicao, QApplication::activeWindow());
    const int r = f.exibir();
    if (r != QDialog::Accepted)
        return 0;
    return composicao.Lancar(VIT_NUMLANCTOPRINCIPAL, obrigatoria);
}
