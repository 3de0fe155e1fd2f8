/*
 * Each dialog here is built on the stack, run modally through execSobreFundo(), and torn down on
 * return together with the child widgets it owns. The keyboard and touch text editors share one
 * builder, and the touch variant adds an entry line and a keypad below the text box. Text travels
 * as a list of lines: joined for editing, split again only after a confirmed edit. The paper
 * notice follows the same pattern but reports nothing back.
 */
#include "kit/TfrmTexto.h"

#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The caller's list is rewritten only when an editable dialog is accepted; cancelling or viewing
// leaves it as it was.
bool exibirTexto(const QString &titulo, QStringList &texto, bool somenteLeitura, bool touch)
{
    DialogoMendro dlg(titulo, QApplication::activeWindow(), true);
    dlg.setObjectName(touch ? QStringLiteral("frmTouchTexto") : QStringLiteral("frmTexto"));
    auto *edt = new QPlainTextEdit(dlg.corpo());
    edt->setObjectName(QStringLiteral("mmoTexto"));
    edt->setPlainText(texto.join(QLatin1Char('\n')));
    edt->setReadOnly(somenteLeitura);
    edt->setMinimumSize(touch ? 720 : 560, touch ? 160 : 300);
    dlg.layoutCorpo()->addWidget(edt, 1);
    // A read-only touch dialog gets no entry line or keypad, since it has nothing to type into.
    if (touch && !somenteLeitura) {
        // The touch keypad types into line edits; a hidden line feeds the text box.
        auto *linha = new QLineEdit(dlg.corpo());
        linha->setObjectName(QStringLiteral("edtLinha"));
        linha->setPlaceholderText(QStringLiteral("Digite e toque em Adicionar"));
        auto *add = new QPushButton(QStringLiteral("Adicionar"), dlg.corpo());
        // Tapping the button must not take the focus from the entry line, so typing can go on
        // straight after each addition.
        add->setFocusPolicy(Qt::NoFocus);
        QObject::connect(add, &QPushButton::clicked, &dlg, [edt, linha] {
            // An empty entry adds no line to the box.
            if (!linha->text().isEmpty())
                edt->appendPlainText(linha->text());
            linha->clear();
        });
        auto *h = new QHBoxLayout;
        h->addWidget(linha, 1);
        h->addWidget(add);
        dlg.layoutCorpo()->addLayout(h);
        auto *pad = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, dlg.corpo());
        pad->setAlvoPadrao(linha);
        dlg.layoutCorpo()->addWidget(pad);
    }
    auto *ok = new QPushButton(somenteLeitura ? QStringLiteral("Fechar") : QStringLiteral("Confirmar"), dlg.corpo());
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    // Qt makes buttons in a dialog auto-default, which lets Enter press them; switched off so
    // Enter meant for the text does not confirm.
    ok->setAutoDefault(false);
    DialogoMendro::estiloBotaoPrincipal(ok);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(ok);
    if (!somenteLeitura) {
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), dlg.corpo());
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        cancelar->setAutoDefault(false);
        QObject::connect(cancelar, &QPushButton::clicked, &dlg, &QDialog::reject);
        h->addWidget(cancelar);
    }
    dlg.layoutCorpo()->addLayout(h);
    dlg.adjustSize();
    // A read-only dialog gives false even when closed with its accepting button, so true always
    // means that texto was replaced.
    if (dlg.execSobreFundo() != QDialog::Accepted || somenteLeitura)
        return false;
    // Empty lines survive the split: "a", "", "b" comes back as three items. An emptied box gives
    // a list with one empty string, not an empty list.
    texto = edt->toPlainText().split(QLatin1Char('\n'));
    return true;
}

} // namespace

bool TfrmTexto::ExibirForm(const QString &Titulo, QStringList &Texto, bool SomenteLeitura)
{
    return exibirTexto(Titulo, Texto, SomenteLeitura, false);
}

bool TfrmTouchTexto::ExibirForm(const QString &Titulo, QStringList &Texto, bool SomenteLeitura)
{
    return exibirTexto(Titulo, Texto, SomenteLeitura, true);
}

void TfrmMensagemSemPapel::ExibirForm()
{
    DialogoMendro dlg(QStringLiteral("ATENÇÃO"), QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("frmMensagemSemPapel"));
    dlg.setWindowTitle(QStringLiteral("Mensagem de Encerramento Sem Papel no ECF"));
    auto *h = new QHBoxLayout;
    h->setSpacing(18);
    auto *icone = new QLabel(dlg.corpo());
    // MendroInterface is dereferenced here, so it must exist before the notice is shown.
    icone->setPixmap(MendroInterface->icone(TInterface::Icone::Impressora, 56));
    h->addWidget(icone, 0, Qt::AlignTop);
    auto *txt = new QLabel(QStringLiteral("Impressora fiscal SEM PAPEL.\nPor favor, verifique a bobina da impressora antes de continuar."),
                           dlg.corpo());
    txt->setObjectName(QStringLiteral("lblMensagem"));
    QFont f = txt->font();
    f.setPointSize(12);
    txt->setFont(f);
    h->addWidget(txt, 1);
    dlg.layoutCorpo()->addLayout(h);
    auto *ok = new QPushButton(QStringLiteral("OK"), dlg.corpo());
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setMinimumWidth(110);
    DialogoMendro::estiloBotaoPrincipal(ok);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ok);
    b->addStretch();
    dlg.layoutCorpo()->addLayout(b);
    // With the focus on the button, the keyboard alone can dismiss the notice.
    ok->setFocus();
    dlg.adjustSize();
    dlg.execSobreFundo();
}
