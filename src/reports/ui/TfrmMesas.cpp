/*
 * Holds two report screens built on TelaRelatorio: table turnover, and open or closed tables and
 * cards. The first is viewed on screen: consultar turns the filter fields into a
 * Mesas::FiltroGiro, and mostrarTotais adds up the rows that came back. The second has no grid;
 * its print button checks the period, reads the rows and sends the same text lines either to the
 * fiscal printer or to an ordinary print profile. The queries, sums and line layout come from the
 * Mesas functions, while this code handles fields, messages and the order of the printing steps.
 */
#include "reports/ui/TfrmMesas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "kit/TfrmPesquisar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include "kit/GrupoOpcoes.h"

#include <QTableWidget>

using Relatorios::ColunaGrade;

namespace {

// A radio group of the report's options, its caption on the box, all options on one row.
GrupoOpcoes *escolha(QWidget *pai, QHBoxLayout *h, const QString &nome, const QString &legenda, const QStringList &itens)
{
    auto *g = new GrupoOpcoes(legenda, itens, int(itens.size()), pai);
    g->setObjectName(nome);
    // The first option starts selected, so the index later cast to an enum begins at 0.
    g->setCurrentIndex(0);
    h->addWidget(g);
    return g;
}

} // namespace

// ---- Table turnover ----

TfrmFatGiroMesa::TfrmFatGiroMesa(QWidget *parent)
    : TelaRelatorio(QStringLiteral("FRMFATGIROMESA"), QStringLiteral("Relatório de Giro de Mesa"), parent)
{
    setObjectName(QStringLiteral("frmFatGiroMesa"));
    btnImprimir->hide();
    // Digits only, and at most four of them, keep the code between 0 and 9999, so toInt cannot
    // overflow. The pattern also accepts an empty field, which means no particular table.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    filtros()->addWidget(new QLabel(QStringLiteral("Mesa"), this));
    edtCodiMesa = new QLineEdit(this);
    edtCodiMesa->setObjectName(QStringLiteral("edtCodiMesa"));
    edtCodiMesa->setValidator(digitos);
    edtCodiMesa->setMaxLength(4);
    edtCodiMesa->setFixedWidth(60);
    filtros()->addWidget(edtCodiMesa);
    btnMesa = new QPushButton(QStringLiteral("[F2]"), this);
    btnMesa->setObjectName(QStringLiteral("btnMesa"));
    btnMesa->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // Without a focus policy, a click on the button does not itself take the focus out of the code
    // field.
    btnMesa->setFocusPolicy(Qt::NoFocus);
    btnMesa->setAutoDefault(false);
    filtros()->addWidget(btnMesa);
    connect(btnMesa, &QPushButton::clicked, this, &TfrmFatGiroMesa::pesquisarMesa);
    edDescMesa = new QLineEdit(this);
    edDescMesa->setObjectName(QStringLiteral("edDescMesa"));
    edDescMesa->setReadOnly(true);
    edDescMesa->setFocusPolicy(Qt::NoFocus);
    edDescMesa->setFixedWidth(60);
    filtros()->addWidget(edDescMesa);
    conferirAoSair(edtCodiMesa, [this] { return conferirMesa(); });
    // The position of an option is its value: consultar casts the index to Mesas::OrdemGiro, so
    // the options and that enum must keep the same order.
    rgOrdenacao = escolha(this, filtros(), QStringLiteral("rgOrdenacao"), QStringLiteral("Ordenação"),
                          {QStringLiteral("Data"), QStringLiteral("Mesa"), QStringLiteral("Qtde Pessoas")});
    definirColunas({{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'},
                    {QStringLiteral("MES_CODIGO"), QStringLiteral("Mesa"), 'i'},
                    {QStringLiteral("QTDEABER"), QStringLiteral("Qtde. Abertura"), 'i'},
                    {QStringLiteral("QTDECLI"), QStringLiteral("Qtde. Cliente"), 'i'},
                    {QStringLiteral("TEMPO"), QStringLiteral("Tempo médio da mesa aberta")},
                    {QStringLiteral("TMPESSOA"), QStringLiteral("TM/Pessoa"), 'm'},
                    {QStringLiteral("VLRTOTAL"), QStringLiteral("Valor Total"), 'm'}});
    m_aberturas = adicionarTotal(QStringLiteral("lbqtdaber"), QStringLiteral("Tot. Abertura"));
    m_clientes = adicionarTotal(QStringLiteral("lbltotcli"), QStringLiteral("Tot. Clientes"));
    m_tmPessoa = adicionarTotal(QStringLiteral("lbtottmpess"), QStringLiteral("Tot. TM/Pessoa"));
    m_valor = adicionarTotal(QStringLiteral("lbtotvalor"), QStringLiteral("Tot. Valor"));
}

bool TfrmFatGiroMesa::eventFilter(QObject *o, QEvent *e)
{
    // Entering the store or the first date starts over: the table chosen goes with the result.
    if (e->type() == QEvent::FocusIn && (o == cbxLoja || o == dedInicial)) {
        edtCodiMesa->clear();
        edDescMesa->clear();
    }
    // The event still goes to the base class, whose answer decides whether it is consumed. The
    // result itself is dropped in aoEntrarFiltro, for the same two fields.
    return TelaRelatorio::eventFilter(o, e);
}

// Decides what entering a filter does to the result on screen: the final date leaves it alone, the
// store and the first date discard it, and other filters get the base class behaviour.
void TfrmFatGiroMesa::aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo)
{
    if (filtro == dedFinal)
        return;
    if (filtro != cbxLoja && filtro != dedInicial) {
        TelaRelatorio::aoEntrarFiltro(filtro, motivo);
        return;
    }
    // The stored rows, the grid rows and the flag are reset together so that they agree that there
    // is no result; setRowCount(0) keeps the columns.
    m_tabela = {};
    gridFatData->setRowCount(0);
    m_temResultado = false;
}

void TfrmFatGiroMesa::ExibirForm()
{
    Exibir<TfrmFatGiroMesa>();
}

void TfrmFatGiroMesa::pesquisarMesa()
{
    edtCodiMesa->setFocus();
    // The search hands the chosen record back through these keys, and the code below reads the
    // table from chaves[1], so MES_CODIGO must stay second.
    QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("MES_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Mesas"), {{QStringLiteral("Mesa"), QStringLiteral("MES_CODIGO")}},
                                  {{QStringLiteral("MES_CODIGO"), QStringLiteral("Mesa")}}, chaves, QStringLiteral("CADMESA"),
                                  QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), lojaEscolhida()}}))
        return;
    edtCodiMesa->setText(chaves[1].Valor);
    Relatorios::EnterNoCampo(edtCodiMesa); // the choice acts as Enter in the field
}

// Returns true for an empty field or a table that exists in the chosen store, and false when the
// read fails or the table is unknown.
bool TfrmFatGiroMesa::conferirMesa()
{
    // Cleared before any check, so a failed one cannot leave the previous table's code beside the
    // new entry.
    edDescMesa->clear();
    if (edtCodiMesa->text().isEmpty())
        return true;
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(
        {QStringLiteral("SELECT MES_CODIGO FROM CADMESA WHERE LOJ_CODIGO = :LOJA AND MES_CODIGO = :MESA"),
         {{QStringLiteral("LOJA"), lojaEscolhida()}, {QStringLiteral("MESA"), edtCodiMesa->text().toInt()}}});
    // A failed read keeps what was typed, unlike an unknown table, which empties the field.
    if (!t)
        return false;
    if (t->vazia()) {
        Relatorios::Aviso(QStringLiteral("Mesa Inexistente."));
        edtCodiMesa->clear();
        edtCodiMesa->setFocus();
        return false;
    }
    // Shows the code as stored, not as typed: 0012 is looked up as 12.
    edDescMesa->setText(t->texto(0, QStringLiteral("MES_CODIGO")));
    return true;
}

std::optional<Relatorios::Tabela> TfrmFatGiroMesa::consultar()
{
    Mesas::FiltroGiro f;
    f.loja = lojaEscolhida();
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    // An empty field becomes 0 here.
    f.mesa = edtCodiMesa->text().toInt();
    // currentIndex can be -1 when nothing is selected; max turns that into the first option.
    f.ordem = Mesas::OrdemGiro(std::max(0, rgOrdenacao->currentIndex()));
    return Mesas::ListarGiro(f);
}

void TfrmFatGiroMesa::mostrarTotais()
{
    // Works on the result already held, so the totals match the rows of the last consult.
    const Mesas::TotaisGiro s = Mesas::SomarGiro(resultado());
    m_aberturas->setText(QString::number(s.aberturas));
    m_clientes->setText(QString::number(s.clientes));
    m_tmPessoa->setText(s.tmPessoa.format(QStringLiteral("###,##0.00")));
    m_valor->setText(s.valor.format(QStringLiteral("###,##0.00")));
}

void TfrmFatGiroMesa::aposSemResultado()
{
    // The totals are those of this consult: with no rows they read zero.
    mostrarTotais();
    // Comes after the totals. If the focus was elsewhere, this also sets off the clearing that
    // eventFilter does on entering the first date.
    dedInicial->setFocus();
}

// ---- Tables and cards ----

TfrmRelMesasAberta::TfrmRelMesasAberta(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmRelMesasAberta"), QStringLiteral("Relatório de Mesas/Cartões"), parent)
{
    setObjectName(QStringLiteral("frmRelMesasAberta"));
    // This screen has no consult step, so its button and grid are hidden and printing is enabled
    // from the start instead of waiting for a result.
    m_semConsulta = true;
    btConsultar->hide();
    gridFatData->hide();
    // Both groups are used twice when printing: the index becomes the filter's enum value, so the
    // order matters, and the caption is passed on to the report lines.
    rgSituacao = escolha(this, filtros(), QStringLiteral("rgSituacao"), QStringLiteral("Situação"),
                         {QStringLiteral("Todos"), QStringLiteral("Aberta"), QStringLiteral("Fechada")});
    rgTipoVenda = escolha(this, filtros(), QStringLiteral("rgTipoVenda"), QStringLiteral("Tipo de Venda"),
                          {QStringLiteral("Todos"), QStringLiteral("Mesa"), QStringLiteral("Cartão")});
    btnImprimir->setEnabled(true);
    resize(640, 220);
}

void TfrmRelMesasAberta::ExibirForm()
{
    Exibir<TfrmRelMesasAberta>();
}

void TfrmRelMesasAberta::btnImprimirClick()
{
    auto msg = [](const QString &t) { Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), t); };
    Mesas::FiltroMesasCartoes f;
    // Fills f.inicial and f.final as well as checking them; problems are reported through msg.
    if (!Relatorios::ConferirPeriodo(dedInicial, dedFinal, msg, f.inicial, f.final))
        return;
    // Where table sales go to the fiscal printer, the report is one of its management reports.
    const bool fiscal = Untmd::gb_VendMesaFisc;
    if (!Untfuncoes::Confirmar(QStringLiteral("Emitir Relatório") + (fiscal ? QStringLiteral(" Gerencial") : QString())
                               + QStringLiteral(" \"Mesas/Cartões do Dia\"?")))
        return;
    // The installation's own store, whatever the combo shows.
    TMDCore &md = ModuloAtual();
    const int modelo = MDIdentity(md).iECF;
    f.loja = MDIdentity(md).iLojaPadrao;
    f.situacao = Mesas::Situacao(std::max(0, rgSituacao->currentIndex()));
    f.tipo = Mesas::TipoMesaCartao(std::max(0, rgTipoVenda->currentIndex()));
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), true, false, true);
    // The destructor closes the waiting notice on every way out from here on, including the early
    // returns. The returns above come before the notice is shown and have nothing to close.
    struct FecharAviso
    {
        ~FecharAviso() { Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), true, false, false); }
    } aviso;
    // Repeats until the fiscal printer validates or the operator gives up. It runs before the
    // query, so nothing is read for a printer that is not ready.
    if (fiscal)
        for (;;) {
            QString serie, data;
            if (Untecf::ValidarECF(modelo, serie, data, false, true, false, false))
                break;
            if (!Untfuncoes::Confirmar(QStringLiteral("Deseja tentar novamente?")))
                return;
        }
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(Mesas::MesasCartoes(f));
    if (!t)
        return;
    if (t->vazia()) {
        msg(QStringLiteral("Não há mesa/cartão aberto."));
        return;
    }
    // One set of lines serves both kinds of printing; the width comes from the fiscal printer
    // model even when the ordinary profile prints them.
    const QStringList linhas = Mesas::LinhasMesasCartoes(*t, f, rgTipoVenda->currentText(), rgSituacao->currentText(),
                                                         Untecf::QuantidadeColunas(modelo), fiscal);
    bool impresso = false;
    if (fiscal) {
        const bool aberto = MDIdentity(md).dDadosECF.ECF_MFD ? Untecf::AbrirRelGerencialMFD(modelo, QStringLiteral("MESAS ABERTAS"), QStringLiteral("RG"))
                                                             : Untecf::AbrirRelGerencial(modelo);
        // Nothing was opened, so the method leaves without the closing call below.
        if (!aberto)
            return;
        impresso = true;
        for (const QString &l : linhas)
            if (!Untecf::ImprTextoRelGerencial(modelo, l)) {
                // If the third of ten lines fails, the other seven are not sent, and a successful
                // closing cannot turn the result back to true.
                impresso = false;
                break;
            }
        // Closed whether every line went or not; the audit only for a whole report.
        impresso = Untecf::FuncFecharCupomNFV(modelo, QStringLiteral("RG")) && impresso;
    } else {
        // The loop itself does not change linha: the first line asks for row 1 with linha at 0,
        // and later lines move down only as Say advances it.
        impresso = Relatorios::ImprimirPerfil(91, {}, {}, [&](ArquivoImpressao &F, const tImpressora &) {
            int linha = 0;
            for (const QString &l : linhas)
                Untfuncoes::Say(linha + 1, 0, linha, F, l);
        }, false, true, nullptr, true);
    }
    // Reached with false when a line, the closing or the profile printing failed, and then no log
    // entry is written.
    if (impresso)
        MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 110, 4, QString());
}
