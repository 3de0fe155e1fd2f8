/*
 * Manual entry screen for one Z reduction of a fiscal printer: key, counters, totals and a list of
 * ICMS rates with their bases. The key fields come first; ConfirmarChave looks the key up, decides
 * between inclusion, alteration and viewing, and locks them. mostrarLinha loads a stored reduction
 * into the widgets, while chave and dados read the widgets back for Validar and Gravar. The rates
 * live in m_lista and are edited through a small state machine, estadoLista, which also decides
 * whether F5 and F6 act on a rate or on the whole form. m_ctx carries the mode and m_viz the
 * neighbouring reductions used by the checks.
 */
#include "fiscal/taxfiles/ui/TfrmLanctoDadosRZ.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace LanctoDadosRZ;

namespace {

// Used both to write and to parse the date fields, so it has to agree with their 99/99/9999 mask.
const QString kFormatoDataRZ = QStringLiteral("dd/MM/yyyy");

// Gives an invalid QDate for an incomplete or impossible date: an untouched mask reads as "//",
// and 31/02 does not parse either.
QDate dataDoCampo(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), kFormatoDataRZ);
}

// Empty or unreadable text gives 0, so the callers cannot tell a blank counter from a typed zero.
qint64 inteiroDoCampo(const QLineEdit *e)
{
    return e->text().trimmed().toLongLong();
}

// "1.234,56", "1234,56" or empty (0).
Currency valorDoCampo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    QString s = t;
    // With a comma present, the dots are thousands separators and go first; then the comma becomes
    // the decimal point. "1.234,56" turns into "1234,56" and then "1234.56". In the other order
    // the new decimal point would be removed too.
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const Currency v = Currency::fromString(s, &ok);
    // Text that does not convert counts as zero, the same as an empty field.
    return ok ? v : Currency();
}

// Common format of the amount fields and of the base column, with two decimals even for zero.
QString textoValor(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.00"));
}

} // namespace


// Builds the whole form and then opens it in one of three ways: without a series the user types
// the key; with a series and CRZ 0 only the CRZ is left to type; with a CRZ the stored reduction
// is loaded at once. The flags go to m_ctx, where ConfirmarChave may replace them later.
TfrmLanctoDadosRZ::TfrmLanctoDadosRZ(const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao, bool Manual,
                                     bool Exportado, int Permissao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLanctoDadosRZ"));
    setWindowTitle(QStringLiteral("Lançamento de Dados da Redução Z"));
    // Falls back to the default store when no current store is set. The value is kept for the life
    // of the dialog and used in every database call here.
    m_loja = MDIdentity->iLOJ_CODIGO > 0 ? MDIdentity->iLOJ_CODIGO : MDIdentity->iLojaPadrao;
    m_permissao = Permissao;
    m_ctx.Inclusao = Inclusao;
    m_ctx.Manual = Manual;
    m_ctx.Exportado = Exportado;

    const QString simbolo = MDIdentity->sMOE_SIMBOLO;
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Lançamento de Dados da Redução Z"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layout->addWidget(titulo);

    // Digits-only field. The length is limited both by maxLength and by the pattern, which also
    // accepts an empty field, so a counter can be left blank while typing.
    const auto numero = [this](const char *nome, int digitos, const QString &ajuda) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(digitos);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digitos)), e));
        // m_ajuda holds the status line hint, and being in it also marks a field as one that
        // eventFilter keeps closed until the key is confirmed.
        m_ajuda.insert(e, ajuda);
        e->installEventFilter(this);
        return e;
    };
    const auto mascara = [this](const char *nome, const QString &m, const QString &ajuda) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setInputMask(m);
        m_ajuda.insert(e, ajuda);
        e->installEventFilter(this);
        return e;
    };
    // Amount field: up to 17 digits or dots, then optionally a comma and up to two decimals, the
    // form that valorDoCampo reads. A minus sign is not accepted.
    const auto dinheiro = [this](const char *nome, const QString &ajuda) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,17}(,[0-9]{0,2})?")), e));
        m_ajuda.insert(e, ajuda);
        e->installEventFilter(this);
        return e;
    };
    // A caption above its field; amounts carry the currency symbol before the number.
    const auto celula = [&](QGridLayout *g, int linha, int coluna, const QString &rotulo, QWidget *w, bool moeda = false) {
        // Each cell takes two grid rows: the caption in linha and the field in linha + 1. A second
        // line of cells in the same grid would therefore start two rows further down.
        g->addWidget(new QLabel(rotulo, this), linha, coluna);
        if (!moeda) {
            g->addWidget(w, linha + 1, coluna);
            return;
        }
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(simbolo, this));
        h->addWidget(w, 1);
        g->addLayout(h, linha + 1, coluna);
    };

    // key panel
    auto *chaveBox = new QGroupBox(this);
    auto *gc = new QGridLayout(chaveBox);
    edtECF = numero("edtECF", 3, QStringLiteral(" Digite o número do ECF (Geralmente encontrado no rodapé da Red. Z)."));
    edtNumSerie = new QLineEdit(this);
    edtNumSerie->setObjectName(QStringLiteral("edtNumSerie"));
    edtNumSerie->setMaxLength(20);
    m_ajuda.insert(edtNumSerie, QStringLiteral(" Digite o número de fabricação (número de série) do ECF."));
    edtNumSerie->installEventFilter(this);
    edtData = mascara("edtData", QStringLiteral("99/99/9999"), QStringLiteral(" Digite a data de movimento da Redução Z."));
    edtCRZ = numero("edtCRZ", 4, QStringLiteral(" Digite o número do Contador de Reduções Z do ECF."));
    chkQuebrado = new QCheckBox(QStringLiteral("ECF Quebrado "), this);
    chkQuebrado->setObjectName(QStringLiteral("chkQuebrado"));
    m_ajuda.insert(chkQuebrado, QStringLiteral(" Marque somente se o ECF estiver quebrado e não for possível lançar os dados da Redução Z "
                                               "por falta de informação."));
    chkQuebrado->installEventFilter(this);
    lblVendas = new QLabel(this);
    lblVendas->setObjectName(QStringLiteral("lblVendas"));
    lblVendas->hide();
    celula(gc, 0, 0, QStringLiteral("ECF (Número)"), edtECF);
    celula(gc, 0, 1, QStringLiteral("FAB (Número de série)"), edtNumSerie);
    celula(gc, 0, 2, QStringLiteral("Movimento do Dia"), edtData);
    celula(gc, 0, 3, QStringLiteral("Contador de Reduções Z (CRZ)"), edtCRZ);
    // Row 1 is the row of the fields, since the captions are in row 0; the sales notice goes
    // below, across all five columns.
    gc->addWidget(chkQuebrado, 1, 4);
    gc->addWidget(lblVendas, 2, 0, 1, 5);
    layout->addWidget(chaveBox);

    // the reduction and its totals
    auto *reducao = new QGridLayout;
    edtDataReducao = mascara("edtDataReducao", QStringLiteral("99/99/9999"), QStringLiteral(" Digite a data de emissão da Redução Z."));
    edtHoraReducao = mascara("edtHoraReducao", QStringLiteral("99:99:99"), QStringLiteral(" Digite a hora de emissão da Redução Z."));
    edtCOOIni = numero("edtCOOIni", 6,
                       QStringLiteral(" Digite o número do Contador de Ordem de Operação (COO) inicial da redução Z ."));
    edtCOOFim = numero("edtCOOFim", 6, QStringLiteral(" Digite o número do Contador de Ordem de Operação (COO) final da redução Z ."));
    edtCRO = numero("edtCRO", 3, QStringLiteral(" Digite o número do Contador de Reinício de Operação (CRO) do ECF."));
    celula(reducao, 0, 0, QStringLiteral("Data da Emissão"), edtDataReducao);
    celula(reducao, 0, 1, QStringLiteral("Hora da Emissão"), edtHoraReducao);
    celula(reducao, 0, 2, QStringLiteral("COO Inicial"), edtCOOIni);
    celula(reducao, 0, 3, QStringLiteral("COO Final"), edtCOOFim);
    celula(reducao, 0, 4, QStringLiteral("Contador de Reinício de Operação (CRO)"), edtCRO);
    layout->addLayout(reducao);

    auto *totais = new QGroupBox(QStringLiteral("Totalizadores"), this);
    auto *gt = new QGridLayout(totais);
    edtGT = dinheiro("edtGT", QStringLiteral(" Digite o valor do Totalizador Geral (GT) da Redução Z."));
    edtVendaBruta = dinheiro("edtVendaBruta", QStringLiteral(" Digite o valor da Venda Bruta Diária."));
    edtCanc = dinheiro("edtCanc", QStringLiteral(" Digite o valor do Cancelamento ICMS da Redução Z."));
    edtDesc = dinheiro("edtDesc", QStringLiteral(" Digite o valor do Desconto ICMS da Redução Z."));
    edtAT = dinheiro("edtAT", QStringLiteral(" Digite o valor do Acréscimo ICMS da Redução Z."));
    celula(gt, 0, 0, QStringLiteral("Totalizador Geral (GT)"), edtGT, true);
    celula(gt, 0, 1, QStringLiteral("Venda Bruta Diária"), edtVendaBruta, true);
    celula(gt, 0, 2, QStringLiteral("Cancelamento ICMS"), edtCanc, true);
    celula(gt, 0, 3, QStringLiteral("Desconto ICMS"), edtDesc, true);
    celula(gt, 0, 4, QStringLiteral("Acréscimo ICMS"), edtAT, true);
    layout->addWidget(totais);

    auto *icms = new QGroupBox(QStringLiteral("ICMS"), this);
    auto *gi = new QGridLayout(icms);
    edtAliquota = new QLineEdit(this);
    edtAliquota->setObjectName(QStringLiteral("edtAliquota"));
    edtAliquota->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}(,[0-9]{0,2})?")), edtAliquota));
    m_ajuda.insert(edtAliquota, QStringLiteral(" Digite o percentual inteiro da Alíquota. Ex: 18,00 para 18%."));
    edtAliquota->installEventFilter(this);
    edtBase = dinheiro("edtBase", QStringLiteral(" Digite o valor da Base de Cálculo para a alíquota digitada."));
    // These buttons take no focus and are never the default, so a click leaves the cursor in the
    // field, the focus chain passes from field to field, and Enter stays with keyPressEvent.
    const auto botaoLista = [this](const QString &t, const char *nome) {
        auto *b = new QPushButton(t, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btIncluirAliq = botaoLista(QStringLiteral("[F3]"), "btIncluirAliq");
    btSalvarAliq = botaoLista(QStringLiteral("[F5]"), "btSalvarAliq");
    btCancelarAliq = botaoLista(QStringLiteral("[F6]"), "btCancelarAliq");
    btExcluirAliq = botaoLista(QStringLiteral("[F4]"), "btExcluirAliq");
    celula(gi, 0, 0, QStringLiteral("Alíquota"), edtAliquota);
    celula(gi, 0, 1, QStringLiteral("Base de Cálculo"), edtBase, true);
    auto *bl = new QHBoxLayout;
    for (QPushButton *b : {btIncluirAliq, btSalvarAliq, btCancelarAliq, btExcluirAliq})
        bl->addWidget(b);
    gi->addLayout(bl, 1, 2);
    grdAliquotas = new QTableWidget(0, 2, this);
    grdAliquotas->setObjectName(QStringLiteral("grdAliquotas"));
    grdAliquotas->setHorizontalHeaderLabels({QStringLiteral("Alíquota"), QStringLiteral("Base de Cálculo")});
    grdAliquotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAliquotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAliquotas->horizontalHeader()->setStretchLastSection(true);
    grdAliquotas->verticalHeader()->hide();
    // Out of the focus chain for the same reason; a row is opened by double click or by typing its
    // rate.
    grdAliquotas->setFocusPolicy(Qt::NoFocus);
    grdAliquotas->setMaximumHeight(120);
    gi->addWidget(grdAliquotas, 2, 0, 1, 3);
    edtF1 = dinheiro("edtF1", QStringLiteral(" Digite o valor acumulado de Substituição Tributária."));
    edtI1 = dinheiro("edtI1", QStringLiteral(" Digite o valor acumulado de Isentas."));
    edtN1 = dinheiro("edtN1", QStringLiteral(" Digite o valor acumulado de Não Tributadas."));
    auto *fin = new QGridLayout;
    celula(fin, 0, 0, QStringLiteral("F1"), edtF1, true);
    celula(fin, 0, 1, QStringLiteral("I1"), edtI1, true);
    celula(fin, 0, 2, QStringLiteral("N1"), edtN1, true);
    gi->addLayout(fin, 3, 0, 1, 3);
    layout->addWidget(icms);

    auto *baixo = new QHBoxLayout;
    auto *nf = new QGroupBox(QStringLiteral("Totalizadores Não Fiscais"), this);
    auto *gn = new QGridLayout(nf);
    edtOPNF = dinheiro("edtOPNF", QStringLiteral(" Digite o valor total das operações não-fiscais da Redução Z."));
    celula(gn, 0, 0, QStringLiteral("Total Oper Não Fiscais"), edtOPNF, true);
    baixo->addWidget(nf);
    lblAnterior = new QLabel(this);
    lblAnterior->setObjectName(QStringLiteral("lblAnterior"));
    lblAnterior->hide();
    baixo->addWidget(lblAnterior, 1);
    layout->addLayout(baixo);

    auto *botoes = new QHBoxLayout;
    btSalvar = new QPushButton(QStringLiteral("Salvar [F5]"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    btCancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    for (QPushButton *b : {btSalvar, btCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    auto *status = new QHBoxLayout;
    stbAjuda = new QLabel(this);
    stbAjuda->setObjectName(QStringLiteral("stbAjuda"));
    stbModo = new QLabel(this);
    stbModo->setObjectName(QStringLiteral("stbModo"));
    stbModo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Labels have no click signal, so the filter catches the mouse press on both of them.
    stbAjuda->installEventFilter(this);
    stbModo->installEventFilter(this);
    status->addWidget(stbAjuda, 1);
    status->addWidget(stbModo);
    layout->addLayout(status);

    connect(btIncluirAliq, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::IncluirAliquota);
    connect(btSalvarAliq, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::SalvarAliquota);
    connect(btCancelarAliq, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::CancelarAliquota);
    connect(btExcluirAliq, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::ExcluirAliquota);
    connect(btSalvar, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::Salvar);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmLanctoDadosRZ::Cancelar);
    // A double click puts the rate of the row in the field and takes the same path as a typed
    // rate, so ValidarAliquota finds the row again. It relies on grid rows and m_lista having the
    // same order.
    connect(grdAliquotas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (!m_ctx.Manual || m_ctx.Exportado || linha < 0 || linha >= int(m_lista.size()))
            return;
        edtAliquota->setText(textoValor(m_lista[size_t(linha)].Valor));
        EnterAliquota();
    });
    // Comes after all the widgets exist, because it enables buttons and clears fields of the rate
    // panel.
    estadoLista(EstadoLista::Navegar);

    // Opening: the caller's key, its row and the mode.
    if (!NumSerie.trimmed().isEmpty()) {
        edtNumSerie->setText(NumSerie.trimmed());
        edtData->setText(Data.toString(kFormatoDataRZ));
        // The printer number is filled only when the series is known with a positive number;
        // otherwise the field stays empty.
        int ecf = 0;
        if (ECFDaSerie(m_loja, NumSerie, ecf) && ecf > 0)
            edtECF->setText(QString::number(ecf));
        // No CRZ yet: the caller's part of the key is fixed and the CRZ stays open, so the user
        // still goes through ConfirmarChave.
        if (CRZ == 0) {
            edtECF->setEnabled(false);
            edtNumSerie->setEnabled(false);
            edtData->setEnabled(false);
            atualizarVendas();
        } else {
            // The key is complete, so it is locked without ConfirmarChave. The CRZ must be in its
            // field first, because carregarVizinhos and mostrarLinha read the key from the
            // widgets.
            edtCRZ->setText(QString::number(CRZ));
            if (m_ctx.Manual && !m_ctx.Exportado)
                carregarVizinhos();
            travarChave();
            mostrarLinha();
        }
        // Captured or exported reductions can only be viewed, so the neighbours, which serve the
        // checks on saving, are loaded only in the other case.
        if (!m_ctx.Manual || m_ctx.Exportado)
            modoVisualizacao();
        else
            mostrarAnterior();
    }
    // Last, because modo depends on m_visualizacao, which may just have been set.
    mostrarModo();
    resize(900, 680);
}

// Runs the dialog modally and returns true only when Salvar accepted it. PossuiVendas is filled on
// cancel as well.
bool TfrmLanctoDadosRZ::ExibirForm(const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao, bool Manual, bool Exportado,
                                   int Permissao, bool &PossuiVendas)
{
    TfrmLanctoDadosRZ frm(NumSerie, Data, CRZ, Inclusao, Manual, Exportado, Permissao);
    // Puts the cursor on the first part of the key still open: the ECF when there is no key, the
    // CRZ when only that is missing. With a locked key neither applies.
    if (frm.edtECF->isEnabled())
        frm.edtECF->setFocus();
    else if (frm.edtCRZ->isEnabled())
        frm.edtCRZ->setFocus();
    const bool salvo = frm.exec() == QDialog::Accepted;
    PossuiVendas = frm.possuiVendas();
    return salvo;
}

// Reads the key from the widgets each time. Disabled fields still give their text, so it works the
// same after travarChave.
Chave TfrmLanctoDadosRZ::chave() const
{
    Chave k;
    k.ECF = int(inteiroDoCampo(edtECF));
    k.NumSerie = edtNumSerie->text().trimmed();
    k.Data = dataDoCampo(edtData);
    k.CRZ = int(inteiroDoCampo(edtCRZ));
    return k;
}

// Collects the form as it stands, without checking: blank amounts and counters become zero, and
// blank dates or times become invalid values. Judging them is left to Validar.
Dados TfrmLanctoDadosRZ::dados() const
{
    Dados d;
    d.Quebrado = chkQuebrado->isChecked();
    d.DataReducao = dataDoCampo(edtDataReducao);
    d.HoraReducao = QTime::fromString(edtHoraReducao->text().trimmed(), QStringLiteral("HH:mm:ss"));
    d.COOIni = inteiroDoCampo(edtCOOIni);
    d.COOFim = inteiroDoCampo(edtCOOFim);
    d.CRO = inteiroDoCampo(edtCRO);
    d.GT = valorDoCampo(edtGT);
    d.VendaBruta = valorDoCampo(edtVendaBruta);
    d.Canc = valorDoCampo(edtCanc);
    d.Desc = valorDoCampo(edtDesc);
    d.AT = valorDoCampo(edtAT);
    d.F1 = valorDoCampo(edtF1);
    d.I1 = valorDoCampo(edtI1);
    d.N1 = valorDoCampo(edtN1);
    d.OPNF = valorDoCampo(edtOPNF);
    // The rates come from m_lista, so a rate still in the edit fields is not part of the data
    // until SalvarAliquota puts it there.
    d.Aliquotas = m_lista;
    return d;
}

// Maps the field named by a check to its widget, so that the rules need not know the form.
// Campo::Quebrado is a checkbox and has no entry here; Salvar handles it apart.
QLineEdit *TfrmLanctoDadosRZ::campo(Campo c) const
{
    switch (c) {
    case Campo::ECF: return edtECF;
    case Campo::NumSerie: return edtNumSerie;
    case Campo::Data: return edtData;
    case Campo::CRZ: return edtCRZ;
    case Campo::DataReducao: return edtDataReducao;
    case Campo::HoraReducao: return edtHoraReducao;
    case Campo::COOIni: return edtCOOIni;
    case Campo::COOFim: return edtCOOFim;
    case Campo::CRO: return edtCRO;
    case Campo::GT: return edtGT;
    case Campo::VendaBruta: return edtVendaBruta;
    case Campo::Canc: return edtCanc;
    case Campo::Desc: return edtDesc;
    case Campo::AT: return edtAT;
    case Campo::F1: return edtF1;
    case Campo::I1: return edtI1;
    case Campo::N1: return edtN1;
    case Campo::OPNF: return edtOPNF;
    case Campo::Aliquota: return edtAliquota;
    case Campo::Base: return edtBase;
    default: return nullptr;
    }
}

// Shows the message first and moves the focus afterwards, so that the cursor ends in the wrong
// field with its text selected for retyping. A null or disabled target gets the message only.
void TfrmLanctoDadosRZ::avisar(const QString &texto, QWidget *foco)
{
    Untfuncoes::Mensagem(kAtencao, texto);
    if (foco && foco->isEnabled()) {
        foco->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(foco))
            e->selectAll();
    }
}

// Fills m_viz for the present key. It needs series, date and CRZ in their fields, and has to run
// before ValidarAliquota, Validar or mostrarAnterior can use the neighbours.
void TfrmLanctoDadosRZ::carregarVizinhos()
{
    const Chave k = chave();
    if (!CarregarVizinhos(m_loja, k.NumSerie, k.Data, k.CRZ, m_viz))
        m_viz = {}; // the database told its error; the checks keep their absolute part
}

// Looks up whether the printer had sales on that date and keeps the answer in m_vendas besides
// showing it. A failed query counts as no sales.
void TfrmLanctoDadosRZ::atualizarVendas()
{
    const Chave k = chave();
    bool existe = false;
    if (!PossuiVendas(m_loja, k.NumSerie, k.Data, existe))
        existe = false;
    m_vendas = existe;
    lblVendas->setText(existe ? QStringLiteral("Existem vendas para este ECF nesta data")
                              : QStringLiteral("Não existe venda para este ECF nesta data"));
    lblVendas->setStyleSheet(existe ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: blue; font-weight: bold;"));
    lblVendas->show();
}

// Shows the closing COO of the previous reduction next to the entry, as a reference for the
// initial COO. Without a previous one the date is blank and the number is 0.
void TfrmLanctoDadosRZ::mostrarAnterior()
{
    const QString coo = m_viz.bRedZAnterior ? QString::number(m_viz.RedZAnt.COOFinal) : QStringLiteral("0");
    const QString data = m_viz.bRedZAnterior ? m_viz.RedZAnt.DataMovimento.toString(kFormatoDataRZ) : QString();
    lblAnterior->setText(QStringLiteral("COO Final de ") + data + QStringLiteral(": ") + coo);
    lblAnterior->show();
}

// Loads the stored reduction of the key into the widgets. Uses m_ctx.Manual to choose what is
// read, so the mode must be set before the call. When the load fails the form is left as it was.
void TfrmLanctoDadosRZ::mostrarLinha()
{
    Dados d;
    qint64 controle = 0;
    if (!Carregar(m_loja, chave(), m_ctx.Manual, d, controle))
        return;
    // Kept for Salvar, which passes it to Gravar; a result of 0 does not overwrite the number
    // already held.
    if (controle > 0)
        m_ctx.Controle = controle;
    chkQuebrado->setChecked(d.Quebrado);
    // For a broken printer only the checkbox is set: its totals and rates stay blank instead of
    // showing zeros as if they had been read.
    if (!d.Quebrado && controle > 0) {
        edtCOOIni->setText(QString::number(d.COOIni));
        edtCOOFim->setText(QString::number(d.COOFim));
        edtCRO->setText(QString::number(d.CRO));
        edtVendaBruta->setText(textoValor(d.VendaBruta));
        edtGT->setText(textoValor(d.GT));
        edtDataReducao->setText(d.DataReducao.toString(kFormatoDataRZ));
        edtHoraReducao->setText(d.HoraReducao.toString(QStringLiteral("HH:mm:ss")));
        edtAT->setText(textoValor(d.AT));
        edtOPNF->setText(textoValor(d.OPNF));
        edtDesc->setText(textoValor(d.Desc));
        edtCanc->setText(textoValor(d.Canc));
        edtF1->setText(textoValor(d.F1));
        edtI1->setText(textoValor(d.I1));
        edtN1->setText(textoValor(d.N1));
        // The list is replaced whole and the grid redrawn at once, since rows are matched to
        // m_lista by position.
        m_lista = d.Aliquotas;
        preencherGrade();
    }
    atualizarVendas();
    mostrarAnterior();
}

bool TfrmLanctoDadosRZ::somenteLeitura() const
{
    return m_visualizacao;
}

// Turns the form into a viewer. The flag also makes estadoLista keep the rate buttons off and
// Cancelar close without a question.
void TfrmLanctoDadosRZ::modoVisualizacao()
{
    m_visualizacao = true;
    btSalvar->setEnabled(false);
    // Read-only instead of disabled: the fields keep taking the focus, so Enter and Esc still walk
    // through them and the hints still appear. setText from code also still works, which lets
    // mostrarLinha fill them afterwards.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(true);
    chkQuebrado->setEnabled(false);
    for (QPushButton *b : {btIncluirAliq, btSalvarAliq, btCancelarAliq, btExcluirAliq})
        b->setEnabled(false);
}

// Viewing wins over the inclusion flag, because m_ctx.Inclusao may hold either value while the
// form is read-only.
QString TfrmLanctoDadosRZ::modo() const
{
    if (m_visualizacao)
        return QStringLiteral("VISUALIZAÇÃO");
    return m_ctx.Inclusao ? QStringLiteral("INCLUSÃO") : QStringLiteral("ALTERAÇÃO");
}

void TfrmLanctoDadosRZ::mostrarModo()
{
    stbModo->setText(modo());
}

// Ends the key phase; from here the other fields accept the focus.
void TfrmLanctoDadosRZ::travarChave()
{
    // Cleared before the fields are disabled: disabling the focused one moves the focus, and the
    // filter must already see the key as closed or it could send it back or check the series
    // again.
    m_chaveAberta = false;
    for (QLineEdit *e : {edtECF, edtNumSerie, edtData, edtCRZ})
        e->setEnabled(false);
}

// Back to an empty key after the user refuses to alter an existing reduction; the sales notice
// belonged to the old key and goes too.
void TfrmLanctoDadosRZ::limparChave()
{
    for (QLineEdit *e : {edtECF, edtNumSerie, edtData, edtCRZ})
        e->clear();
    lblVendas->hide();
    edtECF->setFocus();
}

// Fills the series from the printer number on leaving the ECF field. An unknown number leaves the
// typed series alone, and a locked key or blank number does no lookup.
void TfrmLanctoDadosRZ::aoSairECF()
{
    if (!m_chaveAberta || !edtECF->isEnabled() || edtECF->text().trimmed().isEmpty())
        return;
    QString serie;
    if (SerieDoECF(m_loja, int(inteiroDoCampo(edtECF)), serie) && !serie.isEmpty())
        edtNumSerie->setText(serie);
}

// True when the series is acceptable. Otherwise the warning has been shown and the focus is back
// in the field, so the caller must not move on.
bool TfrmLanctoDadosRZ::aoSairSerie()
{
    const Falha f = ValidarNumSerie(edtNumSerie->text());
    if (f.ok())
        return true;
    avisar(f.Mensagem, edtNumSerie);
    return false;
}

// Decides the mode from the database. A key not found starts an inclusion; a found one, if the
// user agrees, opens for alteration, or for viewing when it was captured automatically or already
// exported.
void TfrmLanctoDadosRZ::ConfirmarChave()
{
    if (!m_chaveAberta || !edtCRZ->isEnabled())
        return;
    const Chave k = chave();
    Falha erro;
    Existente linha;
    if (!LanctoDadosRZ::ConfirmarChave(m_loja, k, erro, linha))
        return; // the database told its error
    if (!erro.ok()) {
        avisar(erro.Mensagem, campo(erro.campo));
        return;
    }
    if (!linha.Achou) {
        // A new reduction typed here is manual and not exported by definition, whatever flags the
        // caller passed.
        m_ctx.Inclusao = true;
        m_ctx.Manual = true;
        m_ctx.Exportado = false;
        atualizarVendas();
        // The key must be locked before the checkbox gets the focus; while it is open, eventFilter
        // sends the focus back to the CRZ.
        travarChave();
        carregarVizinhos();
        mostrarAnterior();
        chkQuebrado->setFocus();
        mostrarModo();
        return;
    }
    // Refreshed before the question, so the user sees the sales notice while deciding.
    atualizarVendas();
    if (!Untfuncoes::Confirmar(QStringLiteral("Já existem dados registrados para este ECF nesta data.\rDeseja entrar em modo de alteração? "))) {
        limparChave();
        mostrarModo();
        return;
    }
    // The stored row, not the caller, says what is allowed. If it is both automatic and exported,
    // the first message is the one shown.
    m_ctx.Inclusao = false;
    m_ctx.Manual = linha.Manual;
    m_ctx.Exportado = linha.Exportado;
    if (!linha.Manual)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os dados foram capturados automaticamente.\rVocê poderá visualizá-los, mas não será\r"
                                                      "permitida a alteração."));
    else if (linha.Exportado)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os dados já foram exportados.\rVocê poderá visualizá-los, mas não será\r"
                                                      "permitida a alteração."));
    else
        carregarVizinhos();
    travarChave();
    // Comes before mostrarLinha, so the rate grid and fields are filled with the editing already
    // closed.
    if (!linha.Manual || linha.Exportado)
        modoVisualizacao();
    mostrarLinha();
    // The checkbox is disabled when viewing, and a disabled widget cannot take the focus; the
    // first read-only field gets it then.
    if (chkQuebrado->isEnabled())
        chkQuebrado->setFocus();
    else
        edtDataReducao->setFocus();
    mostrarModo();
}

// Redraws the grid from m_lista, row i for item i, and has to follow each change of the list.
void TfrmLanctoDadosRZ::preencherGrade()
{
    // Sets the row count first, since setItem ignores rows that do not exist. The table owns the
    // items and deletes the ones it replaces.
    grdAliquotas->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i) {
        grdAliquotas->setItem(i, 0, new QTableWidgetItem(m_lista[size_t(i)].Valor.format(QStringLiteral("00.00 %"))));
        grdAliquotas->setItem(i, 1, new QTableWidgetItem(textoValor(m_lista[size_t(i)].Base)));
    }
}

// Switches the rate panel between choosing a rate (Navegar), a new one (Inserir) and an existing
// one (Editar). Delete is enabled only in Editar; save and cancel in both editing states. The rate
// itself can be typed only in Navegar.
void TfrmLanctoDadosRZ::estadoLista(EstadoLista e)
{
    m_estado = e;
    const bool ler = somenteLeitura();
    btIncluirAliq->setEnabled(!ler && e == EstadoLista::Navegar);
    btExcluirAliq->setEnabled(!ler && e == EstadoLista::Editar);
    btSalvarAliq->setEnabled(!ler && e != EstadoLista::Navegar);
    btCancelarAliq->setEnabled(!ler && e != EstadoLista::Navegar);
    edtAliquota->setReadOnly(ler || e != EstadoLista::Navegar);
    if (e == EstadoLista::Navegar) {
        // Going back to Navegar drops the row being edited and both texts, so whatever is needed
        // from the fields must be read before this call.
        m_editando = -1;
        edtAliquota->clear();
        edtBase->clear();
    }
}

// Reached by Enter on the rate, F3 or a double click. Decides from the typed rate whether a new
// item is started or an existing one opened, and then moves to the base.
void TfrmLanctoDadosRZ::EnterAliquota()
{
    // When viewing, Enter only walks on to the base.
    if (somenteLeitura()) {
        edtBase->setFocus();
        return;
    }
    // An item already open must first be saved or cancelled.
    if (m_estado != EstadoLista::Navegar)
        return;
    const Currency aliq = valorDoCampo(edtAliquota);
    // A blank or zero rate means the list is finished, so the cursor leaves it for the F1 total.
    if (aliq.isZero()) {
        edtF1->setFocus();
        return;
    }
    int indice = -1;
    // Returns an error text, or nothing and the position of the rate in m_lista, which stays
    // negative for a rate not in the list.
    const QString erro = ValidarAliquota(aliq, m_lista, m_viz, dataDoCampo(edtData), indice);
    if (!erro.isEmpty()) {
        avisar(erro, edtAliquota);
        return;
    }
    // A repeated rate opens its row instead of adding a second one. If the typed rate is the
    // second item, indice is 1, the state becomes Editar and the stored base is shown for change.
    if (indice >= 0) {
        estadoLista(EstadoLista::Editar);
        m_editando = indice;
        edtAliquota->setText(textoValor(m_lista[size_t(indice)].Valor));
        edtBase->setText(textoValor(m_lista[size_t(indice)].Base));
    } else {
        estadoLista(EstadoLista::Inserir);
        // Rewritten in the common format, so that "18" is shown with its two decimals while the
        // field is locked.
        edtAliquota->setText(textoValor(aliq));
    }
    edtBase->setFocus();
    edtBase->selectAll();
}

// Needs level 2 or higher, the same limit that SalvarAliquota and ExcluirAliquota test as below 2.
void TfrmLanctoDadosRZ::IncluirAliquota()
{
    if (m_permissao > 1) {
        EnterAliquota();
        return;
    }
    Untfuncoes::MensagemPermissaoNaoConcedida();
    estadoLista(EstadoLista::Navegar);
}

// Puts the open item in m_lista; the database is not touched until Salvar. The level is tested
// here as well, since Enter on the rate opens an item without that test.
void TfrmLanctoDadosRZ::SalvarAliquota()
{
    if (m_permissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        estadoLista(EstadoLista::Navegar);
        return;
    }
    if (m_estado == EstadoLista::Navegar)
        return;
    // Read before estadoLista clears the fields at the end.
    const Currency aliq = valorDoCampo(edtAliquota), base = valorDoCampo(edtBase);
    if (aliq <= Currency()) {
        avisar(QStringLiteral("Informe a Alíquota. "), edtAliquota);
        return;
    }
    if (base <= Currency()) {
        avisar(QStringLiteral("Base de Cálculo Inválida. "), edtBase);
        return;
    }
    // In Editar only the base changes, as the rate was locked and identifies the row. Otherwise
    // the pair goes to the end of the list.
    if (m_estado == EstadoLista::Editar && m_editando >= 0 && m_editando < int(m_lista.size()))
        m_lista[size_t(m_editando)].Base = base;
    else
        m_lista.push_back({aliq, base});
    preencherGrade();
    estadoLista(EstadoLista::Navegar);
    edtAliquota->setFocus();
}

// Removes the open item from m_lista after a confirmation. It applies only to an existing row, so
// a rate still being typed is dropped with CancelarAliquota instead.
void TfrmLanctoDadosRZ::ExcluirAliquota()
{
    if (m_permissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        estadoLista(EstadoLista::Navegar);
        return;
    }
    if (m_estado != EstadoLista::Editar || m_editando < 0 || m_editando >= int(m_lista.size()))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma Exclusão?"), false, 2))
        return;
    // The grid is redrawn and the state reset right after, because erase shifts the later rows and
    // m_editando would point to another item.
    m_lista.erase(m_lista.begin() + m_editando);
    preencherGrade();
    estadoLista(EstadoLista::Navegar);
    edtAliquota->setFocus();
}

// Leaves the list as it was: the fields are only a copy, so going back to Navegar discards the
// change.
void TfrmLanctoDadosRZ::CancelarAliquota()
{
    if (m_estado == EstadoLista::Navegar)
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar?"), false, 2))
        return;
    estadoLista(EstadoLista::Navegar);
    edtAliquota->setFocus();
}

// Saves in order: permission, checks, confirmation, writing. Each refusal returns with the dialog
// open and the typed data intact; only a successful write closes it.
void TfrmLanctoDadosRZ::Salvar()
{
    if (m_permissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    if (!btSalvar->isEnabled())
        return;
    const Chave k = chave();
    const Dados d = dados();
    // Checks the same k and d that are written below, so the record saved is the one that was
    // validated, even though a question is shown in between.
    const Falha f = Validar(m_ctx, k, d, m_viz, MDIdentity->sMOE_SIMBOLO);
    if (!f.ok()) {
        // campo has no widget for the checkbox, so that case is chosen here. The cast gives both
        // branches a common pointer type.
        avisar(f.Mensagem, f.campo == Campo::Quebrado ? chkQuebrado : static_cast<QWidget *>(campo(f.campo)));
        return;
    }
    const QString acao = m_ctx.Inclusao ? QStringLiteral("Inclusão") : QStringLiteral("Alteração");
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a ") + acao + QStringLiteral("?")))
        return;
    // Gravar works on a copy; m_ctx takes the number only after the write succeeded, so a failed
    // attempt leaves the context ready for another try.
    qint64 controle = m_ctx.Controle;
    QString erro;
    if (!Gravar(m_loja, m_ctx, k, d, controle, erro)) {
        Untfuncoes::Mensagem(kAtencao, erro);
        return;
    }
    m_ctx.Controle = controle;
    Untfuncoes::Mensagem(kAtencao, m_ctx.Inclusao ? QStringLiteral("Inclusão realizada com sucesso.")
                                                  : QStringLiteral("Alteração realizada com sucesso."));
    // Gives the Accepted result that ExibirForm turns into true.
    accept();
}

// Asks before giving up an inclusion or alteration. In viewing there is nothing to lose, so it
// closes at once.
void TfrmLanctoDadosRZ::Cancelar()
{
    if (m_visualizacao) {
        reject();
        return;
    }
    const QString acao = m_ctx.Inclusao ? QStringLiteral("Inclusão") : QStringLiteral("Alteração");
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a ") + acao + QStringLiteral("?"), false, 2))
        reject();
}

// Installed on the fields with a hint and on the two status labels. It opens the fiscal menu,
// keeps the order of entry, updates the hint and runs the checks on leaving a key field.
bool TfrmLanctoDadosRZ::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && (o == stbAjuda || o == stbModo)) {
        Untecf::MenuFiscal();
        return true;
    }
    if (e->type() == QEvent::FocusIn) {
        // Until the key is confirmed, the other fields send the focus back to the CRZ.
        const bool chave = o == edtECF || o == edtNumSerie || o == edtData || o == edtCRZ;
        // The event is consumed after the focus has moved, so the hint stays that of the CRZ. Once
        // travarChave has run, the condition is false and the fields are free.
        if (m_chaveAberta && edtCRZ->isEnabled() && !chave && m_ajuda.contains(o)) {
            edtCRZ->setFocus();
            return true;
        }
        stbAjuda->setText(m_ajuda.value(o));
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the ECF needs no test here, because aoSairECF makes its own. The series is
        // checked only while the key is open, so locking the fields raises no warning.
        if (o == edtECF)
            aoSairECF();
        else if (o == edtNumSerie && m_chaveAberta && edtNumSerie->isEnabled())
            (void)aoSairSerie(); // the warning put the focus back
    }
    return QDialog::eventFilter(o, e);
}

// Keyboard control of the form. F3 to F6 act only if their button is enabled, so the states set by
// estadoLista and modoVisualizacao hold for the keys too.
void TfrmLanctoDadosRZ::keyPressEvent(QKeyEvent *e)
{
    // The Enter of the numeric keypad arrives with KeypadModifier; without this test it would go
    // to QDialog.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_F3:
            if (btIncluirAliq->isEnabled())
                IncluirAliquota();
            return;
        case Qt::Key_F4:
            if (btExcluirAliq->isEnabled())
                ExcluirAliquota();
            return;
        case Qt::Key_F5:
            // F5 has two uses: with a rate open it saves that rate, otherwise the whole reduction.
            // The rate comes first, so one press never does both.
            if (btSalvarAliq->isEnabled())
                SalvarAliquota();
            else if (btSalvar->isEnabled())
                Salvar();
            return;
        case Qt::Key_F6:
            // Same rule for F6: it drops the open rate first, and only without one does it cancel
            // the form.
            if (btCancelarAliq->isEnabled())
                CancelarAliquota();
            else
                Cancelar();
            return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        case Qt::Key_Minus: return;
        // Goes back one field instead of closing the dialog, which is what QDialog does on Esc. It
        // stops at the emission date, the first field of the totals part.
        case Qt::Key_Escape:
            if (focusWidget() != edtDataReducao)
                focusPreviousChild();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on the CRZ completes the key, so it triggers the lookup, which sets the next
            // focus itself.
            if (focusWidget() == edtCRZ && m_chaveAberta) {
                ConfirmarChave();
                return;
            }
            // EnterAliquota also chooses the next field: the base, or F1 when the rate is blank.
            if (focusWidget() == edtAliquota) {
                EnterAliquota();
                return;
            }
            // With an invalid series the cursor stays there; moving on would take it away from the
            // field just warned about.
            if (focusWidget() == edtNumSerie && !aoSairSerie())
                return;
            focusNextChild();
            return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}
