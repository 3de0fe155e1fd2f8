/*
 * Prints a report of the report engine on the system's default printer, or shows it first in a
 * modal preview. ImprimirWindows loads the template into the shared report if needed, runs it on
 * the database, and then either opens the dialog or draws directly. The dialog keeps only a
 * reference to that report and repaints from it, so its buttons print or save the result already
 * obtained without running the query again. The report must therefore outlive the dialog.
 */
#include "printing/ui/TfrmRelatorioWindows.h"
#include "core/EscolhaArquivo.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"

#include "core/Untfuncoes_dialog.h"
#include "printing/RelatorioWindows.h"
#include "core/ParteAtual.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The system's default printer; false (after the message) when there is none.
bool impressoraSistema(QPrinter &p)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Nenhuma impressora instalada neste computador."));
        return false;
    }
    p.setPrinterName(padrao.printerName());
    return true;
}

} // namespace

// The printer is created in the initializer list because the preview widget built in the body
// takes it as its paint device description. The page orientation is set before that widget exists,
// so its first layout already has the right shape.
TfrmRelatorioWindows::TfrmRelatorioWindows(const RelatorioWindows &Relatorio, QWidget *parent)
    : QDialog(parent), m_relatorio(Relatorio), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmRelatorioWindows"));
    setWindowTitle(Relatorio.titulo().isEmpty() ? QStringLiteral("Relatório") : Relatorio.titulo());
    m_printer->setPageOrientation(Relatorio.paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_preview = new QPrintPreviewWidget(m_printer, this);
    // The widget emits paintRequested whenever it has to generate its pages, and passes the
    // printer to paint on; the report is redrawn from its stored result each time.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { m_relatorio.Desenhar(*p); });
    auto *btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *btnPdf = new QPushButton(QStringLiteral("Salvar PDF"), this);
    btnPdf->setObjectName(QStringLiteral("btnSalvarPdf"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelatorioWindows::btnImprimirClick);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmRelatorioWindows::btnSalvarPdfClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnPdf);
    botoes->addWidget(btnFechar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_preview, 1);
    l->addLayout(botoes);
    resize(900, 700);
}

// QPrinter is not a QObject, so no parent deletes it as happens with the buttons and the preview.
TfrmRelatorioWindows::~TfrmRelatorioWindows() { delete m_printer; }

void TfrmRelatorioWindows::ExibirForm(const RelatorioWindows &Relatorio)
{
    // exec() blocks until the dialog closes, which keeps the caller's report alive for as long as
    // the dialog's reference is used.
    TfrmRelatorioWindows f(Relatorio);
    f.exec();
}

void TfrmRelatorioWindows::btnImprimirClick()
{
    // A new printer is used instead of m_printer, so the default printer is looked up at the
    // moment of the click and the preview's own device stays unchanged.
    QPrinter p(QPrinter::HighResolution);
    if (!impressoraSistema(p))
        return;
    p.setPageOrientation(m_relatorio.paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_relatorio.Desenhar(p);
}

// The proposed name drops only the last suffix of the template: "vendas.dia.xyz" is offered as
// "vendas.dia.pdf". The folder is joined without adding a separator.
void TfrmRelatorioWindows::btnSalvarPdfClick()
{
    // Proposed in the store's reports folder; the operator is told where the file went.
    const QString nome = Untfuncoes::SalvarArquivo(QStringLiteral("Salvar PDF"),
                                                   Pastas::relatorios(*MDIdentity) + QFileInfo(m_relatorio.arquivo()).completeBaseName()
                                                       + QStringLiteral(".pdf"),
                                                   QStringLiteral("PDF (*.pdf)"));
    if (nome.isEmpty())
        return;
    QString erro;
    if (!m_relatorio.SalvarPdf(nome, erro))
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), erro);
    else
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo salvo em:\r") + QDir::toNativeSeparators(QFileInfo(nome).absoluteFilePath()));
}

namespace Untfuncoes {

void ImprimirWindows(const QString &Arquivo, bool Preview)
{
    if (!QFileInfo::exists(Arquivo)) {
        MensagemSistema(QStringLiteral("AVISO"), QStringLiteral("Relatório não encontrado!"));
        return;
    }
    RelatorioWindows &r = Report();
    // Paths are compared as plain text, so a report already holding this exact path is not loaded
    // again.
    if (r.arquivo() != Arquivo) {
        QString erro;
        if (!r.Carregar(Arquivo, erro)) {
            Mensagem(QStringLiteral("ATENÇÃO"), erro);
            return;
        }
    }
    // The query runs on every call, even when the template was kept, so preview and direct
    // printing both start from a fresh result.
    QString erro;
    if (!r.Executar(*MDDatabase, erro)) {
        Mensagem(QStringLiteral("ATENÇÃO"), erro);
        return;
    }
    if (Preview) {
        TfrmRelatorioWindows::ExibirForm(r);
        return;
    }
    // The orientation must be set before Desenhar starts painting, since that fixes the page's
    // shape.
    QPrinter p(QPrinter::HighResolution);
    if (!impressoraSistema(p))
        return;
    p.setPageOrientation(r.paisagem() ? QPageLayout::Landscape : QPageLayout::Portrait);
    r.Desenhar(p);
}

} // namespace Untfuncoes
