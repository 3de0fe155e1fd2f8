// The opening's writes (one transaction) and the jobs of a new day.
#include "cash/AberturaCaixa.h"

#include "cash/CaixaComum.h"
#include "cash/ECFCaixa.h"
#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/ExportacaoPreco.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"

#include <exception>
#include <optional>

namespace {

// The answer of a yes/no look-up; empty when the query failed (shown and logged by the database layer).
std::optional<bool> consultarExiste(TMDCore &m, const QString &sql, const SqlParams &p)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, 1, p) != TMDDatabase::rsOk)
        return std::nullopt;
    return !ds->IsEmpty();
}

// Compares the name exactly as passed. Firebird stores unquoted table names in capitals, so
// callers must pass capitals. The three-way result lets gravar tell a table that is absent from a
// query that failed.
std::optional<bool> consultarTabela(TMDCore &m, const QString &tabela)
{
    return consultarExiste(m, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), {{"T", tabela}});
}

// For the questions of a new day: a failed look-up asks nothing (the operator was told of the error).
bool tabelaExiste(TMDCore &m, const QString &tabela)
{
    // A failed query reads as "no such table", so the caller's condition stops before it looks up
    // rows in it.
    return consultarTabela(m, tabela).value_or(false);
}

// A failed query counts as "the row is there", the opposite of tabelaExiste. The callers test
// !existe(), so both helpers end in the same way: after an error no question is put to the
// operator.
bool existe(TMDCore &m, const QString &sql, const SqlParams &p)
{
    return consultarExiste(m, sql, p).value_or(true);
}

QString flag(bool b)
{
    return QString::fromLatin1(b ? "S" : "N");
}

} // namespace

// Runs the opening's steps in one transaction and returns true only after the commit. The fields
// it reads (dData, pnlAbertura, ccyFundoInicial, the operator and the first-opening flags) must be
// filled before the call. A refused step gives false, while FbError and std::logic_error pass on
// to the caller.
bool AberturaCaixa::gravar(int pdv)
{
    TMDCore &m = m_md;
    const int loja = MDIdentity(m).iLojaPadrao;
    // Accepts nothing but rsOk. The CONTROLEDATA insert below goes round this helper because it
    // has to tolerate every result except rsErro.
    auto exec = [&](const QString &sql, const SqlParams &p) { return MDDatabase(m).ExecutarSQL(sql, 0, 1, p) == TMDDatabase::rsOk; };
    TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal); // every way out but the commit rolls back
    bool feito = false;
    try {
        // Starts as true so that a later opening of the same day, which skips the new-day block,
        // still goes on to its CAIXA row.
        bool diaOk = true;
        // bPrimeiraAberturaData2 counts only with the 24-hour setting on. In a store without it,
        // bPrimeiraAbertura alone decides whether the day's rows are created.
        const bool novoDia = bPrimeiraAbertura || (MDSettings(m).bCFG_LOJA24H && bPrimeiraAberturaData2);
        if (novoDia) {
            TMDCaixa::instancia().TransfEstoqueInicioMes(dData, true);
            // The sequence is requested for iLOJ_CODIGO, while the row that receives it is stored
            // under iLojaPadrao. Keep the two codes apart when changing either line.
            const int sequencia = MDCounters(m).GerarControle(MDIdentity(m).iLOJ_CODIGO, QStringLiteral("CAI_SEQUENCIA"));
            // The three export columns start as 'S' when the matching feature is off, so nothing
            // is left pending for it. With CFG_FIDELIDADETIPO at 0, 0 < 1 holds and
            // CAI_DOTZEXPORTADO is 'S'; with 1 it is 'N'.
            diaOk = exec(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_EXPORTADO, CAI_DOTZEXPORTADO, "
                                        "CAI_CTACLIENTEEXPORTADA, DPE_CODIGO, CAI_SEQUENCIA) VALUES (:LOJ, :DATA, 'S', :EXP, :DOTZ, "
                                        ":CTA, :DPE, :SEQ)"),
                         {{"LOJ", loja},
                          {"DATA", dData},
                          {"EXP", flag(!MDConfigFiscal(m).gb_Sincronismo)},
                          {"DOTZ", flag(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) < 1)},
                          {"CTA", flag(!saldoConvenio())},
                          {"DPE", int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_ESTVENDADEPTOPADRAO"), 0))},
                          {"SEQ", sequencia}});
            // The short circuit matters here: the sale date moves only after the day's
            // CAIXASITUACAO row went in.
            diaOk = diaOk && Untfuncoes::MudarDataVenda(dData, false, QDate());
            // The day's counter row may be there already: the counters create it on first use.
            diaOk = diaOk
                 && MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA) VALUES (:LOJ, :DATA)"), 0,
                                  1, {{"LOJ", loja}, {"DATA", dData}})
                        != TMDDatabase::rsErro;
        }
        // In a 24-hour store each register also has its own row for the day. This stands outside
        // the new-day block because a second register opening on the same date still needs one.
        if (diaOk && MDSettings(m).bCFG_LOJA24H) {
            const std::optional<bool> temLinha = consultarExiste(
                m,
                QStringLiteral("SELECT 1 FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND PDV_CODIGO = :PDV"),
                {{"LOJ", loja}, {"DATA", dData}, {"PDV", pdv}});
            // There are three outcomes: a failed look-up stops the opening, a row already there is
            // accepted as it is, and a missing row is inserted. The has_value() test must come
            // first, since the optional may not be read when empty.
            diaOk = temLinha.has_value()
                 && (*temLinha
                     || exec(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) VALUES "
                                            "(:LOJ, :DATA, :PDV, 'S')"),
                             {{"LOJ", loja}, {"DATA", dData}, {"PDV", pdv}}));
        }
        if (diaOk) {
            // pnlAbertura is read only after Abertura() returns true. If it returns false, feito
            // stays false and the day's rows written above are rolled back too.
            if (Abertura()) {
                const int numero = pnlAbertura.toInt();
                // A recovered opening keeps its journalled time in m_hora; otherwise the clock is
                // used. The trip through text drops the milliseconds, so 08:15:42.731 is stored as
                // 08:15:42. An operadorIndice outside the list yields an empty string and
                // therefore operator 0.
                const SqlParams p{{"LOJ", loja},
                                  {"PDV", pdv},
                                  {"DATA", dData},
                                  {"ABE", numero},
                                  {"VLR", ccyFundoInicial},
                                  {"HORA", m_hora.isValid() ? m_hora
                                                            : QTime::fromString(Caixa::Agora().time().toString(QStringLiteral("HH:mm:ss")),
                                                                                QStringLiteral("HH:mm:ss"))},
                                  {"OPE", slCadFuncionario.value(operadorIndice).toInt()},
                                  {"GER", m_gerente.value_or(MDIdentity(m).iFUN_CODIGO)}};
                // The opening row goes in first, and only then do this register's sales of the
                // date in situation 'A', 'P' or 'E' take the new opening number. If the update
                // fails, the insert is undone with it.
                feito = exec(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, "
                                            "CAI_VLRINICIAL, CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (:LOJ, :PDV, :DATA, "
                                            ":ABE, 'A', :VLR, :HORA, :OPE, :GER)"),
                             p)
                      && exec(QStringLiteral("UPDATE VENDA SET CAI_ABERTURA = :ABE WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                             "AND CAI_DATA = :DATA AND VEN_SITUACAO IN ('A', 'P', 'E')"),
                              {{"ABE", numero}, {"LOJ", loja}, {"PDV", pdv}, {"DATA", dData}});
            }
        }
        // Catches every refusal so far: a day row, the register's row, Abertura() or one of the
        // two writes above. Leaving without the commit undoes them together.
        if (!feito)
            return false;
        // Tests bPrimeiraAbertura and not novoDia, so a day that is new only through
        // bPrimeiraAberturaData2 skips these updates.
        if (bPrimeiraAbertura) {
            // Each entry pairs a table with the update that stamps the opening's date on rows not
            // dated yet: a null in CADPROMOCAO, 30 December 1899 in VENDALOGALTERACAO.
            for (const auto &[tabela, sql, params] :
                 {std::tuple{QStringLiteral("CADPROMOCAO"),
                             QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTULTIMPORTACAO = :DATA WHERE LOJ_CODIGO = :LOJ "
                                            "AND PRM_DTULTIMPORTACAO IS NULL"),
                             SqlParams{{"DATA", dData}, {"LOJ", MDIdentity(m).iLOJ_CODIGO}}},
                  std::tuple{QStringLiteral("VENDALOGALTERACAO"),
                             QStringLiteral("UPDATE VENDALOGALTERACAO SET VLA_DATA = :DATA WHERE VLA_DATA = :ZERO"),
                             SqlParams{{"DATA", dData}, {"ZERO", QDate(1899, 12, 30)}}}}) {
                // A database without the table just skips its update. A failed look-up or a failed
                // update gives up the whole opening, although the CAIXA row was already written in
                // this transaction.
                const std::optional<bool> temTabela = consultarTabela(m, tabela);
                if (!temTabela || (*temTabela && !exec(sql, params)))
                    return false;
            }
        }
        // The touch screen's audit text has no store prefix and no blank before the dashes.
        MDLogs(m).GravarLogBD(loja, 112, 2,
                      (touch ? QStringLiteral("%1- PDV: %2- DATA: %3") : QStringLiteral("LOJ: %1 - PDV: %2 - DATA: %3"))
                          .arg(loja)
                          .arg(pdv)
                          .arg(Caixa::DataTexto(dData)));
        tr.confirmar();
        return true;
    } catch (const FbError &) {
        throw; // a failed commit or a lost connection: the screen boundary reports it
    } catch (const std::logic_error &) {
        // std::logic_error derives from std::exception and the first matching handler wins. Placed
        // after the general handler, this one would never run and a broken rule would end as a
        // logged false.
        throw; // a broken rule of the program, for the screen boundary
    } catch (const std::exception &e) {
        // A step that raised after the database layer showed its error ("Erro de SQL"): rolled back.
        MDLogs(m).GravarLogTXT(QStringLiteral("Abertura de caixa não gravada: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Fills from the journal the fields that gravar reads and then calls it, so a recovered opening
// makes the same writes as a normal one. TratarQuedaAbertura calls it only after finding no CAIXA
// row for this opening, because nothing here checks for a duplicate.
bool AberturaCaixa::GravarRecuperacao(const Untmd::tDadosControleOperacao &Dados)
{
    const auto op = [&](const char *nome) { return Dados.Operacao.value(QString::fromLatin1(nome)); };
    const int pdv = op("PDV").toInt();
    cedPDV = op("PDV");
    // The journal's date must be in the form 2024/03/09. Any other form gives an invalid date,
    // which the check below refuses.
    dData = dedData = QDate::fromString(Dados.CAI_DATA, QStringLiteral("yyyy/MM/dd"));
    bPrimeiraAbertura = op("PrimeiraAbertura") == QLatin1String("S");
    bPrimeiraAberturaData2 = op("PrimeiraAberturaData2") == QLatin1String("S");
    pnlAbertura = op("CAI_ABERTURA");
    bool valorOk = false;
    ccyFundoInicial = Currency::fromString(op("CAI_VLRINICIAL"), &valorOk);
    // A list of one entry with index 0 makes gravar's look-up by operadorIndice return the
    // journalled operator.
    slCadFuncionario = QStringList{op("CAI_OPERADOR")};
    operadorIndice = 0;
    // Once assigned, the optional is never empty, so gravar stores the manager of the interrupted
    // opening and not the iFUN_CODIGO current during the recovery.
    m_gerente = op("CAI_GERENTE").toInt();
    // A missing or unreadable time does not stop the recovery: the QTime is invalid and gravar
    // takes the clock's time instead.
    m_hora = QTime::fromString(op("CAI_HRABERTURA"), QStringLiteral("HH:mm:ss"));
    // Checked before gravar so that no transaction starts without a register, a date and a
    // readable amount. A fund of zero is valid, because valorOk tells whether the text could be
    // read and not how large the value is.
    if (pdv <= 0 || !dData.isValid() || !valorOk)
        return false;
    return gravar(pdv);
}

// Homologation: the open pre-sales up to two days before the printer's movement date are cancelled;
// without a valid movement date nothing is cancelled.
void AberturaCaixa::cancelarPreVendasAnteriores()
{
    QString texto;
    // texto is filled by the printer call and kept, so the log line below can show the date text
    // that was refused.
    const QDate movimento = ECFCaixa::atual().DataMovimento(texto) ? Untfuncoes::TextoParaData(texto) : QDate();
    if (!movimento.isValid()) {
        MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("ABERTURA"),
                             QStringLiteral("Pré-vendas não canceladas: data de movimento do ECF inválida (") + texto + QLatin1Char(')'));
        return;
    }
    AberturaServicos &srv = AberturaServicos::instancia();
    // A movement date of 10 March hands 8 March to the service. Without a registered service the
    // job is only noted as skipped.
    if (srv.cancelarPreVendaDatasAnteriores)
        srv.cancelarPreVendaDatasAnteriores(movimento.addDays(-2));
    else
        pulado(QStringLiteral("cancelamento das pré-vendas de datas anteriores"));
}

// Returns nothing because the result cannot change the opening. Success leaves a log line, while
// failure is logged and also shown to the operator.
void AberturaCaixa::exportarPrecos()
{
    TMDCore &m = m_md;
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_EXPORTPRECOPRODUTO")).toUpper() != QLatin1String("S"))
        return;
    const ArquivoPreco r = GerarArquivoPreco(m, MDSettings(m).LerConfiguracao(QStringLiteral("CFG_PATHEXPORTPRECOPRODUTO")), Caixa::Agora());
    if (r.ok) {
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("ABERTURA"), QStringLiteral("Arquivo de preço de produto gerado: ") + r.arquivo);
        return;
    }
    // The cash register is open already; the store learns that the other programs lack today's prices.
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ABERTURA"), QStringLiteral("Arquivo de preço de produto não gerado: ") + r.arquivo
                                                      + QStringLiteral(" - ") + r.erro);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                         QStringLiteral("Não foi possível gerar o arquivo de preço de produto.\r") + r.erro);
}

// Runs in two parts: jobs repeated at every opening, then, past the bPrimeiraAbertura test, those
// of the day's first opening. The work itself sits in the AberturaServicos hooks, which may be
// unset, so each one is tested before it is called.
void AberturaCaixa::tarefasInicioDia()
{
    TMDCore &m = m_md;
    AberturaServicos &srv = AberturaServicos::instancia();
    if (srv.enviarArquivoEstoque)
        srv.enviarArquivoEstoque();
    else
        pulado(QStringLiteral("envio dos arquivos de estoque pendentes"));
    // Every opening asks: the import skips a file already imported, so a file that could not be
    // fetched or imported at the first opening is tried again at the next one. The day-start
    // import looks only at the client named in CFG_IMPSALDOCTA, not at the account mode (the
    // client's service decides what follows the import).
    if (clienteSaldoConvenio()) {
        if (srv.importacaoArquivoSaldo)
            srv.importacaoArquivoSaldo(dData);
        else
            pulado(QStringLiteral("importação do arquivo de saldo do convênio"));
    }
    if (MDIdentity(m).bPDV_TRABCALLCENTER && MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")) == 3) {
        if (srv.importarMotivosCallCenter)
            srv.importarMotivosCallCenter();
        else
            pulado(QStringLiteral("importação dos motivos do call center"));
    }
    // Jobs placed below this line run once a day; anything that must be retried at later openings
    // belongs above it.
    if (!bPrimeiraAbertura)
        return;
    // The order runs from cheap to intrusive: the setting, then the database, then the dialog. The
    // operator is asked only when the store has no rate for dData.
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_MOEDAESTRANGEIRA")).trimmed().toUpper() == QLatin1String("S")
        && !existe(m, QStringLiteral("SELECT 1 FROM CONVERSAOMOEDA WHERE LOJ_CODIGO = :LOJ AND CON_DATA = :DATA"),
                   {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dData}})
        && Untfuncoes::Confirmar(QStringLiteral("Ainda não foi lançada a Conversão de Moeda para o dia de hoje.\rDeseja realizar o "
                                                "lançamento agora?"))) {
        if (srv.conversaoMoeda)
            srv.conversaoMoeda();
        else
            indisponivel(QStringLiteral("O lançamento da Conversão de Moeda ainda não está disponível."));
    }
    exportarPrecos();
    // The table is checked before its rows, because selecting from a table that does not exist
    // would raise a database error at the opening.
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARINTERVALO")) == QLatin1String("S") && tabelaExiste(m, QStringLiteral("CADINTERVALOCARTAO"))
        && !existe(m, QStringLiteral("SELECT 1 FROM CADINTERVALOCARTAO WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA"),
                   {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dData}})
        && Untfuncoes::Confirmar(QStringLiteral("Ainda não foi lançada sequência de cartões válidos para o dia de hoje. Deseja lançar agora?"))) {
        if (srv.cadIntervaloCartao)
            srv.cadIntervaloCartao();
        else
            indisponivel(QStringLiteral("O lançamento da sequência de cartões válidos ainda não está disponível."));
    }
    // Both channels must read exactly "N". If delivery or takeout holds another value, the
    // question is not asked.
    if (MDSettings(m).LojaUtilAPPZuntFood() && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_ZFDAPPDELIVERYATIVO")) == QLatin1String("N")
        && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_ZFDAPPTAKEOUTATIVO")) == QLatin1String("N")
        && Untfuncoes::Confirmar(touch ? QStringLiteral("A loja está inativa no Zunt Food. Deseja ativar agora?")
                                       : QStringLiteral("A loja está inativa no Zunt Food.\rDeseja realizar a ativação agora?"))) {
        if (srv.statusLojaApp)
            srv.statusLojaApp();
        else
            indisponivel(QStringLiteral("A ativação da loja no Zunt Food ainda não está disponível."));
    }
    if (MDConfigFiscal(m).gb_SISTHMLG)
        cancelarPreVendasAnteriores();
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_ZFDGERARARQSENHA")) == QLatin1String("S")) {
        // The missing service is handled apart from a service that ran and returned false, so the
        // operator gets a different message for each.
        if (!srv.expoSenh)
            indisponivel(QStringLiteral("A exportação de senha para o App do Consumidor ainda não está disponível."));
        else if (!srv.expoSenh(dData))
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Ocorreu um erro na exportação de senha para o App do Consumidor."));
    }
}
