#include "cash/ui/TfrmVisualRelatorio.h"

#include "cash/ui/FichaCaixa.h"
#include "shell/kit/Barras.h"
#include "shell/kit/DialogoMendro.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TfrmVisualRelatorio::TfrmVisualRelatorio(const QString &texto, const QString &titulo, bool touch, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVisualRelatorio"));
    setWindowTitle(titulo);
    setStyleSheet(FichaCaixaEstilo::folha());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo.toUpper(), false);
    layout->addWidget(barra);
    memRelatorio = new QPlainTextEdit(this);
    memRelatorio->setObjectName(QStringLiteral("memRelatorio"));
    memRelatorio->setReadOnly(true);
    memRelatorio->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(touch ? 13 : 11);
    memRelatorio->setFont(f);
    memRelatorio->setPlainText(texto);
    memRelatorio->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #c3cfdc; padding: 10px; }"));
    const int largura = memRelatorio->fontMetrics().horizontalAdvance(QString(82, QLatin1Char('0'))) + 40;
    memRelatorio->setMinimumWidth(largura);
    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(20, 12, 20, 12);
    centro->addStretch(1);
    centro->addWidget(memRelatorio);
    centro->addStretch(1);
    layout->addLayout(centro, 1);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 14);
    auto *btFechar = new QPushButton(QStringLiteral("Fechar [ESC]"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    FichaCaixaEstilo::botao(btFechar, touch);
    DialogoMendro::estiloBotaoPrincipal(btFechar);
    botoes->addStretch(1);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmVisualRelatorio::VisualizarRelatorio(const QString &Arquivo, const QString &Modo, const QString &Titulo)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The report file holds the printer's control lines ("!" bold marks) as printed.
    QString texto = QString::fromLatin1(f.readAll());
    texto.remove(QLatin1Char('\r'));
    TfrmVisualRelatorio frm(texto, Titulo, Modo == QLatin1String("TS"));
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
