/*
 * Links the active payment methods of the default store to the names the fiscal printer uses,
 * terminal by terminal. ExibirForm checks access, has CarregarNomes load the names on offer and
 * runs the dialog. Leaving the terminal field runs SairPDV, which checks the code, adds missing
 * rows through CompletarFinalizadores and fills the grid through AbrirGrade. Grid edits reach the
 * database through the model's itemChanged signal and gravar. m_carregando mutes that path during
 * a fill; m_importando makes it write under a transaction that SalvarAvancado commits.
 */
#include "backoffice/staff/ui/TfrmConfigFinalizador.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Typing is limited to four digits, so toInt gives 0 to 9999 and cannot overflow. Empty text is
// valid too, which lets the user leave the field blank; the callers test for it. setText is not
// checked by the validator.
QLineEdit *campoPDV(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
    e->setMaximumWidth(80);
    return e;
}

// Without focus, a click leaves the keyboard where it was: clicking "[F2]" does not by itself
// raise the FocusOut of edtPDV that runs SairPDV. Switching autoDefault off keeps Enter in the
// dialog from pressing one of these buttons.
QPushButton *botaoFinalizador(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

TfrmConfigFinalizador::TfrmConfigFinalizador(QWidget *parent)
    : GradeFinalizadores(QStringLiteral("Configuração de Finalizador com ECF"), parent)
{
    setObjectName(QStringLiteral("frmConfigFinalizador"));
    // The screen works on the terminal's default store: no store is chosen here.
    faixaLoja()->hide();
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("PDV:"), corpo()));
    edtPDV = campoPDV(corpo(), "edtPDV");
    faixa->addWidget(edtPDV);
    btnPDV = botaoFinalizador(corpo(), "btnPDV", QStringLiteral("[F2]"));
    faixa->addWidget(btnPDV);
    edtPDVDescricao = new QLineEdit(corpo());
    edtPDVDescricao->setObjectName(QStringLiteral("edtPDVDescricao"));
    edtPDVDescricao->setReadOnly(true);
    edtPDVDescricao->setFocusPolicy(Qt::NoFocus);
    faixa->addWidget(edtPDVDescricao, 1);
    layoutCorpo()->insertLayout(1, faixa);

    pnlAvancado = new QGroupBox(QStringLiteral(" Importar configuração de outro PDV "), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *ha = new QHBoxLayout(pnlAvancado);
    ha->addWidget(new QLabel(QStringLiteral("PDV:"), pnlAvancado));
    edtPdvAvancado = campoPDV(pnlAvancado, "edtPdvAvancado");
    ha->addWidget(edtPdvAvancado);
    btnPdvAvancado = botaoFinalizador(pnlAvancado, "btnPdvAvancado", QStringLiteral("[F2]"));
    ha->addWidget(btnPdvAvancado);
    ha->addStretch();
    btnSalvarAvancado = botaoFinalizador(pnlAvancado, "btnSalvarAvancado", QStringLiteral("Salvar [F5]"));
    btnCancelarAvancado = botaoFinalizador(pnlAvancado, "btnCancelarAvancado", QStringLiteral("Cancelar [F6]"));
    ha->addWidget(btnSalvarAvancado);
    ha->addWidget(btnCancelarAvancado);
    pnlAvancado->hide();
    // Position 3 counts the terminal strip inserted above at position 1, so swapping the two
    // insertions would change the layout.
    layoutCorpo()->insertWidget(3, pnlAvancado);

    btnAvancado = botaoFinalizador(corpo(), "btnAvancado", QStringLiteral("Avançado [F6]"));
    btnAvancado->setEnabled(false);
    faixaBotoes()->insertWidget(0, btnAvancado);

    modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome do Finalizador no Sistema"),
                                       QStringLiteral("Nome do Finalizador no ECF")});
    delegado = DelegadoLista::comAcessoTotal(this, iPermissao);
    dbgConfig->setItemDelegateForColumn(colEcf, delegado);
    colunasLista = {colEcf};
    // Fires for changes made by code as well as by the user. The import relies on this: it sets
    // the item texts and lets gravar write them.
    connect(modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *i) { gravar(i); });
    // The button takes no focus, so the field is not left and the load has to be called here. The
    // import button below just fills its field; nothing is copied until "Salvar".
    connect(btnPDV, &QPushButton::clicked, this, [this] {
        if (pesquisarPDV(edtPDV))
            SairPDV();
    });
    connect(btnPdvAvancado, &QPushButton::clicked, this, [this] { pesquisarPDV(edtPdvAvancado); });
    connect(btnAvancado, &QPushButton::clicked, this, [this] { Avancado(); });
    connect(btnSalvarAvancado, &QPushButton::clicked, this, [this] { SalvarAvancado(); });
    connect(btnCancelarAvancado, &QPushButton::clicked, this, [this] { CancelarAvancado(); });
    edtPDV->installEventFilter(this);
    edtPdvAvancado->installEventFilter(this);
}

// The order matters: access is settled before anything is loaded, and the terminal number is in
// place before CarregarNomes may lock the field, since showEvent then loads that very number. If
// no names can be loaded, the window is not shown and the opening is not logged.
void TfrmConfigFinalizador::ExibirForm()
{
    TMDCore &md = ModuloAtual();
    TfrmConfigFinalizador frm;
    frm.configurarMenuFiscal();
    frm.iPermissao = Untfuncoes::FiltrarUsuario(MDIdentity(md).iLOJ_CODIGO, MDIdentity(md).sUSU_NOME, QStringLiteral("frmConfigFinalizador"));
    if (frm.iPermissao <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    frm.edtPDV->setText(QString::number(MDIdentity(md).iPDV_CODIGO));
    if (!frm.CarregarNomes())
        return;
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 16, 4, QString());
    frm.exec();
}

// Fills the list offered in the printer column, from one of two sources. When EcfBematech accepts
// the printer, the names come from the suggestion table and the user may pick a terminal.
// Otherwise the printer itself is asked and the terminal field is locked. False means the screen
// should not open.
bool TfrmConfigFinalizador::CarregarNomes()
{
    TMDCore &md = ModuloAtual();
    QStringList nomes;
    if (Untecf::EcfBematech(MDIdentity(md).iECF)) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT FSG_NOME FROM CADFINALIZADORSUGESTAO WHERE LOJ_CODIGO = :LOJ ORDER BY FSG_CODIGO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}})
            == TMDDatabase::rsOk)
            for (ds->First(); !ds->Eof(); ds->Next())
                nomes << ds->FieldByName(QStringLiteral("FSG_NOME")).asString().trimmed();
        // A failed query ends here too, since it leaves the list as empty as a table without rows
        // does.
        if (nomes.isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há finalizador cadastrado no cadastro sugestão."));
            return false;
        }
        edtPDV->setEnabled(true);
    } else {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, obtendo as formas de pagamento cadastradas na impressora fiscal..."),
                             false, false);
        QString formas;
        const bool ok = Untecf::RetornarFormasPagtoECF(MDIdentity(md).iECF, formas);
        // Comes before the result is tested, so that the wait message above gets its closing call
        // on failure as well.
        Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
        if (!ok)
            return false;
        // Each name ends with a comma; a text after the last one is not offered.
        QStringList pecas = formas.split(QLatin1Char(','));
        // split returns at least one piece, so there is something to remove: "A,B," gives "A", "B"
        // and "", and two names stay. An empty reply gives one empty piece and leaves no names.
        pecas.removeLast();
        nomes = pecas;
        // The screen is tied to this terminal's own printer.
        edtPDV->setEnabled(false);
        btnPDV->setEnabled(false);
    }
    // Must precede the first AbrirGrade, which reads this list back to decide which stored names
    // it shows.
    delegado->definirItens(nomes);
    return true;
}

void TfrmConfigFinalizador::showEvent(QShowEvent *e)
{
    GradeFinalizadores::showEvent(e);
    // A locked terminal field cannot be left by the user, so its load is started here. The zero
    // timer puts it off until the event loop runs again, after this show event has been handled.
    // The row test keeps a later show from loading a filled grid again.
    if (!edtPDV->isEnabled() && modelo->rowCount() == 0)
        QTimer::singleShot(0, this, [this] { SairPDV(); });
}

// Serves both terminal fields. It changes just the field's text and leaves loading to the caller;
// on cancel the old text stays and the field gets the focus.
bool TfrmConfigFinalizador::pesquisarPDV(QLineEdit *campo)
{
    QVector<TChave> chave{{QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")},
                                   {QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}},
                                  {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", MDIdentity->iLojaPadrao}})) {
        campo->setFocus();
        return false;
    }
    campo->setText(chave.front().Valor);
    return true;
}

void TfrmConfigFinalizador::SairPDV()
{
    // The messages and focus changes below can take the focus off edtPDV, and its FocusOut would
    // call this method again in the middle of its work.
    if (m_saindoPDV)
        return;
    m_saindoPDV = true;
    const QString t = edtPDV->text().trimmed();
    // The field is emptied before it gets the focus back, so leaving it again finds no text and
    // does not repeat the message.
    const auto recusar = [this](const QString &msg) {
        Untfuncoes::Mensagem(kAtencao, msg);
        edtPDV->clear();
        edtPDV->setFocus();
    };
    // An empty field is let go without a message or a load. A text such as "0" or "0000" becomes 0
    // and is refused.
    if (!t.isEmpty()) {
        const int pdv = t.toInt();
        TMDCore &md = ModuloAtual();
        DataSetPtr ds;
        if (pdv < 1)
            recusar(QStringLiteral("PDV inválido."));
        else if (MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"PDV", pdv}})
                     != TMDDatabase::rsOk
                 || ds->IsEmpty())
            recusar(QStringLiteral("PDV não cadastrado."));
        else {
            edtPDVDescricao->setText(ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString().trimmed());
            // The missing rows must exist before the grid is read, because AbrirGrade starts from
            // CADFINALIZADORECF and would not list a method without a row there.
            if (CompletarFinalizadores(pdv)) {
                AbrirGrade(pdv);
                btnAvancado->setEnabled(true);
                dbgConfig->setFocus();
                if (modelo->rowCount() > 0)
                    dbgConfig->setCurrentIndex(modelo->index(0, colEcf));
            } else {
                edtPDV->clear();
                edtPDV->setFocus();
            }
        }
    }
    m_saindoPDV = false;
}

// Gives the terminal a row for each active method that has none, with an empty printer name. With
// methods 1, 2 and 5 active and rows for 1 and 5, it inserts 2 alone; existing rows are not
// touched, so names already chosen survive. The inserts share one transaction, and a failure
// cancels them together.
bool TfrmConfigFinalizador::CompletarFinalizadores(int pdv)
{
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLojaPadrao;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    // Emptied first, so that a failure below does not leave the previous terminal's rows under the
    // new number.
    modelo->removeRows(0, modelo->rowCount());
    DataSetPtr ativos, existentes;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S' ORDER BY FIN_CODIGO"),
                     ativos, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk
        || MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO FROM CADFINALIZADORECF WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                        existentes, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PDV", pdv}})
               != TMDDatabase::rsOk) {
        Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
        return false;
    }
    if (ativos->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe finalizador cadastrado e ativo."));
        return false;
    }
    // The rows were read without regard to FIN_ATIVO, so a method that was switched off and on
    // again is found here and does not get a second row.
    QSet<int> tem;
    for (existentes->First(); !existentes->Eof(); existentes->Next())
        tem.insert(int(existentes->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()));
    // Opened after the reads and the empty test, so the returns above have no transaction to
    // cancel. The inserts pass 0 because this method begins and ends the transaction itself.
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    for (ativos->First(); !ativos->Eof(); ativos->Next()) {
        const int fin = int(ativos->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        if (tem.contains(fin))
            continue;
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) "
                                          "VALUES (:LOJ, :PDV, :FIN, '')"),
                           0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PDV", pdv}, {"FIN", fin}})
            != TMDDatabase::rsOk) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
            return false;
        }
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    return true;
}

// Makes pdv the current terminal: gravar writes to m_pdv, and SalvarAvancado compares against it.
// Inactive methods are left out by the query, and if it fails the grid stays empty.
void TfrmConfigFinalizador::AbrirGrade(int pdv)
{
    m_pdv = pdv;
    // Holds gravar back while the rows are built, so that filling the grid cannot write to the
    // database.
    m_carregando = true;
    TMDCore &md = ModuloAtual();
    const QStringList nomes = delegado->textos();
    modelo->removeRows(0, modelo->rowCount());
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT C.FIN_CODIGO, F.FIN_NOME, C.ECF_DESCRICAO FROM CADFINALIZADORECF C JOIN CADFINALIZADOR F "
                                    "ON F.LOJ_CODIGO = C.LOJ_CODIGO AND F.FIN_CODIGO = C.FIN_CODIGO WHERE C.LOJ_CODIGO = :LOJ "
                                    "AND C.PDV_CODIGO = :PDV AND F.FIN_ATIVO = 'S' ORDER BY C.FIN_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", pdv}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto *cod = new QStandardItem(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asString());
            auto *nome = new QStandardItem(ds->FieldByName(QStringLiteral("FIN_NOME")).asString().trimmed());
            cod->setEditable(false);
            nome->setEditable(false);
            // A stored name that is not offered shows empty.
            const QString ecf = ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString();
            // The match is exact, including case and blanks. A name shown as empty is still in the
            // table, since nothing is written during the fill; it goes when the user picks another
            // or an import replaces it.
            auto *item = new QStandardItem(nomes.contains(ecf) ? ecf : QString());
            item->setEditable(iPermissao >= 2);
            modelo->appendRow({cod, nome, item});
        }
    dbgConfig->resizeColumnsToContents();
    m_carregando = false;
}

// Writes one changed printer name. A normal edit stands on its own, while during an import the
// write joins the transaction that SalvarAvancado commits.
bool TfrmConfigFinalizador::gravar(QStandardItem *item)
{
    if (m_carregando || item->column() != colEcf)
        return true;
    TMDCore &md = ModuloAtual();
    // The key is read back from the text of the code column, so that column must go on holding the
    // plain number AbrirGrade puts there.
    const int fin = modelo->item(item->row(), colCodigo)->text().toInt();
    const quint8 transacao = m_importando ? 0 : 3;
    // The first name that really changes opens the transaction. An import that changes nothing
    // therefore opens none, and the commit in SalvarAvancado is conditional.
    if (m_importando && !MDDatabase(md).TransacaoAberta(TMDDatabase::ibtPrincipal))
        MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADFINALIZADORECF SET ECF_DESCRICAO = :NOME WHERE LOJ_CODIGO = :LOJ AND "
                                      "PDV_CODIGO = :PDV AND FIN_CODIGO = :FIN"),
                       transacao, TMDDatabase::ibtPrincipal,
                       {{"NOME", item->text()}, {"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", m_pdv}, {"FIN", fin}})
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        AbrirGrade(m_pdv); // the change is dropped
        return false;
    }
    return true;
}

// Locks the rest of the screen while the import panel is open and frees it afterwards.
void TfrmConfigFinalizador::habilitarPartes(bool sim)
{
    dbgConfig->setEnabled(sim);
    btnAvancado->setEnabled(sim);
    btnFechar->setEnabled(sim);
    // The terminal strip stays closed when the screen is tied to this terminal's printer.
    const bool pdvLivre = Untecf::EcfBematech(MDIdentity->iECF);
    edtPDV->setEnabled(sim && pdvLivre);
    btnPDV->setEnabled(sim && pdvLivre);
}

void TfrmConfigFinalizador::Avancado()
{
    // F6 calls this method without going through the button, so the button's state has to be
    // tested here. Without rows there is nothing an import could fill.
    if (modelo->rowCount() == 0 || !btnAvancado->isEnabled())
        return;
    pnlAvancado->show();
    habilitarPartes(false);
    edtPdvAvancado->clear();
    edtPdvAvancado->setFocus();
}

// Closes the panel after a successful import too. The grid must be enabled again before setFocus,
// because a disabled widget does not take the focus.
void TfrmConfigFinalizador::CancelarAvancado()
{
    pnlAvancado->hide();
    habilitarPartes(true);
    dbgConfig->setFocus();
}

// Copies the printer names of another terminal of the same store onto the rows in the grid,
// matched by method code. If the source has 1, 2 and 7 and the grid 1, 2 and 3, then 1 and 2 are
// copied, 7 is ignored and 3 keeps its name. An empty name in the source is copied as well and
// clears the one here.
void TfrmConfigFinalizador::SalvarAvancado()
{
    const QString t = edtPdvAvancado->text().trimmed();
    if (t.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o PDV."));
        edtPdvAvancado->setFocus();
        return;
    }
    // Compared as numbers, so "0005" is recognised as terminal 5.
    if (t.toInt() == m_pdv) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV Inválido. O PDV deve ser diferente do PDV atual."));
        edtPdvAvancado->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO, ECF_DESCRICAO FROM CADFINALIZADORECF WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", t.toInt()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há configuração de finalizador com ECF para o PDV informado."));
        edtPdvAvancado->setFocus();
        return;
    }
    // Set just around the loop: edits made after it must go back to being written one by one.
    m_importando = true;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString fin = ds->FieldByName(QStringLiteral("FIN_CODIGO")).asString();
        for (int r = 0; r < modelo->rowCount(); ++r) {
            if (modelo->item(r, colCodigo)->text() != fin)
                continue;
            if (iPermissao < 2) {
                Untfuncoes::MensagemPermissaoNaoConcedida();
                break;
            }
            // Equal names are skipped, as setting them would bring no new value to write. The
            // source name is taken as stored, even if it is not among the names on offer.
            QStandardItem *item = modelo->item(r, colEcf);
            const QString nome = ds->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString();
            if (item->text() != nome)
                item->setText(nome); // written when posted, committed below
            break;
        }
    }
    m_importando = false;
    if (MDDatabase(md).TrabalhoAberto(TMDDatabase::ibtPrincipal))
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    // Reads the rows again from the table, so an imported name that is not on offer shows empty
    // although it was stored.
    AbrirGrade(m_pdv);
    CancelarAvancado();
}

void TfrmConfigFinalizador::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        // F6 has two meanings: it cancels while the panel is open and opens it otherwise. F5 is
        // taken here just while the panel is visible.
        if (pnlAvancado->isVisible()) {
            if (e->key() == Qt::Key_F5) {
                SalvarAvancado();
                return;
            }
            if (e->key() == Qt::Key_F6) {
                CancelarAvancado();
                return;
            }
        } else if (e->key() == Qt::Key_F6) {
            Avancado();
            return;
        }
        // Escape in the grid goes back to the terminal field if that is open, and otherwise falls
        // through to the base class. An open cell editor holds the focus itself, so Escape there
        // is not caught. This setFocus carries none of the reasons that eventFilter clears on, so
        // the rows stay until the field is left and loaded again.
        if (e->key() == Qt::Key_Escape && focusWidget() == dbgConfig && edtPDV->isEnabled()) {
            edtPDV->setFocus();
            return;
        }
    }
    GradeFinalizadores::keyPressEvent(e);
}

bool TfrmConfigFinalizador::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtPDV) {
        // Going back to the field (not the focus it gets when the window opens) starts a new terminal.
        const auto razao = e->type() == QEvent::FocusIn ? static_cast<QFocusEvent *>(e)->reason() : Qt::OtherFocusReason;
        // Removing rows does not raise itemChanged, so emptying the grid here writes nothing to
        // the table.
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason) {
            modelo->removeRows(0, modelo->rowCount());
            edtPDV->clear();
            edtPDVDescricao->clear();
            btnAvancado->setEnabled(false);
        } else if (e->type() == QEvent::FocusOut && isVisible()) {
            SairPDV();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_F2) {
                // Moving the focus to the grid raises FocusOut, and that runs SairPDV; a direct
                // call as in the button's handler is not needed.
                if (pesquisarPDV(edtPDV))
                    dbgConfig->setFocus();
                return true;
            }
            // Enter loads the terminal the same way, by leaving the field. Returning true keeps
            // the key from travelling on to the dialog.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                dbgConfig->setFocus();
                return true;
            }
        }
    }
    // The chosen number just lands in the field; the copy waits for F5 or "Salvar".
    if (o == edtPdvAvancado && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        pesquisarPDV(edtPdvAvancado);
        return true;
    }
    return GradeFinalizadores::eventFilter(o, e);
}
