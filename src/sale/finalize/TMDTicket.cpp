#include "sale/finalize/TMDTicket.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/U_cipher.h"
#include "core/security/Segredo.h"
#include "core/Untfuncoes_dialog.h"
#include "core/GanchoRecurso.h"
#include "core/db/TransacaoEscopo.h"
#include "core/ArquivoAtomico.h"
#include "core/startup/Pastas.h"

#include "core/net/HttpExchange.h"
#include "loyalty/clube/Radozazozavavozireza.h"

#include <QFile>
#include <QSet>

namespace TMDTicket {

MENDRO_REGISTRO_GANCHOS(Ganchos)

namespace {
int g_tempoLimite = 10000;
constexpr qint64 kLimiteResposta = 16 * 1024; // the club answers one short record

using Radozazozavavozireza::Falha;
using Radozazozavavozireza::UsuarioValida;

enum class Op { Valida, Utiliza, Cancela };
struct Operacao
{
    Op op;
    const char *aguarde;  // the wait message while the service works
    const char *verbo;    // for the log
};
const Operacao kValida{Op::Valida, "Aguarde, validando ticket online...", "Validando"};
const Operacao kUtiliza{Op::Utiliza, "Aguarde, baixando ticket online...", "Baixando"};
const Operacao kCancela{Op::Cancela, "Aguarde, cancelando baixa do ticket online...", "Cancelando a baixa do"};

// The write-off run after a sale: its first failure is told once and ends the run (every call is
// logged), so a service that is down never keeps the counter on one notice after another.
struct Rodada
{
    bool ativa = false;
    bool falhou = false;
};
Rodada g_rodada;

class RodadaEscopo
{
public:
    RodadaEscopo() { g_rodada = {true, false}; }
    ~RodadaEscopo() { g_rodada = {}; }
    RodadaEscopo(const RodadaEscopo &) = delete;
    RodadaEscopo &operator=(const RodadaEscopo &) = delete;
};

// A call that failed (no answer of the service's): the connection-error notice tells why.
void avisarFalha(const QString &motivo)
{
    if (g_rodada.ativa && g_rodada.falhou)
        return; // already told in this run; the call is in the log
    g_rodada.falhou = g_rodada.ativa;
    (void)chamarOuAvisar(Ganchos::instancia().erroConexao, {true, QStringLiteral("O aviso de conexão não estabelecida")}, 0,
                         motivo);
}

// What became of one call.
struct Chamada
{
    bool respondeu = false; // the service answered with its record (accepting or refusing)
    bool aceito = false;  // the service answered and accepted
    bool perdida = false; // a write-off or reversal went out and its answer was lost
};

// One call of the club's service, through its contract in description mode.
Chamada chamar(const Operacao &op, const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
               QString &resposta)
{
    TMDCore &md = ModuloAtual();
    const Radozazozavavozireza::Transporte transporte{.prazoMs = g_tempoLimite, .limiteResposta = kLimiteResposta};
    Radozazozavavozireza::Interface servico =
        Radozazozavavozireza::Getvaredo_duravuzududuredaDezaZadu(true, {}, &transporte);
    if (!servico.porta) {
        resposta = QStringLiteral("Serviço de validação de ticket não configurado.");
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"), resposta);
        avisarFalha(resposta);
        return {};
    }

    // Neither the user nor the password reach the log.
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"), QStringLiteral("%1 ticket %2 (valor %3)")
                                                     .arg(QString::fromLatin1(op.verbo), HttpExchange::paraLog(ticket, 40),
                                                          valor.toString(2)));
    const QString aguarde = QString::fromUtf8(op.aguarde);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), aguarde, false, false);
    const UsuarioValida inputVal{.usuario = usuario, .senha = senha, .ticket = ticket, .valor = valor};
    const Radozazozavavozireza::Resultado r = op.op == Op::Valida    ? servico.porta->valida(inputVal)
                                              : op.op == Op::Utiliza ? servico.porta->utiliza(inputVal)
                                                                     : servico.porta->cancela(inputVal);
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), aguarde, false, false, false);

    Chamada c;
    switch (r.falha) {
    case Falha::Nenhuma:
        // The club's message begins with a two-character code.
        resposta = r.retorno.message.mid(2);
        c.respondeu = true;
        c.aceito = r.retorno.status.trimmed().toUpper() == QLatin1String("T");
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"),
                                   QStringLiteral("Ticket %1: %2 %3")
                                       .arg(HttpExchange::paraLog(ticket, 40),
                                            c.aceito ? QStringLiteral("aceito") : QStringLiteral("recusado"),
                                            HttpExchange::paraLog(resposta)));
        return c;
    case Falha::NaoConfigurado:
        resposta = QStringLiteral("Serviço de validação de ticket não configurado.");
        break;
    case Falha::Prazo:
        resposta = QStringLiteral("O serviço de validação de ticket não respondeu a tempo.");
        break;
    case Falha::RespostaGrande:
        resposta = QStringLiteral("Resposta inválida do serviço de validação de ticket.");
        break;
    case Falha::RespostaInvalida:
        resposta = QStringLiteral("Resposta inválida do serviço de validação de ticket (%1).")
                       .arg(HttpExchange::paraLog(r.erro, 120));
        break;
    case Falha::Fault:
        resposta = QStringLiteral("O serviço de validação de ticket recusou a requisição: %1")
                       .arg(HttpExchange::paraLog(r.erro, 200));
        break;
    case Falha::Descricao:
        resposta = QStringLiteral("Não foi possível ler a descrição do serviço de validação de ticket: %1")
                       .arg(HttpExchange::paraLog(r.erro, 200));
        break;
    case Falha::Redirecionamento:
        resposta = QStringLiteral("O serviço de validação de ticket tentou desviar a requisição para outro endereço "
                                  "(%1); a requisição não foi seguida.")
                       .arg(HttpExchange::paraLog(r.erro, 120));
        break;
    case Falha::RespostaPerdida:
        c.perdida = true;
        resposta = QStringLiteral("A comunicação com o serviço de validação de ticket caiu durante a operação do ticket "
                                  "%1 e não será repetida. A situação do ticket será consultada no serviço.")
                       .arg(HttpExchange::paraLog(ticket, 40));
        break;
    case Falha::Rede:
        resposta = QStringLiteral("Falha na comunicação com o serviço de validação de ticket: ") + r.erro;
        break;
    }
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"), HttpExchange::paraLog(resposta));
    avisarFalha(resposta);
    return c;
}

struct Credenciais
{
    bool ok = false;
    QString usuario, senha;
};

// The store's account at the first active service serves every ticket of a run.
Credenciais credenciais(TMDCore &md)
{
    Credenciais c;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VAL_CODIGO, VAL_USUARIO, VAL_SENHA FROM CADVALIDACAOTICKET "
                                    "WHERE VAL_ATIVO = 'S' ORDER BY VAL_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {})
            != TMDDatabase::rsOk
        || ds->Eof())
        return c;
    c.ok = true;
    c.usuario = ds->FieldByName(QStringLiteral("VAL_USUARIO")).asString();
    c.senha = SenhaServico(md, int(ds->FieldByName(QStringLiteral("VAL_CODIGO")).asInteger()),
                           ds->FieldByName(QStringLiteral("VAL_SENHA")).asString());
    return c;
}

struct TicketGravado
{
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int VFI_NUMFINA = 0;
    int VAL_CODIGO = 0;
    QString VAL_TICKET;
    QString VAL_STATUS;
    Currency VFI_VALOR;
};

std::vector<TicketGravado> tickets(TMDCore &md, const QString &condicoes, const SqlParams &params)
{
    std::vector<TicketGravado> lista;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT T.CAI_DATA, T.VEN_CONTROLE, T.VFI_NUMFINA, T.VAL_CODIGO, T.VAL_TICKET, "
                                    "T.VAL_STATUS, VF.VFI_VALOR FROM RELVENDAFINALTICKET T "
                                    "LEFT OUTER JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = T.LOJ_CODIGO AND VF.CAI_DATA = T.CAI_DATA "
                                    "AND VF.VEN_CONTROLE = T.VEN_CONTROLE AND VF.VFI_NUMFINA = T.VFI_NUMFINA "
                                    "LEFT OUTER JOIN VENDA V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA "
                                    "AND V.VEN_CONTROLE = T.VEN_CONTROLE WHERE T.LOJ_CODIGO = :LOJ ")
                         + condicoes + QStringLiteral(" ORDER BY T.CAI_DATA, T.VEN_CONTROLE, T.VFI_NUMFINA"),
                     ds, TMDDatabase::ibtAuxiliar, params)
        != TMDDatabase::rsOk)
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                         .VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                         .VFI_NUMFINA = int(ds->FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger()),
                         .VAL_CODIGO = int(ds->FieldByName(QStringLiteral("VAL_CODIGO")).asInteger()),
                         .VAL_TICKET = ds->FieldByName(QStringLiteral("VAL_TICKET")).asString(),
                         .VAL_STATUS = ds->FieldByName(QStringLiteral("VAL_STATUS")).asString().trimmed(),
                         .VFI_VALOR = ds->FieldByName(QStringLiteral("VFI_VALOR")).asCurrency()});
    return lista;
}

// The new state of one ticket, in a short transaction of its own.
bool gravarStatus(TMDCore &md, const TicketGravado &t, const QString &status)
{
    TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE RELVENDAFINALTICKET SET VAL_STATUS = :ST WHERE LOJ_CODIGO = :LOJ "
                                      "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VFI_NUMFINA = :FINA "
                                      "AND VAL_CODIGO = :VAL AND VAL_TICKET = :TICKET"),
                       0, tr.componente(),
                       {{"ST", status}, {"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"DATA", t.CAI_DATA}, {"VEN", t.VEN_CONTROLE},
                        {"FINA", t.VFI_NUMFINA}, {"VAL", t.VAL_CODIGO}, {"TICKET", t.VAL_TICKET}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    return true;
}

// Write-offs and reversals whose answer was lost and whose outcome the service has not told yet:
// the next run, in this process or after a restart, asks before sending them again. Kept in the
// data folder, one key a line.
QString arquivoAConsultar(TMDCore &md)
{
    return Pastas::ouPadrao(MDIdentity(md).sPathDados, MDIdentity(md)) + QStringLiteral("TicketsAConsultar.TXT");
}

QSet<QString> aConsultar(TMDCore &md)
{
    QSet<QString> chaves;
    QFile f(arquivoAConsultar(md));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (!linha.trimmed().isEmpty())
                chaves.insert(QString::fromUtf8(linha.trimmed()));
    return chaves;
}

// False (logged) when the list could not be written: the caller then treats the outcome as unknown.
[[nodiscard]] bool gravarAConsultar(TMDCore &md, const QSet<QString> &chaves)
{
    const QString arquivo = arquivoAConsultar(md);
    if (chaves.isEmpty())
        return !QFile::exists(arquivo) || QFile::remove(arquivo);
    QByteArray dados;
    for (const QString &c : chaves)
        dados += c.toUtf8() + '\n';
    QString erro;
    if (gravarArquivoAtomico(arquivo, dados, erro))
        return true;
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"), QStringLiteral("Erro ao gravar %1: %2").arg(arquivo, erro));
    return false;
}

QString chavePendente(const TicketGravado &t) { return QString::number(t.VAL_CODIGO) + QLatin1Char('/') + t.VAL_TICKET; }

enum class NoServico { Livre, Utilizado, Desconhecido };

// The ticket as the service sees it now: free to be used, or already used.
NoServico situacaoNoServico(const Credenciais &c, const TicketGravado &t)
{
    QString resposta;
    const Chamada v = chamar(kValida, c.usuario, c.senha, t.VAL_TICKET, t.VFI_VALOR, resposta);
    // The ticket was free when the sale took it: refused now, it has been used.
    return v.aceito ? NoServico::Livre : v.respondeu ? NoServico::Utilizado : NoServico::Desconhecido;
}

// Sends a write-off (`baixa`) or a reversal once. Its answer lost, asks the service what happened
// instead of sending it again. True when the ticket is known to be in the state the operation
// wanted.
bool operarUmaVez(TMDCore &md, const Credenciais &c, const TicketGravado &t, bool baixa)
{
    const NoServico feito = baixa ? NoServico::Utilizado : NoServico::Livre;
    const QString chave = chavePendente(t);
    QSet<QString> pendentes = aConsultar(md);
    if (pendentes.contains(chave)) {
        const NoServico agora = situacaoNoServico(c, t);
        if (agora == NoServico::Desconhecido)
            return false; // still unknown: asked again next run, never sent blind
        pendentes.remove(chave);
        if (!gravarAConsultar(md, pendentes))
            return false;
        if (agora == feito)
            return true;
    }
    QString resposta;
    const Chamada ch = chamar(baixa ? kUtiliza : kCancela, c.usuario, c.senha, t.VAL_TICKET, t.VFI_VALOR, resposta);
    if (!ch.perdida)
        return ch.aceito;
    const NoServico agora = situacaoNoServico(c, t);
    if (agora == NoServico::Desconhecido) {
        pendentes.insert(chave);
        (void)gravarAConsultar(md, pendentes); // a failure is logged; the status stays as it was either way
    }
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("TICKET"),
                               QStringLiteral("Ticket %1 consultado após resposta perdida: %2")
                                   .arg(HttpExchange::paraLog(t.VAL_TICKET, 40),
                                        agora == NoServico::Desconhecido ? QStringLiteral("sem resposta")
                                        : agora == feito                 ? QStringLiteral("operação feita")
                                                                         : QStringLiteral("operação não feita")));
    return agora == feito;
}

} // namespace

QString ArquivoTicketsAConsultar() { return arquivoAConsultar(ModuloAtual()); }

QString SenhaServico(TMDCore &md, int VAL_CODIGO, const QString &armazenado)
{
    const QString guardado = armazenado.trimmed();
    const std::optional<QString> claro = Segredo::decifrarTextoAntigo(guardado, U_cipher::chaveBasica());
    if (!claro) {
        MDLogs(md).GravarLogTXT(QStringLiteral("Senha do serviço de validação de ticket %1 não decifrada com a chave dos segredos.")
                                    .arg(VAL_CODIGO));
        return {};
    }
    if (guardado.isEmpty() || Segredo::cifrado(guardado))
        return *claro;
    // Kept under the old text cipher: stored again under the secrets' key, unless the row changed
    // meanwhile or its component is busy (then the next reading tries again).
    const QString novo = Segredo::cifrar(*claro);
    TMDDatabase &db = MDDatabase(md);
    if (novo.isEmpty() || db.TrabalhoAberto(TMDDatabase::ibtAuxiliar2))
        return *claro;
    if (db.ExecutarSQL(QStringLiteral("UPDATE CADVALIDACAOTICKET SET VAL_SENHA = :NOVA WHERE VAL_CODIGO = :VAL AND VAL_SENHA = :ANTIGA"), 3,
                       TMDDatabase::ibtAuxiliar2, {{"NOVA", novo}, {"VAL", VAL_CODIGO}, {"ANTIGA", armazenado}})
        == TMDDatabase::rsOk)
        MDLogs(md).GravarLogTXT(QStringLiteral("Senha do serviço de validação de ticket %1 gravada com a chave dos segredos.").arg(VAL_CODIGO));
    return *claro;
}

void DefinirTempoLimite(int ms) { g_tempoLimite = ms > 0 ? ms : 10000; }

bool ValidarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                   QString &resposta)
{
    return chamar(kValida, usuario, senha, ticket, valor, resposta).aceito;
}

bool BaixarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor, QString &resposta)
{
    return chamar(kUtiliza, usuario, senha, ticket, valor, resposta).aceito;
}

bool CancelarBaixaTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                         QString &resposta)
{
    return chamar(kCancela, usuario, senha, ticket, valor, resposta).aceito;
}

int SincronizarValidacaoTicket(int PDV_CODIGO)
{
    TMDCore &md = ModuloAtual();
    const Credenciais c = credenciais(md);
    if (!c.ok)
        return 0;
    const QDate data = MDIdentity(md).dCAI_DATA;
    QString condicoes = QStringLiteral("AND T.CAI_DATA BETWEEN :INICIO AND :FIM AND T.VAL_STATUS IN ('1', '3')");
    SqlParams params{{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"INICIO", data.addDays(-3)}, {"FIM", data}};
    if (PDV_CODIGO > 0) {
        condicoes += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        params.emplace_back(QStringLiteral("PDV"), PDV_CODIGO);
    }
    int mudaram = 0;
    const RodadaEscopo rodada;
    for (const TicketGravado &t : tickets(md, condicoes, params)) {
        const bool baixa = t.VAL_STATUS == QLatin1String("1");
        if (operarUmaVez(md, c, t, baixa) && gravarStatus(md, t, baixa ? QStringLiteral("2") : QStringLiteral("4")))
            ++mudaram;
        if (g_rodada.falhou)
            break; // the rest wait for the next run, as a refused one does
    }
    return mudaram;
}

void CancelarValidacaoTicket(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    TMDCore &md = ModuloAtual();
    const std::vector<TicketGravado> lista =
        tickets(md, QStringLiteral("AND T.CAI_DATA = :DATA AND T.VEN_CONTROLE = :VEN"),
                {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}});
    if (lista.empty())
        return;
    const Credenciais c = credenciais(md);
    for (const TicketGravado &t : lista) {
        if (t.VAL_STATUS == QLatin1String("1")) {
            (void)gravarStatus(md, t, QStringLiteral("5")); // a failed write is shown and logged by the database layer
        } else if (t.VAL_STATUS == QLatin1String("2")) {
            const bool cancelou = c.ok && operarUmaVez(md, c, t, false);
            (void)gravarStatus(md, t, cancelou ? QStringLiteral("4") : QStringLiteral("3"));
        }
    }
}

} // namespace TMDTicket
