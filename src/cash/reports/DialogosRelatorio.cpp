/*
 * Holds the rules behind the report screens: the daily cash report, the report of one opening
 * (closed, or still open as a partial view) and the export of integration files. Entrar checks the
 * permission and loads what the screen shows, the choices that follow narrow it down to store,
 * date, terminal and opening, and Confirmar or Gerar hands the parameters to the report functions.
 * A chosen store travels through the shared identity's iLOJ_CODIGO, so EscolherLoja has to precede
 * the steps that read it. The queries written here pass through ler, which ends its transaction at
 * once.
 */
#include "cash/reports/DialogosRelatorio.h"

#include "cash/CaixaComum.h"
#include "cash/FechatoCaixa.h"
#include "cash/reports/CaixaDiario.h"
#include "cash/reports/FechatoFiscal.h"
#include "cash/reports/SaidaRelatorio.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QFile>

namespace RelatorioCaixa {

namespace {

void avisoRelatorio(const QString &t, const QString &titulo = kAtencao)
{
    Untfuncoes::Mensagem(titulo, t);
}

using Caixa::configSim;

// A read on the auxiliary transaction, fully fetched, the transaction ended before returning.
DataSetPtr ler(TMDCore &m, const QString &sql, const SqlParams &p)
{
    DataSetPtr ds;
    const bool ok = MDDatabase(m).Consultar(sql, ds, 3, p) == TMDDatabase::rsOk;
    // The transaction ends on success and on failure alike, as a read has nothing to commit. This
    // needs the rows to be in memory already. On a refused query the caller gets a null pointer,
    // not an empty dataset.
    MDDatabase(m).CancelarTransacao(3);
    return ok ? std::move(ds) : DataSetPtr();
}

// A null dataset and one without rows both give an empty vector, so the callers show the same
// message for a failed read and for no match.
std::vector<int> inteiros(const DataSetPtr &ds, const QString &campo)
{
    std::vector<int> out;
    if (ds)
        for (ds->First(); !ds->Eof(); ds->Next())
            out.push_back(int(ds->FieldByName(campo).asInteger()));
    return out;
}

// Used in the file names offered to the viewer, where the slashes of dd/MM/yyyy would not do; 5
// March 2024 gives 2024-03-05.
QString dataArquivo(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString textoLog(const QString &data, int pdv, int abertura)
{
    return data + QStringLiteral(" - PDV: ") + QString::number(pdv) + QStringLiteral(" - ABERT: ") + QString::number(abertura);
}

QString nomeFantasia(TMDCore &m, int loja)
{
    const DataSetPtr ds = ler(m, QStringLiteral("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), {{"LOJ", loja}});
    return ds && !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString() : QString();
}

} // namespace

// Walks every registered store and keeps those for which the signed-in user has a level above zero
// on the given form. The list is empty when no store is permitted and also when the stores cannot
// be read; the Entrar methods answer both as a missing permission.
std::vector<LojaPermitida> LojasPermitidas(TMDCore &m, const QString &Formulario)
{
    std::vector<LojaPermitida> out;
    const DataSetPtr ds = ler(m, QStringLiteral("SELECT LOJ_CODIGO, LOJ_FANTASIA FROM CADLOJA ORDER BY LOJ_CODIGO"), {});
    if (!ds)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int loja = int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
        if (Untfuncoes::FiltrarUsuario(MDDatabase(m), loja, MDIdentity(m).sUSU_NOME, Formulario) > 0)
            out.push_back({loja, Untfuncoes::FormataNumero(loja, 3) + QStringLiteral(" - ")
                                     + ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString()});
    }
    return out;
}

// The employee joins are left joins, so an opening whose manager or operator is not registered
// still appears, with that name empty. The gross follows the same rule as the daily report: sales
// in situation 'F' whose VENDANFE type is 'V' or absent, with COALESCE giving 0 when there are
// none. No result means either that the opening does not exist or that the read failed.
std::optional<DadosAberturaTela> LerAberturaTela(TMDCore &m, int Loja, const QDate &Data, int PDV, int Abertura)
{
    const SqlParams p{{"LOJ", Loja}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}};
    const DataSetPtr ds =
        ler(m, QStringLiteral("SELECT C.CAI_SITUACAO, C.CAI_HRABERTURA, C.CAI_VLRINICIAL, G.FUN_NOME AS GERENTE, O.FUN_NOME AS OPERADOR, "
                              "(SELECT COALESCE(SUM(V.VEN_VLRBRUTO), 0) FROM VENDA V LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO "
                              " AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = C.LOJ_CODIGO "
                              " AND V.PDV_CODIGO = C.PDV_CODIGO AND V.CAI_DATA = C.CAI_DATA AND V.CAI_ABERTURA = C.CAI_ABERTURA "
                              " AND V.VEN_SITUACAO = 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V') AS BRUTO "
                              "FROM CAIXA C LEFT JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.FUN_CODIGO = C.CAI_GERENTE "
                              "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
                              "WHERE C.LOJ_CODIGO = :LOJ AND C.PDV_CODIGO = :PDV AND C.CAI_DATA = :DATA AND C.CAI_ABERTURA = :ABE"),
            p);
    if (!ds || ds->IsEmpty())
        return std::nullopt;
    DadosAberturaTela a;
    a.CAI_SITUACAO = ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString();
    a.Hora = ds->FieldByName(QStringLiteral("CAI_HRABERTURA")).asTime().toString(QStringLiteral("HH:mm"));
    a.CAI_VLRINICIAL = ds->FieldByName(QStringLiteral("CAI_VLRINICIAL")).asCurrency();
    a.Gerente = ds->FieldByName(QStringLiteral("GERENTE")).asString();
    a.Operador = ds->FieldByName(QStringLiteral("OPERADOR")).asString();
    a.VendaBruta = ds->FieldByName(QStringLiteral("BRUTO")).asCurrency();
    return a;
}

// ---- Daily cash report ----

CaixaDiarioRegras::CaixaDiarioRegras(TMDCore *md) : m_md(md ? *md : ModuloAtual()) {}

bool CaixaDiarioRegras::Entrar()
{
    lojas = LojasPermitidas(m_md, QStringLiteral("frmCaixaDiario"));
    if (lojas.empty()) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    return true;
}

// Changes the store in the shared identity, not in this object, so the terminal check, the search
// and the report that follow all use it. A value of zero or less counts as no choice and leaves
// the identity as it was.
bool CaixaDiarioRegras::EscolherLoja(int Loja)
{
    if (Loja <= 0) {
        avisoRelatorio(QStringLiteral("Selecione uma loja."));
        return false;
    }
    MDIdentity(m_md).iLOJ_CODIGO = Loja;
    return true;
}

bool CaixaDiarioRegras::ValidarPDVCadastrado(int PDV)
{
    const DataSetPtr ds = ler(m_md, QStringLiteral("SELECT PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                              {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"PDV", PDV}});
    if (!ds || ds->IsEmpty()) {
        avisoRelatorio(QStringLiteral("PDV não cadastrado."));
        return false;
    }
    return true;
}

// Returns the field at which the input was refused, or Foco::Nenhum once the run is complete. It
// validates date and terminal, requires a closed opening, shows the report, then offers to print
// it.
CaixaDiarioRegras::Foco CaixaDiarioRegras::Confirmar(const QString &DataTexto, const QString &PDVTexto)
{
    TMDCore &m = m_md;
    if (!Untfuncoes::ValidarData(DataTexto))
        return Foco::Data;
    const QDate data = Untfuncoes::TextoParaData(DataTexto);
    const QString pdvTexto = PDVTexto.trimmed();
    // An empty terminal gives 0, meaning every terminal. Text that is not a number also converts
    // to 0, but as the text is not empty it still goes through the terminal check, so "abc" is
    // looked up as terminal 0 rather than accepted outright.
    const int pdv = pdvTexto.toInt();
    if (!pdvTexto.isEmpty() && !ValidarPDVCadastrado(pdv))
        return Foco::PDV;
    SqlParams p{{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", data}};
    // The value is bound just when the statement below contains :PDV; the two conditions must stay
    // the same for statement and parameters to match.
    if (!pdvTexto.isEmpty())
        p.push_back({"PDV", pdv});
    const DataSetPtr ds = ler(m, QStringLiteral("SELECT FIRST 1 CAI_DATA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                "AND CAI_SITUACAO = 'F'%1")
                                     .arg(pdvTexto.isEmpty() ? QString() : QStringLiteral(" AND PDV_CODIGO = :PDV")),
                              p);
    if (!ds || ds->IsEmpty()) {
        avisoRelatorio(QStringLiteral("Não há caixa fechado nesta data."));
        return Foco::Data;
    }
    const bool zerados = configSim(m, "CFG_CXDIARVLRZERADO");
    Untfuncoes::ParamCaixaDiario r{.LOJ_CODIGO = MDIdentity(m).iLOJ_CODIGO, .CAI_DATA = data, .TipoSaida = QStringLiteral("V"),
                                   .ExibirValoresZerados = zerados, .PDV_CODIGO = pdv, .Arquivo = {}};
    const Untfuncoes::ResultadoCaixaDiario feito = Untfuncoes::ImprimirCaixaDiario(r);
    if (feito.escrito) {
        if (visualizar)
            visualizar(feito.arquivo, QStringLiteral("Caixa Diário"), QStringLiteral("CxDiario ") + dataArquivo(data) + QStringLiteral(".TXT"));
        // The temporary file goes as soon as visualizar returns, so that callback must have
        // finished with it, or have its own copy, by then.
        QFile::remove(feito.arquivo);
    }
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma impressão do Caixa Diário?"))) {
        if (configSim(m, "CFG_CXDIARFISCAL")) {
            (void)Untfuncoes::ImprimirCaixaDiarioFiscal(MDIdentity(m).iLOJ_CODIGO, data, zerados, pdv); // the printer tells its refusals
        } else {
            r.TipoSaida = QStringLiteral("I");
            (void)Untfuncoes::ImprimirCaixaDiario(r);
        }
    }
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 118, 4, DataTexto);
    return Foco::Nenhum;
}

// ---- Per-opening report and partial view ----

AberturaRelatorioRegras::AberturaRelatorioRegras(Modo modo, TMDCore *md) : m_modo(modo), m_md(md ? *md : ModuloAtual()) {}

// The partial view works on the standard store, the per-opening report on the one picked with
// EscolherLoja. Terminais, Aberturas and Carregar take their store from here, which keeps their
// lists consistent with each other.
int AberturaRelatorioRegras::loja() const
{
    return m_modo == Modo::Parcial ? MDIdentity(m_md).iLojaPadrao : MDIdentity(m_md).iLOJ_CODIGO;
}

// The modes part here. PorAbertura needs just its store list, and its settings come later in
// EscolherLoja; Parcial has no store to choose, so it loads the open day, the settings, the
// permission level and the store name at once.
bool AberturaRelatorioRegras::Entrar()
{
    TMDCore &m = m_md;
    if (m_modo == Modo::PorAbertura) {
        lojas = LojasPermitidas(m, QStringLiteral("frmCaixaPorAbertura"));
        if (lojas.empty()) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        return true;
    }
    // Takes the newest day marked open that still has at least one opening in situation 'A'; a day
    // marked open without such an opening is passed over. With 3 and 4 March both qualifying, 4
    // March is taken.
    const DataSetPtr dia = ler(m, QStringLiteral("SELECT FIRST 1 S.CAI_DATA FROM CAIXASITUACAO S WHERE S.LOJ_CODIGO = :LOJ "
                                                 "AND S.CAI_ABERTO = 'S' AND EXISTS (SELECT 1 FROM CAIXA C WHERE "
                                                 "C.LOJ_CODIGO = S.LOJ_CODIGO AND C.CAI_DATA = S.CAI_DATA AND C.CAI_SITUACAO = 'A') "
                                                 "ORDER BY S.CAI_DATA DESC"),
                               {{"LOJ", MDIdentity(m).iLojaPadrao}});
    if (!dia || dia->IsEmpty()) {
        avisoRelatorio(QStringLiteral("Não há caixa aberto."), QStringLiteral("AVISO"));
        return false;
    }
    diaAberto = dia->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    exibirValores = configSim(m, "CFG_REDCXEXIBVLR");
    valoresZerados = configSim(m, "CFG_REDCXVLRZERADO");
    fiscal = configSim(m, "CFG_REDCXFISCAL"); // read, not used by the view
    m_nivel = Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("frmVisualCaixaParcial"));
    if (m_nivel == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    nomeLoja = nomeFantasia(m, MDIdentity(m).iLojaPadrao);
    return true;
}

bool AberturaRelatorioRegras::EscolherLoja(int Loja)
{
    if (Loja <= 0) {
        avisoRelatorio(QStringLiteral("Selecione uma loja."));
        return false;
    }
    MDIdentity(m_md).iLOJ_CODIGO = Loja;
    valoresZerados = configSim(m_md, "CFG_CXABERVLRZERADO");
    fiscal = configSim(m_md, "CFG_CXABERFISCAL");
    nomeLoja = nomeFantasia(m_md, Loja);
    return true;
}

// Lists terminals with openings in situation 'A' for the partial view or 'F' for the per-opening
// report. The IN test, instead of a join, keeps a terminal with several openings from appearing
// more than once.
std::vector<int> AberturaRelatorioRegras::Terminais(const QDate &Data)
{
    const bool parcial = m_modo == Modo::Parcial;
    const std::vector<int> out = inteiros(
        ler(m_md, QStringLiteral("SELECT P.PDV_CODIGO FROM CADPDV P WHERE P.LOJ_CODIGO = :LOJ AND P.PDV_CODIGO IN (SELECT C.PDV_CODIGO "
                                 "FROM CAIXA C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND C.CAI_SITUACAO = :SIT) "
                                 "ORDER BY P.PDV_CODIGO"),
            {{"LOJ", loja()}, {"DATA", Data}, {"SIT", parcial ? QStringLiteral("A") : QStringLiteral("F")}}),
        QStringLiteral("PDV_CODIGO"));
    if (out.empty())
        avisoRelatorio(parcial ? QStringLiteral("Não há caixa aberto.") : QStringLiteral("Não há abertura nesta data."));
    return out;
}

// Uses the same situation filter as Terminais, so a terminal picked from that list has an opening
// here unless its situation changed in between.
std::vector<int> AberturaRelatorioRegras::Aberturas(const QDate &Data, int PDV)
{
    const bool parcial = m_modo == Modo::Parcial;
    const std::vector<int> out = inteiros(
        ler(m_md, QStringLiteral("SELECT CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                 "AND CAI_SITUACAO = :SIT ORDER BY CAI_ABERTURA"),
            {{"LOJ", loja()}, {"PDV", PDV}, {"DATA", Data}, {"SIT", parcial ? QStringLiteral("A") : QStringLiteral("F")}}),
        QStringLiteral("CAI_ABERTURA"));
    if (out.empty())
        avisoRelatorio(parcial ? QStringLiteral("Não há abertura - em aberto - deste PDV.") : QStringLiteral("Não há abertura nesta data para este PDV."));
    return out;
}

// m_aindaAberta is reset first, so after an empty result it tells the reason: true when the
// opening exists but is still open, false when it was not found. In Parcial mode an open one is
// the normal case and is returned.
std::optional<DadosAberturaTela> AberturaRelatorioRegras::Carregar(const QDate &Data, int PDV, int Abertura)
{
    m_aindaAberta = false;
    auto a = LerAberturaTela(m_md, loja(), Data, PDV, Abertura);
    if (!a) {
        avisoRelatorio(QStringLiteral("Não há abertura desse caixa."));
        return std::nullopt;
    }
    if (m_modo == Modo::PorAbertura && a->CAI_SITUACAO == QLatin1String("A")) {
        m_aindaAberta = true;
        avisoRelatorio(QStringLiteral("O caixa ainda está aberto."));
        return std::nullopt;
    }
    return a;
}

// Both modes view first through a temporary file. Parcial stops after the view, while PorAbertura
// goes on to offer the printing. False means that a check failed or the operator declined the
// partial view; once the report has been attempted the result is true, even if it could not be
// written.
bool AberturaRelatorioRegras::Confirmar(const QDate &Data, int PDV, int Abertura)
{
    TMDCore &m = m_md;
    const QString sufixo = QStringLiteral(" PDV ") + QString::number(PDV) + QStringLiteral(" Aber ") + QString::number(Abertura)
                           + QStringLiteral(".TXT");
    if (m_modo == Modo::Parcial) {
        if (m_nivel == 0) {
            Untfuncoes::MensagemPermissaoNaoConcedida();
            return false;
        }
        if (PDV <= 0) {
            avisoRelatorio(QStringLiteral("Selecione um PDV."));
            return false;
        }
        if (Abertura <= 0) {
            avisoRelatorio(QStringLiteral("Selecione uma ABERTURA."));
            return false;
        }
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a visualização de caixa?")))
            return false;
        // The partial view turns on the product movement and the stock flash whatever the settings
        // say; the settings decide on the values and the zero lines.
        Untfuncoes::ParamReducaoCaixa p;
        p.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
        p.PDV_CODIGO = PDV;
        p.CAI_DATA = Data;
        p.CAI_ABERTURA = Abertura;
        p.ImprimirMovProduto = true;
        p.ExibirValores = exibirValores;
        p.ExibirValoresZerados = valoresZerados;
        p.ImprimirFlashEstoque = true;
        p.TipoSaida = QStringLiteral("V");
        p.Arquivo = ArquivoTemporario(QStringLiteral("CaixaParcial.TXT"));
        p.Parcial = true;
        if (Untfuncoes::ImprimirReducaoCaixa(p)) {
            if (visualizar)
                visualizar(p.Arquivo, QStringLiteral("Caixa Parcial"), QStringLiteral("Caixa Parcial ") + dataArquivo(Data) + sufixo);
            QFile::remove(p.Arquivo);
        }
        MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 120, 4, textoLog(Data.toString(QStringLiteral("dd/MM/yyyy")), PDV, Abertura));
        return true;
    }
    Untfuncoes::ParamFechato p;
    p.LOJ_CODIGO = MDIdentity(m).iLOJ_CODIGO;
    p.PDV_CODIGO = PDV;
    p.CAI_DATA = Data;
    p.CAI_ABERTURA = Abertura;
    p.TipoSaida = QStringLiteral("V");
    p.Arquivo = ArquivoTemporario(QStringLiteral("CaixaPorAbertura.TXT"));
    p.ExibirValoresZerados = valoresZerados;
    p.FlashEstoque = false;
    // The file is shown if it was written and a viewer is set, but removed in either case, so a
    // partly written one does not stay behind.
    if (Untfuncoes::ImprimirFechato(p).escrito && visualizar)
        visualizar(p.Arquivo, QStringLiteral("Caixa por Abertura"), QStringLiteral("CxAbertura ") + dataArquivo(Data) + sufixo);
    QFile::remove(p.Arquivo);
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão caixa por abertura?"))) {
        if (fiscal) {
            // Not a closing: no stock flash. The printer tells its refusals.
            (void)Untfuncoes::ImprimirFechatoFiscal(MDIdentity(m).iLOJ_CODIGO, PDV, Data, Abertura, valoresZerados, false);
        } else {
            p.TipoSaida = QStringLiteral("I");
            p.Arquivo.clear();
            (void)Untfuncoes::ImprimirFechato(p);
        }
    }
    MDLogs(m).GravarLogBD(MDIdentity(m).iLojaPadrao, 117, 4, textoLog(Data.toString(QStringLiteral("dd/MM/yyyy")), PDV, Abertura));
    return true;
}

// ---- Integration files ----

GeraArquInteRegras::GeraArquInteRegras(TMDCore *md) : m_md(md ? *md : ModuloAtual()) {}

// A level above zero opens the screen, but Gerar asks for 2 or more, so a user at level 1 can look
// and not export. The two enabled flags are for the screen: Gerar goes by its own arguments.
bool GeraArquInteRegras::Entrar()
{
    TMDCore &m = m_md;
    m_nivel = Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("frmGeraArquInte"));
    if (m_nivel == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    nomeLoja = nomeFantasia(m, MDIdentity(m).iLojaPadrao);
    diarioHabilitado = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_SALVARCAIXADIARIOINTEGRACAO")) == QLatin1String("S");
    fechamentoHabilitado = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_SALVARFECHAMENTOINTEGRACAO")) == QLatin1String("S");
    return true;
}

// Checks permission, options and period before asking for confirmation, so a refused request
// writes nothing to the export log. After that the run has a single outcome for all its days: true
// when no failure was counted and no exception was caught.
bool GeraArquInteRegras::Gerar(const QDate &De, const QDate &Ate, bool Diario, bool Fechamento)
{
    TMDCore &m = m_md;
    const QString log = QStringLiteral("ExpIntegracao");
    if (m_nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (!Diario && !Fechamento) {
        avisoRelatorio(QStringLiteral("Selecione uma das opções de arquivo."));
        return false;
    }
    // A date that is no date, or a period that ends before it starts, would write no file and
    // still say "Exportação finalizada com sucesso.": the operator is told why instead.
    if (!De.isValid() || !Ate.isValid()) {
        avisoRelatorio(QStringLiteral("Data Inválida."));
        return false;
    }
    if (Ate < De) {
        avisoRelatorio(QStringLiteral("A data final do período é anterior à inicial."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a geração dos arquivos?")))
        return false;
    MDLogs(m).GravarLogPDVTXT(log, QStringLiteral("*************** EXPORTACAO PELA TELA ***************"));
    const bool zeradosFechamento = configSim(m, "CFG_FECCXVLRZERADO");
    const bool zeradosDiario = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CXDIARVLRZERADO")) == QLatin1String("S");
    // A file that cannot be written is logged and the run goes on with the other openings and
    // days, as the closing screens go on when their copy fails. The run still does not end in
    // "Exportação finalizada com sucesso." then: the operator would be told that every file is
    // there while the outside system never gets that one.
    int falhas = 0;
    const auto falhou = [&](const QString &erro) {
        MDLogs(m).GravarLogTXT(QStringLiteral("Erro na exportação dos arquivos de integração: ") + erro);
        ++falhas;
    };
    bool ok = true;
    try {
        // Both ends are included: 1 to 3 March makes three passes, and equal dates make one.
        // addDays carries over month and year ends.
        for (QDate d = De; d <= Ate; d = d.addDays(1)) {
            const QString dia = d.toString(QStringLiteral("dd/MM/yyyy"));
            if (Fechamento) {
                // The inner join on the day's sales leaves out openings that have none, and
                // DISTINCT reduces the sales to one row per opening, so no file is made twice.
                const DataSetPtr ds = ler(
                    m, QStringLiteral("SELECT C.CAI_ABERTURA, C.PDV_CODIGO, C.CAI_SITUACAO FROM CAIXA C "
                                      "INNER JOIN (SELECT DISTINCT V.LOJ_CODIGO, V.CAI_DATA, V.CAI_ABERTURA, V.PDV_CODIGO FROM VENDA V "
                                      " WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA) S ON S.LOJ_CODIGO = C.LOJ_CODIGO "
                                      "AND S.CAI_DATA = C.CAI_DATA AND S.CAI_ABERTURA = C.CAI_ABERTURA AND S.PDV_CODIGO = C.PDV_CODIGO "
                                      "ORDER BY C.PDV_CODIGO, C.CAI_ABERTURA"),
                    {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", d}});
                // A null dataset means a failed read, not a day without openings. It counts as a
                // failure, and the loop goes on with the daily file and the next day.
                if (!ds)
                    falhou(QStringLiteral("as aberturas do dia não foram lidas | DATA = ") + dia);
                else
                    for (ds->First(); !ds->Eof(); ds->Next()) {
                        const int pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
                        const int abertura = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
                        const QString qual = QStringLiteral(" | DATA = ") + dia + QStringLiteral(" | PDV = ") + QString::number(pdv)
                                             + QStringLiteral(" | ABERTURA = ") + QString::number(abertura);
                        // An opening not yet closed is logged but not counted, so it does not
                        // change the final result; a failed write does.
                        if (ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString() != QLatin1String("F"))
                            MDLogs(m).GravarLogPDVTXT(log, QStringLiteral("Arquivo não gerado porque o caixa não está fechado") + qual);
                        else if (!FechatoCaixa::GravarIntegracao(m, pdv, d, abertura, zeradosFechamento))
                            falhou(QStringLiteral("o arquivo de fechamento não foi gravado") + qual);
                    }
                }
            if (Diario) {
                const DataSetPtr ds = ler(m, QStringLiteral("SELECT CAI_ABERTO FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA"),
                                          {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", d}});
                if (ds && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("CAI_ABERTO")).asString() == QLatin1String("N")) {
                    Untfuncoes::ParamCaixaDiario p{.LOJ_CODIGO = MDIdentity(m).iLojaPadrao, .CAI_DATA = d, .TipoSaida = QStringLiteral("G"),
                                                   .ExibirValoresZerados = zeradosDiario, .PDV_CODIGO = 0, .Arquivo = {}};
                    if (!Untfuncoes::ImprimirCaixaDiario(p).escrito)
                        falhou(QStringLiteral("o arquivo do caixa diário não foi gravado | DATA = ") + dia);
                } else {
                    MDLogs(m).GravarLogPDVTXT(log, QStringLiteral("Arquivo não gerado porque o caixa não está encerrado | DATA = ") + dia);
                }
            }
        }
        ok = falhas == 0;
        avisoRelatorio(ok ? QStringLiteral("Exportação finalizada com sucesso.") : QStringLiteral("Erro na exportação, verifique os logs."));
    } catch (const std::exception &e) {
        // An exception, unlike a counted failure, ends the loop: files of earlier days remain and
        // later days are not attempted.
        MDLogs(m).GravarLogTXT(QStringLiteral("Erro na exportação dos arquivos de integração: ") + QString::fromUtf8(e.what()));
        avisoRelatorio(QStringLiteral("Erro na exportação, verifique os logs."));
        ok = false;
    }
    MDLogs(m).GravarLogPDVTXT(log, QString(51, QLatin1Char('*')));
    return ok;
}

} // namespace RelatorioCaixa
