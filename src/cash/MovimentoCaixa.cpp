// The stores of a withdrawal and a supply, and the recovery of one the journal names.
#include "cash/MovimentoCaixa.h"

#include "cash/ECFCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"

namespace MovimentoCaixaDados {

// Writes one SANGRIA row, then one SANGRIAFINAL row for each entry of FINALIZADORES. It neither
// commits nor rolls back: the caller holds the transaction and must confirm only on true, because
// false can come after some rows were inserted. When CF is false, SAN_COO is stored as null.
bool GravarSangria(TMDCore &m, const MovimentoCaixa &s)
{
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, SAN_VLRTOTAL, "
                                     "SAN_HISTORICO, SAN_CANCELADA, SAN_HORA, SAN_CF, SAN_COO, SAN_CONTROLEGERAL) VALUES (:LOJ, :DATA, "
                                     ":N, :ABE, :PDV, :VLR, :HIST, 'N', :HORA, :CF, :COO, :GERAL)"),
                      0, TMDDatabase::ibtPrincipal,
                      {{"LOJ", s.LOJ_CODIGO},
                       {"DATA", s.CAI_DATA},
                       {"N", s.CONTROLE},
                       {"ABE", s.CAI_ABERTURA},
                       {"PDV", s.PDV_CODIGO},
                       {"VLR", s.VALOR},
                       {"HIST", s.HISTORICO},
                       {"HORA", s.HORA},
                       {"CF", QString::fromLatin1(s.CF ? "S" : "N")},
                       {"COO", s.CF ? SqlValue(s.COO) : SqlValue()},
                       {"GERAL", s.CONTROLEGERAL}})
        != TMDDatabase::rsOk)
        return false;
    for (const auto &[fin, valor] : s.FINALIZADORES)
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) "
                                         "VALUES (:LOJ, :DATA, :N, :FIN, :VLR)"),
                          0, TMDDatabase::ibtPrincipal,
                          {{"LOJ", s.LOJ_CODIGO}, {"DATA", s.CAI_DATA}, {"N", s.CONTROLE}, {"FIN", fin}, {"VLR", valor}})
            != TMDDatabase::rsOk)
            return false;
    return true;
}

// Stores the supply, moving to the next number while the one tried is taken. The counter is asked
// with s.CONTROLE first, and without it when the answer is -1. If it gives 7 while 7 and 8 are in
// use, the row is stored as 9 and s.CONTROLE becomes 9, so callers must read the number again
// afterwards. On failure the result is -1 and s.CONTROLE is unchanged.
int GravarSuprimento(TMDCore &m, MovimentoCaixa &s)
{
    const QString campo = QStringLiteral("SUP_CONTROLE");
    int numero = MDCounters(m).GerarControleData(s.LOJ_CODIGO, s.CAI_DATA, campo, s.CONTROLE);
    if (numero == -1)
        numero = MDCounters(m).GerarControleData(s.LOJ_CODIGO, s.CAI_DATA, campo);
    int resultado = -1;
    // A number of zero or less skips the loop and leaves the result at -1. The limit of 1000 keeps
    // a long run of taken numbers from holding the cash register.
    for (int tentativas = 0; numero > 0 && tentativas < 1000; ++tentativas) {
        const quint8 r = MDDatabase(m).ExecutarSQL(
            QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, CAI_ABERTURA, PDV_CODIGO, SUP_VALOR, SUP_HISTORICO, "
                           "SUP_CANCELADO, SUP_HORA, SUP_CF, SUP_COO) VALUES (:LOJ, :DATA, :N, :ABE, :PDV, :VLR, :HIST, 'N', :HORA, :CF, :COO)"),
            3, TMDDatabase::ibtPrincipal,
            {{"LOJ", s.LOJ_CODIGO},
             {"DATA", s.CAI_DATA},
             {"N", numero},
             {"ABE", s.CAI_ABERTURA},
             {"PDV", s.PDV_CODIGO},
             {"VLR", s.VALOR},
             {"HIST", s.HISTORICO},
             {"HORA", s.HORA},
             {"CF", QString::fromLatin1(s.CF ? "S" : "N")},
             {"COO", s.COO}});
        if (r == TMDDatabase::rsOk) {
            resultado = numero;
            break;
        }
        // The failed insert is cancelled before another is tried. Only a duplicate key is worth a
        // new number; another failure would not be cured by one, so it ends the loop.
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        if (r != TMDDatabase::rsChaveDuplicada)
            break;
        ++numero;
        (void)MDCounters(m).GerarControleData(s.LOJ_CODIGO, s.CAI_DATA, campo, numero);
    }
    MDLogs(m).GravarLogBD(s.LOJ_CODIGO, 138, 4, QString());
    if (resultado > 0)
        s.CONTROLE = resultado;
    return resultado;
}

} // namespace MovimentoCaixaDados

namespace {

void logQuedaMovimento(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("TratarQuedaMovimentoCaixa: ") + texto);
}

// Rebuilds the movement from the journal's text values. ok is true only with a numeric store, a
// valid date, a terminal and a number above zero, and readable amounts. The movement is returned
// in either case, so the caller must test ok first; COO is left for the caller to fill.
MovimentoCaixa lerJournal(const Untmd::tDadosControleOperacao &d, bool &ok)
{
    const auto op = [&](const char *nome) { return d.Operacao.value(QString::fromLatin1(nome)); };
    MovimentoCaixa s;
    bool v1 = false, v2 = false;
    s.LOJ_CODIGO = d.LOJ_CODIGO.toInt(&v1);
    s.CAI_DATA = QDate::fromString(d.CAI_DATA, QStringLiteral("yyyy/MM/dd"));
    s.PDV_CODIGO = op("PDV").toInt();
    s.CAI_ABERTURA = op("CAI_ABERTURA").toInt();
    s.CONTROLE = op("CONTROLE").toInt();
    s.CONTROLEGERAL = op("CONTROLEGERAL").toInt();
    s.HORA = QTime::fromString(op("HORA"), QStringLiteral("HH:mm:ss"));
    s.HISTORICO = op("HISTORICO");
    s.VALOR = Currency::fromString(op("VALOR"), &v2);
    // A movement from the journal is handled as a printed one, so it is stored with CF 'S' and a
    // COO.
    s.CF = true;
    ok = v1 && v2 && s.CAI_DATA.isValid() && s.PDV_CODIGO > 0 && s.CONTROLE > 0;
    // Pairs of code and amount: "1:50;2:20" gives code 1 with 50 and code 2 with 20. An empty list
    // passes, while one unreadable amount refuses the whole record.
    for (const QString &par : op("FINALIZADORES").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool v3 = false;
        const Currency valor = Currency::fromString(par.section(QLatin1Char(':'), 1), &v3);
        ok = ok && v3;
        s.FINALIZADORES.emplace_back(par.section(QLatin1Char(':'), 0, 0).toInt(), valor);
    }
    return s;
}

// The rows are there already: the withdrawal by its reserved number, the supply by its document.
std::optional<bool> jaGravado(TMDCore &m, int etapa, const MovimentoCaixa &s, const QString &cooDocumento)
{
    DataSetPtr ds;
    // A supply cannot be looked up by its number, since GravarSuprimento may have moved to a
    // higher one after a duplicate key. A withdrawal is inserted under its number unchanged.
    const quint8 r = etapa == EtapaSangria
                       ? MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SAN_CONTROLE = :N"),
                                     ds, 3, {{"LOJ", s.LOJ_CODIGO}, {"DATA", s.CAI_DATA}, {"N", s.CONTROLE}})
                       : MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SUP_COO = :COO "
                                                    "AND PDV_CODIGO = :PDV AND CAI_ABERTURA = :ABE"),
                                     ds, 3,
                                     {{"LOJ", s.LOJ_CODIGO}, {"DATA", s.CAI_DATA}, {"COO", cooDocumento}, {"PDV", s.PDV_CODIGO},
                                      {"ABE", s.CAI_ABERTURA}});
    // A failed read is kept apart from "not stored": taking it as false could store the movement
    // twice.
    if (r != TMDDatabase::rsOk)
        return std::nullopt;
    const bool existe = !ds->IsEmpty();
    MDDatabase(m).CancelarTransacao(3);
    return existe;
}

} // namespace

namespace Untfuncoes {

// Completes or discards an interrupted withdrawal or supply. The database is asked before the
// printer, so a movement already stored needs no printer. The journal is deleted once the outcome
// is settled, archived when it is incomplete or does not match the counters, and left in place on
// Pendente so that a later call can try again.
QuedaMovimento TratarQuedaMovimentoCaixa(TMDCore &m, bool ExibirMsg)
{
    if (!MDJournal(m).ExisteControleOperacao())
        return QuedaMovimento::Nenhuma;
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).CarregarDadosControleOperacao(d))
        return QuedaMovimento::Descartada;
    const int etapa = d.Etapa.toInt();
    // A journal of another stage belongs to another operation and is left as it is.
    if (etapa != EtapaSangria && etapa != EtapaSuprimento)
        return QuedaMovimento::Nenhuma;
    const QString nome = etapa == EtapaSangria ? QStringLiteral("sangria") : QStringLiteral("suprimento");
    const QString aviso = QStringLiteral("O sistema foi interrompido durante a ") + nome
                        + QStringLiteral(" de caixa. Para continuar, o sistema precisa fazer comunicação com a impressora fiscal.");
    auto pendente = [&](const QString &texto) {
        logQuedaMovimento(m, texto);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), aviso);
        return QuedaMovimento::Pendente;
    };
    bool ok = false;
    MovimentoCaixa s = lerJournal(d, ok);
    if (!ok) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        logQuedaMovimento(m, QStringLiteral("Controle de Operação incompleto; guardado em: ") + guardado);
        return QuedaMovimento::Descartada;
    }
    logQuedaMovimento(m, QStringLiteral("%1 %2 do PDV %3, abertura %4, valor %5, COO anterior %6")
                    .arg(nome)
                    .arg(s.CONTROLE)
                    .arg(s.PDV_CODIGO)
                    .arg(s.CAI_ABERTURA)
                    .arg(s.VALOR.toString(), d.Operacao.value(QStringLiteral("COOAnterior"))));
    // The movement's document is the one right after the last COO noted: "000123" gives "124",
    // without leading zeros. The same text is searched and stored, so a supply stored here is
    // found by a later run.
    const QString cooDocumento = QString::number(d.Operacao.value(QStringLiteral("COOAnterior")).toInt() + 1);
    const std::optional<bool> gravado = jaGravado(m, etapa, s, cooDocumento);
    if (!gravado)
        return pendente(QStringLiteral("falha na leitura do banco de dados"));
    if (*gravado) {
        logQuedaMovimento(m, QStringLiteral("já estava gravada"));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the next recovery finds the rows again
        return QuedaMovimento::Concluida;
    }
    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores agora;
    if (!ecf.Contadores(agora))
        return pendente(QStringLiteral("impressora fiscal sem resposta"));
    RecuperacaoJournal::Situacao sit;
    // When the counters do not fit the journal, it is unknown what was printed, so nothing is
    // stored and the journal is kept in the archive for checking by hand.
    if (!RecuperacaoJournal::Comparar(d, agora, sit)) {
        const QString guardado = MDJournal(m).ArquivarControleOperacao();
        logQuedaMovimento(m, QStringLiteral("contadores (COO %1, GNF %2, venda bruta %3) não conferem com o Controle de Operação; "
                                   "arquivo guardado em: ")
                            .arg(agora.COO, agora.GNF, agora.VendaBruta)
                        + guardado);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Os contadores da impressora fiscal não conferem com a ") + nome
                                                    + QStringLiteral(" interrompida. Confira os lançamentos do caixa e a fita da impressora fiscal."));
        return QuedaMovimento::Descartada;
    }
    if (sit.impressos.isEmpty()) {
        // Nothing reached the printer: nothing was made. A withdrawal's reserved number stays unused.
        logQuedaMovimento(m, QStringLiteral("nada foi impresso; o lançamento não foi feito"));
        (void)MDJournal(m).ExcluirControleOperacao();
        return QuedaMovimento::Descartada;
    }
    // This must come before the movement is stored: once its rows exist, the next run ends at
    // jaGravado and no longer reaches this step.
    if (!RegistrarDocumentosImpressos(m, ecf, d, sit, agora.GNF))
        return pendente(QStringLiteral("registro ECFR06 não gravado"));
    s.COO = cooDocumento;
    if (etapa == EtapaSangria) {
        // A withdrawal fills two tables, so leaving the scope without confirmar must drop both. A
        // supply is a single row, and GravarSuprimento cancels its own failed tries.
        TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
        if (!MovimentoCaixaDados::GravarSangria(m, s))
            return pendente(QStringLiteral("falha ao gravar a sangria"));
        tr.confirmar();
    } else if (MovimentoCaixaDados::GravarSuprimento(m, s) < 0) {
        return pendente(QStringLiteral("falha ao gravar o suprimento"));
    }
    // If the program stops between the store and the deletion of the journal, the next run finds
    // the rows and returns Concluida without storing them again.
    PontoQueda::Marcar("movimento.recuperado");
    logQuedaMovimento(m, QStringLiteral("gravada com o COO ") + s.COO);
    (void)MDJournal(m).ExcluirControleOperacao();
    return QuedaMovimento::Concluida;
}

} // namespace Untfuncoes
