#include "sale/finalize/ui/TfrmValidarContraVale.h"

#include "sale/finalize/ValidacaoContraVale.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The touch dialogs fill the screen under the open sale's title bar (the ticket's with the close
// button that cancels); the keyboard ones keep their size above the common footer.
void moldura(DialogoVenda &d, bool touch, bool fechar)
{
    if (touch)
        d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .fechar = fechar, .relogioSegundos = 30});
    else
        d.rodapeVenda();
}

bool contraVale(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido, bool touch)
{
    CVA_CODIGO = 0;
    ValidacaoContraVale regras(Valor, CVRecebido, touch);
    if (!regras.Abrir())
        return false;
    DialogoVenda d(QStringLiteral("Valida Contra-Vale"));
    d.setObjectName(touch ? QStringLiteral("frmTouchValidarContraVale") : QStringLiteral("frmValidarContraVale"));
    moldura(d, touch, false);
    d.layoutCorpo()->addWidget(new QLabel(touch ? QStringLiteral("Validação de Contra-Vale") : QStringLiteral("Validação de contra-vale"), d.corpo()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Valor: ") + Valor.format(QStringLiteral("###,##0.00")), d.corpo()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Número"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edNumero"));
    if (touch)
        ed->setMaxLength(4);
    d.layoutCorpo()->addWidget(ed);
    auto confirmar = [&] {
        switch (regras.Confirmar(ed->text())) {
        case ValidacaoContraVale::Resultado::Aceito: d.accept(); return;
        case ValidacaoContraVale::Resultado::CampoEsvaziado: ed->clear(); break;
        case ValidacaoContraVale::Resultado::CampoSelecionado: ed->selectAll(); break;
        case ValidacaoContraVale::Resultado::Permanece: break;
        }
        ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    if (touch) {
        d.aoTecla = DialogoVenda::campoDigitos(ed);
        d.tecladoNumerico(ed, confirmar);
    }
    d.botoesConfirmarCancelar(touch, confirmar);
    ed->setFocus();
    if ((touch ? d.exec() : d.execSobreFundo()) != QDialog::Accepted)
        return false;
    CVA_CODIGO = regras.CVA_CODIGO();
    return true;
}

bool ticket(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET, bool touch)
{
    ValidacaoTicket regras(Valor, VAL_CODIGO);
    iVAL_CODIGO = regras.servico().VAL_CODIGO;
    DialogoVenda d(QStringLiteral("Validação"));
    d.setObjectName(touch ? QStringLiteral("frmTouchValidarTicket") : QStringLiteral("frmValidarTicket"));
    moldura(d, touch, true);
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("VALIDAÇÃO"), d.corpo()));
    auto *lb = new QLabel(regras.servico().VAL_LEGENDATICKET, d.corpo());
    lb->setObjectName(QStringLiteral("lbTicket"));
    d.layoutCorpo()->addWidget(lb);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edTicket"));
    if (regras.servico().VAL_TAMANHOTICKET > 0)
        ed->setMaxLength(regras.servico().VAL_TAMANHOTICKET);
    d.layoutCorpo()->addWidget(ed);
    auto confirmar = [&] {
        if (regras.Confirmar(ed->text())) {
            d.accept();
            return;
        }
        ed->selectAll();
        ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    // Typed on a physical keyboard the ticket takes digits only, and a keyboard paste with anything
    // else is refused; the touch dialog's own keys still type its letters.
    d.aoTecla = touch ? DialogoVenda::soDigitos(ed) : DialogoVenda::campoDigitos(ed);
    if (touch)
        d.aoTeclaModificada = DialogoVenda::colarSoDigitos(ed);
    if (touch) {
        QStringList teclas;
        for (QChar c : QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM-./"))
            teclas << QString(c);
        teclas << QStringLiteral("Espaço") << QStringLiteral("\b") << QStringLiteral("Enter");
        d.teclado(teclas, 10, [&](const QString &k) {
            if (!DialogoVenda::teclaDeEdicao(ed, k, confirmar))
                ed->insert(k == QLatin1String("Espaço") ? QStringLiteral(" ") : k);
            ed->setFocus();
        });
    }
    d.botoesConfirmarCancelar(touch, confirmar);
    ed->setFocus();
    if ((touch ? d.exec() : d.execSobreFundo()) != QDialog::Accepted)
        return false;
    sVAL_TICKET = regras.sVAL_TICKET();
    return true;
}

} // namespace

bool TfrmValidarContraVale::ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido)
{
    return contraVale(Valor, CVA_CODIGO, CVRecebido, false);
}

bool TfrmTouchValidarContraVale::ExibirForm(Currency Valor, int &CVA_CODIGO, const QString &CVRecebido)
{
    return contraVale(Valor, CVA_CODIGO, CVRecebido, true);
}

bool TfrmValidarTicket::ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET)
{
    return ticket(Valor, VAL_CODIGO, iVAL_CODIGO, sVAL_TICKET, false);
}

bool TfrmTouchValidarTicket::ExibirForm(Currency Valor, int VAL_CODIGO, int &iVAL_CODIGO, QString &sVAL_TICKET)
{
    return ticket(Valor, VAL_CODIGO, iVAL_CODIGO, sVAL_TICKET, true);
}
