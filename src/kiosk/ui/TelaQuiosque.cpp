#include "kiosk/ui/TelaQuiosque.h"

#include "kit/ImagensQuiosque.h"

#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "kiosk/KioskOrder.h"
#include "kit/TileVenda.h"
#include "kit/Untfuncoes_tela.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace PecasQuiosque {

QString valorTela(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,##0.00"));
}

TotalQuiosque novoTotal(QWidget *pai, QHBoxLayout *linha)
{
    const QString cor = corKiosk("CFG_AUTOATCORFONTETOTAL", QColor(0x2E, 0x7D, 0x32)).name();
    TotalQuiosque t;
    t.legenda = new QLabel(pai);
    t.legenda->setObjectName(QStringLiteral("lblLegendaTotal"));
    t.legenda->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: %1;").arg(cor));
    t.inteiro = new QLabel(pai);
    t.inteiro->setObjectName(QStringLiteral("lbVlrTotal"));
    t.inteiro->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold; color: %1;").arg(cor));
    t.centavos = new QLabel(pai);
    t.centavos->setObjectName(QStringLiteral("lblCentavos"));
    t.centavos->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: %1;").arg(cor));
    t.centavos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *l : {t.legenda, t.inteiro, t.centavos})
        l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    linha->addWidget(t.legenda, 0, Qt::AlignVCenter);
    linha->addSpacing(8);
    linha->addWidget(t.inteiro, 0, Qt::AlignVCenter);
    linha->addWidget(t.centavos, 0, Qt::AlignTop);
    return t;
}

void TotalQuiosque::mostrar(const QString &legendaTotal, Currency valor) const
{
    legenda->setText(legendaTotal);
    legenda->ensurePolished();
    legenda->setMinimumWidth(legenda->fontMetrics().horizontalAdvance(legendaTotal) + 8);
    Untfuncoes::LegendaValorTotalAA(inteiro, centavos, valor);
}

QString TotalQuiosque::texto() const
{
    return legenda->text() + QLatin1Char(' ') + inteiro->text() + centavos->text();
}

QColor corKiosk(const char *chave, const QColor &padrao)
{
    const QColor c = Untfuncoes::CorCadastro(MDSettings->LerConfiguracao(QLatin1String(chave)).trimmed());
    return c.isValid() ? c : padrao;
}

QString estiloBotao(const QColor &fundo, int tamanho)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border-radius: 15px; font-size: %2pt; font-weight: bold; "
                          "padding: 10px 24px; } QPushButton:pressed { background: %3; }")
        .arg(fundo.name())
        .arg(tamanho)
        .arg(fundo.darker(130).name());
}

QString fonteLegendas()
{
    const QString f = MDSettings->LerConfiguracao(QStringLiteral("CFG_AUTOATFONTE")).trimmed();
    return f == QStringLiteral("Padrão Mendro") ? QString() : f;
}

QString estiloFonte()
{
    QString f = fonteLegendas();
    if (f.isEmpty())
        return {};
    f.remove(QLatin1Char('\'')).remove(QLatin1Char(';')).remove(QLatin1Char('}'));
    return QStringLiteral(" font-family: '%1';").arg(f);
}

namespace {
QSet<QString> &fontesInstaladas()
{
    static QSet<QString> instaladas;
    return instaladas;
}
} // namespace

FontesInstaladas instalarFontes()
{
    FontesInstaladas r;
    const QDir pasta(QDir(MDIdentity->sPathImagem).filePath(QStringLiteral("AutoAtendimento/Fontes")));
    for (const QFileInfo &f : pasta.entryInfoList({QStringLiteral("*.otf"), QStringLiteral("*.OTF"), QStringLiteral("*.Otf")},
                                                  QDir::Files)) {
        const QString caminho = f.canonicalFilePath();
        if (fontesInstaladas().contains(caminho))
            continue;
        const int id = QFontDatabase::addApplicationFont(caminho);
        if (id < 0)
            continue;
        fontesInstaladas().insert(caminho);
        r.familias << QFontDatabase::applicationFontFamilies(id);
        r.ids << id;
        r.arquivos << caminho;
    }
    return r;
}

void removerFontes(const FontesInstaladas &f)
{
    for (int id : f.ids)
        (void)QFontDatabase::removeApplicationFont(id); // one that cannot be removed stays: nothing to tell
    for (const QString &a : f.arquivos)
        fontesInstaladas().remove(a);
}

namespace {

// A tile: its picture above and its caption under it, on as many lines as it takes and smaller
// when it must, never cut ("Lanches da casa", not "Lanches da c"). It asks for no width of its
// caption's (it paints the caption to fit): the tile's least size is the one it is given.
class TileQuiosque : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        opt.icon = QIcon();
        p.drawControl(QStyle::CE_PushButton, opt); // the background of the style sheet
        QRect resto = rect().adjusted(12, 10, -12, -10);
        if (!icon().isNull()) {
            const int altura = text().isEmpty() ? resto.height() : resto.height() * 3 / 5;
            const QSize lado = iconSize().boundedTo(QSize(resto.width(), altura));
            const QPixmap px = icon().pixmap(lado);
            const QSize s = px.deviceIndependentSize().toSize();
            p.drawPixmap(QPoint(resto.center().x() - s.width() / 2, resto.top() + (altura - s.height()) / 2), px);
            resto.setTop(resto.top() + altura + 4);
        }
        if (text().isEmpty())
            return;
        p.setFont(Untfuncoes::FonteQueCabe(font(), text(), resto.size()));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(resto, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

} // namespace

QPushButton *novoTile(QWidget *pai, const QString &nome, const QString &texto, const QString &imagem, const QString &de,
                      const QString &ate)
{
    static const QString semImagem = QStringLiteral("NoImageAA.jpg");
    auto *b = new TileQuiosque(pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    // four a row beside the page keys on a 1024-pixel display (three beside the groups' banner)
    b->setMinimumSize(160, 200);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setText(texto);
    const QPixmap px = Untfuncoes::ImagemTile(MDIdentity->sPathImagem, imagem, semImagem, semImagem);
    if (!px.isNull()) {
        b->setIcon(QIcon(px));
        b->setIconSize(QSize(180, 130));
    }
    const QColor c1 = Untfuncoes::CorCadastro(de).isValid() ? Untfuncoes::CorCadastro(de) : Untfuncoes::CorPadraoDe();
    const QColor c2 = Untfuncoes::CorCadastro(ate).isValid() ? Untfuncoes::CorCadastro(ate) : Untfuncoes::CorPadraoAte();
    b->setStyleSheet(QStringLiteral("QPushButton { border-radius: 15px; font-size: 16pt; font-weight: bold; color: %3; "
                                    "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);%4 }")
                         .arg(c1.name(), c2.name(), corKiosk("CFG_AUTOATCORFONTEGRID", Qt::white).name(), estiloFonte()));
    return b;
}

QLabel *marcaInformacao(QWidget *tile)
{
    auto *info = new QLabel(tile);
    info->setObjectName(QStringLiteral("imgInformacao"));
    info->setAlignment(Qt::AlignCenter);
    info->setFixedSize(40, 40);
    const QPixmap px(QDir(MDIdentity->sPathExecApli).filePath(QStringLiteral("imagem/AutoAtendimento/Informacao.PNG")));
    if (!px.isNull()) {
        info->setPixmap(px.scaled(info->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        info->setText(QStringLiteral("i"));
        info->setStyleSheet(QStringLiteral("background: #1565C0; color: white; border-radius: 20px; font: bold italic 20pt serif;"));
    }
    if (!tile->layout()) {
        auto *cantos = new QVBoxLayout(tile);
        cantos->setContentsMargins(8, 8, 8, 8);
        cantos->addWidget(info, 0, Qt::AlignRight | Qt::AlignTop);
        cantos->addStretch();
    }
    return info;
}

void limparGrade(QGridLayout *g)
{
    while (QLayoutItem *item = g->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the screen at once: a tile of the old page is never found or touched again.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace PecasQuiosque

using namespace PecasQuiosque;

TelaQuiosque::TelaQuiosque(const QString &nome, const QString &legenda, int idioma, QWidget *parent)
    : QDialog(parent), m_idioma(idioma)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog#%1 { background: %2; }")
                      .arg(nome, corKiosk("CFG_AUTOATCORFUNDOPNL", QColor(0xFA, 0xF3, 0xE0)).name()));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    titulo->setObjectName(QStringLiteral("pnlTitle"));
    auto *t = new QHBoxLayout(titulo);
    m_lblTitle = new QLabel(titulo);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold;"));
    m_lblTitle->setWordWrap(true);
    // a long title gives way: the total beside it always shows whole
    m_lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    t->addWidget(m_lblTitle, 1);
    m_total = novoTotal(titulo, t);
    v->addWidget(titulo);
    m_subtitulo = new QLabel(this);
    m_subtitulo->setObjectName(QStringLiteral("lblSubTitle"));
    m_subtitulo->setStyleSheet(QStringLiteral("font-size: 18pt;"));
    m_subtitulo->hide();
    v->addWidget(m_subtitulo);
    auto *meio = new QHBoxLayout;
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("pnlGrade"));
    m_grade = new QGridLayout(area);
    m_grade->setSpacing(16);
    meio->addWidget(area, 1);
    auto *pags = new QVBoxLayout;
    m_acima = new QPushButton(QStringLiteral("▲"), this);
    m_abaixo = new QPushButton(QStringLiteral("▼"), this);
    m_acima->setObjectName(QStringLiteral("btUpProduto"));
    m_abaixo->setObjectName(QStringLiteral("btDownProduto"));
    for (QPushButton *b : {m_acima, m_abaixo}) {
        b->setFixedWidth(80);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(estiloBotao(QColor(0x37, 0x47, 0x4F), 24));
        pags->addWidget(b);
    }
    connect(m_acima, &QPushButton::clicked, this, [this] { paginar(-1); });
    connect(m_abaixo, &QPushButton::clicked, this, [this] { paginar(1); });
    meio->addLayout(pags);
    v->addLayout(meio, 1);
    m_lblPagina = new QLabel(this);
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    m_lblPagina->setAlignment(Qt::AlignCenter);
    v->addWidget(m_lblPagina);
    m_rodape = new QHBoxLayout;
    v->addLayout(m_rodape);
}

int TelaQuiosque::exibir()
{
    setWindowState(Qt::WindowFullScreen);
    const bool bloqueado = MDInput->TecladoMouseBloqueado();
    MDInput->DesbloquearTecladoMouse();
    const int r = exec();
    if (bloqueado)
        MDInput->BloquearTecladoMouse();
    return r;
}

void TelaQuiosque::definirTitulo(const QString &titulo)
{
    m_lblTitle->setText(titulo);
}

void TelaQuiosque::definirTotal(Currency total)
{
    m_total.mostrar(Kiosk::Texto(m_idioma, 26), total);
}

QString TelaQuiosque::titulo() const
{
    return m_lblTitle->text();
}

QString TelaQuiosque::total() const
{
    return m_total.texto();
}

int TelaQuiosque::paginas() const
{
    return Kiosk::Paginas(m_quantos, Kiosk::GradeProdutos(m_quantos));
}

void TelaQuiosque::paginar(int sentido)
{
    m_pagina = qBound(0, m_pagina + sentido, paginas() - 1);
    redesenhar();
}

void TelaQuiosque::definirTiles(int quantos, std::function<QWidget *(int, QWidget *)> criar)
{
    m_quantos = quantos;
    m_criar = std::move(criar);
    m_pagina = 0;
    redesenhar();
}

void TelaQuiosque::redesenhar()
{
    limparGrade(m_grade);
    const Kiosk::Grade g = Kiosk::GradeProdutos(m_quantos);
    m_pagina = qBound(0, m_pagina, paginas() - 1);
    QWidget *pai = m_grade->parentWidget();
    for (int i = 0; i < g.porPagina() && m_pagina * g.porPagina() + i < m_quantos; ++i)
        if (QWidget *w = m_criar(m_pagina * g.porPagina() + i, pai))
            m_grade->addWidget(w, i / g.colunas, i % g.colunas);
    const int total = paginas();
    m_lblPagina->setText(total > 1 ? QStringLiteral("%1 / %2").arg(m_pagina + 1).arg(total) : QString());
    m_acima->setVisible(total > 1);
    m_abaixo->setVisible(total > 1);
}

QPushButton *TelaQuiosque::botao(const char *nome, int texto, const std::function<void()> &acao)
{
    auto *b = new QPushButton(Kiosk::Texto(m_idioma, texto), this);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumHeight(72);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(estiloBotao(corKiosk("CFG_AUTOATCORBOTAO", QColor(0xC6, 0x28, 0x28)), 18));
    connect(b, &QPushButton::clicked, this, acao);
    m_rodape->addWidget(b);
    return b;
}

void TelaQuiosque::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cancelarPorTecla();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TelaQuiosque::closeEvent(QCloseEvent *e)
{
    if (!m_encerrando) {
        e->ignore();
        cancelarPorTecla();
        return;
    }
    QDialog::closeEvent(e);
}

void TelaQuiosque::reject()
{
    if (m_encerrando)
        QDialog::reject();
    else
        cancelarPorTecla();
}

void TelaQuiosque::encerrar(int r)
{
    m_encerrando = true;
    done(r);
    m_encerrando = false;
}
