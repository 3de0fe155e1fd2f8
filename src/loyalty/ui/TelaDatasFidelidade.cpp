/*
 * Builds and runs one dialog in which the user picks a period, lists lines for it, ticks some and
 * sends them. ExibirForm creates the widgets and wires them with lambdas around the two callbacks
 * of Parametros: `consultar` fills the list, and `exportar` gets the ticked texts and decides
 * whether the dialog closes. F2, F5, F7 and Enter on the final date go through the buttons'
 * click(), so key and mouse take the same path. The chosen store is not returned; it is written to
 * the shared MDIdentity.
 */
#include "loyalty/ui/TelaDatasFidelidade.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include "kit/CampoData.h"

#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace TelaDatasFidelidade {

namespace {

// Enter (without Shift, Ctrl or Alt) on the control runs the action and ends there.
class EnterExecuta : public QObject
{
public:
    // The control becomes the parent, so Qt destroys the filter together with it. That is why
    // callers can write a bare `new EnterExecuta(...)` and keep no pointer.
    EnterExecuta(QWidget *controle, std::function<void()> acao) : QObject(controle), m_acao(std::move(acao))
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<const QKeyEvent *>(e);
            // The keypad's Enter arrives as Key_Enter with KeypadModifier set, so that modifier is
            // masked out before testing for others. Shift+Enter still has a bit left and passes on
            // to the control.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
                m_acao();
                // Returning true consumes the key, so neither the date field nor the dialog sees
                // it and Enter cannot also press a default button.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// Both callbacks must be set, since calling an empty std::function throws. The button lambdas hold
// `p` and the local pointers by reference, which is valid because the dialog runs and ends inside
// this call.
bool ExibirForm(const Parametros &p)
{
    DialogoMendro d(p.titulo);
    d.setObjectName(p.nomeObjeto);
    d.setWindowTitle(p.legenda);
    auto *grade = new QGridLayout;
    if (!p.lojas.isEmpty()) {
        auto *loja = new QComboBox(d.corpo());
        loja->setObjectName(QStringLiteral("cbxLoja"));
        loja->addItems(p.lojas);
        loja->setEnabled(MDIdentity->bMultiLoja);
        // The store the screen works on: the code in the first three characters of the line.
        const auto escolher = [loja] {
            bool ok = false;
            // For "001 - NAME" the first three characters "001" give 1. A prefix that is not a
            // number, or is zero or less, shows the message and leaves the current store code
            // unchanged.
            const int codigo = loja->currentText().left(3).trimmed().toInt(&ok);
            if (!ok || codigo <= 0) {
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma loja."));
                return;
            }
            MDIdentity->iLOJ_CODIGO = codigo;
        };
        // Connected after addItems(), which already selects the first line, so filling the combo
        // does not trigger the choice.
        QObject::connect(loja, &QComboBox::currentIndexChanged, &d, escolher);
        loja->setCurrentIndex(0);
        // Index 0 is already current after addItems(), so setCurrentIndex(0) emits no change
        // signal. This direct call is what puts the first store into MDIdentity when the user
        // never touches the combo.
        escolher();
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Loja"), d.corpo()));
        linha->addWidget(loja, 1);
        d.layoutCorpo()->addLayout(linha);
    }
    // Both dates start at today, so an untouched period covers a single day. They reach
    // `consultar` as entered, and checking the period is left to that callback.
    const auto data = [&](const char *nome) {
        auto *e = new CampoData(QDate::currentDate(), d.corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    QDateEdit *inicial = data("dedInicial");
    QDateEdit *final_ = data("dedFinal");
    grade->addWidget(new QLabel(QStringLiteral("Período"), d.corpo()), 0, 0);
    grade->addWidget(inicial, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("à"), d.corpo()), 0, 2);
    grade->addWidget(final_, 0, 3);
    auto *consultar = new QPushButton(QStringLiteral("Consultar [F2]"), d.corpo());
    consultar->setObjectName(QStringLiteral("btnConsultar"));
    grade->addWidget(consultar, 0, 4);
    d.layoutCorpo()->addLayout(grade);
    if (!p.cabecalho.isEmpty()) {
        auto *cab = new QLabel(p.cabecalho, d.corpo());
        // The heading and the list share the system's fixed-width font, so the columns of the
        // heading stay above those of the lines.
        cab->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        d.layoutCorpo()->addWidget(cab);
    }
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("lbxDatas"));
    lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista->setMinimumSize(QSize(360, 280));
    d.layoutCorpo()->addWidget(lista);
    QCheckBox *todos = nullptr;
    QPushButton *marcarTodos = nullptr;
    if (p.botaoTodos.isEmpty()) {
        todos = new QCheckBox(QStringLiteral("Selecionar tudo [F6]"), d.corpo());
        todos->setObjectName(QStringLiteral("ckbSelecionar"));
        d.layoutCorpo()->addWidget(todos);
    }
    auto *botoes = new QHBoxLayout;
    if (!p.botaoTodos.isEmpty()) {
        marcarTodos = new QPushButton(p.botaoTodos, d.corpo());
        marcarTodos->setObjectName(QStringLiteral("btnSelecionar"));
        botoes->addWidget(marcarTodos);
    }
    botoes->addStretch();
    auto *exportar = new QPushButton(p.rotuloExportar, d.corpo());
    exportar->setObjectName(QStringLiteral("btnExportar"));
    DialogoMendro::estiloBotaoPrincipal(exportar);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar [F7]"), d.corpo());
    fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(exportar);
    botoes->addWidget(fechar);
    d.layoutCorpo()->addLayout(botoes);

    const auto marcar = [lista](bool marcado) {
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    };
    // Copies the check box's state to the lines. In the button variant there is no lasting state
    // to copy, so it does nothing.
    const auto aplicarTodos = [marcar, todos] {
        if (todos)
            marcar(todos->isChecked());
    };
    if (todos)
        QObject::connect(todos, &QCheckBox::toggled, lista, aplicarTodos);
    else
        QObject::connect(marcarTodos, &QPushButton::clicked, lista, [marcar] { marcar(true); });
    QObject::connect(consultar, &QPushButton::clicked, &d, [&] {
        // Cleared before the callback runs, so a query that returns false leaves an empty list and
        // not the lines of the previous period.
        lista->clear();
        QStringList linhas;
        if (!p.consultar(inicial->date(), final_->date(), linhas))
            return;
        for (const QString &l : linhas) {
            auto *item = new QListWidgetItem(l, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A list item shows its check box only once a check state has been set; the
            // user-checkable flag alone is not enough.
            item->setCheckState(Qt::Unchecked);
        }
        // If "Selecionar tudo" was ticked before the query, the new lines must become ticked too,
        // or the box and the list would disagree.
        aplicarTodos();
        lista->setFocus();
        if (lista->count() > 0)
            lista->setCurrentRow(0);
    });
    QObject::connect(exportar, &QPushButton::clicked, &d, [&] {
        QStringList marcadas;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                marcadas << lista->item(i)->text();
        // Called even when nothing is ticked, so `exportar` has to handle an empty `marcadas`: 5
        // lines with none ticked arrive as (5, {}). On false the dialog stays open with its list
        // and ticks intact.
        if (p.exportar(lista->count(), marcadas))
            d.accept();
    });
    QObject::connect(fechar, &QPushButton::clicked, &d, &QDialog::reject);
    // Enter on the initial date moves to the final date; leaving it otherwise (a click elsewhere)
    // leaves the focus where it went.
    new EnterExecuta(inicial, [final_] { final_->setFocus(); });
    // Enter on the final date runs the query, as "Consultar [F2]" does.
    new EnterExecuta(final_, [consultar] { consultar->click(); });
    const auto atalho = [&](Qt::Key k, const std::function<void()> &f) {
        QObject::connect(new QShortcut(QKeySequence(k), &d), &QShortcut::activated, &d, f);
    };
    atalho(Qt::Key_F2, [consultar] { consultar->click(); });
    atalho(Qt::Key_F5, [exportar] { exportar->click(); });
    atalho(Qt::Key_F6, [todos, marcarTodos] {
        if (todos)
            todos->toggle();
        else
            marcarTodos->click();
    });
    atalho(Qt::Key_F7, [fechar] { fechar->click(); });
    // F12 is bound in one branch only. Two shortcuts on the same key in one window are ambiguous
    // to Qt, which then does not emit activated().
    if (p.statusMenuFiscal)
        (void)Untfuncoes::LigarMenuFiscalComStatus(&d); // F12 too
    else
        atalho(Qt::Key_F12, [] { (void)Untfuncoes::MenuFiscal(); });
    inicial->setFocus();
    return d.execSobreFundo() == QDialog::Accepted;
}

} // namespace TelaDatasFidelidade
