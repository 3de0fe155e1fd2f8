#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"

#include "sale/finalize/PagerEmail.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmTouchSelecionarPager::ExibirForm(int &CodigoPager)
{
    const RegrasPager regras;
    DialogoVenda d(QStringLiteral("Pager"));
    d.setObjectName(QStringLiteral("frmTouchSelecionarPager"));
    // the title bar's close button follows the closing rule below, as Esc does
    d.telaCheiaVenda({.fechar = true});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Selecione o Pager:"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edPager"));
    ed->setMaxLength(15);
    d.layoutCorpo()->addWidget(ed);
    int numero = 0;
    auto confirmar = [&] {
        if (regras.Confirmar(ed->text(), numero)) {
            d.accept();
            return;
        }
        ed->setFocus();
        ed->selectAll();
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::campoDigitos(ed);
    d.tecladoNumerico(ed, confirmar);
    auto *btnConfirmar = d.botao(QStringLiteral("Confirmar"), confirmar);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    // A mandatory pager: no cancel button, and any other way out is a confirmation that must
    // name a free pager, so the caller always gets one back.
    auto fechar = [&] {
        if (regras.obrigatorio())
            confirmar();
        else
            d.reject();
    };
    if (!regras.obrigatorio())
        d.botao(QStringLiteral("Cancelar"), fechar)->setObjectName(QStringLiteral("btnCancelar"));
    d.aoCancelar = fechar;
    ed->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    CodigoPager = numero;
    return true;
}
