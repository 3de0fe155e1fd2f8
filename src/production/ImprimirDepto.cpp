#include "production/ImprimirDepto.h"

#include "core/ArquivoAtomico.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_contravale.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/tImpressora.h"
#include "printing/Untfuncoes_impressora.h"
#include "production/EnviarTRP.h"
#include "production/Etiqueta.h"
#include "production/RodadaDepto.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace Producao {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
const QString kErroEtiqueta = QStringLiteral("Erro ao imprimir etiquetas. Verifique a impressora.");

void logProducao(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), texto);
}

bool pastaPorta(const QString &porta)
{
    return porta.endsWith(QLatin1Char('/')) || porta.endsWith(QLatin1Char('\\'));
}

bool ler(TMDCore &m, const QString &sql, DataSetPtr &ds, const SqlParams &p)
{
    return MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk;
}

// The key of a sale of this store; with `seq`, of one of its tickets.
SqlParams chaveVenda(TMDCore &m, const QDate &data, int ven, int seq = 0)
{
    SqlParams p{{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("DATA"), data}, {QStringLiteral("VEN"), ven}};
    if (seq > 0)
        p.push_back({QStringLiteral("SEQ"), seq});
    return p;
}

// The key of a ticket of a sale, or of a pre-sale (whose number may equal a sale's); with `seq`,
// of one ticket.
SqlParams chaveTicket(TMDCore &m, const QDate &data, int numero, bool preVenda, int seq = 0)
{
    SqlParams p = chaveVenda(m, data, numero, seq);
    p.push_back({QStringLiteral("PRV"), preVenda ? QStringLiteral("S") : QStringLiteral("N")});
    return p;
}

bool flag(const SqlValue &v)
{
    return v.asString().trimmed().toUpper() == QLatin1String("S");
}

// A stored command text as bytes; a text that is not a list of codes is logged and sends nothing.
QString comando(TMDCore &m, const QString &texto, const QString &coluna)
{
    try {
        return Untfuncoes::ComandoImpressao(texto);
    } catch (const std::invalid_argument &) {
        logProducao(m, QStringLiteral("Comando de impressora inválido em %1: \"%2\"; não enviado.").arg(coluna, texto));
        return {};
    }
}

struct Rota
{
    int dpi = 0;
    int controle = 0;          // control department (0: none)
    QString descricao;
    int impressora = 0;
    QString porta;
    bool etiqueta = false;
    QString modeloEtiqueta;    // the label template's file name
    bool fiscal = false;
    PerfilTicket perfil;
    bool selecionada() const { return impressora > 0 && !porta.trimmed().isEmpty(); }
};

// Every department of the store with its printer on this terminal, read at once. A department
// names its control department here only when its printer is one this terminal reaches.
bool lerRotas(TMDCore &m, QMap<int, Rota> &rotas)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (!ler(m, QStringLiteral(
                    "SELECT D.DPI_CODIGO, D.DPI_DESCRICAO, D.DPI_QTDEBEEP, D.DPI_IMPPRODINDIVIDUAL, R.IMP_CODIGO, R.RID_FISCAL, "
                    "CASE WHEN P.IMP_CODIGO IS NULL THEN 0 ELSE D.DPI_CODIGO_CONTROLE END AS CONTROLE, "
                    "I.IMP_ETIQUETA, I.IMP_AEXPANDIDO, I.IMP_DEXPANDIDO, I.IMP_EXPANDLINHA, I.IMP_TERMICA, I.IMP_AJUSTBOB, "
                    "I.IMP_BEEP, I.IMP_CMDGUILHOTINA, I.IMP_ETIARQMODELO, P.IMP_PORTA FROM CADDEPTOIMPRESSAO D "
                    "LEFT JOIN RELIMPRDEPTO R ON R.LOJ_CODIGO = D.LOJ_CODIGO AND R.DPI_CODIGO = D.DPI_CODIGO AND R.PDV_CODIGO = :PDV "
                    "LEFT JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = D.LOJ_CODIGO AND I.IMP_CODIGO = R.IMP_CODIGO "
                    "LEFT JOIN RELIMPRPDV P ON P.LOJ_CODIGO = D.LOJ_CODIGO AND P.PDV_CODIGO = R.PDV_CODIGO AND P.IMP_CODIGO = R.IMP_CODIGO "
                    "WHERE D.LOJ_CODIGO = :LOJ"),
             ds, {{QStringLiteral("PDV"), id.iPDV_CODIGO}, {QStringLiteral("LOJ"), id.iLojaPadrao}}))
        return false;
    const bool qtdeGuiada = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_VOIMPRIMIRQTDEPRODUCAO")).toUpper() == QLatin1String("S");
    const bool linhaCombinacao = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBIMPLINHADPI")).toUpper() == QLatin1String("S");
    rotas.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        Rota r;
        r.dpi = int(f("DPI_CODIGO").asInteger());
        r.controle = int(f("CONTROLE").asInteger());
        r.descricao = f("DPI_DESCRICAO").asString();
        r.impressora = int(f("IMP_CODIGO").asInteger());
        r.porta = f("IMP_PORTA").asString().trimmed();
        r.etiqueta = flag(f("IMP_ETIQUETA"));
        r.modeloEtiqueta = f("IMP_ETIARQMODELO").asString().trimmed();
        r.fiscal = flag(f("RID_FISCAL"));
        PerfilTicket &p = r.perfil;
        p.qtdeBeep = std::clamp(int(f("DPI_QTDEBEEP").asInteger()), 0, 10);
        p.individual = flag(f("DPI_IMPPRODINDIVIDUAL"));
        p.aExpandido = comando(m, f("IMP_AEXPANDIDO").asString(), QStringLiteral("IMP_AEXPANDIDO"));
        p.dExpandido = comando(m, f("IMP_DEXPANDIDO").asString(), QStringLiteral("IMP_DEXPANDIDO"));
        p.expandLinha = flag(f("IMP_EXPANDLINHA"));
        p.termica = flag(f("IMP_TERMICA"));
        p.ajusteBobina = int(f("IMP_AJUSTBOB").asInteger());
        p.beep = comando(m, f("IMP_BEEP").asString(), QStringLiteral("IMP_BEEP"));
        p.guilhotina = comando(m, f("IMP_CMDGUILHOTINA").asString(), QStringLiteral("IMP_CMDGUILHOTINA"));
        p.imprimirQtdeGuiada = qtdeGuiada;
        p.linhaCombinacao = linhaCombinacao;
        rotas.insert(r.dpi, r);
    }
    return true;
}

// `naFiscal`: the sale was printed on this terminal's fiscal printer (it has a coupon) and is not
// a manual invoice, so that departments routed to the fiscal printer print there.
bool lerCabecalho(TMDCore &m, const QDate &data, int ven, CabecalhoTicket &cab, bool &naFiscal, QString &tituloEtiqueta, int &tipoVenda)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT V.VEN_TIPOVENDA, V.PDV_CODIGO, V.VEN_INFADICIONAL, V.VEN_COO, B.OIM_CONTROLE, B.VBA_CTRLALEAT, "
                               "B.VBA_VIAGEM, D.OIM_CONTROLE AS DEL_OIM, D.VDE_NUMPEDIDO, D.VDE_PREPEDIDO, D.APP_CODIGO, M.MES_CODIGO, "
                               "V.VEN_TIPOVENDASITE, D.VDE_OBSGERAL, D.CLI_CODIGO, "
                               "M.VME_CONTROLE, M.VME_AREA, C.CAR_CODIGO, C.VCA_CONTROLE, C.VCA_AREA, N.VMA_NUMERO, N.VMA_SERIE, "
                               "N.VMA_SUBSERIE, N.VMA_TIPOVENDA, (SELECT MAX(P.PGE_CODIGO) FROM VENDAPAGER P WHERE P.LOJ_CODIGO = V.LOJ_CODIGO AND "
                               "P.CAI_DATA = V.CAI_DATA AND P.VEN_CONTROLE = V.VEN_CONTROLE) AS PGE_CODIGO FROM VENDA V ")
                 + VendaPorTipo(),
             ds, chaveVenda(m, data, ven))
        || ds->IsEmpty())
        return false;
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    auto texto = [&f](const char *c) { return f(c).asString().trimmed(); };
    auto config = [&m](const char *chave) { return MDSettings(m).LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S"); };
    const int tipo = int(f("VEN_TIPOVENDA").asInteger());
    tipoVenda = tipo;
    // The sale's mode decides, not its coupon: an open table or tab card has none yet and still
    // prints its fiscal departments on the fiscal printer when its mode works on it.
    naFiscal = tipo != 5 && id.iECF > 0 && TMDFiscal::TipoVendaFiscalPDV(tipo);
    // The head office's production name of the sale channel when it has one, else the type's.
    const QString rotulo = Untfuncoes::TiraAcentoAnsi(Untfuncoes::ObterNomeTipoVendaSite(
        f("VEN_TIPOVENDASITE").isNull() ? -1 : int(f("VEN_TIPOVENDASITE").asInteger()), tipo, int(f("VMA_TIPOVENDA").asInteger())));
    cab.homologacao = MDConfigFiscal(m).gb_SISTHMLG;
    const QString adicional = texto("VEN_INFADICIONAL");
    // The label keeps the sale's own number; the tickets name the order as the kitchen knows it.
    const QString controle = rotulo + QString::number(tipo == 1 ? f("VBA_CTRLALEAT").asInteger() : ven);
    tituloEtiqueta = TituloEtiqueta(tipo, adicional, MDSettings(m).LerConfiguracao(QStringLiteral("CFG_BALINFLEGENDA")), controle);
    // Counter and delivery: the order number (SENHA) first when there is one, else the typed
    // information, else the sale's number; the others by their table, card or invoice.
    auto senhaOuNumero = [&](int senha, const QString &numero) {
        if (senha >= 1) {
            cab.identificacao = QStringLiteral("SENHA: %1").arg(senha);
            cab.rodape1 = numero;
        } else if (!adicional.isEmpty()) {
            cab.identificacao = adicional.left(24);
            cab.rodape1 = numero;
        } else {
            cab.identificacao = numero;
        }
    };
    switch (tipo) {
    case 1:
        senhaOuNumero(int(f("OIM_CONTROLE").asInteger()), controle);
        break;
    case 2: {
        const int senha = int(f("DEL_OIM").asInteger());
        const bool plataforma = f("APP_CODIGO").asInteger() >= 1 && !texto("VDE_PREPEDIDO").isEmpty();
        senhaOuNumero(senha, rotulo + (plataforma && senha < 1 ? texto("VDE_PREPEDIDO") : QString::number(f("VDE_NUMPEDIDO").asInteger())));
        // Under an order number the fiscal ticket's trailing line names a platform's order by the
        // platform's number, as the other delivery identifications do.
        if (senha >= 1 && plataforma)
            cab.rodape1Fiscal = rotulo + texto("VDE_PREPEDIDO");
        break;
    }
    case 3: {
        cab.identificacao = rotulo + QString::number(f("MES_CODIGO").asInteger()) + QStringLiteral(" CTRL: ")
                            + QString::number(f("VME_CONTROLE").asInteger());
        const QString area = texto("VME_AREA");
        if (config("CFG_MESAREA") && !area.isEmpty()) {
            if (config("CFG_MESAREAEXPANDIDA"))
                cab.identificacao = rotulo + QString::number(f("MES_CODIGO").asInteger()) + QLatin1Char('-')
                                    + area.leftJustified(2, QLatin1Char(' '), true) + QStringLiteral(" CTRL: ")
                                    + QString::number(f("VME_CONTROLE").asInteger());
            else
                cab.area = area;
        }
        break;
    }
    case 4: {
        QString cartao = rotulo + QString::number(f("CAR_CODIGO").asInteger()) + QStringLiteral(" CTRL: ") + QString::number(f("VCA_CONTROLE").asInteger());
        const QString area = texto("VCA_AREA");
        if (config("CFG_CARAREA") && !area.isEmpty()) {
            cartao = rotulo + QString::number(f("CAR_CODIGO").asInteger());
            cab.area = (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARAREALEGENDA")).trimmed() + QLatin1Char(' ') + area).trimmed()
                       + QStringLiteral(" CTRL: ") + QString::number(f("VCA_CONTROLE").asInteger());
        }
        if (adicional.isEmpty()) {
            cab.identificacao = cartao;
        } else {
            cab.identificacao = adicional.left(24);
            cab.rodape1 = cab.area.isEmpty() ? cartao : cartao + QLatin1Char(' ') + cab.area;
            cab.area.clear();
        }
        break;
    }
    case 5:
        cab.identificacao = QStringList{rotulo + QString::number(f("VMA_NUMERO").asInteger()), texto("VMA_SERIE"), texto("VMA_SUBSERIE")}
                                .join(QLatin1Char(' '))
                                .trimmed();
        break;
    default:
        cab.identificacao = controle;
    }
    // The counter's pager goes on every counter ticket with the store's pager identification.
    const bool pager = config("CFG_BALIDENTIFICARPAGER") && id.bPDV_PAGER && !f("PGE_CODIGO").isNull();
    if (tipo == 1 && pager)
        cab.rodape2 = QStringLiteral("PAGER: %1").arg(f("PGE_CODIGO").asInteger());
    cab.viagem = tipo == 1 && config("CFG_BALVIAGEM") && texto("VBA_VIAGEM").toUpper() == QLatin1String("S");
    if (cab.viagem && pager)
        cab.pager = QStringLiteral("PAGER: %1").arg(f("PGE_CODIGO").asInteger());
    cab.posicaoCliente = tipo == 3 && config("CFG_MESPOSICAOCLI");
    if (tipo == 1 || tipo == 2) {
        // The pre-sales the sale imported, by the numbers their customers were given.
        DataSetPtr pv;
        if (!ler(m, QStringLiteral("SELECT PRV_CTRLALEAT FROM VENDAIMPPREVENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND VEN_CONTROLE = :VEN AND PRV_CONTROLE > 0 ORDER BY PRV_CONTROLE"),
                 pv, chaveVenda(m, data, ven)))
            return false;
        QStringList numeros;
        for (pv->First(); !pv->Eof(); pv->Next())
            numeros << pv->FieldByName(QStringLiteral("PRV_CTRLALEAT")).asString().trimmed().leftJustified(5, QLatin1Char(' '));
        if (!numeros.isEmpty())
            cab.preVendas = QStringLiteral("PRE-VENDA: ") + numeros.join(QStringLiteral("  /  "));
    }
    if (tipo == 2) {
        // The ordering platforms' channels and pre-orders bring a general observation the kitchen reads.
        const int canal = int(f("VEN_TIPOVENDASITE").asInteger());
        if (canal == 10 || canal == 11 || !texto("VDE_PREPEDIDO").isEmpty())
            cab.observacao = f("VDE_OBSGERAL").asString().simplified();
        if (config("CFG_DELTRABAREAATUACAO") && !f("CLI_CODIGO").isNull()) {
            DataSetPtr c;
            if (!ler(m, QStringLiteral("SELECT L.LGR_SETOR, C.CLI_ENDERECO, C.CLI_ENDNUM, C.CLI_COMPL FROM CADCLIENTE C "
                                       "LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = C.LOJ_CODIGO AND L.LGR_CODIGO = C.LGR_CODIGO "
                                       "WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                     c, {{"LOJ", id.iLojaPadrao}, {"CLI", f("CLI_CODIGO").asInteger()}}))
                return false;
            if (!c->IsEmpty()) {
                auto t = [&c](const char *n) { return c->FieldByName(QString::fromLatin1(n)).asString().trimmed(); };
                if (!t("LGR_SETOR").isEmpty())
                    cab.endereco << QStringLiteral("Coordenada: (") + t("LGR_SETOR") + QStringLiteral(") ");
                for (const auto &[rotulo, coluna] : {std::pair{"End: ", "CLI_ENDERECO"}, std::pair{"Num: ", "CLI_ENDNUM"}, std::pair{"Comp: ", "CLI_COMPL"}})
                    if (!t(coluna).isEmpty())
                        cab.endereco << QString::fromLatin1(rotulo) + t(coluna);
            }
        }
    }
    cab.pdv = int(f("PDV_CODIGO").asInteger());
    cab.operador = id.sFUN_NOME;
    cab.data = data;
    cab.hora = QTime::currentTime();
    return true;
}

// A pre-sale by its number (PRV_CONTROLE), for the reads of its own tables.
SqlParams chavePreVenda(TMDCore &m, int prv)
{
    return {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("VEN"), prv}};
}

// The header of a pre-sale's tickets: its order number when it has one, with the pre-sale's
// number as a trailing line, else the pre-sale's number.
bool lerCabecalhoPreVenda(TMDCore &m, int prv, CabecalhoTicket &cab, QString &tituloEtiqueta)
{
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT CAI_DATA, OIM_CONTROLE, PRV_CTRLALEAT, PRV_TERMINAL FROM PREVENDA WHERE LOJ_CODIGO = :LOJ "
                               "AND PRV_CONTROLE = :VEN"),
             ds, chavePreVenda(m, prv))
        || ds->IsEmpty())
        return false;
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    const int aleat = int(f("PRV_CTRLALEAT").asInteger());
    const QString numero = QStringLiteral("PRE-VENDA: %1").arg(aleat > 0 ? aleat : prv);
    const int senha = int(f("OIM_CONTROLE").asInteger());
    if (senha >= 1) {
        cab.identificacao = QStringLiteral("SENHA: %1").arg(senha);
        cab.rodape1 = numero;
    } else {
        cab.identificacao = numero;
    }
    tituloEtiqueta = senha >= 1 ? cab.identificacao : numero;
    cab.homologacao = MDConfigFiscal(m).gb_SISTHMLG;
    cab.pdv = int(f("PRV_TERMINAL").asInteger());
    cab.operador = MDIdentity(m).sFUN_NOME;
    cab.data = f("CAI_DATA").asDate();
    cab.hora = QTime::currentTime();
    return true;
}

// The waiters' names are those of the store this terminal belongs to.
SqlParams comLojaFuncionario(TMDCore &m, SqlParams p)
{
    p.push_back({QStringLiteral("FUNLOJ"), MDIdentity(m).iLOJ_CODIGO});
    return p;
}

bool lerItens(TMDCore &m, const QDate &data, int ven, bool enviarEspera, QList<ItemProducao> &itens, bool preVenda = false)
{
    DataSetPtr ds;
    // A pre-sale's items under the sale's names; a pre-sale item is never held nor split off its
    // guided sale, and the pre-sale's attendant stands for the waiter.
    if (preVenda) {
        if (!ler(m, QStringLiteral(
                        "SELECT I.PVI_NUMLANCTO AS VIT_NUMLANCTO, I.DPI_CODIGO, I.PRO_CODIGO, I.PNI_NIVEL, P.PRO_DESCRICAO, "
                        "N.PNI_DESCRICAO, I.PVI_QTDE AS VIT_QTDE, I.PVI_OBSERVACAO AS VIT_OBSERVACAO, I.PVI_CANCELADO AS VIT_CANCELADO, "
                        "V.FUN_CODIGO AS GAR_CODIGO, CAST(NULL AS VARCHAR(1)) AS VIT_ESPERAPROD, V.PRV_HORA AS VIT_HORA, "
                        "I.PVI_COMBINADO AS VIT_COMBINADO, I.PVI_QTDCOMBINACAO AS VIT_QTDCOMBINACAO, I.PVI_COMPOSTO AS VIT_COMPOSTO, "
                        "I.PVI_COMPOSTOPRINCIPAL AS VIT_COMPOSTOPRINCIPAL, I.PVI_COMPOSTOTIPO AS VIT_COMPOSTOTIPO, "
                        "I.PVI_NUMLANCTOPRINCIPAL AS VIT_NUMLANCTOPRINCIPAL, I.PVI_VOOBRIGATORIA AS VIT_VOOBRIGATORIA, "
                        "R.PRO_QTDEFRACIONADA AS FRACIONADA, I.COP_CODIGO, CAST(NULL AS INTEGER) AS VIT_POSICAOCLI, O.COP_DESCCUPOMPRODUCAO, "
                        "CAST(NULL AS VARCHAR(1)) AS PRO_IMPRDEPTODESMEMBRARVO, "
                        "F.FUN_NOME AS GAR_NOME FROM PREVENDAITEM I "
                        "JOIN PREVENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.PRV_CONTROLE = I.PRV_CONTROLE "
                        "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = :FUNLOJ AND F.FUN_CODIGO = V.FUN_CODIGO "
                        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                        "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                        "AND UPPER(COALESCE(O.COP_ATIVO, 'S')) = 'S' "
                        "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
                        "AND N.PNI_NIVEL = I.PNI_NIVEL "
                        "WHERE I.LOJ_CODIGO = :LOJ AND I.PRV_CONTROLE = :VEN AND COALESCE(I.PVI_IMPR, 'N') <> 'S' "
                        "ORDER BY I.PVI_NUMLANCTO"),
                 ds, comLojaFuncionario(m, chavePreVenda(m, ven))))
            return false;
    } else if (!ler(m, QStringLiteral(
                    "SELECT I.VIT_NUMLANCTO, I.DPI_CODIGO, I.PRO_CODIGO, I.PNI_NIVEL, P.PRO_DESCRICAO, N.PNI_DESCRICAO, I.VIT_QTDE, "
                    "I.VIT_OBSERVACAO, I.VIT_CANCELADO, I.GAR_CODIGO, I.VIT_ESPERAPROD, I.VIT_HORA, I.VIT_COMBINADO, "
                    "I.VIT_QTDCOMBINACAO, I.VIT_COMPOSTO, I.VIT_COMPOSTOPRINCIPAL, I.VIT_COMPOSTOTIPO, I.VIT_NUMLANCTOPRINCIPAL, "
                    "I.VIT_VOOBRIGATORIA, I.PRO_QTDEFRACIONADA AS FRACIONADA, I.COP_CODIGO, I.VIT_POSICAOCLI, "
                    "O.COP_DESCCUPOMPRODUCAO, I.PRO_IMPRDEPTODESMEMBRARVO, F.FUN_NOME AS GAR_NOME FROM VENDAITEM I "
                    "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                    "LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = :FUNLOJ AND F.FUN_CODIGO = I.GAR_CODIGO "
                    "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                    "AND UPPER(COALESCE(O.COP_ATIVO, 'S')) = 'S' "
                    "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
                    "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VEN AND COALESCE(I.VIT_IMPR, 'N') <> 'S' "
                    "ORDER BY I.VIT_NUMLANCTO"),
             ds, comLojaFuncionario(m, chaveVenda(m, data, ven)))) {
        return false;
    }
    itens.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        ItemProducao i;
        i.espera = flag(f("VIT_ESPERAPROD"));
        if (i.espera && !enviarEspera)
            continue;
        i.numLancto = int(f("VIT_NUMLANCTO").asInteger());
        i.dpi = int(f("DPI_CODIGO").asInteger());
        i.proCodigo = int(f("PRO_CODIGO").asInteger());
        i.nivel = int(f("PNI_NIVEL").asInteger());
        i.descricao = f("PRO_DESCRICAO").asString();
        i.nivelDescricao = f("PNI_DESCRICAO").asString();
        i.qtde = f("VIT_QTDE").asCurrency();
        i.observacao = f("VIT_OBSERVACAO").asString();
        i.cancelado = flag(f("VIT_CANCELADO"));
        i.garcom = int(f("GAR_CODIGO").asInteger());
        i.garcomNome = f("GAR_NOME").asString().trimmed();
        i.hora = f("VIT_HORA").asTime();
        i.combinado = int(f("VIT_COMBINADO").asInteger());
        i.qtdCombinacao = int(f("VIT_QTDCOMBINACAO").asInteger());
        i.composto = int(f("VIT_COMPOSTO").asInteger());
        i.compostoPrincipal = flag(f("VIT_COMPOSTOPRINCIPAL"));
        i.compostoTipo = f("VIT_COMPOSTOTIPO").asString().trimmed().toUpper();
        i.numLanctoPrincipal = int(f("VIT_NUMLANCTOPRINCIPAL").asInteger());
        i.voObrigatoria = flag(f("VIT_VOOBRIGATORIA"));
        i.fracionada = flag(f("FRACIONADA"));
        i.COP_CODIGO = f("COP_CODIGO").isNull() ? 0 : int(f("COP_CODIGO").asInteger());
        i.operacao = f("COP_DESCCUPOMPRODUCAO").asString();
        i.posicaoCli = int(f("VIT_POSICAOCLI").asInteger());
        i.desmembrarVO = flag(f("PRO_IMPRDEPTODESMEMBRARVO"));
        itens << i;
    }
    return true;
}

// The chosen observations of the sale's items, by launch number.
bool lerObservacoes(TMDCore &m, const QDate &data, int ven, QList<ItemProducao> &itens, bool preVenda)
{
    DataSetPtr ds;
    if (!(preVenda ? ler(m, QStringLiteral("SELECT PVI_NUMLANCTO AS VIT_NUMLANCTO, OBS_DESCRICAO FROM PREVENDAITEMOBS "
                                           "WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :VEN ORDER BY PVI_NUMLANCTO, OBS_CODIGO"),
                         ds, chavePreVenda(m, ven))
                   : ler(m, QStringLiteral("SELECT VIT_NUMLANCTO, OBS_DESCRICAO FROM VENDAITEMOBS WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                           "AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO, OBS_CODIGO"),
                         ds, chaveVenda(m, data, ven))))
        return false;
    QMap<int, QStringList> obs;
    for (ds->First(); !ds->Eof(); ds->Next())
        obs[int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())] << ds->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString();
    for (ItemProducao &i : itens)
        i.observacoes = obs.value(i.numLancto);
    return true;
}

// The copies of a label department's labels; none, with the operator told, when its template
// (in the program folder's "Etiqueta/") cannot be used.
QStringList EtiquetasDepto(TMDCore &m, const Rota &r, const QList<ItemProducao> &itens, const QList<int> &lanctos,
                           const QString &titulo, int ven)
{
    const QString nome = r.modeloEtiqueta;
    const QString pasta = MDIdentity(m).sPathExecApli.isEmpty() ? QDir::currentPath() : MDIdentity(m).sPathExecApli;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("Etiqueta/") + nome);
    QFile arquivo(caminho);
    constexpr qint64 kLimiteModelo = 64 * 1024;
    // A name outside the folder counts as missing; a template there that cannot be read is told so.
    const bool existe = NomeModeloEtiquetaValido(nome) && QFileInfo(caminho).isFile();
    if (!existe || !arquivo.open(QIODevice::ReadOnly) || arquivo.size() > kLimiteModelo) {
        Untfuncoes::Mensagem(kAtencao, existe ? QStringLiteral("Não foi possível abrir o arquivo de etiquetas.")
                                              : QStringLiteral("Arquivo modelo de etiqueta (") + nome + QStringLiteral(") não encontrado."));
        logProducao(m, QStringLiteral("Etiquetas do departamento %1 não impressas (venda %2): modelo \"%3\" não lido.")
                           .arg(r.dpi).arg(ven).arg(caminho));
        return {};
    }
    tConfigEtiqueta config;
    if (!LerModeloEtiqueta(QString::fromLatin1(arquivo.read(kLimiteModelo)), config)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O modelo de etiquetas %1 não tem as marcas L1, L2 e L3 (título, produto e "
                                                      "contador) em linhas seguidas. Etiquetas não impressas.")
                                           .arg(nome));
        logProducao(m, QStringLiteral("Etiquetas do departamento %1 não impressas (venda %2): modelo %3 sem marcas.").arg(r.dpi).arg(ven).arg(nome));
        return {};
    }
    QList<ItemProducao> doDepto;
    for (const ItemProducao &i : itens)
        if (lanctos.contains(i.numLancto) && !i.cancelado)
            doDepto << i;
    const bool inteira = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDE")).trimmed().toUpper() == QLatin1String("I");
    return MontarEtiquetas(InserirEtiquetas(doDepto, titulo, config.LinesProd, inteira), config);
}

QString textoLanctos(const QList<int> &l)
{
    QStringList t;
    for (int n : l)
        t << QString::number(n);
    return t.join(QLatin1Char(','));
}

// A ticket's state; with `coo`, the printer's COO before its management report opens too.
bool marcar(TMDCore &m, const SqlParams &chave, const QString &situacao, QString &erro, const QString &coo = QString())
{
    SqlParams p = chave;
    p.push_back({QStringLiteral("SIT"), situacao});
    p.push_back({QStringLiteral("COO"), coo.isEmpty() ? SqlValue() : SqlValue(coo)});
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE TICKETDEPTO SET TKD_SITUACAO = :SIT, TKD_COO = COALESCE(CAST(:COO AS VARCHAR(10)), TKD_COO) "
                                                 "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND TKD_SEQ = :SEQ "
                                                 "AND TKD_PREVENDA = :PRV"),
                                  3, TMDDatabase::ibtAuxiliar, p)
        == TMDDatabase::rsOk)
        return true;
    erro = QStringLiteral("Situação do ticket de produção não gravada.");
    return false;
}

// Prints the run's fiscal ticket in one management report. The intent (state "T" and the COO
// before) is written before the printer is driven; the recovery compares the COO.
bool enviarFiscal(TMDCore &m, const SqlParams &chave, int ven, const QString &texto, QString &erro)
{
    const TMDIdentity &id = MDIdentity(m);
    const int ecf = id.iECF;
    const bool emBlocos = id.dDadosECF.ECF_MFD && (ecf == 1 || ecf == 2 || ecf == 7 || ecf == 8);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    const QStringList blocos = BlocosRelatorio(linhas, emBlocos);
    for (;;) {
        QString coo;
        if (!Untecf::NumeroCupom(ecf, coo)) {
            erro = QStringLiteral("Impressora fiscal não respondeu: ticket de produção da venda %1 não impresso.").arg(ven);
            return false;
        }
        if (!marcar(m, chave, QStringLiteral("T"), erro, coo))
            return false;
        PontoQueda::Marcar("producao.fiscal.intencao");
        MDInput(m).BloquearTecladoMouse();
        if (!Untecf::AbrirRelatorioDestravando(QString(), QStringLiteral("RG"))) {
            erro = QStringLiteral("Relatório gerencial não aberto: ticket de produção da venda %1 não impresso.").arg(ven);
            QString outro;
            if (!marcar(m, chave, QStringLiteral("P"), outro))
                erro += QLatin1Char(' ') + outro;
            return false;
        }
        bool impresso = true;
        for (const QString &b : blocos)
            if (!Untecf::ImprTextoRelGerencial(ecf, b)) {
                impresso = false;
                break;
            }
        if (impresso) {
            PontoQueda::Marcar("producao.fiscal.impresso");
            // Every line is out: from here a fall only leaves the report to be closed.
            if (!marcar(m, chave, QStringLiteral("F"), erro)) {
                Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
                MDInput(m).DesbloquearTecladoMouse();
                return false;
            }
            PontoQueda::Marcar("producao.fiscal.marcado");
            if (!Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG")))
                logProducao(m, QStringLiteral("Relatório gerencial do ticket da venda %1 impresso e não fechado.").arg(ven));
            PontoQueda::Marcar("producao.fiscal.fechado");
            MDInput(m).DesbloquearTecladoMouse();
            return marcar(m, chave, QStringLiteral("E"), erro);
        }
        (void)Untecf::FuncFecharCupomNFV(ecf, QStringLiteral("RG")); // the cut report; the question follows
        MDInput(m).DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("Problema de impressão. Deseja tentar novamente?"))) {
            erro = QStringLiteral("Ticket de produção da venda %1 não impresso na impressora fiscal.").arg(ven);
            QString outro;
            if (!marcar(m, chave, QStringLiteral("P"), outro))
                erro += QLatin1Char(' ') + outro;
            return false;
        }
    }
}

// Hands one waiting ticket to its printer. False when the printer did not take it (it stays
// waiting) or its mark could not be written. A job that cannot be opened is not asked about on the
// spot: a "no" there would lose an order whose items are already marked sent, so the ticket waits
// and is sent again (with the next run and at start), the operator told which ones wait.
bool enviarTicket(TMDCore &m, const SqlParams &chave, int dpi, const QString &porta, const QString &texto,
                  const QString &arquivo, QString &erro)
{
    const QByteArray bytes = textoImpressora(texto);
    if (pastaPorta(porta)) {
        const QString pasta = caminhoDispositivo(porta.left(porta.size() - 1));
        if (!QDir().mkpath(pasta)) {
            erro = QStringLiteral("Pasta da impressora do departamento %1 não pôde ser criada: %2").arg(dpi).arg(pasta);
            return false;
        }
        if (!gravarArquivoAtomico(QDir(pasta).filePath(arquivo), bytes, erro))
            return false;
        PontoQueda::Marcar("producao.ticket.escrito");
        return marcar(m, chave, QStringLiteral("E"), erro);
    }
    // A device takes bytes as they come: the ticket is marked as being sent first, so that a fall
    // while sending is told at start instead of printing it twice unasked.
    if (!marcar(m, chave, QStringLiteral("T"), erro))
        return false;
    PontoQueda::Marcar("producao.ticket.enviando");
    try {
        ArquivoImpressao F;
        F.abrir(abrirSaidaPorta(porta));
        F.escreverBytes(bytes);
        F.fechar();
    } catch (const ErroImpressao &e) {
        erro = QStringLiteral("Impressora do departamento %1 (%2) não respondeu: %3").arg(dpi).arg(porta, e.texto());
        QString outro;
        if (!marcar(m, chave, QStringLiteral("P"), outro))
            erro += QLatin1Char(' ') + outro;
        return false;
    }
    return marcar(m, chave, QStringLiteral("E"), erro);
}

ResultadoProducao falha(TMDCore &m, const QString &texto)
{
    logProducao(m, texto);
    ResultadoProducao r;
    r.ok = false;
    r.erro = texto;
    return r;
}

// Fiscal tickets a fall left being printed. All lines out ("F"): the report is closed, if still
// open, and the ticket is printed. Otherwise the printer's COO tells: unchanged, the report never
// opened (sent again); moved, the report opened and the fall came before all lines were known to
// be out: it is closed and the operator looks at the paper and says whether to print it again.
bool reconciliarFiscal(TMDCore &m, const SqlParams &terminal, QString &erro)
{
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT CAI_DATA, VEN_CONTROLE, TKD_SEQ, TKD_COO, TKD_SITUACAO, TKD_PREVENDA FROM TICKETDEPTO WHERE LOJ_CODIGO = :LOJ "
                               "AND PDV_CODIGO = :PDV AND TKD_SITUACAO IN ('T', 'F') AND TKD_FISCAL = 'S'"),
             ds, terminal)) {
        erro = QStringLiteral("Tickets de produção interrompidos na impressora fiscal não lidos.");
        return false;
    }
    const int ecf = MDIdentity(m).iECF;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int ven = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        const SqlParams chave = chaveTicket(m, ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), ven,
                                            flag(ds->FieldByName(QStringLiteral("TKD_PREVENDA"))),
                                            int(ds->FieldByName(QStringLiteral("TKD_SEQ")).asInteger()));
        if (ds->FieldByName(QStringLiteral("TKD_SITUACAO")).asString() == QLatin1String("F")) {
            Untecf::FecharCupomNFV(ecf, QStringLiteral("RG")); // no status asked: it may be closed already
            if (!marcar(m, chave, QStringLiteral("E"), erro))
                return false;
            logProducao(m, QStringLiteral("Ticket da venda %1 na impressora fiscal interrompido: já impresso").arg(ven));
            continue;
        }
        QString agora;
        if (!Untecf::NumeroCupom(ecf, agora)) {
            erro = QStringLiteral("Impressora fiscal não respondeu: ticket de produção interrompido da venda %1 não conferido.").arg(ven);
            return false;
        }
        bool antesOk = false, agoraOk = false;
        const int antes = ds->FieldByName(QStringLiteral("TKD_COO")).asString().trimmed().toInt(&antesOk);
        const int coo = agora.trimmed().toInt(&agoraOk);
        QString situacao;
        if (antesOk && agoraOk && coo == antes) {
            situacao = QStringLiteral("P");
        } else {
            // A report the fall may have left open is closed; how much of it came out is on the paper.
            Untecf::FecharCupomNFV(ecf, QStringLiteral("RG"));
            const bool reimprimir = Untfuncoes::Confirmar(QStringLiteral("O sistema foi interrompido durante a impressão do ticket "
                                                                         "de produção na impressora fiscal da venda %1. "
                                                                         "Imprimir o ticket novamente?")
                                                              .arg(ven));
            situacao = reimprimir ? QStringLiteral("P") : QStringLiteral("E");
        }
        if (!marcar(m, chave, situacao, erro))
            return false;
        logProducao(m, QStringLiteral("Ticket da venda %1 na impressora fiscal interrompido: %2")
                           .arg(ven)
                           .arg(situacao == QLatin1String("P") ? QStringLiteral("enviado novamente") : QStringLiteral("já impresso")));
    }
    return true;
}

} // namespace

bool LerItensNaoImpressos(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, QList<ItemProducao> &itens)
{
    return lerItens(m, CAI_DATA, VEN_CONTROLE, true, itens);
}

QString NomeArquivoTicket(int LOJ, const QDate &CAI_DATA, int VEN_CONTROLE, int SEQ, int DPI, bool PreVenda)
{
    return QStringLiteral("producao-L%1-%2-%6%3-T%4-D%5.txt")
        .arg(LOJ)
        .arg(CAI_DATA.toString(QStringLiteral("yyyyMMdd")))
        .arg(VEN_CONTROLE, 6, 10, QLatin1Char('0'))
        .arg(SEQ, 3, 10, QLatin1Char('0'))
        .arg(DPI, 3, 10, QLatin1Char('0'))
        .arg(PreVenda ? QLatin1Char('P') : QLatin1Char('V'));
}

namespace {

// The store's receipt header as a non-thermal department printer prints it after a ticket.
QStringList cabecalhoCupom(const Rota &r)
{
    tImpressora imp;
    imp.Termica = QStringLiteral("N");
    imp.TipoColuna = 2;
    imp.AExpandido = r.perfil.aExpandido;
    imp.DExpandido = r.perfil.dExpandido;
    imp.AjusteBobina = r.perfil.ajusteBobina;
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::CabecalhoCupom(F, linha, imp);
    F.fechar();
    QString texto = F.texto();
    texto.remove(QLatin1Char('\r'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// One run of the department tickets of a stored sale, or of a stored pre-sale (`preVenda`, by its
// number in VEN_CONTROLE): a pre-sale is never printed on the fiscal printer (it has no coupon)
// and sends nothing to the production displays here.
ResultadoProducao rodada(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, bool EnviarTRP, bool preVenda)
{
    const TMDIdentity &id = MDIdentity(m);
    const QString origem = preVenda ? QStringLiteral("pré-venda") : QStringLiteral("venda");
    const bool enviarEspera = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_ENVIITEMESPEPROD")).toUpper() == QLatin1String("S");
    const bool agrupar = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_AGRUPARPRODUTODEPTO")).toUpper() == QLatin1String("S");
    QList<ItemProducao> itens;
    if (!lerItens(m, CAI_DATA, VEN_CONTROLE, enviarEspera, itens, preVenda))
        return falha(m, QStringLiteral("Itens da %1 %2 não lidos para a produção.").arg(origem).arg(VEN_CONTROLE));
    if (itens.isEmpty())
        return EnviarPendentes(m);
    // The chosen observations go on the tickets and the labels, and keep an item off a grouped line.
    if (!lerObservacoes(m, CAI_DATA, VEN_CONTROLE, itens, preVenda))
        return falha(m, QStringLiteral("Observações dos itens da %1 %2 não lidas para a produção.").arg(origem).arg(VEN_CONTROLE));
    CabecalhoTicket cab;
    bool naFiscal = false;
    QString tituloEtiqueta;
    int tipoVenda = 0;
    if (!(preVenda ? lerCabecalhoPreVenda(m, VEN_CONTROLE, cab, tituloEtiqueta)
                   : lerCabecalho(m, CAI_DATA, VEN_CONTROLE, cab, naFiscal, tituloEtiqueta, tipoVenda)))
        return falha(m, QStringLiteral("%1 %2 não encontrada para a produção.").arg(preVenda ? QStringLiteral("Pré-venda") : QStringLiteral("Venda")).arg(VEN_CONTROLE));

    QMap<int, Rota> rotas;
    if (!lerRotas(m, rotas))
        return falha(m, QStringLiteral("Impressoras dos departamentos não lidas (venda %1).").arg(VEN_CONTROLE));
    const QList<DeptoRodada> rodada = MontarRodada(itens, [&rotas](int dpi) { return rotas.value(dpi).controle; });
    // Held items sent too print in a section of their own; a non-thermal printer may end its
    // tickets with the store's receipt header.
    const bool cabecalhoNoRodape = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_RODAPEPRODUCAO")).trimmed().toUpper() == QLatin1String("S");
    for (Rota &r : rotas) {
        r.perfil.secoesEspera = enviarEspera;
        r.perfil.cabecalhoNoRodape = cabecalhoNoRodape && !r.perfil.termica;
        if (r.perfil.cabecalhoNoRodape)
            r.perfil.cabecalhoCupom = cabecalhoCupom(r);
    }
    // A delivery's fee sold as a product is no work for the kitchen.
    const bool taxaProduto = tipoVenda == 2
                             && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")).trimmed().toUpper() == QLatin1String("P");
    const int produtoTaxa = taxaProduto ? int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))) : 0;

    struct Ticket
    {
        int dpi;
        int impressora;
        QString porta;
        QString itens;
        QString texto;
        bool fiscal = false;
    };
    QList<Ticket> tickets;
    // The departments routed to the fiscal printer make one ticket, printed after the others.
    const bool linhaCombinacao = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_COMBIMPLINHADPI")).toUpper() == QLatin1String("S");
    Ticket fiscal{0, 0, QString(), QString(), QString(), true};
    QStringList linhasFiscais;
    // The fiscal software's homologation mode prints department tickets only when the store asks,
    // and then only a table's, each on its department's own printer (never a label or the fiscal
    // printer). The production displays and the marking of the items go on as ever: items left
    // unsent there would be taken at every start for a run a fall cut off, and would all print at
    // once the day the mode ends, long after they were served.
    const bool homologacao = MDConfigFiscal(m).gb_SISTHMLG;
    const bool semTickets =
        homologacao
        && (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_IMPCOMANDAPRODUCAO")).toUpper() != QLatin1String("S") || preVenda
            || tipoVenda != 3);
    for (const DeptoRodada &d : semTickets ? QList<DeptoRodada>() : rodada) {
        // A department no longer registered has no printer.
        Rota r = rotas.value(d.dpi);
        // A pre-sale, like the homologation mode, gets the plain ticket on the department's own
        // printer: no labels, no fiscal printer, no grouping of equal items.
        if (homologacao || preVenda)
            r.etiqueta = r.fiscal = false;
        // Routed to the fiscal printer, a department needs no port of its own.
        const bool naImpressoraFiscal = r.fiscal && naFiscal;
        if (!naImpressoraFiscal && !r.selecionada())
            continue; // no printer of this department on this terminal: nothing printed
        if (r.etiqueta) {
            // A label department whose template cannot be used prints nothing (the operator was
            // told), but the departments after it still get their tickets: stopping the round
            // there would mark their items sent while no kitchen ever saw them.
            // One ticket per copy of each label, so that a copy sent again replaces its own file.
            for (const QString &texto : EtiquetasDepto(m, r, itens, d.itens, tituloEtiqueta, VEN_CONTROLE))
                tickets.append(Ticket{d.dpi, r.impressora, r.porta, textoLanctos(d.itens), texto});
            continue;
        }
        QList<ItemProducao> linhas = ItensDoTicket(itens, d.itens, agrupar && !preVenda);
        if (linhas.isEmpty())
            continue; // only cancelled items
        CabecalhoTicket c = cab;
        c.depto = r.descricao;
        if (naImpressoraFiscal) {
            if (fiscal.dpi == 0)
                fiscal.dpi = d.dpi;
            fiscal.itens += (fiscal.itens.isEmpty() ? QString() : QStringLiteral(",")) + textoLanctos(d.itens);
            linhasFiscais << LinhasDeptoFiscal(c, linhasFiscais.isEmpty(), linhas, linhaCombinacao, agrupar);
            continue;
        }
        if (produtoTaxa > 0) {
            linhas.removeIf([produtoTaxa](const ItemProducao &i) { return i.proCodigo == produtoTaxa; });
            if (linhas.isEmpty())
                continue; // the fee alone
        }
        for (const QString &texto : TextoTickets(c, r.perfil, linhas))
            tickets.append(Ticket{d.dpi, r.impressora, r.porta, textoLanctos(d.itens), texto});
    }
    if (!linhasFiscais.isEmpty()) {
        fiscal.texto = linhasFiscais.join(QLatin1Char('\n')) + QLatin1Char('\n');
        tickets.append(fiscal);
    }

    {
        // The tickets and the marking of the items, together.
        TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
        const SqlParams venda = chaveTicket(m, CAI_DATA, VEN_CONTROLE, preVenda);
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(MAX(TKD_SEQ), 0) AS SEQ FROM TICKETDEPTO WHERE LOJ_CODIGO = :LOJ "
                                                   "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND TKD_PREVENDA = :PRV"),
                                    ds, tr.componente(), venda)
            != TMDDatabase::rsOk)
            return falha(m, QStringLiteral("Tickets de produção da %1 %2 não lidos.").arg(origem).arg(VEN_CONTROLE));
        int seq = int(ds->FieldByName(QStringLiteral("SEQ")).asInteger());
        const QDateTime agora = QDateTime::currentDateTime();
        for (const Ticket &t : tickets) {
            SqlParams p = venda;
            p.push_back({QStringLiteral("SEQ"), ++seq});
            p.push_back({QStringLiteral("DPI"), t.dpi});
            p.push_back({QStringLiteral("PDV"), id.iPDV_CODIGO});
            p.push_back({QStringLiteral("IMP"), t.impressora});
            p.push_back({QStringLiteral("PORTA"), t.porta});
            p.push_back({QStringLiteral("ITENS"), t.itens});
            p.push_back({QStringLiteral("TEXTO"), t.texto});
            p.push_back({QStringLiteral("HORA"), agora});
            p.push_back({QStringLiteral("FISCAL"), t.fiscal ? QStringLiteral("S") : QStringLiteral("N")});
            if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO TICKETDEPTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, TKD_SEQ, DPI_CODIGO, "
                                                         "PDV_CODIGO, IMP_CODIGO, TKD_PORTA, TKD_ITENS, TKD_TEXTO, TKD_SITUACAO, TKD_HORA, TKD_FISCAL, TKD_PREVENDA) "
                                                         "VALUES (:LOJ, :DATA, :VEN, :SEQ, :DPI, :PDV, :IMP, :PORTA, :ITENS, :TEXTO, 'P', :HORA, :FISCAL, :PRV)"),
                                          0, tr.componente(), p)
                != TMDDatabase::rsOk)
                return falha(m, QStringLiteral("Ticket de produção da %1 %2 não gravado.").arg(origem).arg(VEN_CONTROLE));
        }
        // The production displays' rows of the same items, before they are marked sent. A sale type
        // that sends per launch gets here the rows of the launches that could not send theirs
        // (items that have rows already are never sent again).
        if (preVenda ? EnviarTRP : (EnviarTRP || TipoVendaTRPporLancto(m, tipoVenda))) {
            const QTime inicio = MDDatabase(m).HoraServidor();
            const ResultadoTRP trp = preVenda ? EnviarTRPPreVenda(m, VEN_CONTROLE, inicio, tr.componente())
                                              : EnviarTRPVenda(m, CAI_DATA, VEN_CONTROLE, inicio, tr.componente());
            if (!trp)
                return falha(m, trp.erro);
            if (trp.linhas > 0)
                logProducao(m, QStringLiteral("%1 %2: %3 linhas enviadas à tela de produção.")
                                  .arg(preVenda ? QStringLiteral("Pré-venda") : QStringLiteral("Venda"))
                                  .arg(VEN_CONTROLE)
                                  .arg(trp.linhas));
            PontoQueda::Marcar("producao.trp.linhas");
        }
        // Every unsent item not held is sent now, whatever its department (held ones wait; a
        // pre-sale's items are never held).
        const bool marcados =
            preVenda ? MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE PREVENDAITEM SET PVI_IMPR = 'S' WHERE LOJ_CODIGO = :LOJ "
                                                                "AND PRV_CONTROLE = :VEN AND COALESCE(PVI_IMPR, 'N') <> 'S'"),
                                                 0, tr.componente(), chavePreVenda(m, VEN_CONTROLE))
                           == TMDDatabase::rsOk
                     : MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_IMPR = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                                "AND VEN_CONTROLE = :VEN AND COALESCE(VIT_IMPR, 'N') <> 'S' "
                                                                "AND UPPER(COALESCE(VIT_ESPERAPROD, 'N')) <> 'S'"),
                                                 0, tr.componente(), chaveVenda(m, CAI_DATA, VEN_CONTROLE))
                           == TMDDatabase::rsOk;
        if (!marcados)
            return falha(m, QStringLiteral("Itens da %1 %2 não marcados como enviados à produção.").arg(origem).arg(VEN_CONTROLE));
        PontoQueda::Marcar("producao.rodada.montada");
        tr.confirmar();
    }
    PontoQueda::Marcar("producao.tickets.gravados");
    // A terminal that pauses before its department tickets lets the operator ready the printers.
    if (!tickets.isEmpty() && id.bPDV_PAUSAIMPRESSAO) {
        MDInput(m).DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PAUSA DE IMPRESSÃO."));
    }
    return EnviarPendentes(m);
}

} // namespace

ResultadoProducao ImprimirDeptoVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, bool EnviarTRP)
{
    return rodada(m, CAI_DATA, VEN_CONTROLE, EnviarTRP, false);
}

ResultadoProducao ImprimirDeptoPreVenda(TMDCore &m, int PRV_CONTROLE)
{
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT CAI_DATA FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :VEN"), ds, chavePreVenda(m, PRV_CONTROLE))
        || ds->IsEmpty())
        return falha(m, QStringLiteral("Pré-venda %1 não encontrada para a produção.").arg(PRV_CONTROLE));
    // A finished pre-sale's items reach the production displays with its tickets.
    return rodada(m, ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), PRV_CONTROLE, true, true);
}

bool ProducaoNaPreVenda(TMDCore &m)
{
    return MDSettings(m).LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).trimmed().toUpper() == QLatin1String("P");
}

void ProducaoPreVenda(TMDCore &m, int PRV_CONTROLE)
{
    if (!ProducaoNaPreVenda(m))
        return;
    const ResultadoProducao r = ImprimirDeptoPreVenda(m, PRV_CONTROLE);
    if (!r)
        logProducao(m, QStringLiteral("Pré-venda %1: %2").arg(PRV_CONTROLE).arg(r.erro));
}

void ProducaoVenda(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, bool EnviarTRP)
{
    const ResultadoProducao r = ImprimirDeptoVenda(m, CAI_DATA, VEN_CONTROLE, EnviarTRP);
    if (!r)
        logProducao(m, QStringLiteral("Venda %1: %2").arg(VEN_CONTROLE).arg(r.erro));
}

std::function<void(int ms)> &PausaTicket()
{
    static std::function<void(int ms)> pausa = [](int ms) { QThread::msleep(ulong(ms)); };
    return pausa;
}

ResultadoProducao EnviarPendentes(TMDCore &m)
{
    const TMDIdentity &id = MDIdentity(m);
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT T.LOJ_CODIGO, T.CAI_DATA, T.VEN_CONTROLE, T.TKD_SEQ, T.DPI_CODIGO, T.TKD_PORTA, T.TKD_TEXTO, "
                               "T.TKD_FISCAL, T.TKD_PREVENDA, I.IMP_ETIQUETA, I.IMP_PAUSAIMPRESSAO FROM TICKETDEPTO T LEFT JOIN CADIMPRESSORA I ON I.LOJ_CODIGO = T.LOJ_CODIGO "
                               "AND I.IMP_CODIGO = T.IMP_CODIGO WHERE T.LOJ_CODIGO = :LOJ AND T.PDV_CODIGO = :PDV AND T.TKD_SITUACAO = 'P' "
                               "ORDER BY T.CAI_DATA, T.VEN_CONTROLE, T.TKD_SEQ"),
             ds, {{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("PDV"), id.iPDV_CODIGO}}))
        return falha(m, QStringLiteral("Tickets de produção pendentes não lidos."));
    ResultadoProducao r;
    QStringList falhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        const QDate data = f("CAI_DATA").asDate();
        const int ven = int(f("VEN_CONTROLE").asInteger()), seq = int(f("TKD_SEQ").asInteger()), dpi = int(f("DPI_CODIGO").asInteger());
        QString erro;
        const bool pre = flag(f("TKD_PREVENDA"));
        const SqlParams chave = chaveTicket(m, data, ven, pre, seq);
        const bool enviado = flag(f("TKD_FISCAL"))
                                 ? enviarFiscal(m, chave, ven, f("TKD_TEXTO").asString(), erro)
                                 : enviarTicket(m, chave, dpi, f("TKD_PORTA").asString().trimmed(), f("TKD_TEXTO").asString(),
                                                NomeArquivoTicket(id.iLojaPadrao, data, ven, seq, dpi, pre), erro);
        if (enviado) {
            ++r.tickets;
            // A printer that asks for it gets a pause after each job it took.
            if (!flag(f("TKD_FISCAL")) && flag(f("IMP_PAUSAIMPRESSAO")) && PausaTicket())
                PausaTicket()(3000);
            logProducao(m, QStringLiteral("Ticket %1 da %2 %3 enviado ao departamento %4.")
                               .arg(seq)
                               .arg(pre ? QStringLiteral("pré-venda") : QStringLiteral("venda"))
                               .arg(ven)
                               .arg(dpi));
        } else {
            ++r.pendentes;
            // A label printer that did not take its copy: the copies already written stay printed.
            if (flag(f("IMP_ETIQUETA")) && !falhas.contains(kErroEtiqueta))
                falhas << kErroEtiqueta;
            falhas << erro;
            logProducao(m, erro);
        }
    }
    if (!falhas.isEmpty()) {
        r.ok = false;
        r.erro = falhas.join(QLatin1Char('\n'));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Tickets de produção não impressos:\r%1\rEles serão enviados novamente.")
                                           .arg(falhas.join(QLatin1Char('\r'))));
    }
    return r;
}

ResultadoProducao TratarQuedaProducao(TMDCore &m)
{
    const TMDIdentity &id = MDIdentity(m);
    const SqlParams terminal{{QStringLiteral("LOJ"), id.iLojaPadrao}, {QStringLiteral("PDV"), id.iPDV_CODIGO}};
    QString erroFiscal;
    if (!reconciliarFiscal(m, terminal, erroFiscal))
        return falha(m, erroFiscal);
    // Tickets cut off while a device was taking them: the operator looks at the printer.
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT T.CAI_DATA, T.VEN_CONTROLE, T.TKD_SEQ, T.TKD_PREVENDA, D.DPI_DESCRICAO FROM TICKETDEPTO T "
                               "LEFT JOIN CADDEPTOIMPRESSAO D ON D.LOJ_CODIGO = T.LOJ_CODIGO AND D.DPI_CODIGO = T.DPI_CODIGO "
                               "WHERE T.LOJ_CODIGO = :LOJ AND T.PDV_CODIGO = :PDV AND T.TKD_SITUACAO = 'T' AND T.TKD_FISCAL = 'N'"),
             ds, terminal))
        return falha(m, QStringLiteral("Tickets de produção interrompidos não lidos."));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int ven = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        const bool pre = flag(ds->FieldByName(QStringLiteral("TKD_PREVENDA")));
        const bool reimprimir = Untfuncoes::Confirmar(
            QStringLiteral("O sistema foi interrompido durante a impressão do ticket de produção (%1) da %2 %3. "
                           "Imprimir o ticket novamente?")
                .arg(ds->FieldByName(QStringLiteral("DPI_DESCRICAO")).asString().trimmed())
                .arg(pre ? QStringLiteral("pré-venda") : QStringLiteral("venda"))
                .arg(ven));
        QString erro;
        if (!marcar(m, chaveTicket(m, ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), ven, pre,
                                   int(ds->FieldByName(QStringLiteral("TKD_SEQ")).asInteger())),
                    reimprimir ? QStringLiteral("P") : QStringLiteral("E"), erro))
            return falha(m, erro);
        logProducao(m, QStringLiteral("Ticket interrompido da %1 %2: %3").arg(pre ? QStringLiteral("pré-venda") : QStringLiteral("venda")).arg(ven).arg(reimprimir ? QStringLiteral("reimpresso") : QStringLiteral("descartado")));
    }
    // Finished sales of this terminal whose items never reached a run (a fall after the sale was
    // stored and before its tickets were), and its open tables likewise: a table's launches are
    // stored only on their way to production, so unsent ones there were cut off by a fall.
    SqlParams p = terminal;
    p.push_back({QStringLiteral("DATA"), id.dCAI_DATA.isValid() ? id.dCAI_DATA : QDate::currentDate()});
    if (!ler(m, QStringLiteral("SELECT DISTINCT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO "
                               "AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
                               "AND V.PDV_CODIGO = :PDV AND V.CAI_DATA >= :DATA "
                               "AND (V.VEN_SITUACAO = 'F' OR (V.VEN_TIPOVENDA = 3 AND V.VEN_SITUACAO IN ('A', 'P'))) "
                               "AND COALESCE(I.VIT_IMPR, 'N') <> 'S' AND (COALESCE(I.DPI_CODIGO, 0) > 0 OR COALESCE(I.VIT_TRP, 0) > 0) "
                               "AND COALESCE(I.VIT_CANCELADO, 'N') <> 'S' AND UPPER(COALESCE(I.VIT_ESPERAPROD, 'N')) <> 'S' "
                               // a sale written on a paper invoice sends nothing to production
                               "AND (V.VEN_TIPOVENDA = 5 OR NOT EXISTS (SELECT 1 FROM VENDAMANUAL M WHERE M.LOJ_CODIGO = V.LOJ_CODIGO "
                               "AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE))"),
             ds, p))
        return falha(m, QStringLiteral("Vendas sem tickets de produção não lidas."));
    ResultadoProducao total;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int ven = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        logProducao(m, QStringLiteral("Queda: tickets de produção da venda %1 enviados na recuperação.").arg(ven));
        // Rows of a sale type that sends per launch went when each item was launched.
        const bool trp = !TipoVendaTRPporLancto(m, int(ds->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()));
        const ResultadoProducao r = ImprimirDeptoVenda(m, ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), ven, trp);
        total.tickets += r.tickets;
        if (!r)
            return r;
    }
    // Pre-sales of this terminal stored without their run (a fall between the two), when the
    // store sends pre-sales to the kitchen as they are stored; otherwise their items go with the
    // sale that imports them.
    if (ProducaoNaPreVenda(m)) {
        if (!ler(m, QStringLiteral("SELECT DISTINCT V.PRV_CONTROLE FROM PREVENDA V JOIN PREVENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO "
                                   "AND I.PRV_CONTROLE = V.PRV_CONTROLE WHERE V.LOJ_CODIGO = :LOJ AND V.PRV_TERMINAL = :PDV "
                                   "AND V.CAI_DATA >= :DATA AND V.PRV_SITUACAO = 'A' AND COALESCE(I.PVI_IMPR, 'N') <> 'S' "
                                   "AND COALESCE(I.DPI_CODIGO, 0) > 0 AND COALESCE(I.PVI_CANCELADO, 'N') <> 'S'"),
                 ds, p))
            return falha(m, QStringLiteral("Pré-vendas sem tickets de produção não lidas."));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const int prv = int(ds->FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
            logProducao(m, QStringLiteral("Queda: tickets de produção da pré-venda %1 enviados na recuperação.").arg(prv));
            const ResultadoProducao r = ImprimirDeptoPreVenda(m, prv);
            total.tickets += r.tickets;
            if (!r)
                return r;
        }
    }
    const ResultadoProducao r = EnviarPendentes(m);
    total.tickets += r.tickets;
    total.pendentes = r.pendentes;
    total.ok = r.ok;
    total.erro = r.erro;
    return total;
}

} // namespace Producao
