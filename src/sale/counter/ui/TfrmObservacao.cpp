/*
 * Asks for a typed observation, by keyboard or by touch, and looks up the code of a registered
 * one. The two typing dialogs share one contract: the caller's text fills the field and is
 * overwritten on confirmation alone, so a cancelled dialog leaves it as it was. The lookup returns
 * its code through OBS_CODIGO and uses the same field helper for its search box. None of them
 * stores anything; saving is up to the caller.
 */
#include "sale/counter/ui/TfrmObservacao.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/counter/ObservacaoItem.h"
#include "kit/DialogoVenda.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *campoMaiusculo(DialogoVenda &d, const QString &texto)
{
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edObservacao"));
    // The limit is set before the text, so a text of more than 40 characters is cut to its first
    // 40 on opening, and confirming hands back the short one.
    ed->setMaxLength(40);
    ed->setText(texto.toUpper());
    Untfuncoes::Maiusculas(ed);
    d.layoutCorpo()->addWidget(ed);
    return ed;
}

} // namespace

bool TfrmObservacao::ExibirForm(QString &VIT_OBSERVACAO)
{
    DialogoVenda d(QStringLiteral("Observação"));
    d.setObjectName(QStringLiteral("frmObservacao"));
    d.rodapeVenda();
    QLineEdit *ed = campoMaiusculo(d, VIT_OBSERVACAO);
    d.aoConfirmar = [&] { d.accept(); };
    d.botao(QStringLiteral("&Confirmar [ENTER]"), [&] { d.accept(); });
    d.botao(QStringLiteral("&Cancelar [ESC]"), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    // An empty text is accepted as well, so the caller can receive true with nothing typed.
    VIT_OBSERVACAO = ed->text();
    return true;
}

bool TfrmTouchObservacao::ExibirForm(int PRO_CODIGO, const QString &Descricao, QString &VIT_OBSERVACAO)
{
    DialogoVenda d(QStringLiteral("Observação Digitada"));
    d.setObjectName(QStringLiteral("frmTouchObservacao"));
    d.telaCheiaVenda({.relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(QString::number(PRO_CODIGO) + QStringLiteral(" - ") + Descricao, d.corpo()));
    QLineEdit *ed = campoMaiusculo(d, VIT_OBSERVACAO);
    // A touch-only terminal types the whole text here: digits and punctuation too.
    QStringList teclas;
    for (char c = '0'; c <= '9'; ++c)
        teclas << QString(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        teclas << QString(QLatin1Char(c));
    teclas << QStringLiteral("Ç") << QStringLiteral(",") << QStringLiteral(".") << QStringLiteral("Espaço") << QStringLiteral("\b");
    d.teclado(teclas, 10, [&](const QString &t) {
        // The backspace and "Espaço" keys are not typed as they stand: they become a deletion and
        // one blank.
        if (t == QLatin1String("\b"))
            DialogoVenda::apagarUltimo(ed);
        else if (ed->text().size() < 40)
            ed->insert(t == QLatin1String("Espaço") ? QStringLiteral(" ") : t);
    });
    d.aoConfirmar = [&] { d.accept(); };
    d.botao(QStringLiteral("Confirmar"), [&] { d.accept(); });
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); });
    ed->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    VIT_OBSERVACAO = ed->text();
    return true;
}

bool TfrmConsObservacao::ExibirForm(int &OBS_CODIGO)
{
    // Cleared first, so each way out without a choice reports 0.
    OBS_CODIGO = 0;
    ObservacaoItem regras;
    const QList<ObservacaoItem::Observacao> lista = ObservacaoItem::Permitidas(regras.ProdutoAtual());
    if (lista.isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há observação cadastrada."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Consulta de Observação"));
    d.setObjectName(QStringLiteral("frmConsObservacao"));
    // the title bar of the sale in hand: counter, delivery, table or tab card
    d.telaCheiaVenda({.tipoVenda = Untfuncoes::TipoVendaAberta(tvCartao), .corpoInteiro = true, .relogioSegundos = 30});
    QLineEdit *busca = campoMaiusculo(d, {});
    busca->setObjectName(QStringLiteral("edBusca"));
    auto *lw = new QListWidget(d.corpo());
    lw->setObjectName(QStringLiteral("lstObservacao"));
    for (const auto &o : lista) {
        auto *it = new QListWidgetItem(o.second, lw);
        it->setData(Qt::UserRole, o.first);
    }
    lw->setCurrentRow(0);
    d.layoutCorpo()->addWidget(lw);
    // Moves the highlight to the first row that starts with the typed text, ignoring case. With no
    // match the highlight stays where it was; an emptied field matches every row and so returns to
    // the first.
    QObject::connect(busca, &QLineEdit::textChanged, lw, [lw](const QString &t) {
        for (int i = 0; i < lw->count(); ++i)
            if (lw->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
                lw->setCurrentRow(i);
                return;
            }
    });
    auto escolher = [&] {
        if (lw->currentItem()) {
            OBS_CODIGO = lw->currentItem()->data(Qt::UserRole).toInt();
            d.accept();
        }
    };
    QObject::connect(lw, &QListWidget::itemDoubleClicked, lw, [&] { escolher(); });
    d.aoConfirmar = escolher;
    d.aoTecla = [&](int key, const QString &) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Clamped to the list: with 3 rows, Down on row 2 computes 3 and stays at 2. The keys
            // are taken here so that the list can be walked while the focus is in the search
            // field.
            lw->setCurrentRow(qBound(0, lw->currentRow() + (key == Qt::Key_Up ? -1 : 1), lw->count() - 1));
            return true;
        }
        return false;
    };
    d.botao(QStringLiteral("Fechar [ESC]"), [&] { d.reject(); });
    busca->setFocus();
    // An accepted row whose code is not positive still counts as no choice.
    return d.exec() == QDialog::Accepted && OBS_CODIGO > 0;
}
