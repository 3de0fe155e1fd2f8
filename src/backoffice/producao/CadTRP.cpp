/*
 * Reads, checks, writes and deletes CADTRP rows, moving them between the table and the Dados
 * struct. Lookups and loads go through the ibtAuxiliar transaction, while inserts and updates use
 * ibtPrincipal. The insert and the update share one parameter list, which also normalises the
 * values, so what is stored can differ from what Dados holds. Gravar does not call Validar, so a
 * caller has to validate first and save only when no Recusa comes back. Successful writes are
 * logged under one module number, and inserts and deletes also adjust the TRP_CODIGO counter.
 */
#include "backoffice/producao/CadTRP.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_mensagens.h"

namespace CadTRP {

namespace {

// Passed to each GravarLogBD call here, followed by the operation: 1 for an insert, 2 for an
// update, 3 for a delete.
constexpr int ModuloTRP = 33;

// Turns the "none" code of the struct into NULL, so 0 never reaches an optional code column; a
// negative code is treated the same way.
SqlValue codigoOuNulo(int c)
{
    return c > 0 ? SqlValue(c) : SqlValue();
}

QString sn(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// Shared by the name lookups. The statement has to alias its column as NOME and use the parameters
// LOJ and COD. A failed query and a missing row both give nullopt, while a row with a blank name
// gives an empty string, so callers can test registration without looking at the text.
std::optional<QString> nome(const QString &sql, int loja, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}}) != TMDDatabase::rsOk || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("NOME")).asString().trimmed();
}

// Looks the table up in Firebird's RDB$RELATIONS catalogue. Unquoted identifiers are stored there
// in upper case, so the name must be passed in upper case. A failed query counts as "does not
// exist".
bool tabelaExiste(const QString &tabela)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), ds, TMDDatabase::ibtAuxiliar,
                                 {{"T", tabela}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

// Builds the values for both the INSERT and the UPDATE, so a new column needs its entry here and
// its place in both statements. The code is a separate argument because an insert may try codes
// other than d.TRP_CODIGO.
SqlParams parametros(int loja, int codigo, const Dados &d)
{
    const bool comAreas = d.tipo == Tipo::PorArea;
    // The corrected count, not d.areas: it decides both the stored number and how many area
    // columns are filled below.
    const int areas = QtdeAreas(d);
    SqlParams p{{"LOJ", loja},
                {"COD", codigo},
                {"DESCR", d.TRP_DESCRICAO.trimmed().toUpper().left(40)},
                {"CONTROLE", codigoOuNulo(d.TRP_CODIGO_CONTROLE)},
                {"TIPO", QString(LetraTipo(d.tipo))},
                {"AREAS", areas > 0 ? SqlValue(areas) : SqlValue()},
                {"MUDARCOR", sn(d.mudarCor)},
                {"MUDARCORTEMPO", std::max(0, d.mudarCorTempo)},
                {"OCULTAR", sn(d.ocultarPedido)},
                {"OCULTARTEMPO", std::max(0, d.ocultarPedidoTempo)},
                {"REGTEMPO", sn(d.regTempoProducao)},
                {"PAINEL", sn(d.enviarPainelSenha)},
                {"PNL", d.enviarPainelSenha ? codigoOuNulo(d.PNL_CODIGO) : SqlValue()},
                {"PRONTO", sn(d.takeoutPronto)},
                {"ENTREGUE", sn(d.takeoutEntregue)},
                {"PRONTOAUTO", sn(d.takeoutProntoAuto)},
                {"ENTREGUEAUTO", sn(d.takeoutEntregueAuto)},
                {"CONTINGENCIA", codigoOuNulo(d.TRP_CODIGO_CONTINGENCIA)}};
    // All four area parameters are bound every time, since the statements name them all. With
    // layout PorArea and 2 areas, AREA1 and AREA2 take their codes and AREA3 and AREA4 become
    // NULL; any other layout clears the four, so codes left from an earlier layout do not survive
    // an update.
    for (int a = 0; a < 4; ++a)
        p.push_back({QStringLiteral("AREA%1").arg(a + 1), comAreas && a < areas ? codigoOuNulo(d.pdvArea[a]) : SqlValue()});
    return p;
}

} // namespace

QChar LetraTipo(Tipo t)
{
    static const char letras[] = {'P', 'A', 'T', 'M', 'C'};
    return QLatin1Char(letras[int(t)]);
}

// Inverse of LetraTipo, accepting lower case too. 'P' has no case of its own: it falls to the
// default together with unknown letters, so an unexpected value loads as PorPedido instead of
// failing.
Tipo TipoDaLetra(QChar c)
{
    switch (c.toUpper().toLatin1()) {
    case 'A': return Tipo::PorArea;
    case 'T': return Tipo::Todos;
    case 'M': return Tipo::PorAreaPedido;
    case 'C': return Tipo::Consolidado;
    default: return Tipo::PorPedido;
    }
}

// Corrects the count as well as reading it, so d.areas may hold anything. PorArea with 3 gives 3,
// but with 0 or 7 gives 1; PorAreaPedido with 12 gives 12, and with anything else 8.
int QtdeAreas(const Dados &d)
{
    if (d.tipo == Tipo::PorArea)
        return d.areas >= 1 && d.areas <= 4 ? d.areas : 1;
    if (d.tipo == Tipo::PorAreaPedido)
        return d.areas == 12 ? 12 : 8;
    return 0;
}

std::optional<QString> NomeTRP(int loja, int codigo)
{
    return nome(QStringLiteral("SELECT TRP_DESCRICAO AS NOME FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD"), loja, codigo);
}

std::optional<QString> NomePDV(int loja, int codigo)
{
    return nome(QStringLiteral("SELECT PDV_DESCRICAO AS NOME FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :COD"), loja, codigo);
}

bool PaineisRegistrados()
{
    return tabelaExiste(QStringLiteral("CADPAINELSENHA"));
}

// The table test comes first because selecting from a table that does not exist would be a
// database error, not an empty result.
std::optional<QString> NomePainel(int loja, int codigo)
{
    // The order-number panels are registered with the devices; a database without them has none.
    if (!PaineisRegistrados())
        return std::nullopt;
    return nome(QStringLiteral("SELECT PNL_DESCRICAO AS NOME FROM CADPAINELSENHA WHERE LOJ_CODIGO = :LOJ AND PNL_CODIGO = :COD"), loja, codigo);
}

// Stops at the first problem, so the order of the checks decides which message the user sees and
// which field gets the focus. Works on the struct as typed and changes nothing.
std::optional<Recusa> Validar(int loja, const Dados &d)
{
    // The timers only matter to the layouts that show orders one by one.
    if (d.tipo == Tipo::PorArea || d.tipo == Tipo::Todos || d.tipo == Tipo::PorAreaPedido) {
        // A time is required only while its option is on; the unit is seconds and 1 is the
        // smallest accepted value.
        if (d.mudarCor && d.mudarCorTempo < 1)
            return Recusa{QStringLiteral("Informe o tempo (em segundos) para que o pedido mude de cor no TRP."), Campo::MudarCorTempo};
        if (d.ocultarPedido && d.ocultarPedidoTempo < 1)
            return Recusa{QStringLiteral("Informe o tempo (em segundos) para que o pedido seja baixado no TRP."), Campo::OcultarTempo};
    }
    // Code 0 means no terminal and skips the lookup. A failed lookup is refused with the same
    // message as an unregistered code, because NomeTRP does not tell them apart.
    if (d.TRP_CODIGO_CONTROLE > 0 && !NomeTRP(loja, d.TRP_CODIGO_CONTROLE))
        return Recusa{QStringLiteral("TRP não cadastrado."), Campo::Controle};
    if (d.TRP_CODIGO_CONTINGENCIA > 0 && !NomeTRP(loja, d.TRP_CODIGO_CONTINGENCIA))
        return Recusa{QStringLiteral("TRP não cadastrado."), Campo::Contingencia};
    if (d.tipo == Tipo::PorArea) {
        static const Campo campos[] = {Campo::Area1, Campo::Area2, Campo::Area3, Campo::Area4};
        // Runs over the corrected count, so area 1 is required even when d.areas is 0. With 3
        // areas and codes 5, 0, 0 the refusal names area 2 and Campo::Area2.
        for (int a = 0; a < QtdeAreas(d); ++a)
            if (d.pdvArea[a] <= 0)
                return Recusa{QStringLiteral("Informe o código do PDV para a área %1.").arg(a + 1), campos[a]};
    }
    if (d.enviarPainelSenha && d.PNL_CODIGO <= 0)
        return Recusa{QStringLiteral("Informe o código do Painel de Senha."), Campo::Painel};
    return std::nullopt;
}

std::optional<Dados> Carregar(int loja, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT * FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD"), ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", loja}, {"COD", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    Dados d;
    d.TRP_CODIGO = codigo;
    d.TRP_DESCRICAO = f("TRP_DESCRICAO").asString().trimmed();
    d.TRP_CODIGO_CONTROLE = int(f("TRP_CODIGO_CONTROLE").asInteger());
    d.TRP_CODIGO_CONTINGENCIA = int(f("TRP_CODIGO_CONTINGENCIA").asInteger());
    const QString tipo = f("TRP_TIPO").asString().trimmed();
    // An empty column is replaced by 'P' before at(0), which must not be called on an empty
    // string.
    d.tipo = TipoDaLetra(tipo.isEmpty() ? QLatin1Char('P') : tipo.at(0));
    // Kept as stored; QtdeAreas corrects it wherever the count is used.
    d.areas = int(f("TRP_QTDEAREA").asInteger());
    d.mudarCor = flagS(f("TRP_MUDARCOR"));
    d.mudarCorTempo = int(f("TRP_MUDARCORTEMPO").asInteger());
    d.ocultarPedido = flagS(f("TRP_OCULTARPEDIDO"));
    d.ocultarPedidoTempo = int(f("TRP_OCULTARPEDIDOTEMPO").asInteger());
    d.regTempoProducao = flagS(f("TRP_REGTEMPOPRODUCAO"));
    for (int a = 0; a < 4; ++a)
        d.pdvArea[a] = int(ds->FieldByName(QStringLiteral("PDV_CODIGOAREA%1").arg(a + 1)).asInteger());
    d.enviarPainelSenha = flagS(f("TRP_ENVIARPEDIDOPAINELSENHA"));
    d.PNL_CODIGO = int(f("PNL_CODIGO").asInteger());
    d.takeoutPronto = flagS(f("TRP_INFPEDIDOTAKEOUTPRONTO"));
    d.takeoutEntregue = flagS(f("TRP_ENTPEDIDOTAKEOUT"));
    d.takeoutProntoAuto = flagS(f("TRP_INFPEDIDOTAKEOUTPRONTOAUTO"));
    d.takeoutEntregueAuto = flagS(f("TRP_ENTPEDIDOTAKEOUTAUTO"));
    return d;
}

// The returned code can differ from d.TRP_CODIGO after an insert, so the caller must carry on with
// the result and not with the code it passed.
int Gravar(int loja, const Dados &d, bool inserir)
{
    TMDCore &md = ModuloAtual();
    // The same trimming, upper case and 40-character cut as in parametros, so the log shows the
    // description as it was stored.
    const QString descricao = d.TRP_DESCRICAO.trimmed().toUpper().left(40);
    if (inserir) {
        const int primeiro = d.TRP_CODIGO;
        // The callback makes one attempt with the code it is given. If 5 was typed and 5 and 6 are
        // taken, it runs for 5, 6 and 7, and 7 is the code logged and returned.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(primeiro, [&](int c) -> quint8 {
            // The largest signed 16-bit value; the per-product configuration casts terminal codes
            // to SMALLINT. A higher code is answered as an error without running the INSERT.
            if (c > 32767)
                return TMDDatabase::rsErro;
            if (c != primeiro) // the attempt before met a duplicate key: its transaction ends here
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return MDDatabase(md).ExecutarSQL(
                QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO, TRP_CODIGO_CONTROLE, TRP_TIPO, TRP_QTDEAREA, "
                               "TRP_MUDARCOR, TRP_MUDARCORTEMPO, TRP_OCULTARPEDIDO, TRP_OCULTARPEDIDOTEMPO, TRP_REGTEMPOPRODUCAO, "
                               "PDV_CODIGOAREA1, PDV_CODIGOAREA2, PDV_CODIGOAREA3, PDV_CODIGOAREA4, TRP_ENVIARPEDIDOPAINELSENHA, PNL_CODIGO, "
                               "TRP_INFPEDIDOTAKEOUTPRONTO, TRP_ENTPEDIDOTAKEOUT, TRP_INFPEDIDOTAKEOUTPRONTOAUTO, TRP_ENTPEDIDOTAKEOUTAUTO, "
                               "TRP_CODIGO_CONTINGENCIA) VALUES (:LOJ, :COD, :DESCR, :CONTROLE, :TIPO, :AREAS, :MUDARCOR, :MUDARCORTEMPO, "
                               ":OCULTAR, :OCULTARTEMPO, :REGTEMPO, :AREA1, :AREA2, :AREA3, :AREA4, :PAINEL, :PNL, :PRONTO, :ENTREGUE, "
                               ":PRONTOAUTO, :ENTREGUEAUTO, :CONTINGENCIA)"),
                1, TMDDatabase::ibtPrincipal, parametros(loja, c, d));
        });
        // 0 means no row was stored. The last attempt's transaction is still open, since the
        // callback cancels only before a further try.
        if (gravado == 0) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return 0;
        }
        // Committed before the log and the counter, so both refer to a row that already exists.
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        MDLogs(md).GravarLogBD(loja, ModuloTRP, 1, QStringLiteral("%1 - %2").arg(gravado).arg(descricao));
        (void)MDCounters(md).GerarControle(loja, QStringLiteral("TRP_CODIGO"), gravado);
        return gravado;
    }
    if (MDDatabase(md).ExecutarSQL(
            QStringLiteral("UPDATE CADTRP SET TRP_DESCRICAO = :DESCR, TRP_CODIGO_CONTROLE = :CONTROLE, TRP_TIPO = :TIPO, TRP_QTDEAREA = :AREAS, "
                           "TRP_MUDARCOR = :MUDARCOR, TRP_MUDARCORTEMPO = :MUDARCORTEMPO, TRP_OCULTARPEDIDO = :OCULTAR, "
                           "TRP_OCULTARPEDIDOTEMPO = :OCULTARTEMPO, TRP_REGTEMPOPRODUCAO = :REGTEMPO, PDV_CODIGOAREA1 = :AREA1, "
                           "PDV_CODIGOAREA2 = :AREA2, PDV_CODIGOAREA3 = :AREA3, PDV_CODIGOAREA4 = :AREA4, "
                           "TRP_ENVIARPEDIDOPAINELSENHA = :PAINEL, PNL_CODIGO = :PNL, TRP_INFPEDIDOTAKEOUTPRONTO = :PRONTO, "
                           "TRP_ENTPEDIDOTAKEOUT = :ENTREGUE, TRP_INFPEDIDOTAKEOUTPRONTOAUTO = :PRONTOAUTO, "
                           "TRP_ENTPEDIDOTAKEOUTAUTO = :ENTREGUEAUTO, TRP_CODIGO_CONTINGENCIA = :CONTINGENCIA "
                           "WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD"),
            3, TMDDatabase::ibtPrincipal, parametros(loja, d.TRP_CODIGO, d))
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return 0;
    }
    MDLogs(md).GravarLogBD(loja, ModuloTRP, 2, QStringLiteral("%1 - %2").arg(d.TRP_CODIGO).arg(descricao));
    return d.TRP_CODIGO;
}

bool Excluir(int loja, int codigo, const QString &descricao)
{
    TMDCore &md = ModuloAtual();
    // What uses a terminal without a key the database could enforce (code 0 means none there).
    DataSetPtr ds;
    // Adds up the uses found in six places into one number; RDB$DATABASE holds exactly one row, so
    // the query returns one. The terminal's own row is left out, so one that names itself as
    // control or contingency can still be deleted, and rows of table TRP count only with
    // TRP_SITUACAO 'A'. If the count cannot be read, nothing is deleted.
    if (MDDatabase(md).Consultar(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM RELTRPPRODUTO WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD) + "
                           "(SELECT COUNT(*) FROM RELTRPPDV WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD) + "
                           "(SELECT COUNT(*) FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD) + "
                           "(SELECT COUNT(*) FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_TRP = :COD) + "
                           "(SELECT COUNT(*) FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO <> :COD "
                           "AND (TRP_CODIGO_CONTROLE = :COD OR TRP_CODIGO_CONTINGENCIA = :COD)) + "
                           "(SELECT COUNT(*) FROM TRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD AND TRP_SITUACAO = 'A') AS USOS "
                           "FROM RDB$DATABASE"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->FieldByName(QStringLiteral("USOS")).asInteger() > 0) {
        Untfuncoes::MensagemFK();
        return false;
    }
    if (!CatalogoVenda::ExcluirRegistro(QStringLiteral("DELETE FROM CADTRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :COD"),
                                        {{"LOJ", loja}, {"COD", codigo}}))
        return false;
    // Reached only once the row is gone. MaxCodigo has to be read after the delete: with codes 1,
    // 2 and 5, deleting 5 takes the counter to 2, while reading earlier would still give 5.
    MDLogs(md).GravarLogBD(loja, ModuloTRP, 3, QStringLiteral("%1 - %2").arg(codigo).arg(descricao));
    (void)MDCounters(md).GerarControle(loja, QStringLiteral("TRP_CODIGO"), MDDatabase(md).MaxCodigo(loja, QStringLiteral("TRP_CODIGO"),
                                                                                                    QStringLiteral("CADTRP")),
                                       true);
    return true;
}

} // namespace CadTRP
