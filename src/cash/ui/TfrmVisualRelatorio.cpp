#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/EscolhaArquivo.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"

#include "cash/ui/FichaCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"

#include <QPrinterInfo>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QString lerRelatorio(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The report file holds the text as it goes to the printer.
    QString texto = QString::fromLatin1(f.readAll());
    texto.remove(QLatin1Char('\r'));
    return texto;
}

QFont fonteRelatorio(bool touch)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(touch ? 13 : 11);
    return f;
}

} // namespace

TfrmVisualRelatorio::TfrmVisualRelatorio(const QString &Arquivo, const QString &titulo, const QString &NomeArqSalvar,
                                         bool touch, QWidget *parent)
    : QDialog(parent), m_arquivo(Arquivo), m_nomeSalvar(NomeArqSalvar)
{
    setObjectName(QStringLiteral("frmVisualRelatorio"));
    setWindowTitle(QStringLiteral("Visualização de relatório"));
    setStyleSheet(FichaCaixaEstilo::folha());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, QStringLiteral("Visualização de relatório"), false);
    layout->addWidget(barra);

    lbTitulo = new QLabel(titulo, this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    QFont ft = lbTitulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 2);
    lbTitulo->setFont(ft);
    layout->addWidget(lbTitulo);

    reRelatorio = new QPlainTextEdit(this);
    reRelatorio->setObjectName(QStringLiteral("reRelatorio"));
    reRelatorio->setReadOnly(true);
    reRelatorio->setLineWrapMode(QPlainTextEdit::NoWrap);
    reRelatorio->setFont(fonteRelatorio(touch));
    reRelatorio->setPlainText(lerRelatorio(Arquivo));
    reRelatorio->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #c3cfdc; padding: 10px; }"));
    if (touch) {
        reRelatorio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        reRelatorio->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        reRelatorio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    const int largura = reRelatorio->fontMetrics().horizontalAdvance(QString(82, QLatin1Char('0'))) + 40;
    reRelatorio->setMinimumWidth(largura);

    btnSubir = new QPushButton(QStringLiteral("▲"), this);
    btnSubir->setObjectName(QStringLiteral("btnSubir"));
    btnDescer = new QPushButton(QStringLiteral("▼"), this);
    btnDescer->setObjectName(QStringLiteral("btnDescer"));
    for (QPushButton *b : {btnSubir, btnDescer}) {
        FichaCaixaEstilo::botao(b, touch);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *setas = new QVBoxLayout;
    setas->addStretch(1);
    setas->addWidget(btnSubir);
    setas->addWidget(btnDescer);
    setas->addStretch(1);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(20, 12, 20, 12);
    centro->addStretch(1);
    centro->addWidget(reRelatorio);
    centro->addLayout(setas);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 10);
    edLocalizar = new QLineEdit(this);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setPlaceholderText(QStringLiteral("Texto a localizar"));
    btnLocalizar = new QPushButton(QStringLiteral("Localizar [F3]"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir [F6]"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSalvar = new QPushButton(QStringLiteral("Salvar [F5]"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnLocalizar, btnImprimir, btnSalvar, btnFechar}) {
        FichaCaixaEstilo::botao(b, touch);
        b->setAutoDefault(false);
    }
    DialogoMendro::estiloBotaoPrincipal(btnFechar);
    botoes->addWidget(edLocalizar);
    botoes->addWidget(btnLocalizar);
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);

    // The status bar: a click on it opens the fiscal menu, as F12 does.
    lbMenuFiscal = new QLabel(QStringLiteral("F12 - Menu Fiscal"), this);
    lbMenuFiscal->setObjectName(QStringLiteral("lbMenuFiscal"));
    lbMenuFiscal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbMenuFiscal->setContentsMargins(8, 2, 8, 2);
    lbMenuFiscal->setStyleSheet(QStringLiteral("QLabel { border-top: 1px solid #c3cfdc; }"));
    lbMenuFiscal->installEventFilter(this);
    layout->addWidget(lbMenuFiscal);

    connect(btnSubir, &QPushButton::clicked, this, [this] { Rolar(-1); });
    connect(btnDescer, &QPushButton::clicked, this, [this] { Rolar(1); });
    connect(btnLocalizar, &QPushButton::clicked, this, [this] { Localizar(edLocalizar->text()); });
    connect(edLocalizar, &QLineEdit::returnPressed, this, [this] { Localizar(edLocalizar->text()); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmVisualRelatorio::imprimir);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmVisualRelatorio::salvar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    reRelatorio->setFocus();
}

void TfrmVisualRelatorio::Rolar(int paginas)
{
    QScrollBar *b = reRelatorio->verticalScrollBar();
    // The plain text box scrolls by lines: one step of the bar is one line.
    b->setValue(b->value() + paginas * kLinhasPorPasso);
}

bool TfrmVisualRelatorio::Localizar(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    if (reRelatorio->find(texto))
        return true;
    // From the top again.
    QTextCursor c = reRelatorio->textCursor();
    c.movePosition(QTextCursor::Start);
    reRelatorio->setTextCursor(c);
    if (reRelatorio->find(texto))
        return true;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Texto não encontrado: ") + texto);
    return false;
}

bool TfrmVisualRelatorio::SalvarComo(const QString &Destino)
{
    QString motivo;
    if (QFileInfo(Destino).absoluteFilePath() == QFileInfo(m_arquivo).absoluteFilePath())
        return true;
    if (QFile::exists(Destino) && !QFile::remove(Destino))
        motivo = QStringLiteral("o arquivo existente não pôde ser substituído");
    else {
        QFile origem(m_arquivo);
        if (!origem.copy(Destino))
            motivo = origem.errorString();
    }
    if (motivo.isEmpty())
        return true;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                         QStringLiteral("Problemas ao gerar o arquivo ") + m_nomeSalvar + QStringLiteral(", motivo ") + motivo);
    return false;
}

namespace {

// The store's reports folder; the home folder when no store is open.
QString pastaRelatorios()
{
    return ModuloExiste() ? Pastas::relatorios(*MDIdentity) : QDir::homePath() + QLatin1Char('/');
}

} // namespace

void TfrmVisualRelatorio::salvar()
{
    // Replacing an existing file is what the operator asked for.
    // Proposed in the store's reports folder; the operator is told where the file went.
    const QString arquivo = Untfuncoes::SalvarArquivo(QStringLiteral("Salvar"), QDir(pastaRelatorios()).filePath(m_nomeSalvar),
                                                      QStringLiteral("Documentos de texto (*.TXT);;Todos os arquivos (*)"), false);
    if (arquivo.isEmpty())
        return;
    const QString destino = arquivo;
    if (SalvarComo(destino)) // a failure is shown there, with its reason
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo salvo em:\r") + QDir::toNativeSeparators(QFileInfo(destino).absoluteFilePath()));
}

void TfrmVisualRelatorio::Imprimir(QPrinter &impressora)
{
    QTextDocument doc;
    doc.setDefaultFont(fonteRelatorio(false));
    doc.setPlainText(reRelatorio->toPlainText());
    doc.print(&impressora);
}

void TfrmVisualRelatorio::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    // Without a printer on this computer the report can only go to a file: it is proposed in the
    // store's reports folder, under the report's name.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        impressora.setOutputFileName(pastaRelatorios() + QFileInfo(m_nomeSalvar).completeBaseName() + QStringLiteral(".pdf"));
    QPrintDialog dlg(&impressora, this);
    dlg.setObjectName(QStringLiteral("dlgImprimir"));
    if (DialogoMendro::executarEmMoldura(dlg, QStringLiteral("Imprimir")) == QDialog::Accepted)
        Imprimir(impressora);
}

void TfrmVisualRelatorio::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F7: accept(); return;
    case Qt::Key_F5: salvar(); return;
    case Qt::Key_F6: imprimir(); return;
    case Qt::Key_F3: Localizar(edLocalizar->text()); return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_PageUp: Rolar(-1); return;
    case Qt::Key_PageDown: Rolar(1); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmVisualRelatorio::eventFilter(QObject *o, QEvent *e)
{
    if (o == lbMenuFiscal && e->type() == QEvent::MouseButtonRelease) {
        Untfuncoes::MenuFiscal();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmVisualRelatorio::VisualizarRelatorio(const QString &Arquivo, const QString &Modo, const QString &Titulo,
                                              const QString &NomeArqSalvar)
{
    if (!QFile::exists(Arquivo))
        return;
    const QString nome = NomeArqSalvar.isEmpty() ? QFileInfo(Arquivo).fileName() : NomeArqSalvar;
    TfrmVisualRelatorio frm(Arquivo, Titulo, nome, Modo == QLatin1String("TS"));
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
