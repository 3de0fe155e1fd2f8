#include "reports/ui/TfrmFlashVendas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QLineEdit *campoFlash(QWidget *pai, QHBoxLayout *h, const QString &nome, int largura, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    } else {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    }
    h->addWidget(e);
    return e;
}

} // namespace

TfrmFlashVendas::TfrmFlashVendas(QWidget *parent) : TelaRelatorio(QStringLiteral("frmFlashVendas"), QStringLiteral("Flash de Vendas"), parent)
{
    setObjectName(QStringLiteral("frmFlashVendas"));
    semPeriodo();
    btnImprimir->hide();
    m_consultaSemEspera = true; // the day's summary comes without the wait box
    // Every figure is the terminal's own store's (iLojaPadrao): the combo only sets the store
    // worked on, so the consult asks for none.
    m_exigeLoja = false;
    // Shown on a chosen store, the store's choice runs and the screen starts on the terminal.
    abrirAposLoja();
    QHBoxLayout *h = filtros();
    h->addWidget(new QLabel(QStringLiteral("Data"), this));
    edtdata = campoFlash(this, h, QStringLiteral("edtdata"), 90, true);
    h->addWidget(new QLabel(QStringLiteral("PDV"), this));
    edtCodigo = campoFlash(this, h, QStringLiteral("edtCodigo"), 50);
    h->addWidget(new QLabel(QStringLiteral("Abertura"), this));
    cbxabertura = new QComboBox(this);
    cbxabertura->setObjectName(QStringLiteral("cbxabertura"));
    cbxabertura->setEditable(true);
    cbxabertura->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), cbxabertura));
    h->addWidget(cbxabertura);
    h = novaLinhaFiltros();
    h->addWidget(new QLabel(QStringLiteral("Grupo"), this));
    edtCodGrupo = campoFlash(this, h, QStringLiteral("edtCodGrupo"), 50);
    edtdescgrupo = campoFlash(this, h, QStringLiteral("edtdescgrupo"), 160, true);
    h->addWidget(new QLabel(QStringLiteral("Produto"), this));
    edtCodProd = campoFlash(this, h, QStringLiteral("edtCodProd"), 60);
    edtdescproduto = campoFlash(this, h, QStringLiteral("edtdescproduto"), 200, true);
    chkagrupado = new QCheckBox(QStringLiteral("Agrupado"), this);
    chkagrupado->setObjectName(QStringLiteral("chkagrupado"));
    h->addWidget(chkagrupado);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(cbxabertura), static_cast<QWidget *>(edtCodGrupo),
                       static_cast<QWidget *>(edtCodProd), static_cast<QWidget *>(chkagrupado)})
        registrarFiltro(w);
    // Enter in a code checks it, and the check says where the focus goes (the openings, the next
    // code, the consult), so the Enter ends there; leaving a code checks nothing, an empty one only
    // clears what depends on it.
    conferirNoEnter(edtCodigo, [this] { return conferirPDV(); });
    conferirNoEnter(edtCodGrupo, [this] { return conferirGrupo(); });
    conferirNoEnter(edtCodProd, [this] {
        if (conferirProduto())
            btConsultarClick();
        return false; // the consult (or the refused code) took the Enter
    });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (edtCodigo->text().isEmpty())
            cbxabertura->clear();
    });
    connect(edtCodGrupo, &QLineEdit::editingFinished, this, [this] {
        if (edtCodGrupo->text().isEmpty())
            edtdescgrupo->clear();
    });
    connect(edtCodProd, &QLineEdit::editingFinished, this, [this] {
        if (edtCodProd->text().isEmpty())
            edtdescproduto->clear();
    });
    connect(chkagrupado, &QCheckBox::clicked, this, [this] { btConsultarClick(); });
    // F2 in a code field: its search; the code chosen goes into the field with an Enter, which
    // checks it as a typed one.
    const auto pesquisa = [this](QLineEdit *campo, const QString &titulo, const QString &tabela, const QString &descricao,
                                 const QString &codigo) {
        registrarPesquisa(campo, [=, this] {
            QVector<TChave> chaves = {{QStringLiteral("LOJ_CODIGO"), {}}, {codigo, {}}};
            if (!TfrmPesquisar::Pesquisar(titulo, {{QStringLiteral("Descrição"), descricao}},
                                          {{descricao, QStringLiteral("Descrição"), {}}, {codigo, QStringLiteral("Código"), {}}}, chaves, tabela,
                                          QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), MDIdentity(ModuloAtual()).iLojaPadrao}}))
                return;
            campo->setText(chaves[1].Valor);
            Relatorios::EnterNoCampo(campo);
        });
    };
    pesquisa(edtCodigo, QStringLiteral("Consulta de PDVS"), QStringLiteral("CADPDV"), QStringLiteral("PDV_DESCRICAO"), QStringLiteral("PDV_CODIGO"));
    pesquisa(edtCodGrupo, QStringLiteral("Consulta de Grupo de Produto"), QStringLiteral("CADGRUPOPRODUTO"), QStringLiteral("GRP_DESCRICAO"),
             QStringLiteral("GRP_CODIGO"));
    pesquisa(edtCodProd, QStringLiteral("Consulta de Produtos"), QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_DESCRICAO"),
             QStringLiteral("PRO_CODIGO"));
    definirColunas({{QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), 'i'},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                    {QStringLiteral("VIT_VLRUNIT"), QStringLiteral("Valor Unitário"), 'm'},
                    {QStringLiteral("QTDES"), QStringLiteral("Quantidade"), 'q'},
                    {QStringLiteral("VALOR"), QStringLiteral("Valor (R$)"), 'm'}});
    for (const auto &[nome, legenda] : std::vector<std::pair<QString, QString>>{{QStringLiteral("lbtotbalcao"), QStringLiteral("Balcão")},
                                                                              {QStringLiteral("lbtotdelivery"), QStringLiteral("Delivery")},
                                                                              {QStringLiteral("lbtotmesa"), QStringLiteral("Mesa")},
                                                                              {QStringLiteral("lbtotcartao"), QStringLiteral("Cartão")},
                                                                              {QStringLiteral("lblTotManual"), QStringLiteral("NF.Manual")},
                                                                              {QStringLiteral("lblTotNFe"), QStringLiteral("NF-e")}})
        m_tipos.push_back(adicionarTotal(nome, legenda));
    m_total = adicionarTotal(QStringLiteral("lbtotgeral"), QStringLiteral("Total Geral:"));
    m_clientes = adicionarTotal(QStringLiteral("lbtotcliente"), QStringLiteral("Total Clientes:"));
    m_ticket = adicionarTotal(QStringLiteral("lbticket"), QStringLiteral("Ticket Médio:"));
}

void TfrmFlashVendas::ExibirForm(bool)
{
    TfrmFlashVendas t;
    if (!t.PopularLojas())
        return;
    QDate dia;
    if (!Untfuncoes::DiaAberto(MDIdentity(ModuloAtual()).iLojaPadrao, dia)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há nenhum dia aberto."));
        return;
    }
    t.definirDia(dia);
    t.executarModal();
}

void TfrmFlashVendas::definirDia(const QDate &d)
{
    m_dia = d;
    edtdata->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TfrmFlashVendas::conferirPDV()
{
    cbxabertura->clear();
    if (edtCodigo->text().isEmpty()) {
        edtCodGrupo->setFocus();
        return true;
    }
    const int loja = MDIdentity(ModuloAtual()).iLojaPadrao;
    const std::optional<Relatorios::Tabela> pdv =
        Relatorios::Ler({QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJA AND PDV_CODIGO = :PDV"),
                         {{QStringLiteral("LOJA"), loja}, {QStringLiteral("PDV"), edtCodigo->text().toInt()}}});
    if (!pdv)
        return false;
    if (pdv->vazia()) {
        Relatorios::Aviso(QStringLiteral("PDV Inexistente."));
        edtCodigo->clear();
        edtCodigo->setFocus();
        return false;
    }
    const std::optional<Relatorios::Tabela> aberturas = Relatorios::Ler(
        {QStringLiteral("SELECT CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :LOJA AND CAI_DATA = :DIA AND PDV_CODIGO = :PDV ORDER BY CAI_ABERTURA"),
         {{QStringLiteral("LOJA"), loja}, {QStringLiteral("DIA"), m_dia}, {QStringLiteral("PDV"), edtCodigo->text().toInt()}}});
    if (!aberturas)
        return false;
    for (int i = 0; i < aberturas->registros(); ++i)
        cbxabertura->addItem(aberturas->texto(i, QStringLiteral("CAI_ABERTURA")));
    if (cbxabertura->count() == 0) {
        Relatorios::Aviso(QStringLiteral("PDV não possui aberturas nesta Data."));
        edtCodigo->setFocus();
        return false;
    }
    cbxabertura->setCurrentIndex(cbxabertura->count() - 1);
    cbxabertura->setFocus();
    return true;
}

namespace {

// A code looked up in a registry of the store: its description, or the warning and the code
// selected for correction. Empty code: the description cleared, true.
bool conferirCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &sql, const QString &aviso)
{
    descricao->clear();
    if (codigo->text().isEmpty())
        return true;
    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(
        {sql, {{QStringLiteral("LOJA"), MDIdentity(ModuloAtual()).iLojaPadrao}, {QStringLiteral("CODIGO"), codigo->text().toInt()}}});
    if (!t)
        return false;
    if (t->vazia()) {
        Relatorios::Aviso(aviso);
        codigo->setFocus();
        codigo->selectAll();
        return false;
    }
    descricao->setText(t->texto(0, QStringLiteral("DESCRICAO")));
    return true;
}

} // namespace

bool TfrmFlashVendas::conferirGrupo()
{
    if (!conferirCodigo(edtCodGrupo, edtdescgrupo,
                        QStringLiteral("SELECT GRP_DESCRICAO AS DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJA AND GRP_CODIGO = :CODIGO"),
                        QStringLiteral("Código de Grupo de Produto Inexistente.")))
        return false;
    edtCodProd->setFocus();
    return true;
}

bool TfrmFlashVendas::conferirProduto()
{
    return conferirCodigo(edtCodProd, edtdescproduto,
                          QStringLiteral("SELECT PRO_DESCRICAO AS DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJA AND PRO_CODIGO = :CODIGO"),
                          QStringLiteral("Código de Produto inexistente."));
}

FlashVendas::Filtro TfrmFlashVendas::filtro() const
{
    FlashVendas::Filtro f;
    f.loja = MDIdentity(ModuloAtual()).iLojaPadrao;
    f.dia = m_dia;
    f.pdv = edtCodigo->text().toInt();
    f.abertura = cbxabertura->currentText().toInt();
    f.grupo = edtCodGrupo->text().toInt();
    f.produto = edtCodProd->text().toInt();
    f.agrupado = chkagrupado->isChecked();
    return f;
}

std::optional<Relatorios::Tabela> TfrmFlashVendas::consultar()
{
    const FlashVendas::Filtro f = filtro();
    const std::optional<Relatorios::Tabela> totais = Relatorios::Ler(FlashVendas::Totais(f));
    if (!totais)
        return std::nullopt;
    if (totais->vazia())
        return Relatorios::Tabela();
    m_resumo = FlashVendas::Resumir(*totais);
    return FlashVendas::Listar(f);
}

void TfrmFlashVendas::mostrarTotais()
{
    for (size_t i = 0; i < m_tipos.size(); ++i)
        m_tipos[i]->setText(m_resumo.tipo[i + 1].format(QStringLiteral("###,##0.00")));
    m_total->setText(m_resumo.total.format(QStringLiteral("###,##0.00")));
    m_clientes->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_resumo.vendas));
    m_ticket->setText(m_resumo.ticket.format(QStringLiteral("###,##0.00")));
}

void TfrmFlashVendas::aposSemResultado()
{
    edtCodigo->setFocus();
}

void TfrmFlashVendas::aposResultado()
{
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 116, 4,
                           QStringLiteral("PDV: ") + edtCodigo->text() + QStringLiteral(" - ABERT:") + cbxabertura->currentText() +
                               QStringLiteral(" - ") + edtdata->text());
}
