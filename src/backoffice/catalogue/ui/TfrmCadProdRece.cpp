/*
 * Shows a modal dialog that edits a product's recipe and writes it back to the caller's data on
 * confirmation. The constructor builds the fields and fills them from m_dados, which is a
 * reference, so nothing is copied back at the end. Confirming stores the texts there, and
 * cancelling asks first. Both set m_fechando, which lets reject() close without another question.
 * Keys reach the handlers through keyPressEvent(), or through eventFilter() while the composition
 * memo has the focus.
 */
#include "backoffice/catalogue/ui/TfrmCadProdRece.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/Untfuncoes_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

// The dialog keeps a reference to `dados`, so that object has to outlive it; running it modally
// from the stack guarantees this here.
bool TfrmCadProdRece::ExibirForm(CadProdInfoNutr::DadosBalanca &dados)
{
    TfrmCadProdRece frm(dados);
    return frm.execSobreFundo() == QDialog::Accepted;
}

TfrmCadProdRece::TfrmCadProdRece(CadProdInfoNutr::DadosBalanca &dados)
    : DialogoMendro(QStringLiteral("Receita"), nullptr, true), m_dados(dados)
{
    setObjectName(QStringLiteral("frmCadProdRece"));
    auto *corpo = layoutCorpo();
    QWidget *pai = corpo->parentWidget();
    auto *hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Produto:"), pai));
    edtProduto = new QLineEdit(QStringLiteral("%1 - %2").arg(dados.PRO_CODIGO).arg(dados.PRO_DESCRICAO), pai);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setReadOnly(true);
    edtProduto->setFocusPolicy(Qt::NoFocus);
    hp->addWidget(edtProduto, 1);
    corpo->addLayout(hp);
    corpo->addWidget(new QLabel(QStringLiteral("Descrição"), pai));
    edtDescricao = new QLineEdit(pai);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);
    corpo->addWidget(edtDescricao);
    corpo->addWidget(new QLabel(QStringLiteral("Composição"), pai));
    mmoInfoExtra = new QPlainTextEdit(pai);
    mmoInfoExtra->setObjectName(QStringLiteral("mmoInfoExtra"));
    mmoInfoExtra->setMinimumSize(520, 260);
    mmoInfoExtra->installEventFilter(this);
    corpo->addWidget(mmoInfoExtra, 1);
    corpo->addWidget(new QLabel(QStringLiteral("É permitido informar no máximo 15 linhas, e cada linha tem o limite de 56 caracteres"), pai));
    auto *hb = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), pai);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), pai);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Without focus or auto-default, the buttons take no part in Tab order and Enter does not
    // press them; F5 and F6 are their keyboard route.
    for (QPushButton *b : {btnConfirmar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        hb->addWidget(b);
    }
    hb->addStretch();
    corpo->addLayout(hb);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmCadProdRece::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCadProdRece::btnCancelarClick);
    // The dialog always opens editing: the product's recipe, or a new empty one.
    if (dados.receita) {
        edtDescricao->setText(dados.receita->REC_DESCRICAO);
        mmoInfoExtra->setPlainText(dados.receita->REC_INFOEXTRA);
    }
    edtDescricao->setFocus();
}

void TfrmCadProdRece::btnConfirmarClick()
{
    // The whole recipe is replaced, with the title in upper case and the composition as typed.
    // Empty fields still produce a recipe, not an absent one.
    m_dados.receita = CadProdInfoNutr::Receita{edtDescricao->text().toUpper(), mmoInfoExtra->toPlainText()};
    m_fechando = true;
    accept();
}

void TfrmCadProdRece::btnCancelarClick()
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a alteração do registro?"), false, 2))
        return;
    m_fechando = true;
    // The qualified call skips this class's reject(), which would otherwise handle the close as a
    // title bar click.
    QDialog::reject();
}

void TfrmCadProdRece::reject()
{
    // The title's close button: the same question, and the dialog closes after either answer; only
    // a "No" keeps the text typed in the product's data.
    if (m_fechando)
        return QDialog::reject();
    // Set before asking, so a second close request arriving while the question is open goes
    // straight through instead of asking again.
    m_fechando = true;
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a alteração do registro?"), false, 2))
        QDialog::reject();
    else
        btnConfirmarClick();
}

void TfrmCadProdRece::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5: btnConfirmarClick(); return;
    case Qt::Key_F6: btnCancelarClick(); return;
    // Delete and Escape are swallowed here. Passed on, Escape would make QDialog call reject().
    case Qt::Key_Delete: return;
    case Qt::Key_Escape: return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmCadProdRece::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete)
            return true;
        if (o == mmoInfoExtra && (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F6)) {
            keyPressEvent(k);
            return true;
        }
        // Keys without text, such as the arrows, skip the line check and go on to the memo as
        // usual.
        if (o == mmoInfoExtra && !k->text().isEmpty()) {
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            const bool controle = enter || k->key() == Qt::Key_Backspace;
            // The check receives the full text of the cursor's line, not just the part before the
            // cursor, and blockCount() counts real lines, not wrapped ones.
            const QString linha = mmoInfoExtra->textCursor().block().text();
            switch (CadProdInfoNutr::AnalisarTeclaMemo(linha, mmoInfoExtra->blockCount(), controle, enter)) {
            case CadProdInfoNutr::TeclaMemo::NovaLinha:
                // The line break is inserted here and the key is consumed, so the memo does not
                // process it too.
                mmoInfoExtra->textCursor().insertBlock();
                return true;
            case CadProdInfoNutr::TeclaMemo::Descartar:
                return true;
            case CadProdInfoNutr::TeclaMemo::Aceitar:
                break;
            }
        }
    }
    return DialogoMendro::eventFilter(o, e);
}
