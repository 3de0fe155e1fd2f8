/*
 * Releases cards at the turnstile by hand: the sale mode selects keyboard or touch, a supervisor
 * authorises, and the dialog then passes each confirmed card with that supervisor's name to
 * LiberacaoCatraca::Confirmar. Confirming does not close the dialog, so one authorisation covers
 * all the cards entered until it is cancelled.
 */
#include "sale/card/ui/TfrmLiberarCatraca.h"

#include "core/Autorizacao.h"
#include "sale/card/LiberacaoCatraca.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TfrmLiberarCatraca::LiberarCatraca(TmdCartao &m, const QString &ModoVenda)
{
    // The mode is checked before the authorisation, so an unknown mode returns without asking a
    // supervisor.
    const bool touch = ModoVenda == QLatin1String("TS");
    if (!touch && ModoVenda != QLatin1String("D"))
        return;
    QString supervisor;
    if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch, supervisor))
        return;
    (void)ExibirForm(m, supervisor, touch);
}

bool TfrmLiberarCatraca::ExibirForm(TmdCartao &m, const QString &sUSU_NOMEAut, bool touch)
{
    DialogoVenda d(QStringLiteral("Liberar Catraca"));
    d.setObjectName(touch ? QStringLiteral("frmTouchLiberarCatraca") : QStringLiteral("frmLiberarCatraca"));
    if (touch)
        d.telaCheiaVenda({.relogioSegundos = 30});
    auto *titulo = new QLabel(QStringLiteral("Liberar catraca"), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    d.layoutCorpo()->addWidget(titulo);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Cartão"), d.corpo()));
    auto *cartao = new QLineEdit(d.corpo());
    cartao->setObjectName(QStringLiteral("edtCartao"));
    cartao->setMaxLength(15);
    DialogoVenda::aceitarSoDigitos(cartao);
    d.layoutCorpo()->addWidget(cartao);
    // After each card the field is selected again for the next one.
    auto voltar = [cartao] {
        cartao->setFocus();
        cartao->selectAll();
    };
    auto confirmar = [&] {
        // The field is emptied only when the result asks for it. Otherwise the number stays and is
        // selected, so it can be corrected or simply typed over.
        const LiberacaoCatraca::Resultado r = LiberacaoCatraca::Confirmar(m, cartao->text(), sUSU_NOMEAut);
        if (r.limpar)
            cartao->clear();
        voltar();
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::soDigitos(cartao);
    if (touch) {
        QFont f = cartao->font();
        f.setPointSize(16);
        for (QWidget *w : std::initializer_list<QWidget *>{titulo, cartao})
            w->setFont(f);
        d.layoutCorpo()->addWidget(d.tecladoNumerico(cartao, confirmar));
        d.layoutCorpo()->addStretch(1);
        d.botoesConfirmarCancelar(true, confirmar);
    } else {
        d.botao(QStringLiteral("&Confirmar [F5]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
        d.botao(QStringLiteral("Cancel&ar [F6]"), [&d] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
        // The digits handler is copied before aoTecla is replaced, and the new handler calls the
        // copy for keys other than F5 and F6. Reading d.aoTecla inside the new handler would make
        // it call itself without end.
        const auto teclaDigitos = d.aoTecla;
        d.aoTecla = [&d, confirmar, teclaDigitos](int key, const QString &texto) {
            if (key == Qt::Key_F5) {
                confirmar();
                return true;
            }
            if (key == Qt::Key_F6) {
                d.reject();
                return true;
            }
            return teclaDigitos(key, texto);
        };
    }
    cartao->clear();
    voltar();
    (void)d.execSobreFundo();
    return false;
}
