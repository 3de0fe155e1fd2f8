/*
 * Narrows a store's sales by period, cash opening, sale type, operator, group and product, and
 * shows them as a grid with one column for each of up to five terminals. The constructor ties the
 * filters to code descriptors; on a consult, filtro() gathers the fields and consultar() keeps the
 * outcome in m_mapa. The cell masks, the totals and both print routes then read m_mapa, so the
 * figures printed are those of the last consult. A printer profile set for Windows takes the
 * template route, any other the 80-column text route.
 */
#include "reports/ui/TfrmConsMapaVenda.h"
#include "core/startup/Pastas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "printing/ArquivoImpressao.h"
#include "printing/PacoteDados.h"
#include "printing/RelatorioWindows.h"
#include "printing/Untfuncoes_impressora.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

using Relatorios::ColunaGrade;

namespace {

// The position in this list is what filtro() passes on as the sale type: "(TODAS)" goes as 0 and
// "MESA" as 3. imprimirModelo() keeps a second list in the same order, so an entry moved or
// inserted here must be moved or inserted there too.
const QStringList kTipos{QStringLiteral("(TODAS)"), QStringLiteral("BALCÃO"),    QStringLiteral("DELIVERY"), QStringLiteral("MESA"),
                         QStringLiteral("CARTÃO"),  QStringLiteral("NF.MANUAL"), QStringLiteral("NF-E")};

// Builds the box that shows the name found for a code. It is read-only and takes no focus, so Tab
// passes it by and its text comes from the code's check or is cleared along with the code.
QLineEdit *descricao(QWidget *pai, QHBoxLayout *h, const QString &nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(largura);
    h->addWidget(e);
    return e;
}

} // namespace

// Works in stages that lean on one another: first the fields, then the descriptors that hold
// pointers to them, then the checks run on leaving a field, and last the totals.
TfrmConsMapaVenda::TfrmConsMapaVenda(QWidget *parent)
    : TelaRelatorio(QStringLiteral("frmConsMapaVenda"), QStringLiteral("Consulta de Mapa de Venda"), parent)
{
    setObjectName(QStringLiteral("frmConsMapaVenda"));
    m_textos.loja = QStringLiteral("Selecione um loja.");
    m_textos.inicial = QStringLiteral("Data inicial inválida.");
    m_textos.final = QStringLiteral("Data final inválida.");
    // A date that the check refuses gets the focus back with its text left as typed.
    m_dataRecusadaSemSelecao = true;
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("Abertura"), this));
    edtAbertura = Relatorios::campoNumerico(this, QStringLiteral("edtAbertura"), 2);
    edtAbertura->setFixedWidth(40);
    h->addWidget(edtAbertura);
    h->addWidget(new QLabel(QStringLiteral("Tipo Venda"), this));
    cbxTipoVenda = new QComboBox(this);
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    cbxTipoVenda->addItems(kTipos);
    h->addWidget(cbxTipoVenda);
    h = novaLinhaFiltros();
    h->addWidget(new QLabel(QStringLiteral("Operador"), this));
    // Nine digits at most: 999999999 still fits the int that CampoCodigo::valor() converts to,
    // while ten digits could exceed it and make toInt() return 0.
    edtOperador = Relatorios::campoNumerico(this, QStringLiteral("edtOperador"), 9);
    // campoNumerico() would make a nine-digit field 90 pixels wide (9 * 10); 60 leaves room on the
    // row for three codes and their names.
    edtOperador->setFixedWidth(60);
    h->addWidget(edtOperador);
    edtnome = descricao(this, h, QStringLiteral("edtnome"), 160);
    h->addWidget(new QLabel(QStringLiteral("Grupo"), this));
    edtGrupo = Relatorios::campoNumerico(this, QStringLiteral("edtGrupo"), 9);
    edtGrupo->setFixedWidth(60);
    h->addWidget(edtGrupo);
    edtdescricao = descricao(this, h, QStringLiteral("edtdescricao"), 160);
    h->addWidget(new QLabel(QStringLiteral("Produto"), this));
    edtProduto = Relatorios::campoNumerico(this, QStringLiteral("edtProduto"), 9);
    edtProduto->setFixedWidth(60);
    h->addWidget(edtProduto);
    edtdescricaoproduto = descricao(this, h, QStringLiteral("edtdescricaoproduto"), 200);
    for (QWidget *w : {static_cast<QWidget *>(edtAbertura), static_cast<QWidget *>(cbxTipoVenda), static_cast<QWidget *>(edtOperador),
                       static_cast<QWidget *>(edtGrupo), static_cast<QWidget *>(edtProduto)})
        registrarFiltro(w);
    // Enter moves on through the period, the opening, the sale type, the operator and the group;
    // in the product it does nothing (the consult is F2's).
    nadaNoEnter(edtProduto);

    // The operator, group and product are checked and looked up in the store chosen in the combo,
    // the store whose sales are mapped (choosing it makes it the store the program works on): a
    // code accepted here always belongs to the store reported, and a lookup never lists another
    // store's registry.
    auto lojaCombo = [this] { return lojaEscolhida(); };
    // :L is filled from lojaCombo whenever the code is checked or looked up, so a store changed
    // later is followed. The condition also asks for FUN_OPERADORCX = 'S', so the code of an
    // employee without that mark is told as nonexistent.
    m_operador = {edtOperador, edtnome, QStringLiteral("Consulta de Operadores de Caixa"), QStringLiteral("CADFUNCIONARIO"),
                  QStringLiteral("FUN_CODIGO"), QStringLiteral("FUN_NOME"), QStringLiteral("LOJ_CODIGO = :L AND FUN_OPERADORCX = 'S'"),
                  QStringLiteral("Código do Operador inexistente."), lojaCombo, {}};
    m_operador.rotuloNome = QStringLiteral("Nome"); // operators are looked up by their name
    m_grupo = {edtGrupo, edtdescricao, QStringLiteral("Consulta de Grupo de Produtos"), QStringLiteral("CADGRUPOPRODUTO"),
               QStringLiteral("GRP_CODIGO"), QStringLiteral("GRP_DESCRICAO"), QStringLiteral("LOJ_CODIGO = :L"),
               QStringLiteral("Código de Grupo de Produto inexistente."), lojaCombo, {}};
    // This condition is just the starting one: restringirProdutoAoGrupo() rewrites it before a
    // check or an F2 lookup.
    m_produto = {edtProduto, edtdescricaoproduto, QStringLiteral("Consulta de Produtos"), QStringLiteral("CADPRODUTO"),
                 QStringLiteral("PRO_CODIGO"), QStringLiteral("PRO_DESCRICAO"), QStringLiteral("LOJ_CODIGO = :L"),
                 QStringLiteral("Código do Produto inexistente."), lojaCombo, {}};
    conferirAoSair(edtOperador, [this] { return conferirOperador(); });
    // The product was accepted under the previous group, so its code and name go as soon as the
    // group's text changes, also when a lookup writes it. The group's own name is cleared here
    // just for an emptied field; for a new code it is replaced by the check on leaving.
    connect(edtGrupo, &QLineEdit::textChanged, this, [this] {
        edtProduto->clear();
        edtdescricaoproduto->clear();
        if (edtGrupo->text().isEmpty())
            edtdescricao->clear();
    });
    conferirAoSair(edtGrupo, [this] { return conferirGrupo(); });
    // Goes through conferirProduto() and not straight to m_produto.conferir(), because the
    // condition has to be rebuilt from the group as it stands at that moment.
    conferirAoSair(edtProduto, [this] { return conferirProduto(); });

    // The panels are numbered from 1, the arrays from 0: pnlPDV1 belongs to index 0 and pnlPDV5 to
    // index 4. adicionarTotal() gives back the label of the value; its caption is a second label,
    // found by the prefix "lbl_" before the same name, so the two strings must change together.
    for (int n = 0; n < 5; ++n) {
        m_totalPdv[size_t(n)] = adicionarTotal(QStringLiteral("pnlPDV%1").arg(n + 1), QStringLiteral("PDV 0"));
        lblPDV[size_t(n)] = findChild<QLabel *>(QStringLiteral("lbl_pnlPDV%1").arg(n + 1));
    }
    m_canc = adicionarTotal(QStringLiteral("TOTCANC"), QStringLiteral("Canc."));
    lblTotQtde = adicionarTotal(QStringLiteral("lblTotQtde"), QStringLiteral("Qtd Total"));
    m_valor = adicionarTotal(QStringLiteral("TOTVALOR"), MDIdentity(ModuloAtual()).sMOE_SIMBOLO + QStringLiteral(" Valor"));
    // Must stay last: the override reads lblTotQtde and hides the labels of both arrays, which
    // therefore have to exist.
    limparResultado();
}

void TfrmConsMapaVenda::ExibirForm()
{
    TelaRelatorio::Exibir<TfrmConsMapaVenda>();
}

// Rewrites the condition that the product's check and lookup share. Group 12 adds "AND GRP_CODIGO
// = 12"; an empty group field gives -1 from valor(), and then, as with a typed 0, just the store
// limits the products.
void TfrmConsMapaVenda::restringirProdutoAoGrupo()
{
    const int grupo = m_grupo.valor();
    m_produto.condicao = grupo > 0 ? QStringLiteral("LOJ_CODIGO = :L AND GRP_CODIGO = %1").arg(grupo) : QStringLiteral("LOJ_CODIGO = :L");
}

bool TfrmConsMapaVenda::conferirProduto()
{
    // The product must belong to the group typed, when one is.
    restringirProdutoAoGrupo();
    return m_produto.conferir();
}

// An empty code is -1 in valor() and max() raises it to 0, the value that an empty opening also
// gets from toInt(). This filter therefore does not tell a typed 0 from an empty field.
MapaVendas::Filtro TfrmConsMapaVenda::filtro() const
{
    MapaVendas::Filtro f;
    f.loja = MDIdentity(ModuloAtual()).iLOJ_CODIGO;
    f.inicial = Relatorios::LerData(dedInicial->text());
    f.final = Relatorios::LerData(dedFinal->text());
    f.abertura = edtAbertura->text().toInt();
    f.tipoVenda = cbxTipoVenda->currentIndex();
    f.operador = std::max(0, m_operador.valor());
    f.grupo = std::max(0, m_grupo.valor());
    f.produto = std::max(0, m_produto.valor());
    return f;
}

// Nothing is assigned to m_mapa when Montar() gives no map. The columns are defined anew on each
// consult because the terminals, and with them the captions and the visible columns, come from the
// map itself.
std::optional<Relatorios::Tabela> TfrmConsMapaVenda::consultar()
{
    std::optional<MapaVendas::Mapa> m = MapaVendas::Montar(filtro());
    if (!m)
        return std::nullopt;
    m_mapa = std::move(*m);
    std::vector<ColunaGrade> colunas{{QStringLiteral("PRO_CODIGO"), QStringLiteral("Cód."), 'i'},
                                     {QStringLiteral("PRODUTONIVEL"), QStringLiteral("Descrição")},
                                     {QStringLiteral("PRO_UNIDADE"), QStringLiteral("Un.")}};
    // Hidden terminals get a column too, with the visible flag off. The positions behind them are
    // then fixed: the terminals are columns 3 to 7, CANC is 8 and QTDE 9, which aposResultado()
    // counts on.
    for (int n = 0; n < 5; ++n)
        colunas.push_back({QStringLiteral("PDV%1").arg(n + 1), m_mapa.rotulo(n), 'q', m_mapa.colunaVisivel(n)});
    colunas.push_back({QStringLiteral("CANC"), QStringLiteral("Canc."), 'q'});
    colunas.push_back({QStringLiteral("QTDE"), QStringLiteral("Qtd Total"), 'q'});
    colunas.push_back({QStringLiteral("VIT_VLRUNIT"), QStringLiteral("$ Valor"), 'm'});
    colunas.push_back({QStringLiteral("PERCQTDE"), QStringLiteral("%Qtd."), 'p'});
    colunas.push_back({QStringLiteral("PERCVALOR"), QStringLiteral("%Valor"), 'p'});
    definirColunas(colunas);
    return m_mapa.tabela;
}

// semResultado() returns an empty text in this class, so the notice comes from here, and just when
// the map itself reports that there was no movement.
void TfrmConsMapaVenda::aposSemResultado()
{
    limparResultado();
    if (m_mapa.semMovimento)
        Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há movimentação."));
}

void TfrmConsMapaVenda::aposResultado()
{
    // Quantities with three decimals: the terminals and the cancellations in their mask, the total
    // in the store's quantity mask.
    const QString qtde = Untfuncoes::MascaraQTDE();
    // The cells are already filled at this point; this pass replaces the text of the quantity
    // columns from the map's own values, leaving the first three columns and those after QTDE as
    // they are.
    for (int i = 0; i < gridFatData->rowCount(); ++i)
        for (int coluna = 3; coluna <= 9; ++coluna) {
            // Column 3 gives PDV1 and column 7 gives PDV5 (column minus 2). The grid row serves as
            // the row of m_mapa.tabela, so both must still be in the order the consult delivered.
            const QString campo = coluna <= 7 ? QStringLiteral("PDV%1").arg(coluna - 2) : coluna == 8 ? QStringLiteral("CANC") : QStringLiteral("QTDE");
            if (QTableWidgetItem *it = gridFatData->item(i, coluna))
                it->setText(m_mapa.tabela.dinheiro(i, campo).format(coluna == 9 ? qtde : QStringLiteral("##,##0.000")));
        }
    // Measured again after the rewrite, since the new masks change the length of the texts.
    gridFatData->resizeColumnsToContents();
}

void TfrmConsMapaVenda::mostrarTotais()
{
    // Only the totals of the terminals shown; the hidden ones leave no gap.
    for (int n = 0; n < 5; ++n) {
        QLabel *total = m_totalPdv[size_t(n)];
        const bool visivel = m_mapa.colunaVisivel(n);
        total->setVisible(visivel);
        lblPDV[size_t(n)]->setVisible(visivel);
        // A hidden terminal keeps its old text, which no one sees; it is written again on the next
        // consult that shows it.
        if (!visivel)
            continue;
        total->setText(m_mapa.totalPdv[size_t(n)].format(QStringLiteral("##,##0.000")));
        lblPDV[size_t(n)]->setText(m_mapa.rotulo(n));
    }
    m_canc->setText(m_mapa.totalCanc.format(QStringLiteral("##,##0.000")));
    // This mask has no thousands separator, unlike that of the terminals and the cancellations, so
    // 1234.5 is grouped there and not here.
    lblTotQtde->setText(m_mapa.totalQtde.format(QStringLiteral("#####0.000")));
    m_valor->setText(m_mapa.totalValor.format(QStringLiteral("##,##0.00")));
}

void TfrmConsMapaVenda::limparResultado()
{
    // Taken before the base method runs, which may reset the totals, and put back right after it;
    // in the other order the reset text would be what is kept.
    const QString quantidade = lblTotQtde->text();
    TelaRelatorio::limparResultado();
    lblTotQtde->setText(quantidade);
    // No result: the terminal totals hidden; the total quantity keeps its last text.
    for (int n = 0; n < 5; ++n) {
        m_totalPdv[size_t(n)]->hide();
        lblPDV[size_t(n)]->hide();
    }
}

// Confirmation comes first, then the printer profile picks the route. The question about 80
// columns belongs to the text route, so a template print does not ask it.
void TfrmConsMapaVenda::btnImprimirClick()
{
    if (!btnImprimir->isEnabled() || !temResultado())
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
        return;
    tImpressora imp;
    Untfuncoes::DadosImpressora(numeroRelatorio(), imp);
    if (imp.ImpWindows) {
        imprimirModelo(imp);
        return;
    }
    // Column type 3 is the one that takes this layout without a further question; in the operator
    // report below the frame's other screens, types 1 and 2 stand for 40 and 48 columns.
    if (imp.TipoColuna != 3 &&
        !Untfuncoes::Confirmar(QStringLiteral("Este relatório é configurado para impressão em 80 colunas ou superior.\rDeseja imprimir mesmo assim?")))
        return;
    const MapaVendas::Filtro f = filtro();
    const MapaVendas::Cabecalho cab{cbxLoja->currentText(), dedInicial->text(), dedFinal->text(), f.tipoVenda};
    (void)Relatorios::ImprimirPerfil(
        numeroRelatorio(), {}, {},
        [&](ArquivoImpressao &F, const tImpressora &perfil) {
            Controle::Escrita e{F};
            MapaVendas::Escrever80(e, m_mapa, cab, perfil);
            e.mesma(Untfuncoes::EjectImpressora());
            // The blank lines are written just for a profile that has a cutter command, one for
            // each unit of AjusteBobina (4 gives four, 0 gives none). They go before the command
            // so that the paper has moved on when the cut comes.
            if (!Untfuncoes::Empty(perfil.CMDGuilhotina)) {
                for (int i = 0; i < perfil.AjusteBobina; ++i)
                    e.nova(QString());
                e.nova(perfil.CMDGuilhotina);
            }
        },
        false, true, nullptr, true);
    // The selection returns to the first row after printing; an empty grid has no row 0 to select.
    if (gridFatData->rowCount() > 0)
        gridFatData->selectRow(0);
}

void TfrmConsMapaVenda::imprimirModelo(const tImpressora &imp)
{
    // The template reads the map's rows from "MapaVendas.xml" in the data folder, written
    // whole before it runs; no statement is handed to it.
    const QString caminho = Untfuncoes::CaminhoRelatorioWindows(imp.ImpArquivo);
    if (!QFileInfo::exists(caminho)) {
        Relatorios::Aviso(QStringLiteral("Arquivo: ") + caminho + QStringLiteral("\nnão encontrado."));
        return;
    }
    RelatorioWindows &r = Untfuncoes::Report();
    QString erro;
    if (!r.Carregar(caminho, erro)) {
        Relatorios::Aviso(erro);
        return;
    }
    // A template that names its own data file gets the rows there; otherwise they go to the
    // default packet in the folder the program writes to.
    const QString dados = r.arquivoDados().isEmpty()
                              ? Pastas::gravacao(MDIdentity(ModuloAtual()), QStringLiteral("MapaVendas.xml"))
                              : r.arquivoDados();
    // Removes the rows of an earlier print first, so that none are left behind if the write below
    // fails.
    QFile::remove(dados);
    if (!PacoteDados::Gravar(dados, {m_mapa.tabela.campos, m_mapa.tabela.linhas}, erro)) {
        Relatorios::Aviso(erro);
        return;
    }
    // Same order as kTipos, one text for each entry, since the combo's index picks from both.
    static const char *const tipos[] = {" TODAS ", " BALCÃO ", " DELIVERY ", " MESA ", " CARTÃO ", " NF.MANUAL ", " NF-E "};
    auto texto = [](const QString &t) { return SqlValue(t); };
    // Code 5 with the name ANA and the separator "-" gives "5-ANA"; an empty code gives the word
    // passed for "all" instead.
    auto codigoNome = [](QLineEdit *codigo, QLineEdit *nome, const QString &sep, const QString &todos) {
        return codigo->text().trimmed().isEmpty() ? todos : codigo->text().trimmed() + sep + nome->text().trimmed();
    };
    // A combo with nothing chosen has index -1; clamp() makes it 0, " TODAS ", and keeps any index
    // inside the seven texts.
    const int tipo = std::clamp(cbxTipoVenda->currentIndex(), 0, 6);
    const SqlParams parametros{
        {QStringLiteral("pLoja"), texto(cbxLoja->currentText())},
        {QStringLiteral("DATAINICIAL"), texto(dedInicial->text())},
        {QStringLiteral("DATAFINAL"), texto(dedFinal->text())},
        {QStringLiteral("ABERTURA"), texto(edtAbertura->text().trimmed().isEmpty() ? QStringLiteral("TODAS") : edtAbertura->text().trimmed())},
        {QStringLiteral("TIPOVENDA"), texto(QString::fromUtf8(tipos[tipo]))},
        {QStringLiteral("OPERADOR"), texto(codigoNome(edtOperador, edtnome, QStringLiteral("-"), QStringLiteral("TODOS")))},
        {QStringLiteral("GRUPO"), texto(codigoNome(edtGrupo, edtdescricao, QStringLiteral(" - "), QStringLiteral("TODOS")))},
        {QStringLiteral("PRODUTO"), texto(codigoNome(edtProduto, edtdescricaoproduto, QStringLiteral(" - "), QStringLiteral("TODOS")))},
        {QStringLiteral("TOTAL_QTDE"), m_mapa.totalQtde},
        {QStringLiteral("TOTAL_CANC"), m_mapa.totalCanc},
        {QStringLiteral("TOTAL_VALOR"), m_mapa.totalValor},
    };
    for (const auto &[nome, valor] : parametros)
        (void)r.DefinirParametro(nome, valor); // a template need not show every value
    // The parameters count from 1, the arrays from 0. Each terminal's number is sent, but its
    // total just when it is above zero, so for a terminal without sales TOTAL_PDVn is not set
    // here.
    for (int n = 0; n < 5; ++n) {
        (void)r.DefinirParametro(QStringLiteral("PDV%1").arg(n + 1), texto(QString::number(m_mapa.pdv[size_t(n)])));
        if (m_mapa.totalPdv[size_t(n)] > Currency())
            (void)r.DefinirParametro(QStringLiteral("TOTAL_PDV%1").arg(n + 1), m_mapa.totalPdv[size_t(n)]);
    }
    Untfuncoes::ImprimirWindows(caminho, imp.ImpPreview);
}

// F2 alone opens the lookup of the code field that has the focus. With Shift, Ctrl or Alt held, or
// with the focus elsewhere, the key goes on to the frame.
void TfrmConsMapaVenda::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && e->key() == Qt::Key_F2) {
        QWidget *f = focusWidget();
        if (f == edtOperador || f == edtGrupo || f == edtProduto) {
            Relatorios::CampoCodigo &c = f == edtOperador ? m_operador : f == edtGrupo ? m_grupo : m_produto;
            // Run for whichever field has the focus; it changes just the product's condition,
            // which pesquisar() reads when the product is the one looked up.
            restringirProdutoAoGrupo();
            (void)c.pesquisar(); // the code chosen acts as Enter in its field (in the product, Enter does nothing)
            return;
        }
    }
    TelaRelatorio::keyPressEvent(e);
}
