#include "sale/card/ServidorCaixa.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/startup/TMDConexao.h"

#include <QSet>
#include <limits>
#include <vector>

namespace ServidorCaixa {

namespace {

// The cash terminal's database administrator, as its installation leaves it.
const QString kUsuario = QStringLiteral("SYSDBA");
const QString kSenha = QStringLiteral("bridlepot");

FbConnectionParams parametros()
{
    TMDConexao &c = *MDConexao;
    if (!c.paramsServidorCaixa.database.isEmpty())
        return c.paramsServidorCaixa;
    FbConnectionParams p;
    p.database = BancoDoEndereco(MDSettings->LerConfiguracao(QStringLiteral("CFG_CARENDSERVIDORCAIXA")));
    p.user = kUsuario;
    p.password = kSenha;
    return p;
}

void logar(const QString &texto)
{
    TMDDatabase &db = *MDDatabase;
    if (db.aoGravarLogErro)
        db.aoGravarLogErro(texto);
}

// The connection still works: a handle kept from an earlier check says nothing after the cash
// terminal restarted or the network dropped, and every later hand-over would then fail and cancel
// the terminal's sale. A trivial read on a transaction of its own, so no work of the components
// is touched; its failure only means the connection must be opened again.
bool conexaoFunciona(TMDDatabase &srv)
{
    FbAttachment *att = srv.ibdConexao();
    if (!att)
        return false;
    try {
        auto tr = att->startTransaction(FbAttachment::Acesso::SomenteLeitura);
        (void)att->query(*tr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        tr->commit();
        return true;
    } catch (const FbError &e) {
        logar(QStringLiteral("Conexão com o servidor caixa perdida, reconectando: %1").arg(e.message()));
        return false;
    }
}

} // namespace

QString BancoDoEndereco(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        return {};
    if (e.contains(QLatin1Char('/')) || e.contains(QLatin1Char('\\')))
        return e;
    return e + kCaminhoBanco;
}

bool VerificarConectarServidorCaixa()
{
    TMDConexao &c = *MDConexao;
    const FbConnectionParams p = parametros();
    if (p.database.isEmpty())
        return false;
    const QString host = TMDConexao::hostDe(p.database);
    const bool responde = host.isEmpty() || !c.aoServidorDisponivel || c.aoServidorDisponivel(host);
    if (!responde)
        return false; // an open connection is left as it is
    TMDDatabase &srv = c.ibdServidorCaixa();
    if (srv.conectado() && srv.parametrosConexao().database == p.database && conexaoFunciona(srv))
        return true;
    srv.fecharConexao();
    try {
        srv.abrirConexao(p);
    } catch (const FbError &e) {
        // The callers tell the operator that the cash server could not be reached.
        logar(QStringLiteral("Erro ao conectar ao servidor caixa %1: %2").arg(p.database, e.message()));
        return false;
    }
    return srv.conectado();
}

bool ValidarServidorCaixa(bool ExibirMensagem)
{
    DataSetPtr ds;
    bool ok = false;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT CFG_VALOR AS CFG_CARTRABSERVIDORCAIXA FROM CONFIGGERAL "
                                                         "WHERE CFG_HABILITACAO = 'CFG_CARTRABSERVIDORCAIXA' AND LOJ_CODIGO = :L"),
                                          ds, TMDDatabase::ibtPrincipal, {{"L", MDIdentity->iLOJ_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        ok = ds->FieldByName(QStringLiteral("CFG_CARTRABSERVIDORCAIXA")).asString() != QLatin1String("S");
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    if (!ok && ExibirMensagem) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível conectar ao servidor caixa. Ele está configurado como terminal."));
    }
    return ok;
}

bool VerificarObterPDVAbertoServidorCaixa(int &PDV, int &Abertura, const QDate &Data)
{
    DataSetPtr ds;
    const bool lido = MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 PDV_CODIGO, CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :L "
                                                                       "AND CAI_DATA = :D AND CAI_SITUACAO = 'A' ORDER BY CAI_ABERTURA DESC"),
                                                        ds, TMDDatabase::ibtPrincipal,
                                                        {{"L", MDIdentity->iLojaPadrao}, {"D", Data.isValid() ? Data : MDIdentity->dCAI_DATA}})
                          == TMDDatabase::rsOk;
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    if (!lido || ds->IsEmpty())
        return false;
    PDV = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    Abertura = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    return true;
}

bool CompararDataServidorCaixa()
{
    TMDCaixa::instancia().ObterIntervaloCaixaAbertoServidorCaixa();
    const TMDIdentity &id = *MDIdentity;
    return id.dCAI_DATA.isValid() && (id.dCAI_DATA == id.dMenorDataAbertaSrvCx || id.dCAI_DATA == id.dMaiorDataAbertaSrvCx);
}

QString FrqProduto()
{
    const QString codigo = MDIdentity->sLOJ_CODFRSITE.trimmed();
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    if (!numero || n <= 0)
        return {};
    return QString::number(n < 1000 ? n + 1000 : n);
}

bool CodigoServidor(const QString &prefixo, qint64 codigo, qint64 &saida)
{
    if (prefixo.isEmpty() || codigo < 0)
        return false;
    bool ok = false;
    const qint64 v = (prefixo + QString::number(codigo)).toLongLong(&ok);
    if (!ok || v > std::numeric_limits<qint32>::max())
        return false;
    saida = v;
    return true;
}

// ---- The catalogue copy.

namespace {

// One catalogue table: its key columns after the store, the columns copied, which of them carry a
// terminal code (prefixed on the cash server) and which only an insert writes.
struct TabelaCatalogo
{
    const char *tabela;
    std::vector<const char *> chaves;
    std::vector<const char *> colunas;
    std::vector<const char *> codigos;
    std::vector<const char *> somenteInclusao;
    const char *ativo; // the column that deactivates a dropped row; none when rows stay as they are
    // Columns written as text even when empty (a missing value becomes ''); any other text column
    // that is empty here is written as NULL there.
    std::vector<const char *> textos;
    // Prices, written with two decimals.
    std::vector<const char *> dinheiro;
};

const TabelaCatalogo kTabelas[] = {
    {"CADGRUPOPRODUTO",
     {"GRP_CODIGO"},
     {"GRP_DESCRICAO", "GRP_ATALHO", "GRP_PRIORIDADE", "GRP_ATIVO", "GRP_DTDESATIVACAO", "GRP_RESUMOMOV", "GRP_CORFUNDO",
      "GRP_MCORFUNDO2", "GRP_CORFONTEDESCRICAO", "GRP_CORFONTECODIGO", "GRP_IMAGEM", "GRP_ATALHOPDA"},
     {"GRP_CODIGO"},
     {},
     "GRP_ATIVO",
     {"GRP_DESCRICAO", "GRP_ATALHO", "GRP_ATIVO"},
     {}},
    {"CADPRODUTO",
     {"PRO_CODIGO"},
     {"GRP_CODIGO", "PRO_DESCRICAO", "PRO_UNIDADE", "PRO_ATIVO", "PRO_DTDESATIVACAO", "PRO_CODIGOPRINCIPAL", "PRO_DESCRESUMIDA",
      "PRO_ACOMPANHAMENTO"},
     {"PRO_CODIGO", "GRP_CODIGO", "PRO_CODIGOPRINCIPAL"},
     {},
     "PRO_ATIVO",
     {"PRO_DESCRICAO", "PRO_UNIDADE", "PRO_ATIVO", "PRO_DESCRESUMIDA", "PRO_ACOMPANHAMENTO"},
     {}},
    {"RCADPRODUTO",
     {"PRO_CODIGO"},
     {"PRO_CST", "PRO_CODBARRA", "PRO_GERARBARRA", "PRO_BALANCA", "DPI_CODIGO", "PRO_PRIORIDADE", "TRP_CODIGO", "PRO_MICROTERMINAL",
      "PRO_COMBINACAO", "PRO_COMPOSICAO", "PRO_MDESCRICAO", "PRO_PDESCRICAO", "PRO_QTDEFRACIONADA", "PRO_OBSOBRIGATORIA", "PRO_CFOP",
      "PRO_CGP", "PRO_IAT", "PRO_IPPT", "PRO_TIPOITEM", "PRO_NCM", "PRO_BALEXPORTAR", "PRO_BALTIPOIMPRESSAO", "PRO_BALCODDEPTO",
      "PRO_BALIMPVALIDADE", "PRO_BALVALIDADE", "PRO_BALIMPDATAEMBALAGEM"},
     {"PRO_CODIGO"},
     {"PRO_CGP"},
     nullptr,
     {},
     {}},
    {"CADPRODUTONIVEL",
     {"PRO_CODIGO", "PNI_NIVEL"},
     {"PNI_DESCRICAO", "PNI_VALOR", "PNI_ATIVO", "PNI_DTDESATIVACAO"},
     {"PRO_CODIGO"},
     {},
     nullptr,
     {"PNI_DESCRICAO", "PNI_ATIVO"},
     {"PNI_VALOR"}},
};

bool contem(const std::vector<const char *> &lista, const char *nome)
{
    for (const char *c : lista)
        if (qstrcmp(c, nome) == 0)
            return true;
    return false;
}

QString juntar(const std::vector<const char *> &lista, const QString &modelo, const QString &separador)
{
    QStringList partes;
    for (const char *c : lista)
        partes << modelo.arg(QString::fromLatin1(c));
    return partes.join(separador);
}

// The keys a row has, as one text ("code" or "code;level").
QString chaveDe(const DataSet &ds, const std::vector<const char *> &chaves)
{
    QStringList partes;
    for (const char *c : chaves)
        partes << QString::number(ds.FieldByName(QString::fromLatin1(c)).asInteger());
    return partes.join(QLatin1Char(';'));
}

// Copies one table on the cash server's transaction 1; the keys sent are added to `enviadas`.
bool copiarTabela(const TabelaCatalogo &t, const QString &prefixo, QSet<QString> &enviadas)
{
    const int loja = MDIdentity->iLojaPadrao;
    const QString tabela = QString::fromLatin1(t.tabela);
    std::vector<const char *> todas = t.chaves;
    todas.insert(todas.end(), t.colunas.begin(), t.colunas.end());

    DataSetPtr servidor;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = :L")
                                              .arg(juntar(t.chaves, QStringLiteral("%1"), QStringLiteral(", ")), tabela),
                                          servidor, TMDDatabase::ibtPrincipal, {{"L", loja}})
        != TMDDatabase::rsOk)
        return false;
    QSet<QString> existentes;
    for (servidor->First(); !servidor->Eof(); servidor->Next())
        existentes.insert(chaveDe(*servidor, t.chaves));

    DataSetPtr terminal;
    const bool lido = MDDatabase->Consultar(QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = :L")
                                                .arg(juntar(todas, QStringLiteral("%1"), QStringLiteral(", ")), tabela),
                                            terminal, TMDDatabase::ibtAuxiliar, {{"L", loja}})
                      == TMDDatabase::rsOk;
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!lido)
        return false;

    std::vector<const char *> alteradas;
    for (const char *c : t.colunas)
        if (!contem(t.somenteInclusao, c))
            alteradas.push_back(c);
    const QString alterar = QStringLiteral("UPDATE %1 SET %2 WHERE LOJ_CODIGO = :LOJ_CODIGO AND %3")
                                .arg(tabela, juntar(alteradas, QStringLiteral("%1 = :%1"), QStringLiteral(", ")),
                                     juntar(t.chaves, QStringLiteral("%1 = :%1"), QStringLiteral(" AND ")));
    const QString incluir = QStringLiteral("INSERT INTO %1 (LOJ_CODIGO, %2) VALUES (:LOJ_CODIGO, %3)")
                                .arg(tabela, juntar(todas, QStringLiteral("%1"), QStringLiteral(", ")),
                                     juntar(todas, QStringLiteral(":%1"), QStringLiteral(", ")));
    for (terminal->First(); !terminal->Eof(); terminal->Next()) {
        SqlParams p{{QStringLiteral("LOJ_CODIGO"), loja}};
        for (const char *c : todas) {
            const QString nome = QString::fromLatin1(c);
            SqlValue v = terminal->FieldByName(nome);
            if (contem(t.codigos, c) && !v.isNull()) {
                qint64 codigo = 0;
                if (!CodigoServidor(prefixo, v.asInteger(), codigo)) {
                    const QString texto = QStringLiteral("O código %1 de %2 não cabe no SERVIDOR CAIXA com o prefixo %3. "
                                                         "Os produtos não foram sincronizados.")
                                              .arg(v.asInteger())
                                              .arg(tabela, prefixo);
                    logar(texto);
                    Untfuncoes::Mensagem(kAtencao, texto);
                    return false;
                }
                v = SqlValue(codigo);
            } else if (contem(t.textos, c)) {
                v = SqlValue(v.asString());
            } else if (contem(t.dinheiro, c)) {
                v = SqlValue(v.asCurrency().roundTo(2, Currency::Rounding::HalfUp));
            } else if (std::holds_alternative<QString>(v.storage()) && v.asString().isEmpty()) {
                v = SqlValue();
            }
            p.emplace_back(nome, v);
        }
        QStringList chave;
        for (const char *c : t.chaves)
            for (const auto &[nome, valor] : p)
                if (nome == QLatin1String(c))
                    chave << QString::number(valor.asInteger());
        const QString k = chave.join(QLatin1Char(';'));
        enviadas.insert(k);
        const bool existe = existentes.contains(k);
        if (existe)
            std::erase_if(p, [&](const auto &par) { return contem(t.somenteInclusao, par.first.toLatin1().constData()); });
        if (MDConexao->ExecutarSQLServidorCaixa(existe ? alterar : incluir, 0, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk)
            return false;
    }
    if (!t.ativo)
        return true;
    // What this terminal owns there and did not send is deactivated, never deleted.
    const QString desativar = QStringLiteral("UPDATE %1 SET %2 = 'N' WHERE LOJ_CODIGO = :L AND %3 = :C")
                                  .arg(tabela, QString::fromLatin1(t.ativo), QString::fromLatin1(t.chaves.front()));
    for (const QString &k : std::as_const(existentes))
        if (k.startsWith(prefixo) && !enviadas.contains(k)
            && MDConexao->ExecutarSQLServidorCaixa(desativar, 0, TMDDatabase::ibtPrincipal, {{"L", loja}, {"C", k.toLongLong()}})
                   != TMDDatabase::rsOk)
            return false;
    return true;
}

quint8 gravarSincronizado(const QString &valor)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                  "VALUES (:L, 'CFG_SCXPRODUTOSINCRONIZADO', :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                   3, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"V", valor}});
}

} // namespace

bool VerificarSincronizarProdutosServidorCaixa()
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_SCXPRODUTOSINCRONIZADO")) != QLatin1String("N"))
        return true;
    return SincronizarProdutosServidorCaixa();
}

void SincronizarAposCadastro()
{
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRABSERVIDORCAIXA")))
        (void)VerificarSincronizarProdutosServidorCaixa(); // told by the copy; the menu goes on
}

bool SincronizarProdutosServidorCaixa()
{
    if (!VerificarConectarServidorCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possivel conectar ao SERVIDOR CAIXA. Verifique. "));
        return false;
    }
    if (!ValidarServidorCaixa(true))
        return false;
    const QString prefixo = FrqProduto();
    if (prefixo.isEmpty()) {
        // Without a prefix the terminal's codes would take over the cash terminal's own.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A loja não tem o código de franquia que identifica este terminal no "
                                                      "SERVIDOR CAIXA. Os produtos não foram sincronizados."));
        return false;
    }
    const QString aguarde = QStringLiteral("Aguarde, Sincronizando produtos com o Caixa...");
    Untfuncoes::Mensagem(kAtencao, aguarde, false, false);
    struct Fechar
    {
        QString texto;
        ~Fechar() { Untfuncoes::Mensagem(kAtencao, texto, false, false, false); }
    } fechar{aguarde};

    TMDDatabase &srv = MDConexao->ibdServidorCaixa();
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtPrincipal);
    TransacaoEscopo tr(srv, TMDDatabase::ibtPrincipal);
    // A terminal without product groups has nothing to copy.
    bool ok = false;
    {
        DataSetPtr grupos;
        ok = MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :L"), grupos,
                                   TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}})
                 == TMDDatabase::rsOk
             && !grupos->IsEmpty();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    for (const TabelaCatalogo &t : kTabelas) {
        if (!ok)
            break;
        QSet<QString> enviadas;
        ok = copiarTabela(t, prefixo, enviadas);
    }
    if (!ok)
        return false; // the scope rolls the cash server back
    if (gravarSincronizado(QStringLiteral("S")) != TMDDatabase::rsOk)
        return false;
    try {
        tr.confirmar();
    } catch (const FbError &e) {
        logar(QStringLiteral("Sincronização com o servidor caixa não confirmada: ") + e.message());
        (void)gravarSincronizado(QStringLiteral("N")); // the copy is asked again; a failure here was told
        return false;
    }
    return true;
}

} // namespace ServidorCaixa
