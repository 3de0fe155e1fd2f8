#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/EscolhaArquivo.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/startup/Pastas.h"

#include "cash/ui/FichaCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"

#include <QPrinterInfo>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

QFont fonteRelatorio(bool touch)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(touch ? 13 : 11);
    return f;
}

} // namespace

TfrmVisualRelatorio::TfrmVisualRelatorio(const QString &Arquivo, const QString &titulo, const QString &NomeArqSalvar,
                                         bool touch, QWidget *parent)
    // Only the bare name is proposed, in the store's reports folder: a caller's Windows name
    // ("C:\RelatorioReducaZ.txt") or path loses its folder.
    : QDialog(parent), m_arquivo(Arquivo), m_nomeSalvar(NomeArqSalvar.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1))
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
    reRelatorio->setPlainText(Untfuncoes::TextoArquivoRelatorio(Arquivo));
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
    if (QFileInfo(Destino).absoluteFilePath() == QFileInfo(m_arquivo).absoluteFilePath())
        return true;
    // The report file keeps the printer's code page and line ends; the copy the operator saves is
    // the text as shown, for the store's own computer.
    QString motivo;
    if (Untfuncoes::SalvarCopiaRelatorio(m_arquivo, Destino, motivo))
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

namespace {

// The file the print dialog proposes whenever its output is a file ("Print to File (PDF)", the only
// output of a computer without a printer): the report's name in the store's reports folder, never
// Qt's own name in the home or the current folder. The dialog fills its file name each time it is
// shown, so the proposal is put in when it shows and whenever the file output is chosen; a name
// the operator typed in the reports folder is kept. Nothing to do on a dialog without those parts.
class PropostaArquivo : public QObject
{
public:
    PropostaArquivo(QPrintDialog &dlg, QString arquivo) : QObject(&dlg), m_arquivo(std::move(arquivo))
    {
        m_nome = dlg.findChild<QLineEdit *>(QStringLiteral("filename"));
        m_saidas = dlg.findChild<QComboBox *>(QStringLiteral("printers"));
        if (!m_nome || !m_saidas)
            return;
        dlg.installEventFilter(this);
        connect(m_saidas, &QComboBox::currentIndexChanged, this, [this] { propor(); });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            propor();
        return QObject::eventFilter(o, e);
    }

private:
    void propor()
    {
        // the file output is the last entry of the outputs
        if (m_saidas->currentIndex() != m_saidas->count() - 1)
            return;
        const QString pasta = QFileInfo(m_arquivo).absolutePath();
        if (QFileInfo(m_nome->text()).absolutePath() != pasta)
            m_nome->setText(m_arquivo);
    }

    QString m_arquivo;
    QLineEdit *m_nome = nullptr;
    QComboBox *m_saidas = nullptr;
};

} // namespace

void TfrmVisualRelatorio::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dlg(&impressora, this);
    dlg.setObjectName(QStringLiteral("dlgImprimir"));
    new PropostaArquivo(dlg, pastaRelatorios() + QFileInfo(m_nomeSalvar).completeBaseName() + QStringLiteral(".pdf"));
    if (DialogoMendro::executarEmMoldura(dlg, QStringLiteral("Imprimir")) != QDialog::Accepted)
        return;
    Imprimir(impressora);
    // Printed to a file: the operator is told where it went, as after "Salvar".
    if (const QString arquivo = impressora.outputFileName(); !arquivo.isEmpty()) {
        if (QFileInfo::exists(arquivo))
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Arquivo salvo em:\r") + QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
        else
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Problemas ao gerar o arquivo ") + QDir::toNativeSeparators(arquivo));
    }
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
