/*
 * Shows a full-screen dialog of goal pages, each fetched over HTTP and drawn as rich text in its
 * own tile. The constructor builds an empty panel and starts a one-second timer; its tick runs
 * CarregarMetas, which gets the addresses, places a tile for each and fills them one after
 * another. The next page is asked for only when the one before has answered or failed, so they all
 * draw on one time budget. RegistrarPainelMetas must have run before the menu can open the panel.
 */
#include "reports/ui/TfrmPainelMetas.h"

#include "cash/MenuOperacional.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/net/HttpExchange.h"
#include "reports/PainelMetas.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/TextoExterno.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The address is escaped because it lands inside HTML: an "&" or "<" in it would otherwise be read
// as markup.
QString paginaFalha(const QString &endereco)
{
    return QStringLiteral("<p>Não foi possível abrir a página.</p><p><tt>%1</tt></p>").arg(endereco.toHtmlEscaped());
}

// A goal page in its tile, fetched under the rules of our network clients (no redirects, a
// deadline, a size cap) and shown as rich text; nothing it names is loaded, nothing followed.
void carregarPagina(QTextBrowser *tile, const QString &endereco, int prazoMs)
{
    const QUrl url(endereco);
    // A relative address such as "metas/1" has an empty scheme, so it ends here as invalid and no
    // request is made.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        tile->setHtml(QStringLiteral("<p>Endereço inválido:</p><p><tt>%1</tt></p>").arg(endereco.toHtmlEscaped()));
        return;
    }
    // The caller passes what is left of the shared budget, which can be zero or negative; the page
    // then fails without a request.
    if (prazoMs <= 0) {
        tile->setHtml(paginaFalha(endereco));
        return;
    }
    const HttpExchange::Resultado r =
        HttpExchange::enviar(HttpExchange::requisicao(url), "GET", {}, {.prazoMs = prazoMs, .limiteResposta = 2 * 1024 * 1024});
    // Only status 200 counts as a page: a redirect or an empty 204 answer shows the failure text
    // too.
    if (!r.ok() || r.status != 200) {
        tile->setHtml(paginaFalha(endereco));
        return;
    }
    tile->setHtml(QString::fromUtf8(r.corpo));
}

} // namespace

TfrmPainelMetas::TfrmPainelMetas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPainelMetas"));
    setWindowTitle(QStringLiteral("Mensagem de Encerramento de Dia"));
    setStyleSheet(QStringLiteral("QDialog#frmPainelMetas { background: rgb(8, 80, 130); }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, true, false, false);
    layout->addWidget(pnlTitulo);
    lblTitulo = new QLabel(QStringLiteral("Aguarde enquanto os dados de metas são carregados..."), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("background: rgb(7, 49, 74); color: white; font-size: 16pt; font-weight: bold; padding: 8px;"));
    layout->addWidget(lblTitulo);
    pnlScroll = new QScrollArea(this);
    pnlScroll->setObjectName(QStringLiteral("pnlScroll"));
    pnlScroll->setStyleSheet(QStringLiteral("QScrollArea#pnlScroll { background: rgb(7, 49, 74); border: none; }"));
    pnlScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box has no layout: CarregarMetas places the tiles by coordinates and must then resize
    // it, or the scroll area would not know their extent.
    caixa = new QWidget;
    caixa->setObjectName(QStringLiteral("caixa"));
    caixa->setStyleSheet(QStringLiteral("QWidget#caixa { background: rgb(7, 49, 74); }"));
    pnlScroll->setWidget(caixa);
    auto *meio = new QHBoxLayout;
    meio->addStretch(1);
    meio->addWidget(pnlScroll);
    meio->addStretch(1);
    layout->addLayout(meio, 1);
    auto *faixa = new QHBoxLayout;
    faixa->setContentsMargins(10, 6, 10, 6);
    faixa->addStretch(1);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setFixedSize(200, 50);
    // Without this, Enter in the dialog could press the button and close the panel.
    btnFechar->setAutoDefault(false);
    btnFechar->setStyleSheet(QStringLiteral("background: rgb(51, 153, 255); color: white; font-weight: bold;"));
    faixa->addWidget(btnFechar);
    faixa->addStretch(1);
    layout->addLayout(faixa);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The pages are asked for once, a moment after the window shows.
    tmrMetas = new QTimer(this);
    tmrMetas->setSingleShot(true);
    tmrMetas->setInterval(1000);
    connect(tmrMetas, &QTimer::timeout, this, &TfrmPainelMetas::CarregarMetas);
    tmrMetas->start();
}

bool TfrmPainelMetas::ExibirForm()
{
    TfrmPainelMetas frm;
    frm.setWindowState(Qt::WindowFullScreen);
    return frm.exec() == QDialog::Accepted;
}

void TfrmPainelMetas::CarregarMetas()
{
    tmrMetas->stop();
    const PainelMetas::Consulta c = PainelMetas::Buscar();
    // Without a server the warning leaves the panel open and empty; with a server but no pages the
    // panel closes after the warning.
    if (c.servidor.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, c.falha);
        lblTitulo->setText(QStringLiteral("Painel de metas"));
        return;
    }
    if (c.enderecos.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, c.falha);
        reject();
        return;
    }
    lblTitulo->setText(QStringLiteral("Painel de metas"));
    // A window 1920 wide offers 1904 to the layout; one narrower than 270 still offers 254.
    const int largura = std::max(254, width() - 16);
    const PainelMetas::Disposicao d = PainelMetas::Dispor(int(c.enderecos.size()), largura);
    int altura = 0;
    // The pages share one time budget: a slow service does not hold the panel a deadline per page.
    QElapsedTimer relogio;
    relogio.start();
    constexpr int kPrazoPainelMs = 30000, kPrazoPaginaMs = 15000;
    for (int i = 0; i < int(c.enderecos.size()); ++i) {
        auto *tile = new PaginaExterna(caixa);
        tile->setObjectName(QStringLiteral("WebBrowser") + QString::number(i + 1) + QLatin1Char('0'));
        tile->setGeometry(d.tiles[size_t(i)]);
        // A child added to a parent already on screen stays hidden until shown explicitly.
        tile->show();
        tiles << tile;
        altura = std::max(altura, d.tiles[size_t(i)].bottom() + 4);
        // With 20 s gone, a page gets 30000 - 20000 = 10000 ms instead of 15000; once 30 s are
        // gone the remaining ones fail at once.
        carregarPagina(tile, c.enderecos[i], int(std::min<qint64>(kPrazoPaginaMs, kPrazoPainelMs - relogio.elapsed())));
    }
    caixa->resize(d.larguraCaixa, altura + 10);
    pnlScroll->setFixedWidth(d.larguraCaixa + 4);
}

void TfrmPainelMetas::keyPressEvent(QKeyEvent *e)
{
    // With Shift, Ctrl or Alt held, neither key is handled here and the event goes to QDialog.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (e->key() == Qt::Key_F12) {
            (void)Untfuncoes::MenuFiscal();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            tmrMetas->stop(); // closed while still waiting: nothing is asked
            reject();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void RegistrarPainelMetas()
{
    MenuOperacionalServicos::instancia().painelMetas = [] { (void)TfrmPainelMetas::ExibirForm(); };
}
