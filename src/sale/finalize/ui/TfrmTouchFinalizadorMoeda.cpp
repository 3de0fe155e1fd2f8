#include "sale/finalize/ui/TfrmTouchFinalizadorMoeda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/RegrasMoeda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Titulos.h"
#include "kit/DialogoVenda.h"
#include "sale/model/TiposVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QListWidget *listaMoedas(DialogoVenda &d, const RegrasMoeda &regras)
{
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lstMoedas"));
    for (const MoedaCotada &m : regras.moedas()) {
        auto *it = new QListWidgetItem(m.MOE_NOME + QStringLiteral("   ") + m.Valor(), lista);
        it->setForeground(m.COTACAO ? Qt::blue : Qt::red);
    }
    d.layoutCorpo()->addWidget(lista);
    return lista;
}

} // namespace

std::optional<TfrmTouchFinalizadorMoeda::Pagamento> TfrmTouchFinalizadorMoeda::ExibirForm(const Entrada &e)
{
    const char cModoVenda = e.cModoVenda;
    const Currency vlrSaldo = e.vlrSaldo;
    RegrasMoeda regras(RegrasMoeda::Dialogo::Pagamento, vlrSaldo);
    if (!regras.Carregar())
        return std::nullopt;
    const TMDCore &md = ModuloAtual();
    DialogoVenda d(QStringLiteral("Lançamento de moeda estrangeira"));
    d.setObjectName(QStringLiteral("frmTouchFinalizadorMoeda"));
    d.telaCheiaVenda({.tipoVenda = e.iTipoVenda >= tvBalcao && e.iTipoVenda <= tvManual ? e.iTipoVenda : 0, .relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(MDIdentity(md).sMOE_NOME + QStringLiteral(": ") + EntradaValor::Moeda(vlrSaldo), d.corpo()));
    QListWidget *lista = listaMoedas(d, regras);
    auto *lbMoeda = new QLabel(QStringLiteral("Moeda:"), d.corpo());
    lbMoeda->setObjectName(QStringLiteral("lbMoeda"));
    auto *lbCambio = new QLabel(QStringLiteral("Câmbio: ") + MDIdentity(md).sMOE_SIMBOLO + QStringLiteral(" 0,000"), d.corpo());
    auto *lbInformado = new QLabel(d.corpo());
    lbInformado->setObjectName(QStringLiteral("lbInformado"));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edValor"));
    ed->setMaxLength(8);
    for (QWidget *w : {static_cast<QWidget *>(lbMoeda), static_cast<QWidget *>(lbCambio), static_cast<QWidget *>(ed),
                       static_cast<QWidget *>(lbInformado)})
        d.layoutCorpo()->addWidget(w);
    int atual = -1;
    auto informado = [&] {
        lbInformado->setText(QStringLiteral("Vlr. Informado: ") + EntradaValor::Moeda(regras.ValorInformado(atual, ed->text()),
                                                                                       QStringLiteral("###,##0.00")));
    };
    auto mostrar = [&](int r) {
        atual = r;
        const MoedaCotada &m = regras.moedas()[size_t(r)];
        lbMoeda->setText(QStringLiteral("Moeda: ") + m.MOE_NOME);
        lbCambio->setText(QStringLiteral("Câmbio: ") + MDIdentity(md).sMOE_SIMBOLO + m.VLRCOTACAO.format(QStringLiteral(" ###,##0.000"))
                          + QStringLiteral("   Fator Mult.: ") + m.FMCotacao.format(QStringLiteral("###,##0.000")));
        ed->setText(m.COTACAO ? m.MOE_VALOR.format(QStringLiteral("0.00")) : QString());
        informado();
    };
    QObject::connect(lista, &QListWidget::currentRowChanged, lista, [&](int r) { if (r >= 0) mostrar(r); });
    QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *it) {
        if (regras.EscolherMoeda(lista->row(it))) {
            ed->setFocus();
            ed->selectAll();
        }
    });
    QObject::connect(ed, &QLineEdit::textChanged, ed, [&] { informado(); });
    Currency moeda, real;
    auto confirmar = [&] {
        if (regras.ConfirmarPagamento(atual, ed->text(), moeda, real))
            d.accept();
    };
    d.aoConfirmar = confirmar;
    const auto valor = DialogoVenda::soValor(ed, [ed](QChar c) {
        ed->setText(EntradaValor::TeclaNumerica(ed->text(), c, ed->selectedText() == ed->text() && !ed->text().isEmpty(), 8));
    });
    d.aoTecla = [&](int key, const QString &t) {
        if (key == Qt::Key_F5 && cModoVenda == 'D') { confirmar(); return true; }
        if (key == Qt::Key_F6 && cModoVenda == 'D') { d.reject(); return true; }
        return valor(key, t);
    };
    d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3, [&](const QString &k) {
        if (atual < 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione a Moeda."));
            lista->setFocus();
            return;
        }
        if (!DialogoVenda::teclaDeEdicao(ed, k, confirmar))
            ed->setText(EntradaValor::TeclaNumerica(ed->text(), k.at(0), ed->selectedText() == ed->text() && !ed->text().isEmpty(), 8));
        ed->setFocus();
    });
    const bool teclado = cModoVenda == 'D';
    d.botao(teclado ? QStringLiteral("&Confirmar (F5)") : QStringLiteral("Confirmar"), confirmar);
    d.botao(teclado ? QStringLiteral("&Cancelar  (F6)") : QStringLiteral("Cancelar"), [&] { d.reject(); })
        ->setObjectName(QStringLiteral("btnCancelar"));
    lista->setCurrentRow(0);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return Pagamento{.MOE_CODIGO = regras.moedas()[size_t(atual)].MOE_CODIGO, .vlrReal = real, .vlrMoedaEstrangeira = moeda};
}

bool TfrmTouchTrocoMoeda::ExibirForm(Currency vlrTroco, int &MOE_CODIGO, Currency &vlrMoeda)
{
    RegrasMoeda regras(RegrasMoeda::Dialogo::Troco, vlrTroco);
    if (!regras.Carregar())
        return false;
    DialogoVenda d(QStringLiteral("Troco"));
    d.setObjectName(QStringLiteral("frmTouchTrocoMoeda"));
    d.telaCheiaVenda({.relogioSegundos = 30}); // a full-screen dialog of the closing, its bar without a sale type
    QListWidget *lista = listaMoedas(d, regras);
    int codigo = 0;
    Currency valor;
    auto escolher = [&] {
        if (regras.EscolherTroco(lista->currentRow(), codigo, valor))
            d.accept();
    };
    QObject::connect(lista, &QListWidget::itemClicked, lista, [&](QListWidgetItem *) { escolher(); });
    d.aoConfirmar = escolher;
    d.botao(QStringLiteral("&Cancelar a Finalização da Venda"), [&] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    lista->setCurrentRow(0);
    lista->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    MOE_CODIGO = codigo;
    vlrMoeda = valor;
    return true;
}
