/*
 * Runs three modal boxes of the counter sale, each built on the stack as a DialogoVenda by a
 * static method that blocks until it closes. One takes a product code, one shows a product and
 * asks whether to sell it, and one takes the sale's additional information. What may be typed, and
 * whether the information box may close, is decided by RegrasEntrada through the dialog's key and
 * button handlers. The caller's text is overwritten only on the path that returns true.
 */
#include "sale/counter/ui/TfrmBalInformacao.h"

#include "sale/counter/RegrasEntrada.h"
#include "kit/DialogoVenda.h"
#include "kit/Untfuncoes_tela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The code field keeps what was typed into it: the digit that opened the entry goes first and the
// next keys after it. A dialog that shows gives its field the focus as Tab does, and a plain field
// would then select its text for the next key to replace.
class CampoCodigoDigitado : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class runs first because it is what may select the text; end(false) then puts the
    // cursor after the last digit and drops that selection. In the opposite order the selection
    // would survive and the next key would wipe the first digit.
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        end(false);
    }
};

} // namespace

bool TfrmTouchCodigoBarras::PegarCodigoBarras(QString &CodigoProduto)
{
    DialogoVenda d(QStringLiteral("Código Produto"));
    auto *ed = new CampoCodigoDigitado(d.corpo());
    ed->setObjectName(QStringLiteral("edCodigoProduto"));
    ed->setPlaceholderText(QStringLiteral("Código Produto"));
    ed->setAlignment(Qt::AlignRight);
    ed->setMaxLength(14);
    DialogoVenda::aceitarSoDigitos(ed); // a paste with letters is refused as the keys are
    ed->setText(CodigoProduto);
    ed->setCursorPosition(int(ed->text().size()));
    d.layoutCorpo()->addWidget(ed);
    d.aoConfirmar = [&] { d.accept(); };
    d.aoTecla = [&](int key, const QString &t) {
        // Backspace and keys that carry no text are left to the field; the test also protects
        // t.at(0) from an empty string.
        if (key == Qt::Key_Backspace || t.isEmpty())
            return false;
        return !RegrasEntrada::AceitaTeclaCodigo(ed->text(), t.at(0)); // refused keys are swallowed
    };
    d.botao(QStringLiteral("Confirmar"), [&] { d.accept(); });
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); });
    ed->setFocus();
    // Leaving without confirming returns before the assignment, so the caller keeps the code it
    // passed in.
    if (d.exec() != QDialog::Accepted)
        return false;
    CodigoProduto = ed->text();
    return true;
}

bool TfrmInformacaoItem::ExibirForm(const QString &sTitulo, const QString &sMensagem, const QString &sPreco,
                                    const QString &sCodProduto, const QPixmap *img, bool)
{
    DialogoVenda d(QStringLiteral("Informação"));
    auto add = [&](const QString &nome, const QString &texto) {
        auto *l = new QLabel(texto, d.corpo());
        l->setObjectName(nome);
        l->setWordWrap(true);
        d.layoutCorpo()->addWidget(l);
    };
    // The picture is optional: with a null pointer or an empty pixmap the box starts at the
    // description.
    if (img && !img->isNull()) {
        auto *l = new QLabel(d.corpo());
        l->setObjectName(QStringLiteral("imgProduto"));
        l->setPixmap(*img);
        d.layoutCorpo()->addWidget(l);
    }
    add(QStringLiteral("lblProDesc"), sTitulo);
    add(QStringLiteral("lblCodProduto"), QStringLiteral("Código: ") + sCodProduto);
    add(QStringLiteral("lbMensagem"), sMensagem);
    add(QStringLiteral("lblPreco"), sPreco);
    // Starts false, so closing the box in any way other than "Vender" counts as not selling.
    bool vender = false;
    d.botao(QStringLiteral("Vender"), [&] {
        vender = true;
        d.accept();
    });
    d.botao(QStringLiteral("Fechar"), [&] {
        vender = false;
        d.reject();
    });
    // The confirm action is deliberately empty: it neither closes the box nor sells, which leaves
    // selling to the button.
    d.aoConfirmar = [] {};
    d.exec();
    return vender;
}

bool TfrmBalInformacao::ExibirForm(const QString &Legenda, QString &Informacao, const QString &Tipo,
                                   const QString &NaoNulo, const QString &Titulo)
{
    DialogoVenda d(QStringLiteral("Informação Adicional da Venda Balcão"));
    d.setObjectName(QStringLiteral("frmBalInformacao"));
    d.telaCheiaVenda({.relogioSegundos = 30});
    auto *titulo = new QLabel(Titulo.isEmpty() ? QStringLiteral("Informação adicional") : Titulo, d.corpo());
    titulo->setObjectName(QStringLiteral("lblLabel"));
    d.layoutCorpo()->addWidget(titulo);
    auto *legenda = new QLabel(Legenda, d.corpo());
    legenda->setObjectName(QStringLiteral("lbLegenda"));
    d.layoutCorpo()->addWidget(legenda);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edtInf"));
    ed->setMaxLength(38);
    if (Tipo == QLatin1String("N"))
        DialogoVenda::aceitarSoDigitos(ed); // a paste with letters is refused as the keys are
    d.layoutCorpo()->addWidget(ed);
    if (!Informacao.isEmpty()) {
        ed->setText(Informacao);
        // An earlier answer is shown selected, so the first key typed replaces it whole.
        ed->selectAll();
    }
    Untfuncoes::Maiusculas(ed);
    bool confirmado = false;
    // Confirming and cancelling share this check, so leaving by cancel is also refused, with the
    // focus back in the field, while PodeFecharInformacao says no.
    auto fechar = [&](bool confirmar) {
        if (!RegrasEntrada::PodeFecharInformacao(ed->text(), Legenda, NaoNulo)) {
            ed->setFocus();
            return;
        }
        confirmado = confirmar;
        d.done(confirmar ? QDialog::Accepted : QDialog::Rejected);
    };
    d.aoConfirmar = [&] { fechar(true); };
    d.aoCancelar = [&] { fechar(false); };
    d.aoTecla = [&](int key, const QString &t) {
        if (key == Qt::Key_Backspace || t.isEmpty())
            return false;
        return !RegrasEntrada::AceitaTeclaInformacao(Tipo, t.at(0));
    };
    d.botao(QStringLiteral("&Confirmar [ENTER]"), [&] { fechar(true); });
    d.botao(QStringLiteral("Cancela&r [ESC]"), [&] { fechar(false); });
    ed->setFocus();
    d.exec();
    // An empty field confirmed gives the same false as a cancel, and Informacao keeps its incoming
    // value in both cases.
    if (!confirmado || ed->text().isEmpty())
        return false;
    Informacao = ed->text();
    return true;
}
