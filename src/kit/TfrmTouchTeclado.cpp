/*
 * One dialog serves both touch keyboards, with the type deciding the field's rules and the pad
 * shown under it. The pad and a physical keyboard fill the same line edit, and both the confirm
 * button and Enter go through confirmar(), which holds back a required value left blank. The
 * static ExibirForm methods run the dialog modally and copy the text back only on acceptance.
 */
#include "kit/TfrmTouchTeclado.h"
#include "kit/CampoValor.h"

#include "core/Untfuncoes_dialog.h"
#include "kit/PainelTeclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmTouchTeclado::TfrmTouchTeclado(Tipo tipo, const QString &titulo, const QString &legenda, const QString &texto,
                                   bool naoNulo, bool inteiro, QWidget *parent)
    : DialogoMendro(titulo, parent, false), m_naoNulo(naoNulo)
{
    setObjectName(tipo == Tipo::Alfa ? QStringLiteral("frmTouchTecladoAlfa") : QStringLiteral("frmTouchTecladoNumerico"));
    QFont f = corpo()->font();
    f.setPointSize(14);
    corpo()->setFont(f);
    auto *lbl = new QLabel(legenda, corpo());
    lbl->setObjectName(QStringLiteral("lblLegenda"));
    lbl->setWordWrap(true);
    layoutCorpo()->addWidget(lbl);
    m_edt = new QLineEdit(texto, corpo());
    m_edt->setObjectName(QStringLiteral("edtInformacao"));
    m_edt->setMinimumHeight(46);
    QFont fe = m_edt->font();
    fe.setPointSize(18);
    m_edt->setFont(fe);
    if (tipo == Tipo::Numerico) {
        // the kit's value field: a point typed is the decimal comma
        Untfuncoes::CampoValor(m_edt, Untfuncoes::FormatoValor{inteiro ? 0 : 4, 12, false, false});
    }
    layoutCorpo()->addWidget(m_edt);
    // The last argument is true only for a numeric pad that accepts fractions; the alphanumeric
    // pad gets false whatever inteiro says.
    auto *pad = new PainelTeclado(tipo == Tipo::Alfa ? PainelTeclado::Tipo::Alfanumerico : PainelTeclado::Tipo::Numerico,
                                  corpo(), tipo == Tipo::Numerico && !inteiro);
    pad->setAlvoPadrao(m_edt);
    layoutCorpo()->addWidget(pad);
    const BotoesConfirmar botoes = adicionarConfirmarCancelar(QSize(170, 54));
    m_cancelar = botoes.cancelar;
    // A required value leaves no way to cancel: with the button disabled the operator has to
    // confirm a non-blank text.
    m_cancelar->setEnabled(!naoNulo);
    // Neither button takes the focus, so after a refused confirmation or a tap the field still
    // receives the keys.
    for (QPushButton *b : {botoes.confirmar, botoes.cancelar})
        b->setFocusPolicy(Qt::NoFocus);
    connect(botoes.confirmar, &QPushButton::clicked, this, &TfrmTouchTeclado::confirmar);
    m_edt->setFocus();
    // The initial text starts selected, so the first key typed replaces it instead of adding to
    // it.
    m_edt->selectAll();
    adjustSize();
}

// Blank means empty after trimming: "  " is refused while "0" passes. The trimming is only for
// this test, and the caller receives the text as typed.
void TfrmTouchTeclado::confirmar()
{
    if (m_naoNulo && m_edt->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Informe um valor para continuar."));
        m_edt->setFocus();
        return;
    }
    accept();
}

void TfrmTouchTeclado::keyPressEvent(QKeyEvent *e)
{
    // Enter is handled here rather than by the base class so that it meets the same required-value
    // check as the button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        confirmar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject(); // nothing while "Cancelar", the way out, is disabled
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

namespace {

// informacao is both the starting text and the result; it keeps its old value when the dialog is
// not accepted.
bool exibir(TfrmTouchTeclado::Tipo tipo, const QString &titulo, const QString &legenda, QString &informacao,
            bool naoNulo, bool inteiro)
{
    TfrmTouchTeclado dlg(tipo, titulo, legenda, informacao, naoNulo, inteiro, QApplication::activeWindow());
    if (dlg.execSobreFundo() != QDialog::Accepted)
        return false;
    informacao = dlg.edtInformacao()->text();
    return true;
}

} // namespace

bool TfrmTouchTecladoAlfa::ExibirForm(const QString &Titulo, const QString &Legenda, QString &Informacao, bool NaoNulo)
{
    // The final false is the whole-number flag, which has no effect on the alphanumeric type.
    return exibir(TfrmTouchTeclado::Tipo::Alfa, Titulo, Legenda, Informacao, NaoNulo, false);
}

bool TfrmTouchTecladoNumerico::ExibirForm(const QString &Titulo, const QString &Legenda, QString &Informacao,
                                          bool NaoNulo, bool Inteiro)
{
    return exibir(TfrmTouchTeclado::Tipo::Numerico, Titulo, Legenda, Informacao, NaoNulo, Inteiro);
}
