/*
 * Builds the general configuration dialog from the ConfigGeral page tables: a tree, a stack of
 * scrolling pages and one control per described field, registered under its object name. m_ed
 * holds the values of the store being edited. EscolherLoja loads it and atualizar() copies it to
 * the controls; a change made in a control goes through definir() into m_ed, and atualizar() runs
 * again because one value can enable, hide or rename other fields. m_atualizando marks such a
 * refresh, so that signals raised by setting controls are not taken for typing. The pages must be
 * registered before the dialog is constructed, and the controls must be built before a store is
 * loaded. Salvar hands m_ed to ConfigGeral::Gravar and closes the dialog only when the result says
 * it was written.
 */
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "kit/CampoValor.h"
#include "core/EscolhaArquivo.h"
#include "backoffice/config/geral/ui/DialogosIntegracao.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/catalogue/ui/ListaCores.h"
#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/geral/Certificado.h"
#include "backoffice/config/geral/Paginas.h"
#include "backoffice/config/geral/ui/DialogosCombinacao.h"
#include "backoffice/config/geral/ui/DialogosTabelas.h"
#include "backoffice/config/geral/PaginasIntegracao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QPixmap>
#include <QFormLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>


namespace {
// The same key fills the store list and reads the user's access level in EscolherLoja, so both
// have to use this one constant.
const QString kFormConfigGeral = QStringLiteral("frmConfigGeral");
const QString kFiltroConfigGeralIni = QStringLiteral("Arquivo de Configuração Mendro (*.INI)");

// A whole-number edit: digits only, no more than the field takes; a number outside the field's
// range is taken as its nearest bound when the edit is left (and stored so meanwhile, by the edit's
// change handler), so a copies count of 1 to 5 can never be saved as 0 or 9.
class ValidadorInteiro : public QValidator
{
public:
    ValidadorInteiro(const ConfigGeral::Campo &c, QObject *pai) : QValidator(pai), m_campo(c) {}
    // A number outside the range is Intermediate rather than Invalid, so it can stand while it is
    // being typed. With a range of 1 to 5, "9" is brought to "5", which differs from "9", so the
    // edit keeps the text but does not count it as finished; "3" comes back as "3" and is
    // Acceptable.
    State validate(QString &t, int &) const override
    {
        // An emptied field has to be allowed, or the last digit could not be deleted before typing
        // a new number. fixup() leaves it empty too.
        if (t.isEmpty())
            return Intermediate;
        // Invalid makes the line edit refuse the keystroke, so the text cannot grow past the
        // digits the field takes.
        if (t.size() > ConfigGeral::digitosInteiro(m_campo))
            return Invalid;
        // Compared with the characters 0 to 9 on purpose: QChar::isDigit would also let in the
        // digits of other scripts.
        for (const QChar ch : t)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return Invalid;
        // The comparison is made on the number without leading zeros. The length was checked
        // above, before the conversion.
        return ConfigGeral::inteiroNoIntervalo(m_campo, t) == QString::number(t.toLongLong()) ? Acceptable : Intermediate;
    }
    // Qt calls this when the edit is left, or Enter is pressed, with text that is not Acceptable.
    // Salvar calls it as well, because F5 saves without the focus moving.
    void fixup(QString &t) const override
    {
        if (!t.isEmpty())
            t = ConfigGeral::inteiroNoIntervalo(m_campo, t);
    }

private:
    // Held by reference: the field description must outlive the validator. montarCampo passes the
    // entry of the page table, not a copy.
    const ConfigGeral::Campo &m_campo;
};

// The edit of a code setting. Its code is checked each time the edit is left after it was entered
// or typed in, and again after every refusal: the edit's own end-of-editing signal says nothing
// when the edit is left unchanged, so a refused code would pass on a second Tab. A message box or
// a search taking the focus for a while, or its page being put away, is not leaving it, and Enter
// on a refused code stays.
class EdicaoCodigo : public QLineEdit
{
public:
    explicit EdicaoCodigo(QWidget *pai) : QLineEdit(pai)
    {
        // textEdited comes from typing and not from setText, so a code put in by the program owes
        // no check by itself. sairDoCodigoEscolhido therefore calls exigir() for a code picked in
        // a search.
        connect(this, &QLineEdit::textEdited, this, [this] { m_pendente = true; });
    }
    // Set by montarCampo to call sairDoCodigo for this field. While it is empty, verificar() lets
    // the edit be left.
    std::function<bool()> verificacao; // the check; false when it refused (the focus is back here)
    bool limparAoClicar = false;       // a mouse press clears the code (and so its name)
    // Inside the edit's own leaving or Enter, where its end-of-editing signal is already covered.
    bool ocupada() const { return m_ocupada; }
    // Makes a check owed although nothing was typed.
    void exigir() { m_pendente = true; }
    // Runs the check when one is owed; false when it refused the code.
    bool verificar()
    {
        if (!m_pendente || !verificacao)
            return true;
        // Cleared before the check runs, because the check may open a message box and move the
        // focus. Should that bring the edit back into verificar(), it returns at once instead of
        // checking and warning a second time.
        m_pendente = false;
        if (verificacao())
            return true;
        // The refused code is still in the edit, so the next Tab or Enter has to check it again.
        m_pendente = true;
        return false;
    }

protected:
    // Tells a real move between fields from a focus change caused by another window becoming
    // active or a popup opening. Both focus handlers use it, so a message box neither arms the
    // check nor runs it.
    static bool saida(Qt::FocusReason r) { return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason; }
    void focusInEvent(QFocusEvent *e) override
    {
        // Armed on entry, even if nothing gets typed: tabbing through a stored code checks it as
        // well.
        if (saida(e->reason()))
            m_pendente = true;
        QLineEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        // The base handler emits editingFinished, which montarCampo connects to sairDoCodigo. The
        // flag makes that slot stand aside, since verificar() below does the same check; without
        // it one exit could warn twice.
        m_ocupada = true;
        QLineEdit::focusOutEvent(e);
        m_ocupada = false;
        // A field whose page was put away is not left by the operator: the check waits for the
        // next time it is left (or for the save).
        if (saida(e->reason()) && isVisible())
            (void)verificar();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Cleared before the base class places the cursor. The clearing raises textChanged, so the
        // setting is emptied in m_ed and the name beside the code goes too.
        if (limparAoClicar && isEnabled() && !isReadOnly())
            clear();
        QLineEdit::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // A refused code consumes the key here. Otherwise the event would travel up to the dialog,
        // whose TeclaEnter could move the focus on or save with the refused code.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !verificar()) {
            e->accept();
            return;
        }
        // By now the check has passed or none was owed, so the end-of-editing signal raised by
        // Enter inside the base handler must not run it again.
        m_ocupada = true;
        QLineEdit::keyPressEvent(e);
        m_ocupada = false;
    }

private:
    // True while a check is owed: set on entry, on typing, by exigir() and after a refusal;
    // cleared when a check starts.
    bool m_pendente = false;
    bool m_ocupada = false;
};

} // namespace

// The widgets are built first and the signals connected at the end, so filling the tree and the
// stack cannot call ExibirPagina on a half-built dialog. No store is loaded here; PrepararLojas
// does that afterwards.
TfrmConfigGeral::TfrmConfigGeral(QWidget *parent) : DialogoMendro(QStringLiteral("Configuração Geral do Sistema"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigGeral"));
    resize(1024, 605);
    auto *lay = layoutCorpo();

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Loja"), corpo()));
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(320);
    topo->addWidget(cbxLoja);
    topo->addStretch();
    lay->addLayout(topo);

    auto *meio = new QHBoxLayout;
    trvConfig = new QTreeWidget(corpo());
    trvConfig->setObjectName(QStringLiteral("trvConfig"));
    trvConfig->setHeaderHidden(true);
    trvConfig->setFixedWidth(250);
    pglConfig = new QStackedWidget(corpo());
    pglConfig->setObjectName(QStringLiteral("pglConfig"));
    meio->addWidget(trvConfig);
    meio->addWidget(pglConfig, 1);
    lay->addLayout(meio, 1);

    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar [F5]"), corpo());
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnImportarConfig = new QPushButton(QStringLiteral("Importar Config."), corpo());
    btnImportarConfig->setObjectName(QStringLiteral("btnImportarConfig"));
    btnExportarConfig = new QPushButton(QStringLiteral("Exportar Config."), corpo());
    btnExportarConfig->setObjectName(QStringLiteral("btnExportarConfig"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), corpo());
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Without a focus policy, a click on these buttons leaves the focus in the field being edited.
    // Salvar can then still find that field through focusWidget(), and has to bring its number
    // into range itself.
    for (QPushButton *b : {btnSalvar, btnImportarConfig, btnExportarConfig, btnFechar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
    }
    botoes->addWidget(btnImportarConfig);
    botoes->addWidget(btnExportarConfig);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);

    auto *status = new QStatusBar(corpo());
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    // The help line; focoMudou rewrites it when a control of this window takes the focus.
    lblAjuda = new QLabel(status);
    lblAjuda->setObjectName(QStringLiteral("lblAjuda"));
    status->addWidget(lblAjuda, 1);
    lay->addWidget(status);
    // A click on the status bar opens the fiscal menu.
    class CliqueMenuFiscal : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                Untecf::MenuFiscal();
            return QObject::eventFilter(o, e);
        }
    };
    auto *clique = new CliqueMenuFiscal(status);
    status->installEventFilter(clique);
    lblAjuda->installEventFilter(clique);

    montarPaginas();
    // The tree as wide as its longest caption; the dialog as wide as its widest page needs, so no
    // field is cut at the right, within the screen.
    trvConfig->setFixedWidth(qMax(250, static_cast<QAbstractItemView *>(trvConfig)->sizeHintForColumn(0) + 24));
    int largura = 0;
    // The content widget is measured, not the scroll area around it, because the area can shrink
    // below its content and would not tell the width the fields need.
    for (int i = 0; i < pglConfig->count(); ++i)
        if (auto *area = qobject_cast<QScrollArea *>(pglConfig->widget(i)); area && area->widget())
            largura = qMax(largura, area->widget()->minimumSizeHint().width());
    // With a tree of 260 and a widest page of 720, 260 + 720 + 80 gives 1060, which is above the
    // floor of 1024 and is what gets requested. The 80 leaves room for what surrounds the two.
    redimensionarNaTela(QSize(qMax(1024, trvConfig->width() + largura + 80), 700));

    // The item carries its page's object name in UserRole, which is the only link between tree and
    // stack. The current item can be null, hence the test.
    connect(trvConfig, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            ExibirPagina(item->data(0, Qt::UserRole).toString());
    });
    // activated reports a choice by the operator only. Filling the combo in PrepararLojas
    // therefore does not load a store for each change of index.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] { EscolherLoja(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnExportarConfig, &QPushButton::clicked, this, [this] { Exportar(); });
    connect(btnImportarConfig, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The signal belongs to the application and reports focus changes in other windows too;
    // focoMudou filters them. The connection is kept so the destructor can cut it.
    m_foco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) { focoMudou(agora); });
}

TfrmConfigGeral::~TfrmConfigGeral()
{
    // Cut before the members go. The base destructors delete the child widgets later, and a focus
    // change at that moment would call focoMudou on a dialog whose m_ed is already destroyed.
    disconnect(m_foco);
}

// Runs once, from the constructor. It fills the maps the rest of the class works with:
// m_controles, m_rotulos, m_sufixos, m_grupos and m_indicePagina.
void TfrmConfigGeral::montarPaginas()
{
    // The tree: the nodes whose page exists, each under its parent.
    std::vector<QTreeWidgetItem *> pais;
    // The nodes arrive as a flat list with a level, and pais[n] remembers the last item at level
    // n. For levels 0, 1, 1, 2 the second and third nodes hang from the first, and the fourth from
    // the third.
    for (const ConfigGeral::No &n : ConfigGeral::arvoreVisivel()) {
        auto *item = new QTreeWidgetItem(QStringList{n.legenda});
        item->setData(0, Qt::UserRole, n.objeto);
        // Resizing drops the deeper levels of the previous branch, so a node cannot be hung under
        // a parent from there. It also fills skipped levels with null: a level 2 node right after
        // a level 0 one finds pais[1] null and goes to the top of the tree.
        pais.resize(std::size_t(n.nivel) + 1);
        if (n.nivel == 0 || !pais[std::size_t(n.nivel) - 1])
            trvConfig->addTopLevelItem(item);
        else
            pais[std::size_t(n.nivel) - 1]->addChild(item);
        pais[std::size_t(n.nivel)] = item;
    }
    trvConfig->expandAll();

    for (const ConfigGeral::Pagina &p : ConfigGeral::paginas()) {
        auto *area = new QScrollArea(pglConfig);
        // The scroll area bears the page's object name, which paginaAtual() reads back and the
        // function keys compare with.
        area->setObjectName(p.objeto);
        area->setWidgetResizable(true);
        auto *conteudo = new QWidget(area);
        auto *v = new QVBoxLayout(conteudo);
        auto *titulo = new QLabel(ConfigGeral::tituloPagina(p), conteudo);
        QFont f = titulo->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        titulo->setFont(f);
        v->addWidget(titulo);
        // Fields of one group share its box; a field without a group stands on its own. A group
        // "outer|inner" is a box inside the outer box.
        QHash<QString, QFormLayout *> grupos;
        // A std::function because it calls itself for the outer part of a name. For "A|B" it first
        // gets or makes the box of "A", then makes a box for "B" as a row of that form, and files
        // it under the full "A|B".
        std::function<QFormLayout *(const QString &)> grupo = [&](const QString &nome) -> QFormLayout * {
            // A group already met gives back its form, so fields of one group land in the same box
            // even when other fields stand between them in the table.
            if (QFormLayout *f = grupos.value(nome))
                return f;
            const qsizetype barra = nome.lastIndexOf(QLatin1Char('|'));
            QWidget *dono = conteudo;
            QFormLayout *externo = barra < 0 ? nullptr : grupo(nome.left(barra));
            if (externo)
                dono = externo->parentWidget();
            const QString interno = barra < 0 ? nome : nome.mid(barra + 1);
            auto *box = new QGroupBox(ConfigGeral::legendaGrupo(p.objeto, interno), dono);
            // A group known by a name rather than a caption ("grpQtdeTotal") is captioned by its page.
            if (interno.startsWith(QLatin1String("grp")) && !interno.contains(QLatin1Char(' ')))
                box->setObjectName(interno);
            auto *f = new QFormLayout(box);
            f->setRowWrapPolicy(QFormLayout::WrapLongRows);
            grupos.insert(nome, f);
            // The key is page, slash, full group name. atualizar() takes it apart again at the
            // first slash, and montarExemploEtiqueta looks its box up by such a key, so the form
            // of the key must not change in one place alone.
            m_grupos.insert(p.objeto + QLatin1Char('/') + nome, box);
            if (externo)
                externo->addRow(box);
            else
                v->addWidget(box);
            return f;
        };
        for (const ConfigGeral::Campo &c : p.campos) {
            if (c.controle.isEmpty())
                continue; // a key the page keeps without a control
            QFormLayout *form = nullptr;
            QWidget *pai = conteudo;
            // The group's box has to exist before the control, since it becomes the control's
            // parent.
            if (!c.grupo.isEmpty()) {
                form = grupo(c.grupo);
                pai = form->parentWidget();
            }
            // What comes back is the widget to place on the page, which for codes and folders is a
            // box holding the edit and its [F2] button. The edit itself is what m_controles
            // registers.
            QWidget *w = montarCampo(c, pai);
            if (!c.sufixo.isEmpty()) {
                // the unit after the control, on its row
                auto *caixa = new QWidget(pai);
                auto *linha = new QHBoxLayout(caixa);
                linha->setContentsMargins(0, 0, 0, 0);
                linha->addWidget(w);
                auto *sufixo = new QLabel(c.sufixo, caixa);
                linha->addWidget(sufixo);
                linha->addStretch();
                // Kept so atualizar() can grey the unit together with its field.
                m_sufixos.insert(c.controle, sufixo);
                w = caixa;
            }
            // Check boxes and buttons show the caption themselves, so a label beside them would
            // say it twice.
            const bool semRotulo = c.tipo == ConfigGeral::Tipo::Marca || c.tipo == ConfigGeral::Tipo::Botao;
            if (form) {
                if (semRotulo)
                    form->addRow(w);
                else
                    form->addRow(c.legenda, w);
            } else if (semRotulo) {
                v->addWidget(w);
            } else {
                form = new QFormLayout;
                // a long caption puts its field on the line below rather than widen the page past
                // the screen (every page reads without a sideways scroll on a 1024-pixel display)
                form->setRowWrapPolicy(QFormLayout::WrapLongRows);
                form->addRow(c.legenda, w);
                v->addLayout(form);
            }
            // The label has to be asked for with the widget that was added to the row, which may
            // be the box around the control. Rows without a caption have no label and stay out of
            // m_rotulos; atualizar() allows for that.
            if (QWidget *rotulo = form ? form->labelForField(w) : nullptr)
                m_rotulos.insert(c.controle, rotulo);
        }
        for (const ConfigGeral::Pagina::Acao &a : p.acoes) {
            auto *b = new QPushButton(a.legenda, conteudo);
            b->setObjectName(a.controle);
            // Copied into the slot, so the button does not hold on to the loop variable's record.
            const auto executar = a.executar;
            connect(b, &QPushButton::clicked, this, [this, executar] {
                // The action works on m_ed directly, not through definir(), so the refresh after
                // it is what brings its changes to the screen.
                executar(m_ed, this);
                atualizar();
            });
            m_controles.insert(a.controle, b);
            v->addWidget(b, 0, Qt::AlignLeft);
        }
        // The parts the tables cannot describe come after the page's own fields. The label example
        // depends on that order: it looks for a group box and for edits that must already be
        // registered.
        if (p.objeto == QLatin1String("pgCombinacao"))
            montarRegras(conteudo, v);
        else if (p.objeto == QLatin1String("pgComposicao"))
            montarOperacoes(conteudo, v);
        else if (p.objeto == QLatin1String("pgAutoAtendimento"))
            montarImagemFundo(conteudo, v);
        else if (p.objeto == QLatin1String("pgComunicador"))
            montarComunicador(conteudo, v);
        else if (p.objeto == QLatin1String("pgVdNfe") || p.objeto == QLatin1String("pgVdNFCe"))
            montarLogo(p.objeto, conteudo, v);
        else if (p.objeto == QLatin1String("pgSintegra"))
            montarReducoes(conteudo, v);
        else if (p.objeto == QLatin1String("pgTipoVendaSite"))
            montarAberturas(conteudo, v);
        else if (p.objeto == QLatin1String("pgGeral2"))
            montarExemploEtiqueta();
        v->addStretch();
        area->setWidget(conteudo);
        // The index given by the stack is stored by page name. ExibirPagina can only show pages
        // found in this map.
        m_indicePagina.insert(p.objeto, pglConfig->addWidget(area));
    }
}

namespace {

// A fixed-width list with "&Incluir [F3]" and "&Excluir [F4]" under it.
void listaComBotoes(QWidget *pai, QVBoxLayout *lay, const char *nomeLista, int altura, QListWidget *&lista, const char *nomeIncluir,
                    QPushButton *&incluir, const char *nomeExcluir, QPushButton *&excluir)
{
    // The three widgets are handed back through the caller's pointers, which are members of the
    // dialog, while Qt's parent owns and deletes them. The caller connects the buttons.
    lista = new QListWidget(pai);
    lista->setObjectName(QString::fromLatin1(nomeLista));
    QFont mono(QStringLiteral("Monospace"));
    // The hint makes Qt choose another typewriter font where none is called "Monospace", so the
    // text columns of the rows stay aligned.
    mono.setStyleHint(QFont::TypeWriter);
    lista->setFont(mono);
    lista->setMinimumHeight(altura);
    lay->addWidget(lista);
    auto *h = new QHBoxLayout;
    incluir = new QPushButton(QStringLiteral("&Incluir [F3]"), pai);
    incluir->setObjectName(QString::fromLatin1(nomeIncluir));
    excluir = new QPushButton(QStringLiteral("&Excluir [F4]"), pai);
    excluir->setObjectName(QString::fromLatin1(nomeExcluir));
    h->addWidget(incluir);
    h->addWidget(excluir);
    h->addStretch();
    lay->addLayout(h);
}

} // namespace

// Called for one page only; until then lbxRegras and its buttons are null, which the methods below
// test for.
void TfrmConfigGeral::montarRegras(QWidget *pai, QVBoxLayout *lay)
{
    listaComBotoes(pai, lay, "lbxRegras", 160, lbxRegras, "btIncluirComb", btIncluirComb, "btExcluirComb", btExcluirComb);
    connect(btIncluirComb, &QPushButton::clicked, this, [this] { IncluirRegra(); });
    connect(btExcluirComb, &QPushButton::clicked, this, [this] { ExcluirRegra(); });
}

void TfrmConfigGeral::ExibirRegras()
{
    if (!lbxRegras)
        return;
    lbxRegras->clear();
    // The lines are kept in the same order as the list's rows, because ExcluirRegra passes a row
    // number together with them. Refilling one without the other would make a deletion hit a
    // different rule.
    m_linhasRegras = ConfigGeral::linhasRegras(m_ed.regras());
    for (const ConfigGeral::LinhaRegra &l : m_linhasRegras) {
        auto *item = new QListWidgetItem(l.texto, lbxRegras);
        QFont f = lbxRegras->font();
        f.setBold(l.codigo == 0);
        item->setFont(f);
    }
}

void TfrmConfigGeral::IncluirRegra()
{
    // F3 calls this directly and does not pass through the button, so the button's state, set by
    // atualizar() from the combination switch, has to be tested here.
    if (!btIncluirComb || !btIncluirComb->isEnabled())
        return;
    ConfigGeral::RegraCombinacao r;
    // A cancelled dialog returns before m_ed is touched.
    if (!TfrmConfigRegraComb::ExibirForm(m_ed.loja(), r))
        return;
    (void)m_ed.incluirRegra(r);
    ExibirRegras();
}

void TfrmConfigGeral::ExcluirRegra()
{
    if (!btExcluirComb || !btExcluirComb->isEnabled())
        return;
    // currentRow() is -1 when no row is chosen. That becomes an empty optional, so the routine can
    // tell "nothing chosen" from row 0.
    const int linha = lbxRegras->currentRow();
    (void)ConfigGeral::ExcluirRegra(m_ed, m_linhasRegras, linha >= 0 ? std::optional<int>(linha) : std::nullopt);
    // Redrawn whatever the outcome, so the list and m_linhasRegras again match what m_ed holds.
    ExibirRegras();
}

// One builder serves the NF-e and the NFC-e page. Object names, captions and the preview label
// differ, but both work on the single file given by arquivoLogo().
void TfrmConfigGeral::montarLogo(const QString &pagina, QWidget *pai, QVBoxLayout *lay)
{
    const bool nfe = pagina == QLatin1String("pgVdNfe");
    auto *box = new QGroupBox(QStringLiteral("Logo"), pai);
    auto *h = new QHBoxLayout(box);
    auto *img = new QLabel(box);
    img->setObjectName(nfe ? QStringLiteral("imgLogoDanfe") : QStringLiteral("imgLogoDanfeNFCe"));
    img->setFixedSize(85, 85);
    img->setFrameShape(QFrame::Box);
    h->addWidget(img);
    auto *botoes = new QVBoxLayout;
    auto *carregar = new QPushButton(nfe ? QStringLiteral("Carregar Logo para DANFE") : QStringLiteral("Carregar Logo para NFCe"), box);
    carregar->setObjectName(nfe ? QStringLiteral("btnCarregaLogoDanfe") : QStringLiteral("bntCarregarLogoNFCe"));
    auto *excluir = new QPushButton(nfe ? QStringLiteral("Excluir Logo para DANFE") : QStringLiteral("Excluir Logo para NFCe"), box);
    excluir->setObjectName(nfe ? QStringLiteral("btnExcluiLogoDanfe") : QStringLiteral("btnExcluirLogoNFCe"));
    botoes->addWidget(carregar);
    botoes->addWidget(excluir);
    botoes->addStretch();
    h->addLayout(botoes);
    h->addStretch();
    lay->addWidget(box);
    if (nfe)
        imgLogoDanfe = img;
    else {
        // The box is kept besides the preview, because atualizar() enables it by
        // ConfigGeral::lojaNFCe().
        imgLogoDanfeNFCe = img;
        grpLogoNFCe = box;
    }
    connect(carregar, &QPushButton::clicked, this, [this, pagina] { CarregarLogo(pagina); });
    connect(excluir, &QPushButton::clicked, this, [this, pagina] { ExcluirLogo(pagina); });
}

QString TfrmConfigGeral::arquivoLogo() const
{
    return ConfigGeral::ArquivoLogoDanfe();
}

void TfrmConfigGeral::mostrarLogo(QLabel *img)
{
    if (!img)
        return;
    // Read from disk at each call. A missing or unreadable file gives a null pixmap, and the label
    // is then hidden instead of showing an empty frame.
    const QPixmap px(arquivoLogo());
    img->setPixmap(px);
    img->setVisible(!px.isNull());
}

void TfrmConfigGeral::CarregarLogo(const QString &pagina, const QString &escolhido)
{
    // A path passed by the caller skips the file dialog; an empty one opens it, starting at the
    // present logo.
    QString arquivo = escolhido;
    if (arquivo.isEmpty())
        arquivo = Untfuncoes::AbrirArquivo(QStringLiteral("Logo para DANFE"), arquivoLogo(),
                                               QStringLiteral("Imagens (*.jpg *.jpeg *.bmp);;JPEG (*.jpg *.jpeg);;Bitmaps (*.bmp)"));
    if (arquivo.isEmpty())
        return;
    // The target folder is taken from arquivoLogo(), so loading writes where showing reads. The
    // preview changes only when the load succeeded.
    if (ConfigGeral::CarregarLogoDanfe(arquivo, QFileInfo(arquivoLogo()).absolutePath()))
        mostrarLogo(pagina == QLatin1String("pgVdNfe") ? imgLogoDanfe : imgLogoDanfeNFCe);
}

void TfrmConfigGeral::ExcluirLogo(const QString &pagina)
{
    QLabel *img = pagina == QLatin1String("pgVdNfe") ? imgLogoDanfe : imgLogoDanfeNFCe;
    // Asked before the deletion, as afterwards the answer would no longer tell a failed deletion
    // from a file that was never there.
    const bool existia = QFileInfo::exists(arquivoLogo());
    // The preview goes when the file was deleted or there was none. When an existing file could
    // not be deleted, it stays, because the logo is still in use.
    if ((ConfigGeral::ExcluirLogoDanfe(QFileInfo(arquivoLogo()).absolutePath()) || !existia) && img)
        img->hide();
}

void TfrmConfigGeral::montarReducoes(QWidget *pai, QVBoxLayout *lay)
{
    auto *titulo = new QLabel(QStringLiteral("Configuração de Redução de Alíquota"), pai);
    lay->addWidget(titulo);
    listaComBotoes(pai, lay, "lbxReducaoSintegra", 140, lbxReducaoSintegra, "btIncluirReducaoSintegra", btIncluirReducaoSintegra,
                   "btExcluirReducaoSintegra", btExcluirReducaoSintegra);
    connect(btIncluirReducaoSintegra, &QPushButton::clicked, this, [this] { IncluirReducao(); });
    connect(btExcluirReducaoSintegra, &QPushButton::clicked, this, [this] { ExcluirReducao(); });
}

void TfrmConfigGeral::ExibirReducoes()
{
    if (!lbxReducaoSintegra)
        return;
    lbxReducaoSintegra->clear();
    // As with the rules, these lines must match the list row by row: ExcluirReducao finds the rate
    // through the chosen row.
    m_linhasReducoes = ConfigGeral::linhasReducoes(m_ed.reducoes());
    for (const ConfigGeral::LinhaReducao &l : m_linhasReducoes) {
        auto *item = new QListWidgetItem(l.texto, lbxReducaoSintegra);
        QFont f = lbxReducaoSintegra->font();
        // Lines that carry no index stand for no rate that could be removed, and are set in bold.
        f.setBold(!l.indice.has_value());
        item->setFont(f);
    }
    // The button's state also governs F4, since ExcluirReducao tests it first.
    btExcluirReducaoSintegra->setEnabled(!m_ed.reducoes().empty());
}

void TfrmConfigGeral::IncluirReducao()
{
    Currency ecf, sem, reducao;
    // The order of the test matters: when the page was not built, the dialog does not open at all.
    // The three values are filled by reference and used only after a confirmed dialog.
    if (!btIncluirReducaoSintegra || !TfrmConfigReducaoSintegra::ExibirForm(ecf, sem, reducao))
        return;
    m_ed.incluirReducao({ecf, sem, reducao});
    ExibirReducoes();
}

void TfrmConfigGeral::ExcluirReducao()
{
    if (!btExcluirReducaoSintegra || !btExcluirReducaoSintegra->isEnabled())
        return;
    // An empty optional stands for "no row chosen", as in ExcluirRegra.
    const int linha = lbxReducaoSintegra->currentRow();
    if (ConfigGeral::ExcluirReducao(m_ed, m_linhasReducoes, linha >= 0 ? std::optional<int>(linha) : std::nullopt))
        ExibirReducoes();
    // Back to the list with or without a deletion, so the operator can pick the next row from the
    // keyboard.
    lbxReducaoSintegra->setFocus();
}

void TfrmConfigGeral::montarAberturas(QWidget *pai, QVBoxLayout *lay)
{
    // The page holds two alternative parts, this hint and the grid below. atualizar() shows each
    // by its own setting, CFG_TIPOVENDAPDV and CFG_TIPOVENDAABERTURA.
    pnlVendaSitePDV = new QLabel(QStringLiteral("Para configuração dos códigos, acesse: \"Menu Configurações\" > opção \"03 - PDV's\" > aba \"Códigos Venda Site\""),
                                 pai);
    pnlVendaSitePDV->setObjectName(QStringLiteral("pnlVendaSitePDV"));
    pnlVendaSitePDV->setWordWrap(true);
    lay->addWidget(pnlVendaSitePDV);
    pnlVendaSiteAbertura = new QWidget(pai);
    pnlVendaSiteAbertura->setObjectName(QStringLiteral("pnlVendaSiteAbertura"));
    auto *v = new QVBoxLayout(pnlVendaSiteAbertura);
    v->setContentsMargins(0, 0, 0, 0);
    dbgTipoVendaSiteAbertura = new QTableWidget(pnlVendaSiteAbertura);
    dbgTipoVendaSiteAbertura->setObjectName(QStringLiteral("dbgTipoVendaSiteAbertura"));
    // The number is written out here, unlike in montarOperacoes. A title added to
    // titulosAberturas() needs it raised too, because the table ignores labels beyond its columns.
    dbgTipoVendaSiteAbertura->setColumnCount(11);
    dbgTipoVendaSiteAbertura->setHorizontalHeaderLabels(ConfigGeral::titulosAberturas());
    dbgTipoVendaSiteAbertura->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTipoVendaSiteAbertura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgTipoVendaSiteAbertura->verticalHeader()->hide();
    dbgTipoVendaSiteAbertura->setMinimumHeight(160);
    v->addWidget(gradeAberturasComCabecalho(dbgTipoVendaSiteAbertura, pnlVendaSiteAbertura));
    btnModificar = new QPushButton(QStringLiteral("&Modificar [F6]"), pnlVendaSiteAbertura);
    btnModificar->setObjectName(QStringLiteral("btnModificar"));
    v->addWidget(btnModificar, 0, Qt::AlignLeft);
    lay->addWidget(pnlVendaSiteAbertura);
    connect(btnModificar, &QPushButton::clicked, this, [this] { ModificarAberturas(); });
}

void TfrmConfigGeral::ExibirAberturas()
{
    if (!dbgTipoVendaSiteAbertura)
        return;
    preencherGradeAberturas(dbgTipoVendaSiteAbertura, m_ed.aberturas());
}

void TfrmConfigGeral::ModificarAberturas()
{
    // F6 gets here even while the grid's panel is hidden by the chosen mode. isVisibleTo() sees
    // that, which a test of the enabled state alone would not.
    if (!btnModificar || !btnModificar->isEnabled() || !btnModificar->isVisibleTo(this))
        return;
    // The dialog works on m_ed's own rows by reference, so nothing is copied back and the grid is
    // refilled however it was closed.
    TfrmConfigTipoVendaSiteAbertura::ExibirForm(m_ed.loja(), m_ed.aberturas(), this);
    ExibirAberturas();
}

void TfrmConfigGeral::montarOperacoes(QWidget *pai, QVBoxLayout *lay)
{
    dbcgCompOperacao = new QTableWidget(pai);
    dbcgCompOperacao->setObjectName(QStringLiteral("dbcgCompOperacao"));
    // Taken from the titles, so the grid follows a change in their number.
    dbcgCompOperacao->setColumnCount(int(ConfigGeral::titulosOperacoes().size()));
    dbcgCompOperacao->setHorizontalHeaderLabels(ConfigGeral::titulosOperacoes());
    dbcgCompOperacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbcgCompOperacao->setSelectionMode(QAbstractItemView::SingleSelection);
    dbcgCompOperacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbcgCompOperacao->verticalHeader()->hide();
    dbcgCompOperacao->setMinimumHeight(200);
    lay->addWidget(dbcgCompOperacao);
    btnModificarComp = new QPushButton(QStringLiteral("&Modificar [F6]"), pai);
    btnModificarComp->setObjectName(QStringLiteral("btnModificarComp"));
    auto *h = new QHBoxLayout;
    h->addWidget(btnModificarComp);
    h->addStretch();
    lay->addLayout(h);
    connect(btnModificarComp, &QPushButton::clicked, this, [this] { ModificarOperacao(); });
    // A double click follows the same route as the button. ModificarOperacao tests the button's
    // state again, as neither this signal nor F6 comes from the button.
    connect(dbcgCompOperacao, &QTableWidget::cellDoubleClicked, this, [this] { ModificarOperacao(); });
}

void TfrmConfigGeral::montarComunicador(QWidget *pai, QVBoxLayout *lay)
{
    auto *site = new QGroupBox(QStringLiteral("Servidor"), pai);
    auto *fs = new QFormLayout(site);
    cbxServidor = new QComboBox(site);
    cbxServidor->setObjectName(QStringLiteral("cbxServidor"));
    cbxServidor->setMinimumWidth(260);
    fs->addRow(QStringLiteral("Servidor WEB / Comunicador Mendro"), cbxServidor);
    // The four edits report textEdited, which setText does not raise. ExibirComunicador can thus
    // fill them without its text being written back as if typed.
    auto linha = [this](QWidget *dono, const char *nome, int maximo) {
        auto *ed = new QLineEdit(dono);
        ed->setObjectName(QString::fromLatin1(nome));
        ed->setMaxLength(maximo);
        connect(ed, &QLineEdit::textEdited, this, [this] { comunicadorEditado(); });
        return ed;
    };
    edtEndeComu = linha(site, "edtEndeComu", 200);
    fs->addRow(QStringLiteral("Endereço"), edtEndeComu);
    edtPortComu = linha(site, "edtPortComu", 5);
    // Five characters alone would allow 99999; the validator keeps the number within 0 to 65535.
    edtPortComu->setValidator(new QIntValidator(0, 65535, edtPortComu));
    fs->addRow(QStringLiteral("Porta"), edtPortComu);
    lay->addWidget(site);
    auto *aut = new QGroupBox(QStringLiteral("Autenticação"), pai);
    auto *fa = new QFormLayout(aut);
    edtUsuarioComunicador = linha(aut, "edtUsuarioComunicador", 100);
    fa->addRow(QStringLiteral("Usuário"), edtUsuarioComunicador);
    edtSenhaComunicador = linha(aut, "edtSenhaComunicador", 100);
    edtSenhaComunicador->setEchoMode(QLineEdit::Password);
    fa->addRow(QStringLiteral("Senha"), edtSenhaComunicador);
    lay->addWidget(aut);
    // Only a choice by the operator copies a server's address. Refilling the list does not.
    connect(cbxServidor, &QComboBox::activated, this, [this] { ServidorEscolhido(); });
}

void TfrmConfigGeral::ExibirServidores(bool com999)
{
    if (!cbxServidor)
        return;
    (void)ConfigGeral::Servidores(m_servidores, com999); // a failed read was shown; the list stays empty
    // Blocked while the list is rebuilt, so the passing changes of index reach no one. The right
    // entry is selected afterwards by ExibirComunicador.
    const QSignalBlocker b(cbxServidor);
    cbxServidor->clear();
    // The code goes along as item data, because findData() and currentData() identify the server
    // by it and not by its position.
    for (const ConfigGeral::Servidor &sv : m_servidores)
        cbxServidor->addItem(sv.descricao, sv.codigo);
    ExibirComunicador();
}

void TfrmConfigGeral::ExibirComunicador()
{
    if (!cbxServidor)
        return;
    const ConfigGeral::Comunicador &c = m_ed.comunicador();
    {
        const QSignalBlocker b(cbxServidor);
        // A server missing from the list gives -1 and the combo shows none, while m_ed keeps the
        // stored code.
        cbxServidor->setCurrentIndex(cbxServidor->findData(c.servidor));
    }
    edtEndeComu->setText(c.endereco);
    edtPortComu->setText(c.porta);
    edtUsuarioComunicador->setText(c.usuario);
    edtSenhaComunicador->setText(c.senha);
    // Only the store's own server takes an address typed here.
    const bool proprio = c.servidor == ConfigGeral::kServidorProprio;
    edtEndeComu->setEnabled(proprio);
    edtPortComu->setEnabled(proprio);
}

void TfrmConfigGeral::ServidorEscolhido()
{
    // The record is copied, changed and handed back whole, so the user and password in it are
    // carried over.
    ConfigGeral::Comunicador c = m_ed.comunicador();
    c.servidor = cbxServidor->currentData().toInt();
    // The address and port shown are the chosen server's; a server without its row keeps them.
    for (const ConfigGeral::Servidor &sv : m_servidores)
        if (sv.codigo == c.servidor) {
            c.endereco = sv.endereco;
            c.porta = sv.porta;
        }
    m_ed.definirComunicador(c);
    // Shows the new address and switches the two edits on or off for the chosen server.
    ExibirComunicador();
}

void TfrmConfigGeral::comunicadorEditado()
{
    ConfigGeral::Comunicador c = m_ed.comunicador();
    // For other servers the address and port come from the server's row and their edits are
    // disabled, so only the user and password are taken from the screen.
    if (c.servidor == ConfigGeral::kServidorProprio) {
        c.endereco = edtEndeComu->text();
        c.porta = edtPortComu->text();
    }
    c.usuario = edtUsuarioComunicador->text();
    c.senha = edtSenhaComunicador->text();
    m_ed.definirComunicador(c);
}

void TfrmConfigGeral::montarImagemFundo(QWidget *pai, QVBoxLayout *lay)
{
    auto *box = new QGroupBox(QStringLiteral("Pré visualização"), pai);
    auto *h = new QHBoxLayout(box);
    imgPanel = new QLabel(box);
    imgPanel->setObjectName(QStringLiteral("imgPanel"));
    // The size is fixed because atualizar() scales the picture to it; a label that grew with its
    // picture would have no stable target.
    imgPanel->setFixedSize(240, 135);
    imgPanel->setFrameShape(QFrame::Box);
    imgPanel->setAlignment(Qt::AlignCenter);
    h->addWidget(imgPanel);
    auto *abrir = new QPushButton(QStringLiteral("Escolher imagem..."), box);
    abrir->setObjectName(QStringLiteral("btAbrirImagem"));
    h->addWidget(abrir, 0, Qt::AlignTop);
    h->addStretch();
    lay->addWidget(box);
    connect(abrir, &QPushButton::clicked, this, [this] { EscolherImagemFundo(); });
}

void TfrmConfigGeral::EscolherImagemFundo(const QString &escolhido)
{
    // A path passed by the caller replaces the file dialog, as in CarregarLogo.
    QString arquivo = escolhido;
    if (arquivo.isEmpty())
        arquivo = Untfuncoes::AbrirArquivo(QStringLiteral("Selecione um arquivo de imagem para o Grupo de Produto"),
                                               QFileInfo(m_ultimaImagem).absolutePath(),
                                               QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
    // A cancelled dialog takes again the picture picked before, as the dialog still holds it.
    if (arquivo.isEmpty())
        arquivo = m_ultimaImagem;
    // Nothing chosen now and nothing before: the setting stays as it is.
    if (arquivo.trimmed().isEmpty())
        return;
    m_ultimaImagem = arquivo;
    // The routine returns the name to store, or nothing when the picture was not taken. The
    // setting holds that name, and atualizar() joins it to sPathImagem to find the file.
    if (const auto nome = ConfigGeral::ImagemDeFundo(arquivo, MDIdentity->sPathImagem)) {
        m_ed.definir(QStringLiteral("CFG_AUTOATIMGFUNDO"), *nome);
        // A new picture may carry the name already shown. Without forgetting that name,
        // atualizar() would see no difference and keep the old preview.
        m_imagemMostrada.reset();
        atualizar();
    } else if (imgPanel) {
        // declined (or not copied): the preview stays empty, the name held before is kept
        imgPanel->clear();
    }
}

void TfrmConfigGeral::ExibirOperacoes()
{
    if (!dbcgCompOperacao || m_ed.loja() <= 0)
        return;
    // Read before the grid is refilled, so the selection can return to the row the operator was
    // on.
    const int atual = dbcgCompOperacao->currentRow();
    (void)ConfigGeral::operacoesDaLoja(m_ed.loja(), m_operacoes); // a failed read was shown; the grid stays empty
    dbcgCompOperacao->setRowCount(int(m_operacoes.size()));
    for (int i = 0; i < int(m_operacoes.size()); ++i) {
        // Row i of the grid is entry i of m_operacoes; ModificarOperacao relies on that to find
        // the code.
        const QStringList cols = ConfigGeral::colunasOperacao(m_operacoes[std::size_t(i)]);
        for (int c = 0; c < cols.size(); ++c)
            dbcgCompOperacao->setItem(i, c, new QTableWidgetItem(cols.at(c)));
    }
    dbcgCompOperacao->resizeColumnsToContents();
    // The old row is held within the new list: row 5 with four operations left becomes row 3, and
    // -1 for no row becomes 0. An empty list is excluded above, as its upper bound would be -1.
    if (!m_operacoes.empty())
        dbcgCompOperacao->selectRow(std::clamp(atual, 0, int(m_operacoes.size()) - 1));
}

void TfrmConfigGeral::ModificarOperacao()
{
    if (!btnModificarComp || !btnModificarComp->isEnabled())
        return;
    const int linha = dbcgCompOperacao->currentRow();
    // The grid can have no current row, and the list may be empty after a failed read; either
    // would index outside m_operacoes.
    if (linha < 0 || linha >= int(m_operacoes.size()))
        return;
    (void)TfrmConfigCompOperacoes::ExibirForm(m_ed.loja(), m_operacoes[std::size_t(linha)].codigo);
    // Read again from the store whatever the dialog answered, since the operations are not part of
    // m_ed.
    ExibirOperacoes();
}

// Makes the control for one field, registers it in m_controles and connects its changes to
// definir(). The first switch builds and returns the controls that are not line edits; the other
// types fall through to the line edit below it. The result may be a box around the control, so
// callers that need the control must look it up by name.
QWidget *TfrmConfigGeral::montarCampo(const ConfigGeral::Campo &c, QWidget *pai)
{
    // The slots keep this pointer for as long as the dialog lives, so the field must be the entry
    // in the page table, and that table must not be rebuilt meanwhile.
    const ConfigGeral::Campo *campoReg = &c;
    switch (c.tipo) {
    case ConfigGeral::Tipo::Marca: {
        auto *ck = new QCheckBox(c.legenda, pai);
        ck->setObjectName(c.controle);
        // toggled is also raised when atualizar() sets the box; definir() ignores it then. The
        // stored text is the field's own sim or nao, not a fixed pair.
        connect(ck, &QCheckBox::toggled, this, [this, campoReg](bool v) { definir(*campoReg, v ? campoReg->sim : campoReg->nao); });
        m_controles.insert(c.controle, ck);
        return ck;
    }
    case ConfigGeral::Tipo::Lista: {
        auto *cb = new QComboBox(pai);
        cb->setObjectName(c.controle);
        cb->addItems(c.itens);
        cb->setMinimumWidth(260);
        connect(cb, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, campoReg, cb](int i) {
            // -1 means the list was cleared or the stored value matches no entry. Neither is a
            // choice, so the stored value stays.
            if (i < 0)
                return;
            // Read at the moment of the choice, because EscolherLoja replaces the values of the
            // lists that belong to a store. Index 1 with values "0" and "1" stores "1"; a list
            // without values stores the text shown.
            const QStringList valores = cb->property("valores").toStringList();
            definir(*campoReg, i < valores.size() ? valores.at(i) : cb->itemText(i));
        });
        cb->setProperty("valores", c.valores);
        m_controles.insert(c.controle, cb);
        return cb;
    }
    case ConfigGeral::Tipo::Botao: {
        auto *b = new QPushButton(c.legenda, pai);
        b->setObjectName(c.controle);
        connect(b, &QPushButton::clicked, this, [this, campoReg] {
            // aoClicar is optional. It changes m_ed directly, which is why the refresh follows
            // here.
            if (campoReg->aoClicar)
                campoReg->aoClicar(m_ed);
            atualizar();
        });
        m_controles.insert(c.controle, b);
        return b;
    }
    case ConfigGeral::Tipo::Cor: {
        QComboBox *cb = ListaCores::Criar(pai, c.controle.toLatin1().constData());
        cb->setProperty("cor", true);
        // activated and not currentIndexChanged, so the colour set by atualizar() is not taken for
        // a choice and cannot open the colour dialog.
        connect(cb, &QComboBox::activated, this, [this, campoReg, cb] {
            QString v = ListaCores::Valor(cb);
            if (v.isEmpty()) { // "Outras...": a cancelled colour dialog keeps the colour held
                v = ListaCores::EscolherOutra(this);
                if (v == QLatin1String("clNone"))
                    v = m_ed.valor(campoReg->chave);
            }
            definir(*campoReg, v);
        });
        m_controles.insert(c.controle, cb);
        return cb;
    }
    case ConfigGeral::Tipo::Hora: {
        // a time picker: what the operator sets is stored as the time of day alone
        auto *te = new QTimeEdit(pai);
        te->setObjectName(c.controle);
        te->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        // Also raised when atualizar() shows midnight for a value that holds no time. definir()
        // drops it during a refresh, so that midnight is not stored.
        connect(te, &QTimeEdit::timeChanged, this,
                [this, campoReg](const QTime &t) { definir(*campoReg, t.toString(QStringLiteral("HH:mm:ss"))); });
        m_controles.insert(c.controle, te);
        return te;
    }
    case ConfigGeral::Tipo::Fonte: {
        auto *cb = new QComboBox(pai);
        cb->setObjectName(c.controle);
        cb->addItems(QFontDatabase::families());
        cb->setMinimumWidth(260);
        // Only the operator's pick is stored. atualizar() may insert a font that is not installed,
        // and this signal stays silent about it.
        connect(cb, &QComboBox::activated, this, [this, campoReg, cb] { definir(*campoReg, cb->currentText()); });
        m_controles.insert(c.controle, cb);
        return cb;
    }
    default: break;
    }
    // The code type needs the edit with its own exit check; the cast further down depends on this
    // choice.
    QLineEdit *ed = c.tipo == ConfigGeral::Tipo::Codigo ? new EdicaoCodigo(pai) : new QLineEdit(pai);
    ed->setObjectName(c.controle);
    // Integers are left out: their length comes from digitosInteiro in the validator and, where
    // given, from c.digitos.
    if (c.maximo > 0 && c.tipo != ConfigGeral::Tipo::Inteiro)
        ed->setMaxLength(c.maximo);
    m_controles.insert(c.controle, ed);
    switch (c.tipo) {
    case ConfigGeral::Tipo::Senha: ed->setEchoMode(QLineEdit::Password); break;
    case ConfigGeral::Tipo::Leitura:
        // shown only: never typed into, and the Tab key passes it by
        ed->setReadOnly(true);
        ed->setFocusPolicy(Qt::ClickFocus);
        break;
    case ConfigGeral::Tipo::Inteiro:
        ed->setValidator(new ValidadorInteiro(*campoReg, ed));
        // a number capped below its highest value's digits takes no more characters
        if (c.digitos > 0)
            ed->setMaxLength(c.digitos);
        break;
    // A field of 10 characters gets 7 whole digits, plus the comma and 2 decimals. With 3
    // characters or fewer given, the limit is 12 whole digits.
    case ConfigGeral::Tipo::Dinheiro:
        // a period is typed as the decimal comma; the whole digits leave room for the comma and
        // two decimals within the field's characters
        Untfuncoes::CampoValor(ed, Untfuncoes::FormatoValor{2, c.maximo > 3 ? c.maximo - 3 : 12, true, false});
        break;
    // Digits only, and empty is accepted: a limit of 6 gives ^[0-9]{0,6}$, and a field without a
    // limit takes up to nine digits.
    case ConfigGeral::Tipo::Codigo:
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,%1}$").arg(c.maximo > 0 ? c.maximo : 9)), ed));
        break;
    default: break;
    }
    // An edit has a single validator, so a field's own filter replaces the one set for its type
    // above. The group around the filter makes the anchors hold for a pattern with alternatives as
    // a whole, not just for its first and last one.
    if (!c.filtro.isEmpty())
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(?:") + c.filtro + QStringLiteral(")$")), ed));
    if (c.maiusculas)
        connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = ed->cursorPosition();
                ed->setText(t.toUpper());
                ed->setCursorPosition(pos);
            }
        });
    // A field that is only shown gets no way back into m_ed.
    if (c.tipo != ConfigGeral::Tipo::Leitura)
        connect(ed, &QLineEdit::textChanged, this, [this, campoReg](const QString &t) {
            // definir() has the same test, but the name beside the code would already be cleared
            // by then: a plain refresh would wipe the names.
            if (m_atualizando)
                return;
            // The old name no longer belongs to the code being typed. sairDoCodigo looks the new
            // one up when the field is left.
            if (campoReg->tipo == ConfigGeral::Tipo::Codigo)
                if (QLineEdit *nome = m_nomes.value(campoReg->controle))
                    nome->clear();
            definir(*campoReg, campoReg->tipo == ConfigGeral::Tipo::Dinheiro  ? ConfigGeral::valorDinheiro(t)
                               : campoReg->tipo == ConfigGeral::Tipo::Inteiro ? ConfigGeral::inteiroNoIntervalo(*campoReg, t)
                                                                              : t);
        });
    // The remaining types are finished; codes and folders go on to get a box with an [F2] button.
    if (c.tipo != ConfigGeral::Tipo::Codigo && c.tipo != ConfigGeral::Tipo::Pasta)
        return ed;

    auto *caixa = new QWidget(pai);
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ed);
    auto *btn = new QPushButton(QStringLiteral("[F2]"), caixa);
    // The click must not take the focus: that would count as leaving the code, and its check could
    // refuse it just when the operator wants to search for another.
    btn->setFocusPolicy(Qt::NoFocus);
    h->addWidget(btn);
    if (c.tipo == ConfigGeral::Tipo::Codigo) {
        ed->setMaximumWidth(90);
        // Fields without a name have no entry in m_nomes, so the lookups elsewhere get null and
        // test for it.
        if (!c.consulta.semNome) {
            auto *nome = new QLineEdit(caixa);
            nome->setReadOnly(true);
            nome->setFocusPolicy(Qt::NoFocus);
            nome->setObjectName(c.controle + QStringLiteral("_nome"));
            h->addWidget(nome, 1);
            m_nomes.insert(c.controle, nome);
        } else {
            h->addStretch(1);
        }
        connect(btn, &QPushButton::clicked, this, [this, campoReg] { pesquisar(*campoReg); });
        // Valid because this type was created as EdicaoCodigo above.
        auto *codigo = static_cast<EdicaoCodigo *>(ed);
        codigo->limparAoClicar = c.limparAoClicar;
        codigo->verificacao = [this, campoReg, codigo] { return sairDoCodigo(*campoReg, codigo); };
        // Covers an end of editing that does not come from the edit's own leaving or Enter; in
        // those two cases verificar() does the work.
        connect(ed, &QLineEdit::editingFinished, this, [this, campoReg, codigo] {
            if (!codigo->ocupada())
                (void)sairDoCodigo(*campoReg, codigo);
        });
    } else {
        connect(btn, &QPushButton::clicked, this, [this, campoReg] { escolherPasta(*campoReg); });
    }
    // The box goes to the layout while m_controles holds the edit. atualizar() gets from one to
    // the other through parentWidget().
    return caixa;
}

// The way a control's change reaches m_ed. Calls made during a refresh are dropped, because they
// only repeat what m_ed already holds.
void TfrmConfigGeral::definir(const ConfigGeral::Campo &c, const QString &valor)
{
    if (m_atualizando)
        return;
    // Compared before the value is stored, as afterwards the two would be equal.
    const bool mudou = m_ed.valor(c.chave) != valor;
    m_ed.definir(c.chave, valor);
    // Done before the focus is moved: the rules decide which fields are enabled now, and the
    // target below is accepted only if it is.
    atualizar();
    const ConfigGeral::Pagina *dono = nullptr;
    // A page may name the field to go to after a change. Storing the same value again does not
    // move the focus.
    if (mudou && ConfigGeral::campo(c.controle, &dono) && dono && dono->focoAoMudar)
        if (QWidget *w = m_controles.value(dono->focoAoMudar(m_ed, c.chave)); w && w->isEnabled())
            w->setFocus();
}

// Brings the controls in line with m_ed: values first, then what is enabled and visible, then
// groups, captions and the special parts. It reads settings and does not write any. It runs at
// each change, so costly work such as loading the picture is held back by a test.
void TfrmConfigGeral::atualizar()
{
    // Setting the controls raises their change signals. Without this mark each would call
    // definir(), which calls this method again. It is a plain flag and not a counter: the end of a
    // refresh clears it even if a caller had set it before.
    m_atualizando = true;
    // With synchronisation on, fields marked doEscritorio are disabled here.
    const bool sinc = MDConfigFiscal->gb_Sincronismo;
    for (const ConfigGeral::Pagina &p : ConfigGeral::paginas())
        for (const ConfigGeral::Campo &c : p.campos) {
            QWidget *w = m_controles.value(c.controle);
            // Keys the page keeps without a control have nothing to show.
            if (!w)
                continue;
            const QString v = m_ed.valor(c.chave);
            if (auto *ck = qobject_cast<QCheckBox *>(w)) {
                // Surrounding blanks and letter case do not matter; whatever differs from the
                // field's sim, an empty value included, shows as unticked.
                ck->setChecked(v.trimmed().compare(c.sim, Qt::CaseInsensitive) == 0);
            } else if (auto *te = qobject_cast<QTimeEdit *>(w)) {
                // a value that holds no time shows midnight, and stays as stored until one is set
                te->setTime(ConfigGeral::horaDoDia(v).value_or(QTime(0, 0)));
            } else if (auto *cb = qobject_cast<QComboBox *>(w); cb && c.tipo == ConfigGeral::Tipo::Cor) {
                ListaCores::Definir(cb, v);
            } else if (auto *cb = qobject_cast<QComboBox *>(w); cb && c.tipo == ConfigGeral::Tipo::Fonte) {
                // A font this machine lacks is still shown as held.
                if (!v.trimmed().isEmpty() && cb->findText(v.trimmed()) < 0)
                    cb->insertItem(0, v.trimmed());
                cb->setCurrentIndex(cb->findText(v.trimmed()));
            } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
                // The lookup mirrors the one made on a choice: by stored value when the list has
                // values, by text otherwise. A value not found gives -1 and shows no entry, and
                // m_ed keeps it.
                const QStringList valores = cb->property("valores").toStringList();
                const int i = valores.isEmpty() ? cb->findText(v.trimmed()) : int(valores.indexOf(v.trimmed()));
                cb->setCurrentIndex(i);
            } else if (auto *ed = qobject_cast<QLineEdit *>(w)) {
                // While a money field has the focus its text is left alone, or each digit would be
                // reformatted under the operator's cursor.
                const QString t = c.tipo == ConfigGeral::Tipo::Dinheiro ? (ed->hasFocus() ? ed->text() : ConfigGeral::exibirDinheiro(v)) : v;
                // An unfocused money field is also left alone when both texts stand for the same
                // amount. For other types the comparison spares an equal text, whose resetting
                // would move the cursor.
                if (ed->text() != t && !(c.tipo == ConfigGeral::Tipo::Dinheiro && ConfigGeral::valorDinheiro(ed->text()) == ConfigGeral::valorDinheiro(v)))
                    ed->setText(t);
            }
            // The caption (and the unit after the control) follow the field's rules; a field only
            // shown is never typed into, but its caption still tells whether it applies.
            const bool aplica = (!c.habilitado || c.habilitado(m_ed)) && !(c.doEscritorio && sinc);
            // A field only shown stays disabled, unless it is enabled read-only while its rule
            // holds (a click then shows its help line).
            const bool habilitado = aplica && (c.tipo != ConfigGeral::Tipo::Leitura || c.leituraAtiva);
            w->setEnabled(habilitado);
            if (QWidget *rotulo = m_rotulos.value(c.controle))
                rotulo->setEnabled(aplica);
            if (QWidget *sufixo = m_sufixos.value(c.controle))
                sufixo->setEnabled(aplica);
            if (c.visivel) {
                // The control's box (a code with its name) and its caption go with it.
                QWidget *caixa = c.tipo == ConfigGeral::Tipo::Codigo || c.tipo == ConfigGeral::Tipo::Pasta ? w->parentWidget() : w;
                caixa->setVisible(c.visivel(m_ed));
                if (QWidget *rotulo = m_rotulos.value(c.controle))
                    rotulo->setVisible(c.visivel(m_ed));
            }
            // The parent is the box made by montarCampo, so this finds the field's own [F2] button
            // and keeps it in step with the edit.
            if (QWidget *caixa = w->parentWidget(); caixa && (c.tipo == ConfigGeral::Tipo::Codigo || c.tipo == ConfigGeral::Tipo::Pasta))
                for (QPushButton *b : caixa->findChildren<QPushButton *>())
                    b->setEnabled(habilitado);
        }
    for (const ConfigGeral::Pagina &p : ConfigGeral::paginas())
        for (const ConfigGeral::Pagina::Acao &a : p.acoes)
            if (QWidget *w = m_controles.value(a.controle)) {
                // A rule that is not given counts as fulfilled. A hidden action is disabled as
                // well, whatever its own rule says.
                const bool visivel = !a.visivel || a.visivel(m_ed);
                w->setVisible(visivel);
                w->setEnabled(visivel && (!a.habilitado || a.habilitado(m_ed)));
            }
    // The rules and the operations follow their pages' switches.
    const bool combina = ConfigGeral::CombinacaoAtiva(m_ed);
    for (QWidget *w : std::initializer_list<QWidget *>{lbxRegras, btIncluirComb, btExcluirComb})
        if (w)
            w->setEnabled(combina);
    // The picture is loaded only when the name differs from the one last shown, since this method
    // runs at each keystroke. Resetting m_imagemMostrada forces the next load.
    if (const QString arquivo = m_ed.valor(QStringLiteral("CFG_AUTOATIMGFUNDO")).trimmed(); imgPanel && m_imagemMostrada != arquivo) {
        m_imagemMostrada = arquivo;
        const QPixmap px = arquivo.isEmpty() ? QPixmap() : QPixmap(QDir(MDIdentity->sPathImagem).filePath(arquivo));
        if (px.isNull())
            imgPanel->clear();
        else
            imgPanel->setPixmap(px.scaled(imgPanel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // A group shows while one of its fields may show.
    for (auto it = m_grupos.constBegin(); it != m_grupos.constEnd(); ++it) {
        // Split at the first slash, which ends the page name; the rest is the group's full name.
        const qsizetype barra = it.key().indexOf(QLatin1Char('/'));
        const QString pagina = it.key().left(barra), grupo = it.key().mid(barra + 1);
        const ConfigGeral::Pagina *p = ConfigGeral::pagina(pagina);
        if (!p)
            continue;
        // Only groups with at least one conditional field are touched. Such a group stays visible
        // if one field has no rule or has its rule fulfilled, and is hidden when each field's rule
        // fails. Fields of inner groups count for the outer one through the "name|" prefix.
        bool algum = false, condicional = false;
        for (const ConfigGeral::Campo &c : p->campos)
            if (!c.controle.isEmpty() && (c.grupo == grupo || c.grupo.startsWith(grupo + QLatin1Char('|')))) {
                condicional = condicional || bool(c.visivel);
                algum = algum || !c.visivel || c.visivel(m_ed);
            }
        if (condicional)
            it.value()->setVisible(algum);
    }
    // A group's frame follows its fields' rules: it is disabled while none of them applies. A
    // group that holds anything else (a button of the page, a list, an inner group) is left as
    // its contents set it.
    for (auto it = m_grupos.constBegin(); it != m_grupos.constEnd(); ++it) {
        const qsizetype barra = it.key().indexOf(QLatin1Char('/'));
        const ConfigGeral::Pagina *p = ConfigGeral::pagina(it.key().left(barra));
        if (!p)
            continue;
        const QString grupo = it.key().mid(barra + 1);
        QWidget *box = it.value();
        // The group's own controls and captions, gathered to find out below whether the box holds
        // anything else.
        std::vector<QWidget *> proprios;
        bool algum = false;
        for (const ConfigGeral::Campo &c : p->campos)
            if (c.grupo == grupo && !c.controle.isEmpty())
                if (QWidget *w = m_controles.value(c.controle)) {
                    proprios.push_back(w);
                    if (QWidget *rotulo = m_rotulos.value(c.controle))
                        proprios.push_back(rotulo);
                    // The rule is asked again instead of the control's isEnabled(): a control
                    // inside a disabled box reports disabled itself, so the box could not be
                    // enabled again.
                    algum = algum || ((!c.habilitado || c.habilitado(m_ed)) && !(c.doEscritorio && sinc));
                }
        // A box that only holds inner groups has no fields to follow.
        if (proprios.empty())
            continue;
        bool soCampos = true;
        // Each direct child must be one of the fields or captions, or contain one, as the box
        // around a code does. A logo button, a list or an inner group fails the test and the frame
        // is left alone.
        for (QWidget *filho : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            soCampos = soCampos && std::any_of(proprios.begin(), proprios.end(), [filho](QWidget *w) {
                           return w == filho || filho->isAncestorOf(w);
                       });
        if (soCampos)
            box->setEnabled(algum);
    }
    // Captions that follow a setting.
    for (auto it = m_grupos.constBegin(); it != m_grupos.constEnd(); ++it) {
        const qsizetype barra = it.key().indexOf(QLatin1Char('/'));
        const ConfigGeral::Pagina *p = ConfigGeral::pagina(it.key().left(barra));
        if (!p || !p->legendaDoGrupo)
            continue;
        const QString grupo = it.key().mid(barra + 1);
        // The rule gets the last part of the name alone: "A|B" is passed as "B", and a name
        // without a bar whole, since -1 + 1 starts at 0. An empty answer keeps the title the box
        // has.
        const QString legenda = p->legendaDoGrupo(m_ed, grupo.mid(grupo.lastIndexOf(QLatin1Char('|')) + 1));
        if (auto *box = qobject_cast<QGroupBox *>(it.value()); box && !legenda.isEmpty())
            box->setTitle(legenda);
    }
    // The NFC-e logo is the NFC-e store's; the site-code panels follow the chosen mode.
    if (grpLogoNFCe)
        grpLogoNFCe->setEnabled(ConfigGeral::lojaNFCe());
    // Both panels are made together in montarAberturas, so testing one is enough.
    if (pnlVendaSiteAbertura) {
        pnlVendaSiteAbertura->setVisible(m_ed.marcado(QStringLiteral("CFG_TIPOVENDAABERTURA")));
        pnlVendaSitePDV->setVisible(m_ed.marcado(QStringLiteral("CFG_TIPOVENDAPDV")));
    }
    // Synchronisation disables the grid even where composition is switched on. ModificarOperacao
    // tests the button, so F6 and the double click obey this too.
    const bool compoe = m_ed.marcado(QStringLiteral("CFG_COMPORPRODUTO")) && !sinc;
    for (QWidget *w : std::initializer_list<QWidget *>{dbcgCompOperacao, btnModificarComp})
        if (w)
            w->setEnabled(compoe);
    m_atualizando = false;
}

// Adds a row of single-character cells to the label settings' group. ExibirExemploEtiqueta fills
// them later.
void TfrmConfigGeral::montarExemploEtiqueta()
{
    // The blanks around the group's name are part of the key and must match the field table
    // exactly. When the box is not found, no cells are made, and ExibirExemploEtiqueta then has
    // nothing to fill.
    auto *box = qobject_cast<QGroupBox *>(m_grupos.value(QStringLiteral("pgGeral2/ Configurações de Etiqueta ")));
    auto *form = box ? qobject_cast<QFormLayout *>(box->layout()) : nullptr;
    if (!form)
        return;
    auto *linha = new QWidget(box);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setBold(true);
    // The text shown until an example is computed, one character a cell: cell 1 gets "2" and cell
    // 13 gets "X". A position past its end would give an empty cell.
    const QString inicial = QStringLiteral("2???????????X");
    for (int i = 0; i < ConfigGeral::kCelulasEtiqueta; ++i) {
        auto *cel = new QLabel(inicial.mid(i, 1), linha);
        // Names count from 1 while i counts from 0, so the first cell is pnlD1.
        cel->setObjectName(QStringLiteral("pnlD%1").arg(i + 1));
        cel->setFont(mono);
        cel->setAlignment(Qt::AlignCenter);
        cel->setFrameShape(QFrame::Panel);
        cel->setFrameShadow(QFrame::Sunken);
        cel->setMinimumWidth(18);
        h->addWidget(cel);
        m_celulasEtiqueta.push_back(cel);
    }
    h->addStretch();
    form->addRow(linha);
    // Leaving one of the five positions or choosing the model rebuilds the example.
    for (const char *nome : {"edtCFG_POSINICIALCODIGO", "edtCFG_QTDEDIGITOSCODIGO", "edtCFG_POSINICIALQTDETOTAL",
                             "edtCFG_QTDEDIGITOSQTDETOTAL", "edtCFG_QTDECASASDECQTDETOTAL"})
        if (auto *ed = qobject_cast<QLineEdit *>(m_controles.value(QString::fromLatin1(nome))))
            connect(ed, &QLineEdit::editingFinished, this, [this] { ExibirExemploEtiqueta(); });
    // The edits report editingFinished but a combo has no such signal, so the operator's choice
    // takes its place.
    if (auto *cb = qobject_cast<QComboBox *>(m_controles.value(QStringLiteral("cbxCFG_MODELOETIQUETA"))))
        connect(cb, &QComboBox::activated, this, [this] { ExibirExemploEtiqueta(); });
}

void TfrmConfigGeral::ExibirExemploEtiqueta()
{
    const QString t = ConfigGeral::ExemploEtiqueta(m_ed);
    // Stops at the shorter of the two, so a shorter example leaves the remaining cells as they
    // were.
    for (int i = 0; i < int(m_celulasEtiqueta.size()) && i < t.size(); ++i)
        m_celulasEtiqueta[size_t(i)]->setText(t.mid(i, 1));
}

// Has to run before the dialog is shown. False means the stores could not be listed, and
// ExibirForm then gives up without opening.
bool TfrmConfigGeral::PrepararLojas()
{
    cbxLoja->clear();
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, kFormConfigGeral))
        return false;
    // With a single store there is nothing to choose.
    cbxLoja->setEnabled(cbxLoja->count() > 1);
    // Without a current store the dialog opens with none loaded; Exportar and Importar then ask
    // for one.
    if (MDIdentity->iLOJ_CODIGO > 0)
        EscolherLoja();
    return true;
}

// Loads the chosen store and brings the whole screen to it. The order counts: the lists of the
// store first, then the defaults for missing settings, then the refresh, and last the names and
// checks of the codes, which need the edits already filled.
bool TfrmConfigGeral::EscolherLoja()
{
    const int loja = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (loja <= 0)
        return false;
    m_nivel = Untfuncoes::FiltrarUsuario(loja, MDIdentity->sUSU_NOME, kFormConfigGeral, true);
    // Loaded into a separate edition, so a failed read leaves the previous store's values in m_ed.
    ConfigGeral::Edicao nova;
    if (!nova.carregar(loja))
        return false;
    m_ed = nova;
    // Another store may use the same picture name, so the preview is read again.
    m_imagemMostrada.reset();
    // The store's own lists (payment methods, stock departments).
    m_atualizando = true;
    // Refilling a combo makes its first entry current and raises the change signal. m_atualizando
    // is set here so that entry is not stored over the value just loaded.
    for (const ConfigGeral::Pagina &p : ConfigGeral::paginas())
        for (const ConfigGeral::Campo &c : p.campos) {
            auto *cb = qobject_cast<QComboBox *>(m_controles.value(c.controle));
            if (!cb || !c.listaDaLoja)
                continue;
            QStringList itens, valores;
            (void)c.listaDaLoja(loja, itens, valores); // a failed read was shown; the list stays empty
            cb->clear();
            cb->addItems(itens);
            // Replaces the values that the combo's slot and atualizar() read, and must go with the
            // new items, as the two are matched by index.
            cb->setProperty("valores", valores);
        }
    m_atualizando = false;
    // These and the defaults below are put into m_ed before the refresh, so the controls show them
    // with the rest.
    ConfigGeral::CoresPadraoAutoAtendimento(m_ed);
    ConfigGeral::aoCarregar(m_ed);
    // A payment method or a suggested delivery fee not set reads as "none" (0); a charge whose kind is not set is an addition ("A").
    for (const char *chave : {"CFG_FINACTACLIENTE", "TXE_CODIGO_SUGESTAO"})
        if (m_ed.valor(QString::fromLatin1(chave)).isNull())
            m_ed.definir(QString::fromLatin1(chave), QStringLiteral("0"));
    // The drawer opens after the transmission unless the store says before ("A").
    if (m_ed.valor(QStringLiteral("CFG_MOMENTOABRIRGAVETA")).trimmed() != QLatin1String("A"))
        m_ed.definir(QStringLiteral("CFG_MOMENTOABRIRGAVETA"), QStringLiteral("D"));
    // Blanks count as not set here, since the text is trimmed before the test.
    for (const char *chave : {"CFG_MESTIPOTXSERVICO", "CFG_DELTIPOTXENTREGA", "CFG_CARTIPOTXSERVICO"})
        if (m_ed.valor(QString::fromLatin1(chave)).trimmed().isEmpty())
            m_ed.definir(QString::fromLatin1(chave), QStringLiteral("A"));
    // The service-charge legend of the table check names the rate when the store has none, and
    // shows a stored one without its surrounding blanks.
    if (m_ed.valor(QStringLiteral("CFG_MESLEGTXSERVICO")).trimmed().isEmpty())
        m_ed.definir(QStringLiteral("CFG_MESLEGTXSERVICO"),
                     QStringLiteral("TX. DE SERVICO ") + m_ed.valor(QStringLiteral("CFG_MESTAXASERVICO")).trimmed() + QStringLiteral(" %"));
    else if (const QString legenda = m_ed.valor(QStringLiteral("CFG_MESLEGTXSERVICO")); legenda != legenda.trimmed())
        m_ed.definir(QStringLiteral("CFG_MESLEGTXSERVICO"), legenda.trimmed());
    // Needed before the codes are looked at: it puts the stored codes into their edits and settles
    // which fields are enabled.
    atualizar();
    // The names beside the codes; a stored code of a row of another kind is told, its name left empty.
    bool refazer = false;
    // Each code with a name field is looked up and goes through the first case that fits: reset an
    // unknown code, run the field's exit rule, or warn about a row of another kind. The continue
    // statements keep one code from being dealt with twice.
    for (const ConfigGeral::Pagina &p : ConfigGeral::paginas())
        for (const ConfigGeral::Campo &c : p.campos)
            if (c.tipo == ConfigGeral::Tipo::Codigo)
                if (QLineEdit *nome = m_nomes.value(c.controle)) {
                    const QString codigo = m_ed.valor(c.chave);
                    const auto achado = ConfigGeral::nomeDoCodigo(c.consulta, loja, codigo);
                    // An unknown code leaves the name empty instead of keeping the previous
                    // store's.
                    nome->setText(achado.value_or(QString()));
                    // An unknown stored code is shown, and kept, as none (no change to save); a
                    // terminal's code shows "0" for none, whether it names no terminal or is empty.
                    const bool vazio = codigo.trimmed().isEmpty();
                    // A code 57 that names nothing is held as empty with limparNaCarga and as "0"
                    // with zerarNaCarga. An empty code is touched only by the second, which gives
                    // it "0" too.
                    if (!achado && ((c.consulta.limparNaCarga && !vazio) || c.consulta.zerarNaCarga)) {
                        const QString nenhum = c.consulta.zerarNaCarga ? QStringLiteral("0") : QString(QLatin1String(""));
                        m_ed.carregarValor(c.chave, nenhum); // as the edit then gives it
                        if (auto *ed = qobject_cast<QLineEdit *>(m_controles.value(c.controle))) {
                            // The edit gets the text without its slot storing it; otherwise
                            // definir() would record as typed what carregarValor has just set as
                            // loaded.
                            m_atualizando = true;
                            ed->setText(nenhum);
                            m_atualizando = false;
                        }
                        continue;
                    }
                    if (c.sairNaCarga && !codigo.trimmed().isEmpty() && (c.aoSair || !achado)) {
                        // The rule of leaving the field runs once on the stored code, the same
                        // routine the operator's exit runs, with the field's page shown.
                        if (auto *ed = qobject_cast<QLineEdit *>(m_controles.value(c.controle))) {
                            // The page comes first, so that a message and the focus set by a
                            // refusal fall on a field the operator can see.
                            ExibirPagina(p.objeto);
                            // A refusal may have changed settings. One refresh after the loop
                            // covers them.
                            if (!sairDoCodigo(c, ed))
                                refazer = true;
                        }
                        continue;
                    }
                    // The last argument widens the search. A warning is given only if the code
                    // exists under the wider search; one that is found nowhere passes in silence.
                    if (!achado && c.consulta.avisarNaCarga && ConfigGeral::nomeDoCodigo(c.consulta, loja, codigo, true)) {
                        Untfuncoes::Mensagem(kAtencao, c.consulta.aviso);
                        if (QWidget *w = m_controles.value(c.controle); w && w->isEnabled())
                            w->setFocus();
                    }
                }
    if (refazer)
        atualizar();
    // These four show lists kept outside the field tables, which atualizar() does not fill.
    ExibirRegras();
    ExibirOperacoes();
    ExibirReducoes();
    ExibirAberturas();
    if (m_ed.marcado(QStringLiteral("CFG_ETIQUETACODBARRAS")))
        ExibirExemploEtiqueta();
    mostrarLogo(imgLogoDanfe);
    // Hidden at each load of a store; CarregarLogo shows it again.
    if (imgLogoDanfeNFCe)
        imgLogoDanfeNFCe->hide();
    // The argument is worked out before the call clears the combo: if the store's own server had
    // been brought in by the key combination, it stays listed after changing store.
    ExibirServidores(cbxServidor && cbxServidor->findData(ConfigGeral::kServidorProprio) >= 0);
    // The exit rules run above may have left another page open, so the first one is shown before
    // the focus is set.
    ExibirPagina(QStringLiteral("pgGeral"));
    if (QWidget *w = m_controles.value(QStringLiteral("cbxFINAPADRAO")))
        w->setFocus();
    return true;
}

void TfrmConfigGeral::ExibirPagina(const QString &objeto)
{
    // A name without a page is ignored, which also covers tree nodes that only group others.
    const auto it = m_indicePagina.constFind(objeto);
    if (it == m_indicePagina.constEnd())
        return;
    // Switched first, because the steps below may show messages or set the focus on this page.
    pglConfig->setCurrentIndex(*it);
    // The operations are read again each time their page is shown.
    if (objeto == QLatin1String("pgComposicao"))
        ExibirOperacoes();
    // The site codes: each stored code's exit rule runs, so one no longer an active type of its
    // kind shows empty (and the next save writes it so).
    if (objeto == QLatin1String("pgTipoVendaSite"))
        if (const ConfigGeral::Pagina *p = ConfigGeral::pagina(objeto))
            for (const ConfigGeral::Campo &c : p->campos)
                if (c.tipo == ConfigGeral::Tipo::Codigo && c.consulta.aviso.isEmpty())
                    if (auto *ed = qobject_cast<QLineEdit *>(m_controles.value(c.controle)))
                        (void)sairDoCodigo(c, ed);
    // The chosen certificate is read again: one that no longer opens is told, the page kept as is.
    QString erroCertificado;
    // The page name is tested first, so the certificate is read only when its own page is shown.
    if (objeto == QLatin1String("pgPAF") && !ConfigGeral::ConferirCertificado(m_ed, erroCertificado))
        Untfuncoes::Mensagem(kAtencao, erroCertificado);
    // The tree follows the page shown.
    QTreeWidgetItem *atual = trvConfig->currentItem();
    // When the call came from the tree, its item is already current and nothing is left to do.
    if (atual && atual->data(0, Qt::UserRole).toString() == objeto)
        return;
    for (QTreeWidgetItemIterator i(trvConfig); *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toString() == objeto) {
            // Without the blocker the new current item would call this method again, and the
            // page's reads and checks would run twice.
            const QSignalBlocker b(trvConfig);
            trvConfig->setCurrentItem(*i);
            break;
        }
}

QString TfrmConfigGeral::paginaAtual() const
{
    // The stack's widgets are the scroll areas named after their pages in montarPaginas.
    const QWidget *w = pglConfig->currentWidget();
    return w ? w->objectName() : QString();
}

QString TfrmConfigGeral::linhaAjuda() const { return lblAjuda->text(); }

void TfrmConfigGeral::focoMudou(QWidget *agora)
{
    // The signal covers the whole program. Focus going nowhere or into a message box or search
    // window leaves the help line as it was.
    if (!agora || agora->window() != this)
        return;
    lblAjuda->setText(ConfigGeral::ajuda(agora->objectName(), m_ed));
}

// The check made when a code is left: true lets the focus go on, false means it was refused and
// the focus is back in the edit. The field's own rule comes first, then the look-up of the code.
// It is used on leaving, on Enter, after a search and when a store or the site-code page is shown.
bool TfrmConfigGeral::sairDoCodigo(const ConfigGeral::Campo &c, QLineEdit *ed)
{
    // The field's own rule on leaving it.
    if (c.aoSair && !c.aoSair(m_ed)) {
        // The rule may have changed or emptied settings before refusing. The name is cleared
        // afterwards if the code is now empty, as a refresh does not touch names.
        atualizar();
        if (QLineEdit *nome = m_nomes.value(c.controle); nome && m_ed.valor(c.chave).trimmed().isEmpty())
            nome->clear();
        ed->setFocus();
        return false;
    }
    if (c.consulta.semNome)
        return true;
    const QString codigo = ed->text().trimmed();
    QLineEdit *nome = m_nomes.value(c.controle);
    // An empty code means none was chosen and passes without a warning.
    if (codigo.isEmpty())
        return true;
    const auto achado = ConfigGeral::nomeDoCodigo(c.consulta, m_ed.loja(), codigo);
    // Set before the outcome is judged, so a refused code does not stand beside an old name.
    if (nome)
        nome->setText(achado.value_or(QString()));
    // definir() stores the empty value, and the refresh it runs empties the edit too.
    if (!achado && c.consulta.aviso.isEmpty()) {
        // A code without a warning of its own is cleared silently.
        definir(c, QString());
        return true;
    }
    if (!achado) {
        // the whole code selected, so the next digits replace it
        Untfuncoes::Mensagem(kAtencao, c.consulta.aviso);
        ed->setFocus();
        // Either way the refused code is out of the way of the next typing; the field's
        // limparRecusado decides whether it remains readable.
        if (c.limparRecusado)
            ed->clear();
        else
            ed->selectAll();
        return false;
    }
    return true;
}

bool TfrmConfigGeral::sairDoCodigoEscolhido(const ConfigGeral::Campo &c, QLineEdit *ed)
{
    // The chosen code is checked as a typed one; a refusal keeps the check owed for the next exit.
    if (auto *codigo = dynamic_cast<EdicaoCodigo *>(ed)) {
        // setText does not mark the edit as typed in, so the check has to be asked for. Running it
        // through verificar() also settles the debt, so moving the focus on afterwards does not
        // check the same code again.
        codigo->exigir();
        return codigo->verificar();
    }
    return sairDoCodigo(c, ed);
}

// The search behind [F2]. It ends as typing would: the code goes into the edit, its slot stores
// it, and the exit check fills the name.
void TfrmConfigGeral::pesquisar(const ConfigGeral::Campo &c)
{
    QWidget *w = m_controles.value(c.controle);
    auto *ed = qobject_cast<QLineEdit *>(w);
    // F2 also gets here from the keyboard, so a disabled field has to be turned away.
    if (!ed || !ed->isEnabled())
        return;
    if (c.consulta.tabela == QLatin1String("CADPRODUTO")) {
        // a product is searched with the catalogue's product search (a product at a price level
        // of the store), never the table's generic look-up; the field takes the product
        int produto = 0, nivel = 0;
        const bool escolheu = TfrmPesqProduto::Pesquisar(produto, nivel);
        // Before the result is used: the check and focusNextChild() both start from this edit.
        ed->setFocus();
        if (!escolheu || produto <= 0)
            return;
        ed->setText(QString::number(produto));
        // The focus moves on only when the code was accepted; a refusal has already put it back.
        if (sairDoCodigoEscolhido(c, ed))
            focusNextChild();
        return;
    }
    // Names the column wanted; after a choice, the search has put the row's value in Valor.
    QVector<TChave> chave{{c.consulta.colunaCodigo, QString()}};
    QVector<tOpcao> ordens;
    for (const auto &[titulo, coluna] : c.consulta.ordens)
        ordens.push_back({titulo, coluna});
    // A field that lists no orders or columns of its own is searched by its code and name columns.
    if (ordens.isEmpty())
        ordens = {{QStringLiteral("Código"), c.consulta.colunaCodigo}, {QStringLiteral("Nome"), c.consulta.colunaNome}};
    QVector<tCampo> colunas;
    for (const auto &[titulo, coluna] : c.consulta.colunas)
        colunas.push_back({coluna, titulo, {}, false});
    if (colunas.isEmpty())
        colunas = {{c.consulta.colunaCodigo, QStringLiteral("Código"), {}, false}, {c.consulta.colunaNome, QStringLiteral("Nome"), {}, false}};
    SqlParams valores;
    // The condition and the values for its parameters are made together, and both go to the
    // search.
    const QString condicao = ConfigGeral::condicaoPesquisa(c.consulta, m_ed.loja(), valores);
    const bool escolheu = TfrmPesquisar::Pesquisar(c.consulta.titulo, ordens, colunas, chave, c.consulta.tabela, condicao, valores);
    ed->setFocus();
    // A cancelled search leaves the code that was there, with no new check forced on it.
    if (!escolheu || chave.isEmpty())
        return;
    ed->setText(chave.first().Valor);
    if (sairDoCodigoEscolhido(c, ed))
        focusNextChild();
}

void TfrmConfigGeral::escolherPasta(const ConfigGeral::Campo &c)
{
    auto *ed = qobject_cast<QLineEdit *>(m_controles.value(c.controle));
    if (!ed || !ed->isEnabled())
        return;
    const QString pasta = Untfuncoes::EscolherPasta(c.legenda, ed->text().trimmed());
    // An empty answer is a cancelled choice and changes nothing. Otherwise setText raises
    // textChanged, which stores the folder in m_ed.
    if (!pasta.isEmpty())
        ed->setText(QDir::toNativeSeparators(pasta));
    ed->setFocus();
}

bool TfrmConfigGeral::Salvar()
{
    // The edit at work is brought into its range as leaving it would.
    if (auto *ed = qobject_cast<QLineEdit *>(focusWidget()); ed && ed->validator() && !ed->hasAcceptableInput()) {
        // Neither F5 nor the button moves the focus, so Qt has not called fixup() yet. A field of
        // 1 to 5 holding "9" becomes "5", and the text change stores it in m_ed before the save
        // reads it.
        QString t = ed->text();
        ed->validator()->fixup(t);
        if (t != ed->text())
            ed->setText(t);
    }
    // Gives the save what it cannot take from m_ed: the user's level, the synchronisation switch
    // and a way to bring a page to the front.
    ConfigGeral::Contexto ctx;
    ctx.nivelAcesso = m_nivel;
    ctx.sincronismo = MDConfigFiscal->gb_Sincronismo;
    ctx.mostrarPagina = [this](const QString &pagina) { ExibirPagina(pagina); };
    const ConfigGeral::ResultadoGravacao r = ConfigGeral::Gravar(m_ed, ctx);
    // A refusal names the page and control concerned. The page is shown first, since a control on
    // a hidden page cannot show the focus.
    if (r.estado == ConfigGeral::ResultadoGravacao::Estado::Recusado) {
        ExibirPagina(r.pagina);
        if (QWidget *w = m_controles.value(r.controle); w && w->isEnabled())
            w->setFocus();
        return false;
    }
    // Other failures also keep the dialog open with m_ed as it is, so the save can be tried again.
    if (!r.gravado())
        return false;
    // ExibirForm turns this result into true, which makes the menu entry reload the running
    // configuration.
    done(QDialog::Accepted);
    return true;
}

void TfrmConfigGeral::Exportar()
{
    if (m_ed.loja() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    // Exporting and importing both ask for level 2 or more, as read for the chosen store by
    // EscolherLoja.
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    QString arquivo = Untfuncoes::SalvarArquivo(QStringLiteral("Salvar arquivo de exportação de configuração Mendro"), QString(),
                                                kFiltroConfigGeralIni, false);
    if (arquivo.isEmpty())
        return;
    // Added before the test for an existing file, so the question is about the name really
    // written: "loja" is tested as "loja.INI".
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".INI");
    if (QFileInfo::exists(arquivo) && !Untfuncoes::Confirmar(QStringLiteral("Arquivo já existente. Deseja sobrescrevê-lo?"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Exportação de configuração cancelada."));
        return;
    }
    QString erro;
    // What is exported is the edition held on screen, including changes not yet saved.
    if (!ConfigGeral::Exportar(m_ed, arquivo, erro)) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso."));
}

void TfrmConfigGeral::Importar()
{
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (m_ed.loja() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return;
    }
    const QString arquivo = Untfuncoes::AbrirArquivo(QStringLiteral("Abrir arquivo de exportação de configuração Mendro"), QString(), kFiltroConfigGeralIni);
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo::exists(arquivo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo de configuração não encontrado."));
        return;
    }
    // Asked after the file is known to exist, so a confirmed import does not then fail for a
    // missing file.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a importação de configuração?")))
        return;
    QString erro;
    if (!ConfigGeral::Importar(m_ed, arquivo, erro)) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return;
    }
    // The import works on m_ed, not on the controls, so they are refreshed from it here.
    atualizar();
}

// Receives the keys the focused control did not use. The keys handled here end with a return and
// do not reach the base dialog, which would treat Escape and Enter in its own way.
void TfrmConfigGeral::keyPressEvent(QKeyEvent *e)
{
    // Ctrl+Alt+F9 lists the store's own server (999) too.
    if (e->key() == Qt::Key_F9 && e->modifiers() == (Qt::ControlModifier | Qt::AltModifier)) {
        // Pressing it again does nothing once that server is listed, so the chosen entry is not
        // rebuilt needlessly.
        if (cbxServidor && cbxServidor->count() < 6 && cbxServidor->findData(ConfigGeral::kServidorProprio) < 0)
            ExibirServidores(true);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5: Salvar(); return;
    case Qt::Key_F7: reject(); return;
    // F3, F4 and F6 mean different things by page; on other pages they are consumed without
    // effect. The methods they call test their own button.
    case Qt::Key_F3:
        if (paginaAtual() == QLatin1String("pgCombinacao"))
            IncluirRegra();
        else if (paginaAtual() == QLatin1String("pgSintegra"))
            IncluirReducao();
        return;
    case Qt::Key_F4:
        if (paginaAtual() == QLatin1String("pgCombinacao"))
            ExcluirRegra();
        else if (paginaAtual() == QLatin1String("pgSintegra"))
            ExcluirReducao();
        return;
    case Qt::Key_F6:
        if (paginaAtual() == QLatin1String("pgComposicao"))
            ModificarOperacao();
        else if (paginaAtual() == QLatin1String("pgTipoVendaSite"))
            ModificarAberturas();
        return;
    case Qt::Key_Escape: return; // left only by "Fechar [F7]" or a save
    case Qt::Key_Return:
    case Qt::Key_Enter: TeclaEnter(); return;
    // The focused control's object name leads to its field description. A control that is no code
    // or folder field gives nothing to search.
    case Qt::Key_F2: {
        QWidget *w = focusWidget();
        const ConfigGeral::Pagina *dono = nullptr;
        const ConfigGeral::Campo *c = w ? ConfigGeral::campo(w->objectName(), &dono) : nullptr;
        // The NFC-e pages' searches are reached only through their buttons.
        const bool soBotao = dono && (dono->objeto == QLatin1String("pgVdNFCe") || dono->objeto == QLatin1String("pgVdNFCe2"));
        if (c && c->tipo == ConfigGeral::Tipo::Codigo && !soBotao)
            pesquisar(*c);
        else if (c && c->tipo == ConfigGeral::Tipo::Pasta)
            escolherPasta(*c);
        return;
    }
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmConfigGeral::TeclaEnter()
{
    QWidget *w = focusWidget();
    // What Enter does depends on the control's name, and the table of actions decides it; without
    // a focused control the name is empty.
    const ConfigGeral::AcaoEnter acao = ConfigGeral::acaoEnter(w ? w->objectName() : QString());
    switch (acao.tipo) {
    case ConfigGeral::AcaoEnter::Tipo::Proximo: focusNextChild(); return;
    case ConfigGeral::AcaoEnter::Tipo::Anterior: focusPreviousChild(); return;
    case ConfigGeral::AcaoEnter::Tipo::Salvar: (void)Salvar(); return; // a refusal was told and shown
    case ConfigGeral::AcaoEnter::Tipo::Pagina: {
        // Done first, because the loop below looks for the field in the page now current.
        ExibirPagina(acao.pagina);
        // The first field of that page takes the focus.
        if (QWidget *pg = pglConfig->currentWidget())
            for (QWidget *c : pg->findChildren<QWidget *>())
                if (ConfigGeral::campo(c->objectName()) && c->isEnabled() && c->focusPolicy() != Qt::NoFocus) {
                    c->setFocus();
                    break;
                }
        return;
    }
    }
}

bool TfrmConfigGeral::ExibirForm(QChar)
{
    // Declared before the form, so it is destroyed after it and its scope covers the dialog's
    // whole life.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigGeral frm;
    if (!frm.PrepararLojas())
        return false;
    // True only after a successful save, which is the one path that ends with Accepted here.
    return frm.execSobreFundo() == QDialog::Accepted;
}

void RegistrarTelaConfigGeral()
{
    // Must come before the dialog is first opened, as its constructor walks the registered pages
    // and keeps pointers to their fields.
    ConfigGeral::RegistrarPaginas();
    RegistrarDialogosIntegracao();
    MenuConfiguracao::registrar({1, QStringLiteral("btnConfigGeral"), QStringLiteral("Configuração Geral"), [] {
                                     // A save is taken by the running program at once.
                                     if (TfrmConfigGeral::ExibirForm(QLatin1Char('E')))
                                         (void)ConfigGeral::RecarregarConfiguracoes(); // a failed reload was shown
                                 },
                                 {}});
}
