/*
 * Builds one of seven revenue reports: by day, hour, half hour, terminal, terminal and day,
 * operator, or operator and day. The kind given at construction picks the filters, grid columns,
 * totals, query and printed layouts. A consult reads the filters, checks them, stores the
 * statement in m_consulta and returns the rows; mostrarTotais() then sums m_tabela into m_somas
 * and fills labels found by object name. The printed template takes its parameters from those
 * labels and sums, so the totals must be filled before it is prepared. Label names therefore tie
 * together the constructor, the totals and the text layouts, and must be changed in step.
 */
#include "reports/ui/TfrmFaturamento.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

using Relatorios::CampoTexto;
using Relatorios::ColunaGrade;
using Relatorios::LayoutTexto;

namespace {

// The identity of a report: form name and title for the base class, then the numbers returned by
// numeroRelatorio() and moduloAuditoria().
struct FichaFat
{
    QString form, titulo;
    int relatorio, modulo;
};

// Takes the kind as an argument because it runs while the base class is being built, before m_tipo
// is set. The hour and half-hour reports share form name, report number and module; just the title
// tells them apart.
FichaFat fichaFat(TfrmFaturamento::Tipo t)
{
    switch (t) {
    case TfrmFaturamento::Tipo::Data:
        return {QStringLiteral("frmFatData"), QStringLiteral("Faturamento por Data"), 26, 50};
    case TfrmFaturamento::Tipo::Hora:
        return {QStringLiteral("frmFatHora"), QStringLiteral("Faturamento por Hora"), 27, 51};
    case TfrmFaturamento::Tipo::MeiaHora:
        return {QStringLiteral("frmFatHora"), QStringLiteral("Faturamento 1/2 Hora"), 27, 51};
    case TfrmFaturamento::Tipo::Pdv:
        return {QStringLiteral("frmFatPdv"), QStringLiteral("Faturamento Por Pdv Resumido"), 28, 52};
    case TfrmFaturamento::Tipo::PdvData:
        return {QStringLiteral("frmFatPdvData"), QStringLiteral("Faturamento Por PDV Por Data"), 29, 53};
    case TfrmFaturamento::Tipo::Operador:
        return {QStringLiteral("frmFatOperador"), QStringLiteral("Faturamento Por Operador de Caixa Resumido"), 30, 54};
    case TfrmFaturamento::Tipo::OperData:
        return {QStringLiteral("frmFatOperData"), QStringLiteral("Faturamento Por Operador de Caixa Por Data"), 31, 55};
    }
    // A value outside the listed kinds gets empty texts and zero numbers.
    return {};
}

// E and D shorten the layout tables below: a field or label name, `w` characters of width, `b`
// blanks in front and a format letter. E defaults to plain text and D to money, so money columns
// need no letter.
CampoTexto E(const char *c, int w, int b = 0, char f = 't') { return {QString::fromLatin1(c), QLatin1Char('E'), w, b, f}; }
CampoTexto D(const char *c, int w, int b = 0, char f = 'm') { return {QString::fromLatin1(c), QLatin1Char('D'), w, b, f}; }

// The six sale-mode columns, shared by the by-day grid and the terminal and operator grids.
// modos80() prints the same fields in the same order.
std::vector<ColunaGrade> modos()
{
    return {{QStringLiteral("BALCAO"), QStringLiteral("Balcão"), 'm'},     {QStringLiteral("DELIVERY"), QStringLiteral("Delivery"), 'm'},
            {QStringLiteral("MESA"), QStringLiteral("Mesa"), 'm'},         {QStringLiteral("CARTAO"), QStringLiteral("Cartão"), 'm'},
            {QStringLiteral("VDMANUAL"), QStringLiteral("NF.Manual"), 'm'}, {QStringLiteral("VDNFE"), QStringLiteral("NF-e"), 'm'}};
}

// The 80-column money columns of the sale modes and the total, each `w` wide.
std::vector<CampoTexto> modos80(int w)
{
    return {D("BALCAO", w), D("DELIVERY", w), D("MESA", w), D("CARTAO", w), D("VDMANUAL", w), D("VDNFE", w), D("TOTAL", w)};
}
// The totals that stand under modos80(), in the same order and width. The spellings lblTotmanual
// and lblTotnfe are those of the terminal and operator screens. The by-day screen names its labels
// lblTotManual and lblTotNFe, so textoData() lists its own totals instead of calling this.
std::vector<CampoTexto> totaisModos80(int w)
{
    return {D("lbtotbalcao", w), D("lbtotdelivery", w), D("lbtotmesa", w), D("lbtotcartao", w), D("lblTotmanual", w), D("lblTotnfe", w),
            D("lbtotgeral", w)};
}
// Returns `a` with the elements of `b` appended; `a` is a copy, so the caller's vector is
// unchanged. The type is deduced from the first argument alone, which is why that one is a typed
// vector while the second may be a bare brace list.
template <class V> V mais(V a, const V &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the by-day layouts for 40, 48 and 80 columns, in the order DefinicaoTexto takes them. The
// widths in a row and in its totals have to agree, or the totals would not stand under their
// columns.
Relatorios::DefinicaoTexto textoData()
{
    const QString t = QStringLiteral("Consulta de Faturamento Por Data");
    // After the 10 characters of the date, the totals repeat the widths of the row: 9, seven times
    // 10, 5 and 6.
    LayoutTexto l80{t, QStringLiteral("Data       Qt.Prod.    Balcao  Delivery      Mesa    Cartao NF.Manual    NF-e    Total   TC    TM"),
                    mais(std::vector<CampoTexto>{E("DATA", 10, 0, 'd'), D("TOTALPRODUTO", 9, 0, 'q')},
                         mais(modos80(10), {D("TC", 5, 0, 'i'), D("TM", 6)})),
                    {D("lbTotProduto", 9), D("lbtotbalcao", 10), D("lbtotdelivery", 10), D("lbtotmesa", 10), D("lbtotcartao", 10),
                     D("lblTotManual", 10), D("lblTotNFe", 10), D("lbtotgeral", 10), D("lbtottc", 5), D("lbtottm", 6)}};
    // The narrow rolls leave out the sale modes. The row fills the roll, 10+8+10+5+7 = 40, and the
    // totals take 8+10+5+7 = 30, leaving 10 for what stands under the date.
    LayoutTexto l40{t, QStringLiteral("Data       Qt.Prod.    Total   TC     TM"),
                    {E("DATA", 10, 0, 'd'), D("TOTALPRODUTO", 8, 0, 'q'), D("TOTAL", 10), D("TC", 5, 0, 'i'), D("TM", 7)},
                    {D("lbTotProduto", 8), D("lbtotgeral", 10), D("lbtottc", 5), D("lbtottm", 7)}};
    // The row adds up to 11+8+10+9+10 = 48. The totals give 9+10+9+10 = 38; the first is one wider
    // than its column because the date takes 11 here, so the right edges still meet.
    LayoutTexto l48{t, QStringLiteral("Data       Qt.Prod.     Total       TC        TM"),
                    {E("DATA", 11, 0, 'd'), D("TOTALPRODUTO", 8, 0, 'q'), D("TOTAL", 10), D("TC", 9, 0, 'i'), D("TM", 10)},
                    {D("lbTotProduto", 9), D("lbtotgeral", 10), D("lbtottc", 9), D("lbtottm", 10)}};
    return {l40, l48, l80};
}

// The hour and half-hour reports print the same columns; `porHora` changes just the title.
Relatorios::DefinicaoTexto textoHora(bool porHora)
{
    const QString t = porHora ? QStringLiteral("Consulta de Faturamento Por Hora") : QStringLiteral("Consulta de Faturamento 1/2 Hora");
    // The row takes 14+10+12+6+5+7 = 54 characters. The percentage has no total, so the TC total
    // is 11 wide to cover both columns (6+5). With the 14 of the label the totals also reach 54.
    LayoutTexto l40{t, QStringLiteral("Periodo         Qt.Prod.   Fat.Bruto %/Fat   TC     TM"),
                    {E("PERIODO", 14), D("TOTALPRODUTO", 10, 0, 'q'), D("FB", 12), D("PERC", 6), D("TC", 5, 0, 'i'), D("TM", 7)},
                    {D("lbTotalProduto", 10), D("lbtotal", 12), D("lbtc", 11), D("lbtm", 7)}, 14};
    // Here the row takes 14+8+11+8+7+9 = 57, and the TC total spans 8+7 = 15.
    LayoutTexto l48{t, QStringLiteral("Periodo       Qt.Prod.  Fat.Bruto   %/Fat     TC       TM"),
                    {E("PERIODO", 14), D("TOTALPRODUTO", 8, 0, 'q'), D("FB", 11), D("PERC", 8), D("TC", 7, 0, 'i'), D("TM", 9)},
                    {D("lbTotalProduto", 8), D("lbtotal", 11), D("lbtc", 15), D("lbtm", 9)}, 14};
    // The row fills the page exactly, 14+15+17+13+12+9 = 80, and the TC total spans 13+12 = 25.
    LayoutTexto l80{t, QStringLiteral("Periodo              Qt.Prod.        Fat.Bruto        %/Fat          TC       TM"),
                    {E("PERIODO", 14), D("TOTALPRODUTO", 15, 0, 'q'), D("FB", 17), D("PERC", 13), D("TC", 12, 0, 'i'), D("TM", 9)},
                    {D("lbTotalProduto", 15), D("lbtotal", 17), D("lbtc", 25), D("lbtm", 9)}, 14};
    // The slots print condensed on the narrow rolls; the 80-column page takes them plain.
    for (auto [l, largura] : {std::pair{&l40, 54}, std::pair{&l48, 57}, std::pair{&l80, 80}}) {
        // The loop goes through pointers, so it changes the three layouts themselves and not
        // copies. The numbers are the row widths worked out above; a changed column width means a
        // changed number here.
        l->comprimido = largura;
        // The label is 14 characters long, the same as the PERIODO column and the label width
        // given to the three layouts.
        l->rotulo = QStringLiteral("TOTAIS.......:");
    }
    return {l40, l48, l80};
}

// Builds the layouts of the terminal summary. The two rolls print the total alone; the wide one
// adds the sale modes, TC and TM.
Relatorios::DefinicaoTexto textoPdv()
{
    const QString t = QStringLiteral("Consulta de Faturamento Por Pdv Resumido");
    // The blanks bring the row to the roll's width: 5+2+15+8+10 = 40. The total of 30 after a
    // label of 10 ends at the same column.
    LayoutTexto l40{t, QStringLiteral("Pdv    Descricao                   Total"),
                    {D("PDV_CODIGO", 5, 0, 'i'), E("PDV_DESCRICAO", 15, 2), D("TOTAL", 10, 8)}, {D("lbtotgeral", 30)}, 10, true};
    // The same row with 8 more blanks before the total gives 48, matched by 10+38 in the totals.
    LayoutTexto l48{t, QStringLiteral("Pdv    Descricao                           Total"),
                    {D("PDV_CODIGO", 5, 0, 'i'), E("PDV_DESCRICAO", 15, 2), D("TOTAL", 10, 16)}, {D("lbtotgeral", 38)}, 10, true};
    LayoutTexto l80{t,
                    QStringLiteral("Pdv  Descricao               Balcao     Delivery         Mesa       Cartao    NF.Manual         NF-e        Total        TC          TM"),
                    mais(std::vector<CampoTexto>{D("PDV_CODIGO", 4, 0, 'i'), E("PDV_DESCRICAO", 16, 1)},
                         mais(modos80(13), {D("TC", 10, 0, 'i'), D("TM", 12)})),
                    mais(totaisModos80(13), {D("lbtottc", 10), D("lbtottm", 12)}), 22};
    // Index 2 is the counter column, the first money column. The code and description take 4+1+16
    // = 21 characters, and this blank makes them 22, the label width given to the totals. Without
    // it the totals would stand one place to the right of their columns.
    l80.linha[2].brancos = 1;
    l80.rodapeLargo = true;
    return {l40, l48, l80};
}

// Builds the layouts of one terminal's openings, a line per opening. The operator closes the line,
// so on the rolls the total stands in the middle of it and not at its end.
Relatorios::DefinicaoTexto textoPdvData()
{
    // The total ends at column 10+6+2+10 = 28, which is 10 for the label plus the 18 given to
    // lbtotgeral.
    LayoutTexto l40{QStringLiteral("Consulta Faturamento Por Pdv e por Data"), QStringLiteral("Data       Aber.       Total    Operador"),
                    {E("CAI_DATA", 10, 0, 'd'), D("CAI_ABERTURA", 6, 0, 'i'), D("TOTAL", 10, 2), E("OPERADOR", 15, 4)}, {D("lbtotgeral", 18)}};
    // Here the total ends at 10+6+3+4+10 = 33, that is 10+23.
    LayoutTexto l48{QStringLiteral("Consulta de Faturamento Por Pdv e por Data"), QStringLiteral("Data          Aber.         Total       Operador"),
                    {E("CAI_DATA", 10, 0, 'd'), D("CAI_ABERTURA", 3, 6, 'i'), D("TOTAL", 10, 4), E("OPERADOR", 15, 7)}, {D("lbtotgeral", 23)}};
    LayoutTexto l80{l48.titulo,
                    QStringLiteral("Data      Ab.       Balcao    Delivery        Mesa      Cartao   NF.Manual        NF-e       Total       TC          TM Operador       "),
                    mais(std::vector<CampoTexto>{E("CAI_DATA", 10, 0, 'd'), D("CAI_ABERTURA", 3, 0, 'i')},
                         mais(modos80(12), {D("TC", 8, 1, 'i'), D("TM", 12), E("OPERADOR", 15, 1)})),
                    mais(totaisModos80(12), {D("lbtottc", 9), D("lbtottm", 12)}), 14};
    // The date and the opening take 10+3 = 13 characters; one blank before the counter column
    // makes 14, the label width of the totals. The TC total is 9 wide because its column is 8 plus
    // a blank.
    l80.linha[2].brancos = 1;
    l80.rodapeLargo = true;
    return {l40, l48, l80};
}

// Builds the operator summary's layouts. The row sums are 3+1+22+4+10 = 40 and 3+1+25+9+10 = 48,
// with totals of 30 and 38 after the first 10 columns.
Relatorios::DefinicaoTexto textoOperador()
{
    LayoutTexto l40{QStringLiteral("Faturamento Por Operador de CX. Resumido"), QStringLiteral("Cod Operador                       Total"),
                    {D("FUN_CODIGO", 3, 0, 'i'), E("FUN_NOME", 22, 1), D("TOTAL", 10, 4)}, {D("lbtotgeral", 30)}};
    LayoutTexto l48{l40.titulo, QStringLiteral("Cod Operador                               Total"),
                    {D("FUN_CODIGO", 3, 0, 'i'), E("FUN_NOME", 25, 1), D("TOTAL", 10, 9)}, {D("lbtotgeral", 38)}};
    LayoutTexto l80{QStringLiteral("Faturamento Por Operador de Caixa Resumido"),
                    QStringLiteral("Cod Operador                 Balcao     Delivery         Mesa       Cartao    NF.Manual         NF-e        Total        TC          TM"),
                    mais(std::vector<CampoTexto>{D("FUN_CODIGO", 3, 0, 'i'), E("FUN_NOME", 17, 1)},
                         mais(modos80(13), {D("TC", 10, 0, 'i'), D("TM", 12)})),
                    mais(totaisModos80(13), {D("lbtottc", 10), D("lbtottm", 12)}), 22};
    // As on the terminal summary, 3+1+17 = 21 characters precede the counter column and this blank
    // makes them the 22 of the totals label.
    l80.linha[2].brancos = 1;
    l80.rodapeLargo = true;
    return {l40, l48, l80};
}

// Builds the layouts of one operator's revenue by day. The date is 10 wide in the three of them
// and the totals repeat the widths that follow it, so no blank has to be added to the wide one.
Relatorios::DefinicaoTexto textoOperData()
{
    LayoutTexto l40{QStringLiteral("Faturamento Por Oper. de Caixa e P/ Data"), QStringLiteral("Data       Total           TC         TM"),
                    {E("CAI_DATA", 10, 0, 'd'), D("TOTAL", 10), D("TC", 9, 0, 'i'), D("TM", 11)},
                    {D("lbtotgeral", 10), D("lbtottc", 9), D("lbtottm", 11)}};
    LayoutTexto l48{QStringLiteral("Faturamento Por Operador de Caixa Por Data"), QStringLiteral("Data       Total                    TC        TM"),
                    {E("CAI_DATA", 10, 0, 'd'), D("TOTAL", 10), D("TC", 18, 0, 'i'), D("TM", 10)},
                    {D("lbtotgeral", 10), D("lbtottc", 18), D("lbtottm", 10)}};
    LayoutTexto l80{l48.titulo,
                    QStringLiteral("Data               Balcao       Delivery           Mesa         Cartao      NF.Manual           NF-e          Total        TC          TM"),
                    mais(std::vector<CampoTexto>{E("CAI_DATA", 10, 0, 'd')}, mais(modos80(15), {D("TC", 10, 0, 'i'), D("TM", 12)})),
                    mais(totaisModos80(15), {D("lbtottc", 10), D("lbtottm", 12)})};
    l80.rodapeLargo = true;
    return {l40, l48, l80};
}

// Formats the money totals for the screen. parametrosModelo() takes the TM text from its label, so
// this mask also shapes the TM handed to the template.
QString moedaFat(Currency c)
{
    return c.format(QStringLiteral("###,##0.00"));
}

} // namespace

// Builds the filters of the kind, decides which key consults from which field, then defines the
// grid and its total labels. Filters a kind lacks stay null, and the methods below test either the
// pointer or the same kinds as here.
TfrmFaturamento::TfrmFaturamento(Tipo tipo, QWidget *parent)
    : TelaRelatorio(fichaFat(tipo).form, fichaFat(tipo).titulo, parent), m_tipo(tipo)
{
    // The pattern also accepts an empty text, so a code can be deleted again. The form owns the
    // validator, and the code and opening fields share it.
    auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    // These four kinds filter by one code, a terminal or an operator, held in the same edtCodigo
    // and edtnome pair. The other three have neither widget.
    if (tipo == Tipo::Hora || tipo == Tipo::MeiaHora || tipo == Tipo::PdvData || tipo == Tipo::OperData) {
        filtros()->addWidget(new QLabel(eOperador() ? QStringLiteral("Operador") : QStringLiteral("PDV"), this));
        edtCodigo = new QLineEdit(this);
        // The object name differs by kind although the member is the same, which matters to code
        // that finds the field by name.
        edtCodigo->setObjectName(tipo == Tipo::Hora || tipo == Tipo::MeiaHora ? QStringLiteral("edtCodigoPDV") : QStringLiteral("edtCodigo"));
        edtCodigo->setToolTip(QStringLiteral("Digite o código"));
        edtCodigo->setValidator(digitos);
        edtCodigo->setFixedWidth(50);
        filtros()->addWidget(edtCodigo);
        auto *btn = new QPushButton(QStringLiteral("[F2]"), this);
        btn->setObjectName(QStringLiteral("btnCodigo"));
        btn->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
        // With NoFocus a click does not take the focus from the field being edited, and Tab passes
        // the button by.
        btn->setFocusPolicy(Qt::NoFocus);
        connect(btn, &QPushButton::clicked, this, &TfrmFaturamento::pesquisarCodigo);
        filtros()->addWidget(btn);
        edtnome = new QLineEdit(this);
        edtnome->setObjectName(QStringLiteral("edtnome"));
        edtnome->setReadOnly(true);
        // The name is filled by conferirCodigo(), not typed, so it is kept out of the tab order.
        edtnome->setFocusPolicy(Qt::NoFocus);
        filtros()->addWidget(edtnome);
        registrarFiltro(edtCodigo);
        registrarPesquisa(edtCodigo, [this] { pesquisarCodigo(); });
        // An unknown code keeps the focus on it; a known one (or none) goes on.
        conferirAoSair(edtCodigo, [this] { return conferirCodigo(); });
        if (tipo == Tipo::PdvData || tipo == Tipo::OperData) {
            // The code comes right after the store.
            setTabOrder(cbxLoja, edtCodigo);
            // Continues the chain from the field where the previous call ended: store, code,
            // initial date. Taken in the other order the two calls would not build the same
            // sequence.
            setTabOrder(edtCodigo, dedInicial);
        }
    }
    if (tipo == Tipo::Hora || tipo == Tipo::MeiaHora) {
        filtros()->addWidget(new QLabel(QStringLiteral("Nº Abertura Caixa"), this));
        edtAbertura = new QLineEdit(this);
        edtAbertura->setObjectName(QStringLiteral("edtAbertura"));
        // Two digits at most; an empty field means no opening was asked for and becomes 0 in
        // filtro().
        edtAbertura->setMaxLength(2);
        edtAbertura->setValidator(digitos);
        edtAbertura->setFixedWidth(40);
        filtros()->addWidget(edtAbertura);
        registrarFiltro(edtAbertura);
        consultaNoEnter(edtAbertura); // the terminal and the opening come after the period: Enter consults from the last
    } else {
        consultaNoEnter(dedFinal); // the other revenue screens consult on Enter in the final date
        // The terminal and operator screens also consult on Tab there.
        if (tipo == Tipo::Pdv || tipo == Tipo::PdvData || tipo == Tipo::Operador || tipo == Tipo::OperData)
            consultaNoTab(dedFinal);
    }
    // Created for the operator summary alone. consultar() and parametrosModelo() read it after
    // testing for the same kind, so no null test is needed there.
    if (tipo == Tipo::Operador) {
        ckbValorZero = new QCheckBox(QStringLiteral("Exibir valores zerados"), this);
        ckbValorZero->setObjectName(QStringLiteral("ckbValorZero"));
        filtros()->addWidget(ckbValorZero);
    }

    // Defines columns and total labels by kind. mostrarTotais() and the text layouts refer to the
    // labels by object name, and findChild() compares names with case.
    switch (tipo) {
    case Tipo::Data:
        // Joined in three parts, in display order: date and quantity, the six sale modes, then
        // total, TC, TM and discount.
        definirColunas(mais(mais(std::vector<ColunaGrade>{{QStringLiteral("DATA"), QStringLiteral("Data"), 'd'},
                                                           {QStringLiteral("TOTALPRODUTO"), QStringLiteral("Qt.Tot.Prod."), 'q'}},
                                 modos()),
                            {{QStringLiteral("TOTAL"), QStringLiteral("Total Bruto"), 'm'},
                             {QStringLiteral("TC"), QStringLiteral("TC"), 'i'},
                             {QStringLiteral("TM"), QStringLiteral("TM"), 'm'},
                             {QStringLiteral("DESCTO"), QStringLiteral("Descto"), 'm'}}));
        adicionarTotal(QStringLiteral("lbTotProduto"), QStringLiteral("Total Produtos"));
        adicionarTotal(QStringLiteral("lbtotbalcao"), QStringLiteral("Tot. Balcão"));
        adicionarTotal(QStringLiteral("lbtotdelivery"), QStringLiteral("Tot. Delivery"));
        adicionarTotal(QStringLiteral("lbtotmesa"), QStringLiteral("Tot. Mesa"));
        adicionarTotal(QStringLiteral("lbtotcartao"), QStringLiteral("Tot. Cartão"));
        // This label and the next are spelled with capitals here, unlike lblTotmanual and
        // lblTotnfe on the terminal and operator screens; mostrarTotais() fills both spellings.
        adicionarTotal(QStringLiteral("lblTotManual"), QStringLiteral("Tot. NF. Manual"));
        adicionarTotal(QStringLiteral("lblTotNFe"), QStringLiteral("Total NF-e"));
        adicionarTotal(QStringLiteral("lbtotgeral"), QStringLiteral("Total Bruto"));
        adicionarTotal(QStringLiteral("lbtottc"), QStringLiteral("TC"));
        adicionarTotal(QStringLiteral("lbtottm"), QStringLiteral("TM"));
        adicionarTotal(QStringLiteral("lbtotdescto"), QStringLiteral("Tot. Desconto"));
        break;
    case Tipo::Hora:
    case Tipo::MeiaHora:
        definirColunas({{QStringLiteral("PERIODO"), QStringLiteral("Período")},
                        {QStringLiteral("TOTALPRODUTO"), QStringLiteral("Qtde. Tot. Produto"), 'q'},
                        {QStringLiteral("FB"), QStringLiteral("Fat. Bruto"), 'm'},
                        {QStringLiteral("PERC"), QStringLiteral("% / Total Fat."), 'p'},
                        {QStringLiteral("TC"), QStringLiteral("TC"), 'i'},
                        {QStringLiteral("TM"), QStringLiteral("TM"), 'm'}});
        // The hour reports have their own label names. The percentage column has no total, and
        // parametrosModelo() reads the TM from lbtm and not from lbtottm.
        adicionarTotal(QStringLiteral("lbTotalProduto"), QStringLiteral("Qtde. Total Produto"));
        adicionarTotal(QStringLiteral("lbtotal"), QStringLiteral("Total Fat. Bruto"));
        adicionarTotal(QStringLiteral("lbtc"), QStringLiteral("Total TC"));
        adicionarTotal(QStringLiteral("lbtm"), QStringLiteral("Média TM"));
        break;
    // Serves the four terminal and operator kinds: the leading columns depend on the kind, and the
    // sale modes and sums after them are shared.
    default: {
        std::vector<ColunaGrade> c;
        if (tipo == Tipo::Pdv)
            c = {{QStringLiteral("PDV_CODIGO"), QStringLiteral("PDV"), 'i'}, {QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição")}};
        else if (tipo == Tipo::Operador)
            c = {{QStringLiteral("FUN_CODIGO"), QStringLiteral("Cód"), 'i'}, {QStringLiteral("FUN_NOME"), QStringLiteral("Operador")}};
        else if (tipo == Tipo::PdvData)
            c = {{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'}, {QStringLiteral("CAI_ABERTURA"), QStringLiteral("Abertura"), 'i'}};
        else
            c = {{QStringLiteral("CAI_DATA"), QStringLiteral("Data"), 'd'}}; // one line per opening, shown by its day
        // The field names are the same for the four kinds; the terminal-by-day grid just has a
        // shorter caption for the total.
        c = mais(mais(c, modos()), {{QStringLiteral("TOTAL"), tipo == Tipo::PdvData ? QStringLiteral("Tot Bruto") : QStringLiteral("Total Bruto"), 'm'},
                                    {QStringLiteral("DESCTO"), QStringLiteral("Descto"), 'm'},
                                    {QStringLiteral("TC"), QStringLiteral("TC"), 'i'},
                                    {QStringLiteral("TM"), QStringLiteral("TM"), 'm'}});
        // The people and times of the opening come after the sums, so the money columns keep the
        // same order on the four grids.
        if (tipo == Tipo::PdvData)
            c = mais(c, {{QStringLiteral("OPERADOR"), QStringLiteral("Operador")}, {QStringLiteral("GERENTE"), QStringLiteral("Gerente")},
                         {QStringLiteral("CAI_HRABERTURA"), QStringLiteral("Hs Abert"), 'h'},
                         {QStringLiteral("CAI_HRREDUCAO"), QStringLiteral("Hs Red"), 'h'}});
        definirColunas(c);
        if (tipo == Tipo::PdvData)
            gridFatData->setSelectionBehavior(QAbstractItemView::SelectItems); // its cells are chosen one by one
        // These labels belong to the four kinds of this branch. The names must match
        // totaisModos80(), where the wide text layouts take their totals from.
        adicionarTotal(QStringLiteral("lbtotbalcao"), QStringLiteral("Total Balcão"));
        adicionarTotal(QStringLiteral("lbtotdelivery"), QStringLiteral("Total Delivery"));
        adicionarTotal(QStringLiteral("lbtotmesa"), QStringLiteral("Total Mesa"));
        adicionarTotal(QStringLiteral("lbtotcartao"), QStringLiteral("Total Cartão"));
        adicionarTotal(QStringLiteral("lblTotmanual"), QStringLiteral("Tot. NF Manual"));
        adicionarTotal(QStringLiteral("lblTotnfe"), QStringLiteral("Total NF-e"));
        adicionarTotal(QStringLiteral("lbtotgeral"), QStringLiteral("Total Geral"));
        adicionarTotal(QStringLiteral("lbtotdescto"), QStringLiteral("Total Desconto"));
        adicionarTotal(QStringLiteral("lbtottc"), QStringLiteral("TC"));
        adicionarTotal(QStringLiteral("lbtottm"), QStringLiteral("TM"));
    }
    }
}

void TfrmFaturamento::ExibirForm(Tipo tipo)
{
    Exibir<TfrmFaturamento>(tipo);
}

// Reads the widgets into the consult's filter. The single code field goes to the operator or to
// the terminal, depending on the kind, and the other member keeps its initial value. An empty or
// absent field gives 0.
Faturamento::Filtro TfrmFaturamento::filtro() const
{
    Faturamento::Filtro f{lojaEscolhida(), Relatorios::LerData(dedInicial->text()), Relatorios::LerData(dedFinal->text())};
    const int codigo = edtCodigo ? edtCodigo->text().toInt() : 0;
    if (eOperador())
        f.operador = codigo;
    else
        f.pdv = codigo;
    f.abertura = edtAbertura ? edtAbertura->text().toInt() : 0;
    return f;
}

// Looks the typed code up in the chosen store and shows its name. It returns true for an empty
// code or one that was found; otherwise it warns, empties code and name, takes the focus back and
// returns false.
bool TfrmFaturamento::conferirCodigo()
{
    if (!edtCodigo)
        return true;
    // Just an empty or blank text skips the lookup; a typed 0 is searched like other codes.
    if (edtCodigo->text().trimmed().isEmpty()) {
        edtnome->clear();
        return true;
    }
    // Both statements return their column as NOME, so the code below reads one field whether it
    // looked for an operator or a terminal.
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(
        eOperador() ? Relatorios::Consulta{QStringLiteral("SELECT FUN_NOME AS NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :L AND FUN_CODIGO = :C"),
                                           {{QStringLiteral("L"), lojaEscolhida()}, {QStringLiteral("C"), edtCodigo->text().toInt()}}}
                    : Relatorios::Consulta{QStringLiteral("SELECT PDV_DESCRICAO AS NOME FROM CADPDV WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :C"),
                                           {{QStringLiteral("L"), lojaEscolhida()}, {QStringLiteral("C"), edtCodigo->text().toInt()}}});
    if (t && !t->vazia()) {
        edtnome->setText(t->texto(0, QStringLiteral("NOME")));
        return true;
    }
    Relatorios::Aviso(eOperador() ? QStringLiteral("Código de Operador de Caixa Inexistente.") : QStringLiteral("PDV Inexistente."));
    edtCodigo->clear();
    edtnome->clear();
    // Comes after the warning and the clearing, so the cursor ends in an empty field ready for
    // another code.
    edtCodigo->setFocus();
    return false;
}

// Opens the search that fits the kind. The field gets the focus first, so that closing the search
// without a choice leaves the user there with the typed code intact.
void TfrmFaturamento::pesquisarCodigo()
{
    edtCodigo->setFocus();
    QVector<TChave> chaves;
    bool ok;
    if (eOperador()) {
        // The code is the second key in both branches, which lets the shared line at the end read
        // chaves[1] without knowing which search ran.
        chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("FUN_CODIGO"), {}}};
        // The list is restricted to employees of the chosen store with FUN_OPERADORCX = 'S'.
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Operadores de Caixa"), {{QStringLiteral("Nome"), QStringLiteral("FUN_NOME")}},
                                      {{QStringLiteral("FUN_NOME"), QStringLiteral("Nome"), {}}, {QStringLiteral("FUN_CODIGO"), QStringLiteral("Código"), {}}},
                                      chaves, QStringLiteral("CADFUNCIONARIO"), QStringLiteral("LOJ_CODIGO = :L AND FUN_OPERADORCX = 'S'"),
                                      {{QStringLiteral("L"), lojaEscolhida()}});
    } else {
        chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("PDV_CODIGO"), {}}};
        ok = TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDVS"), {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}},
                                      {{QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}}, {QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}}},
                                      chaves, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), lojaEscolhida()}});
    }
    if (!ok)
        return;
    edtCodigo->setText(chaves[1].Valor);
    Relatorios::EnterNoCampo(edtCodigo); // the choice acts as Enter in the field
}

// The terminal-by-day report cannot run without a terminal; the other kinds pass, the
// operator-by-day one with an empty code too.
bool TfrmFaturamento::validarFiltros()
{
    if (m_tipo == Tipo::PdvData && edtCodigo->text().trimmed().isEmpty()) {
        Relatorios::Aviso(QStringLiteral("Por favor informe o número do PDV."));
        // The name goes as well, so a description from an earlier code does not stay beside an
        // empty field.
        edtnome->clear();
        edtCodigo->setFocus();
        return false;
    }
    return true;
}

// Sets m_consulta for the kind and returns its rows. Five kinds run that statement at the end of
// the method; the hour and half-hour kinds get their rows from PorHora() and return early.
std::optional<Relatorios::Tabela> TfrmFaturamento::consultar()
{
    const Faturamento::Filtro f = filtro();
    switch (m_tipo) {
    case Tipo::Data:
        m_consulta = Faturamento::PorData(f);
        break;
    case Tipo::Hora:
    case Tipo::MeiaHora: {
        // The flag is true for whole hours and false for half hours. Both calls must receive the
        // same one, so that the statement kept and the rows shown use the same slots.
        m_consulta = Faturamento::PorFaixas(f, m_tipo == Tipo::Hora);
        std::optional<Relatorios::Tabela> t = Faturamento::PorHora(f, m_tipo == Tipo::Hora);
        // A period without revenue shows no slots: "Período sem movimentação.".
        if (t && t->soma(QStringLiteral("FB")) <= Currency())
            t->linhas.clear();
        // The rows are cleared but the table is still returned, so an empty period stays distinct
        // from a failed query, which gives no table at all.
        return t;
    }
    case Tipo::Pdv:
        m_consulta = Faturamento::PorPdv(f);
        break;
    case Tipo::PdvData:
        m_consulta = Faturamento::PorPdvData(f);
        break;
    case Tipo::Operador:
        m_consulta = Faturamento::PorOperador(f);
        break;
    case Tipo::OperData:
        m_consulta = Faturamento::PorOperadorData(f);
        break;
    }
    // A failed query leaves `t` without a value; it skips the filtering below and is returned as
    // it is.
    std::optional<Relatorios::Tabela> t = Faturamento::Executar(m_consulta);
    if (t && m_tipo == Tipo::Operador && !ckbValorZero->isChecked()) {
        // Operators without revenue are left out unless asked for.
        Relatorios::Tabela r = *t;
        // Copying the table first keeps whatever it holds besides its rows; the rows are then
        // chosen again in their original order.
        r.linhas.clear();
        // The test is for more than zero: of the totals 0, 150 and -5, the row with 150 alone
        // stays. The grid sums come from the table returned here, so rows left out do not enter
        // them.
        for (int i = 0; i < t->registros(); ++i)
            if (t->dinheiro(i, QStringLiteral("TOTAL")) > Currency())
                r.linhas.push_back(t->linhas[size_t(i)]);
        return r;
    }
    return t;
}

// Sums the table on screen and writes the results into the labels. The sums stay in m_somas
// because parametrosModelo() uses the total again for the template.
void TfrmFaturamento::mostrarTotais()
{
    m_somas = Faturamento::Somar(m_tabela);
    // A name this kind did not create is skipped, so the calls below can list the labels of
    // several screens.
    auto por = [this](const char *nome, const QString &texto) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(texto);
    };
    if (m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora) {
        por("lbTotalProduto", Currency::fromDouble(m_somas.produtos).format(Untfuncoes::MascaraQuantidadeRelatorio()));
        por("lbtotal", moedaFat(m_somas.total));
        por("lbtc", QString::number(m_somas.tc));
        por("lbtm", moedaFat(m_somas.tm));
        // The hour screens have none of the labels that follow, so their work ends here.
        return;
    }
    por("lbTotProduto", Currency::fromDouble(m_somas.produtos).format(Untfuncoes::MascaraQuantidadeRelatorio()));
    por("lbtotbalcao", moedaFat(m_somas.balcao));
    por("lbtotdelivery", moedaFat(m_somas.delivery));
    por("lbtotmesa", moedaFat(m_somas.mesa));
    por("lbtotcartao", moedaFat(m_somas.cartao));
    // The same value goes to both spellings: the first exists on the by-day screen, the second on
    // the terminal and operator ones. NF-e below works the same way.
    por("lblTotManual", moedaFat(m_somas.manual));
    por("lblTotmanual", moedaFat(m_somas.manual));
    por("lblTotNFe", moedaFat(m_somas.nfe));
    por("lblTotnfe", moedaFat(m_somas.nfe));
    por("lbtotgeral", moedaFat(m_somas.total));
    por("lbtottc", QString::number(m_somas.tc));
    por("lbtottm", moedaFat(m_somas.tm));
    por("lbtotdescto", moedaFat(m_somas.descto));
}

// The hour reports have their own message; the other kinds keep the frame's.
QString TfrmFaturamento::semResultado() const
{
    return m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora ? QStringLiteral("Período sem movimentação.") : TelaRelatorio::semResultado();
}

// Chooses where the user starts again after a consult without rows. The two by-day kinds that
// filter by a code empty code, name and period and return to the code. The hour kinds keep what
// was typed and go to the opening, and the rest go to the initial date.
void TfrmFaturamento::aposSemResultado()
{
    if (m_tipo == Tipo::PdvData || m_tipo == Tipo::OperData) {
        edtCodigo->clear();
        edtnome->clear();
        dedInicial->clear();
        dedFinal->clear();
        edtCodigo->setFocus();
    } else if (edtAbertura) {
        edtAbertura->setFocus();
    } else {
        dedInicial->setFocus();
    }
}

int TfrmFaturamento::moduloAuditoria() const
{
    return fichaFat(m_tipo).modulo;
}

int TfrmFaturamento::numeroRelatorio() const
{
    return fichaFat(m_tipo).relatorio;
}

// Collects the values handed to the printed template. It reads widgets and m_somas as they stand,
// so it has to run after a consult has filled the totals.
SqlParams TfrmFaturamento::parametrosModelo() const
{
    // The TM is passed as the text shown on screen, so print and screen agree. The result of
    // findChild() is used directly because the constructor creates lbtm on the hour kinds and
    // lbtottm on the others.
    SqlParams p{{QStringLiteral("pLoja"), cbxLoja->currentText()},
                {QStringLiteral("TM"), findChild<QLabel *>(m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora ? QStringLiteral("lbtm")
                                                                                                          : QStringLiteral("lbtottm"))
                                           ->text()}};
    if (m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora) {
        // The total goes as a value, not as the label's text.
        p.emplace_back(QStringLiteral("TotFBRep"), m_somas.total);
        p.emplace_back(QStringLiteral("PDV"), edtCodigo->text().isEmpty() ? QStringLiteral("TODOS") : edtCodigo->text());
        p.emplace_back(QStringLiteral("ABERTURA"), edtAbertura->text().isEmpty() ? QStringLiteral("TODAS") : edtAbertura->text());
    }
    if (m_tipo == Tipo::PdvData) {
        p.emplace_back(QStringLiteral("pPDVDescricao"), edtnome->text());
        // With code 3 and the name CAIXA the text is "3 - CAIXA"; without a code it is "N".
        p.emplace_back(QStringLiteral("PDV"), edtCodigo->text().isEmpty() ? QStringLiteral("N")
                                                                          : edtCodigo->text() + QStringLiteral(" - ") + edtnome->text());
    }
    if (m_tipo == Tipo::OperData) {
        p.emplace_back(QStringLiteral("NOMEOPERADOR"), edtnome->text());
        // Without a code no sale is filtered by it (the consult takes no operator); with one both
        // names carry it.
        p.emplace_back(QStringLiteral("CAI_OPERADOR"), edtCodigo->text().toInt());
        if (!edtCodigo->text().isEmpty())
            p.emplace_back(QStringLiteral("CAIOPERADOR"), edtCodigo->text().toInt());
    }
    // The template's store stays the one of the consult (its LOJ_CODIGO, the chosen store): a
    // fixed store 1 would print another store's revenue under the chosen store's name.
    if (m_tipo == Tipo::Operador)
        p.emplace_back(QStringLiteral("ZERADOS"), ckbValorZero->isChecked() ? 1 : 0);
    return p;
}

// The slots of the day are summed here, sale by sale, from the stored item values: the template
// prints them as the grid shows them.
bool TfrmFaturamento::modeloLeGrade() const
{
    return m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora;
}

// Returns the layouts of the kind. They are static, built once on the first call and shared by
// later forms, so the pointer stays valid after this form is closed. They hold label names and no
// values, which is why they can be shared.
const Relatorios::DefinicaoTexto *TfrmFaturamento::layoutTexto() const
{
    static const Relatorios::DefinicaoTexto data = textoData(), hora = textoHora(true), meia = textoHora(false), pdv = textoPdv(),
                                           pdvData = textoPdvData(), oper = textoOperador(), operData = textoOperData();
    switch (m_tipo) {
    case Tipo::Data: return &data;
    // Hour and half hour need separate objects because the title is part of the layout.
    case Tipo::Hora: return &hora;
    case Tipo::MeiaHora: return &meia;
    case Tipo::Pdv: return &pdv;
    case Tipo::PdvData: return &pdvData;
    case Tipo::Operador: return &oper;
    case Tipo::OperData: return &operData;
    }
    // No layout for a value outside the listed kinds.
    return nullptr;
}

// Describes the filter for the wide text print. The hour kinds add nothing between their two
// parts; the by-day, terminal and operator summaries have no such filter and return an empty text.
QString TfrmFaturamento::filtroTexto() const
{
    switch (m_tipo) {
    case Tipo::Hora:
    case Tipo::MeiaHora:
        return filtroHora(QString());
    case Tipo::PdvData:
        return QStringLiteral("Pdv.: ") + edtCodigo->text() + QLatin1Char(' ') + edtnome->text();
    case Tipo::OperData:
        return QStringLiteral("Operador.: ") + edtCodigo->text() + QLatin1Char(' ') + edtnome->text();
    default:
        return {};
    }
}

// Joins the terminal and opening parts, with `antesAbertura` between them. Each part ends in a
// blank, so they do not run together: terminal 3 without an opening gives "PDV: 3 ABERTURA: TODAS
// ". With five blanks passed in, six separate the 3 from "ABERTURA".
QString TfrmFaturamento::filtroHora(const QString &antesAbertura) const
{
    return (edtCodigo->text().isEmpty() ? QStringLiteral("PDV: TODOS ") : QStringLiteral("PDV: ") + edtCodigo->text() + QLatin1Char(' ')) +
           antesAbertura +
           (edtAbertura->text().isEmpty() ? QStringLiteral("ABERTURA: TODAS ") : QStringLiteral("ABERTURA: ") + edtAbertura->text() + QLatin1Char(' '));
}

// On the narrow rolls the opening part of the by-hour filter stands five blanks further on.
QString TfrmFaturamento::filtroTextoEstreito() const
{
    // Same content as the wide text, with a longer dotted caption.
    if (m_tipo == Tipo::PdvData)
        return QStringLiteral("Pdv.....: ") + edtCodigo->text() + QLatin1Char(' ') + edtnome->text();
    // The kinds other than the hour ones, the operator by day included, return an empty text here.
    return m_tipo == Tipo::Hora || m_tipo == Tipo::MeiaHora ? filtroHora(QString(5, QLatin1Char(' '))) : QString();
}
