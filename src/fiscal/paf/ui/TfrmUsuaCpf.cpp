/*
 * Collects a CPF for a named user in a read-only edit, from an on-screen keypad or the keyboard.
 * Digits from both meet in digitar, which appends to the text and masks it afresh. ExibirForm runs
 * the dialog and copies the text out on acceptance. Length and check digits are not tested here,
 * so the caller must expect a partial or empty text.
 */
#include "fiscal/paf/ui/TfrmUsuaCpf.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "fiscal/paf/Untpafecf_versao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmUsuaCpf::TfrmUsuaCpf(const QString &Usuario, QWidget *parent)
    : DialogoMendro(QStringLiteral("Informe seu CPF para registro:").toUpper(), parent)
{
    setObjectName(QStringLiteral("frmUsuaCpf"));
    setWindowTitle(QStringLiteral("Redirecionar"));
    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 0, 0);
    auto *usuario = new QLabel(Usuario, this);
    usuario->setObjectName(QStringLiteral("lblUsuario"));
    grade->addWidget(usuario, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("CPF:"), this), 1, 0);
    m_cpf = new QLineEdit(this);
    m_cpf->setObjectName(QStringLiteral("edtCPF"));
    // Fourteen characters hold a full CPF with its punctuation, 000.000.000-00.
    m_cpf->setMaxLength(14);
    m_cpf->setReadOnly(true); // typing goes through digitar: digits only, masked
    grade->addWidget(m_cpf, 1, 1);
    layoutCorpo()->addLayout(grade);

    auto *teclado = new QGridLayout;
    // Keys in reading order, three to a row: index 3, the 4, lands at row 1, column 0. The 0 at
    // index 10 takes row 3, column 1, which leaves column 2 for the back key.
    const QString teclas = QStringLiteral("789456123,0");
    for (int i = 0; i < teclas.size(); ++i) {
        const QChar c = teclas.at(i);
        auto *b = new QPushButton(QString(c), this);
        b->setObjectName(QStringLiteral("btnTecla%1").arg(c == QLatin1Char(',') ? QStringLiteral("Virgula") : QString(c)));
        // Without focus of its own the key leaves the edit focused, and so keeps the selection
        // that digitar looks at.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, 44);
        connect(b, &QPushButton::clicked, this, [this, c] { digitar(c); });
        teclado->addWidget(b, i / 3, i % 3);
    }
    auto *voltar = new QPushButton(QStringLiteral("←"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setFocusPolicy(Qt::NoFocus);
    // chopped needs a length no greater than the text, so the minimum gives 0 when the edit is
    // empty.
    connect(voltar, &QPushButton::clicked, this, [this] { m_cpf->setText(m_cpf->text().chopped(qMin(1, int(m_cpf->text().size())))); });
    teclado->addWidget(voltar, 3, 2);
    auto *limpar = new QPushButton(QStringLiteral("Limpar"), this);
    limpar->setObjectName(QStringLiteral("btnLimpar"));
    limpar->setFocusPolicy(Qt::NoFocus);
    connect(limpar, &QPushButton::clicked, m_cpf, &QLineEdit::clear);
    teclado->addWidget(limpar, 4, 0, 1, 3);
    layoutCorpo()->addLayout(teclado);

    auto *botoes = new QHBoxLayout;
    for (const auto &[nome, texto] : {std::pair{"btnConfirmar", "Confirmar"}, std::pair{"btnEnter", "Enter"}}) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        connect(b, &QPushButton::clicked, this, &QDialog::accept);
        botoes->addWidget(b);
    }
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(cancelar);
    layoutCorpo()->addLayout(botoes);
}

void TfrmUsuaCpf::digitar(QChar c)
{
    if (!c.isDigit())
        return; // the comma key does nothing
    // A digit typed over a fully selected text starts a new CPF. A partial selection is ignored
    // and the digit goes to the end.
    QString t = m_cpf->hasSelectedText() && m_cpf->selectedText() == m_cpf->text() ? QString() : m_cpf->text();
    if (t.size() >= 14)
        return;
    // The text passed on already holds the punctuation of earlier digits, so MascararCPF has to
    // accept masked input.
    m_cpf->setText(Untpafecf::MascararCPF(t + c));
}

void TfrmUsuaCpf::keyPressEvent(QKeyEvent *e)
{
    // The read-only edit leaves digit keys unhandled, so they come up to the dialog.
    const QString t = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        m_cpf->setText(m_cpf->text().chopped(qMin(1, int(m_cpf->text().size()))));
        return;
    }
    if (t.size() == 1 && t.at(0).isDigit())
        digitar(t.at(0));
    // anything else is not taken
}

void TfrmUsuaCpf::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    MDInput->DesbloquearTecladoMouse();
    m_cpf->setFocus();
}

bool TfrmUsuaCpf::ExibirForm(const QString &Usuario, QString &CPF)
{
    TfrmUsuaCpf frm(Usuario);
    // On cancel the caller's CPF is left untouched.
    if (frm.exec() != QDialog::Accepted)
        return false;
    CPF = frm.m_cpf->text();
    return true;
}
