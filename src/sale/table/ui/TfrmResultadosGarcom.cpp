#include "sale/table/ui/TfrmResultadosGarcom.h"

#include "core/net/HttpExchange.h"
#include "sale/table/ResultadosGarcom.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/TextoExterno.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The page the window shows when the goals page could not be loaded.
QString paginaErro(const QString &endereco, const QString &motivo)
{
    return QStringLiteral("<h2>Não foi possível abrir a página.</h2><p>%1</p><p><tt>%2</tt></p>")
        .arg(motivo.toHtmlEscaped(), endereco.toHtmlEscaped());
}

} // namespace

TfrmResultadosGarcom::TfrmResultadosGarcom(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmResultadosGarcom"));
    setWindowTitle(QStringLiteral("Resultados do Garçom"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, false, false, false);
    layout->addWidget(pnlTitulo);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #102A4C; padding: 8px;"));
    layout->addWidget(lblTitulo);
    // The page is the service's: shown without loading anything it names or following its links.
    webResulGarc = new PaginaExterna(this);
    webResulGarc->setObjectName(QStringLiteral("webResulGarc"));
    layout->addWidget(webResulGarc, 1);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(10, 6, 10, 6);
    linha->addStretch(1);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setMinimumSize(150, 40);
    btnFechar->setAutoDefault(false);
    linha->addWidget(btnFechar);
    layout->addLayout(linha);
    auto *pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmResultadosGarcom::ExibirForm()
{
    TfrmResultadosGarcom frm;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.MontarURL();
    frm.exec();
}

void TfrmResultadosGarcom::MontarURL()
{
    const ResultadosGarcom::Pagina p = ResultadosGarcom::MontarURL();
    lblTitulo->setText(p.Titulo);
    navegar(p.Endereco);
}

// Loads the page under the rules of our network clients: no redirects, a deadline for the whole
// exchange and a cap on its size. A failure shows an error page; the window stays open.
void TfrmResultadosGarcom::navegar(const QString &endereco)
{
    setProperty("endereco", endereco);
    const QUrl url(endereco, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        webResulGarc->setHtml(paginaErro(endereco, QStringLiteral("Endereço da página de metas inválido.")));
        return;
    }
    webResulGarc->setHtml(QStringLiteral("<p>Carregando...</p>"));
    const HttpExchange::Resultado r =
        HttpExchange::enviar(HttpExchange::requisicao(url), "GET", {}, {.prazoMs = 15000, .limiteResposta = 2 * 1024 * 1024});
    if (!r.ok() || r.status != 200) {
        const QString motivo = r.falha == HttpExchange::Falha::Prazo            ? QStringLiteral("O serviço de metas não respondeu a tempo.")
                               : r.falha == HttpExchange::Falha::RespostaGrande ? QStringLiteral("A página é grande demais.")
                               : r.falha == HttpExchange::Falha::Redirecionamento
                                   ? QStringLiteral("O serviço de metas indicou outro endereço.")
                               : r.ok() ? QStringLiteral("O serviço de metas respondeu %1.").arg(r.status)
                                        : QStringLiteral("O serviço de metas não está acessível.");
        webResulGarc->setHtml(paginaErro(endereco, motivo));
        return;
    }
    webResulGarc->setHtml(QString::fromUtf8(r.corpo));
}

void TfrmResultadosGarcom::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_F12) {
        (void)Untfuncoes::MenuFiscal(); // unavailable: nothing opens, as its footer button says
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() != Qt::Key_F7)
        QDialog::keyPressEvent(e);
}
