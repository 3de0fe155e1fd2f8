#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"

#include "sale/finalize/EntradaValorAdicional.h"
#include "sale/finalize/RegrasTaxaServico.h"
#include "kit/DialogoVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

bool TfrmTouchVlrAdicional::ExibirForm(QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &ValorTotal)
{
    ValorTotal = Currency();
    EntradaValorAdicional regras(ValorUnitario, Qtde);
    const ValorAdicional::Legendas legendas = ValorAdicional::LegendasDe(Tipo);
    DialogoVenda d(QStringLiteral("Valor Adicional"));
    d.setObjectName(QStringLiteral("frmTouchVlrAdicional"));
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(), .fechar = true, .relogioSegundos = 30});
    QWidget *corpo = d.corpo();
    auto *titulo = new QLabel(legendas.titulo, corpo);
    titulo->setObjectName(QStringLiteral("lblTipo"));
    d.layoutCorpo()->addWidget(titulo);
    auto *grade = new QGridLayout;
    d.layoutCorpo()->addLayout(grade);
    auto *ed = new QLineEdit(regras.Texto(), corpo);
    ed->setObjectName(QStringLiteral("edQtde"));
    ed->setMaxLength(EntradaValorAdicional::kMaxDigitos);
    ed->setAlignment(Qt::AlignRight);
    auto *unitario = new QLabel(ValorUnitario.format(QStringLiteral("###,##0.00")), corpo);
    unitario->setObjectName(QStringLiteral("lblUnitario"));
    auto *total = new QLabel(regras.TextoTotal(), corpo);
    total->setObjectName(QStringLiteral("lblTotal"));
    grade->addWidget(new QLabel(legendas.quantidade, corpo), 0, 0);
    grade->addWidget(ed, 0, 1);
    grade->addWidget(new QLabel(legendas.unitario, corpo), 1, 0);
    grade->addWidget(unitario, 1, 1, Qt::AlignRight);
    grade->addWidget(new QLabel(legendas.total, corpo), 2, 0);
    grade->addWidget(total, 2, 1, Qt::AlignRight);
    auto *hora = new QLabel(QTime::currentTime().toString(QStringLiteral("HH:mm")), corpo);
    hora->setObjectName(QStringLiteral("lblHora"));
    d.layoutCorpo()->addWidget(hora, 0, Qt::AlignRight);
    QTimer relogio(&d);
    QObject::connect(&relogio, &QTimer::timeout, hora, [hora] { hora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); });
    relogio.start(30000);

    auto mostrar = [&] {
        if (ed->text() != regras.Texto())
            ed->setText(regras.Texto());
        total->setText(regras.TextoTotal());
    };
    QObject::connect(ed, &QLineEdit::textEdited, &d, [&](const QString &texto) {
        (void)regras.DefinirTexto(texto); // a refusal was told and empties the field
        mostrar();
    });
    int qtde = Qtde;
    auto confirmar = [&] {
        if (regras.Confirmar(qtde, ValorTotal))
            d.accept();
    };
    d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "Limpar", "\b", "Enter"}, 3, [&](const QString &t) {
        if (t == QLatin1String("Enter")) {
            confirmar();
            return;
        }
        regras.Tecla(t);
        mostrar();
    });
    d.aoConfirmar = [&] {
        if (!regras.Texto().isEmpty())
            confirmar();
    };
    d.aoTecla = DialogoVenda::campoDigitos(ed);
    d.botao(QStringLiteral("Confirmar"), confirmar);
    d.botao(QStringLiteral("Fechar"), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted) {
        ValorTotal = Currency();
        return false;
    }
    Qtde = qtde;
    return true;
}
