/*
 * Shows a full-screen dialog with one date field and hands back the date once it is confirmed.
 * Keypad buttons arrive in Tecla and physical keys in eventFilter; both edit the text through
 * digitar and apagar, which leave the typing rules to TecladoData. Confirmar decides whether the
 * text is acceptable, and ExibirForm converts it after exec returns Accepted.
 */
#include "cash/ui/TfrmTouchData.h"

#include "cash/ui/TecladoData.h"
#include "cash/ui/TelaCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The store row must be there; the dialog opens anyway.
void verificarLoja()
{
    TMDCore &m = ModuloAtual();
    // Without a connection the check is skipped silently; a missing row leads only to a message,
    // since nothing is returned that could stop the caller.
    if (!MDDatabase(m).conectado())
        return;
    DataSetPtr loja;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT LOJ_CODIGO FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), loja, 1,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return; // the error was shown; the dialog opens anyway
    if (loja->IsEmpty())
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A loja padrão não está cadastrada."));
}

} // namespace

TfrmTouchData::TfrmTouchData(const QString &titulo, QWidget *parent) : QDialog(parent)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchData"), titulo, titulo);

    auto *centro = new QVBoxLayout;
    centro->setSpacing(12);
    edData = TelaCaixa::CriarCampoTouch(this, centro, QStringLiteral("Data:"), QStringLiteral("edData"),
                                        TecladoData::TamanhoMaximo);

    centro->addWidget(PainelTeclado::criarTecladoComEnter(this, QStringLiteral("pnlTecladoData"),
                                                          [this](const QString &t) { Tecla(t); }));

    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnConfirmar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(170, 60);
        botoes->addWidget(b);
    }
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    centro->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmTouchData::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *meio = new QHBoxLayout;
    meio->addStretch(1);
    meio->addLayout(centro);
    meio->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(meio);
    layout->addStretch(1);
}

// True when the next key should act on the whole text. An empty field gives false, because its
// empty selection would otherwise equal its empty text.
bool TfrmTouchData::tudoSelecionado() const
{
    return !edData->text().isEmpty() && edData->selectedText() == edData->text();
}

void TfrmTouchData::digitar(QChar c)
{
    edData->setText(TecladoData::Digitar(edData->text(), tudoSelecionado(), c));
}

void TfrmTouchData::apagar()
{
    edData->setText(TecladoData::Apagar(edData->text(), tudoSelecionado()));
}

// Named keys are tested first; what remains is typed only if it is one character long, so an
// unknown named key changes nothing. Focus returns to the field whichever key was used, even after
// Confirmar refused the text.
void TfrmTouchData::Tecla(const QString &tecla)
{
    if (tecla == PainelTeclado::teclaEnter())
        Confirmar();
    else if (tecla == PainelTeclado::teclaLimpar())
        edData->clear();
    else if (tecla == PainelTeclado::teclaApagar())
        apagar();
    else if (tecla.size() == 1)
        digitar(tecla.at(0));
    edData->setFocus();
}

void TfrmTouchData::Confirmar()
{
    const QString texto = edData->text();
    // ValidarData is reached only with ten or more characters: 1/2/2024 has 8 and is refused at
    // once, while 01/02/2024 has 10 and goes on to be validated.
    if (texto.size() > 9 && Untfuncoes::ValidarData(texto, false)) {
        accept();
        return;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data inválida."));
    edData->setFocus();
    // With the refused text selected, tudoSelecionado is true, so the next key acts on the whole
    // text.
    edData->selectAll();
}

// Typing on a physical keyboard follows the keypad's rules; other characters are refused.
bool TfrmTouchData::eventFilter(QObject *o, QEvent *e)
{
    if (o == edData && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Confirmar(); return true;
        case Qt::Key_Backspace: apagar(); return true;
        default: break;
        }
        const QString t = k->text();
        // Returning true keeps the line edit from also inserting the character. Ctrl and Alt
        // combinations, and keys without printable text such as the arrows, fall through to normal
        // handling.
        if (t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            digitar(t.at(0));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmTouchData::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    edData->setFocus();
}

bool TfrmTouchData::ExibirForm(QDate &data, const QString &titulo)
{
    verificarLoja();
    TfrmTouchData frm(titulo);
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    // Confirmar has already validated this text, so the conversion starts from a date it accepted.
    data = Untfuncoes::TextoParaData(frm.edData->text());
    return true;
}
