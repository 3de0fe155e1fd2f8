/*
 * Loads the currency rates of a date, decides whether they are inserted, edited or only looked at,
 * and writes the lines back. Consultar compares the date with DataReferencia; the Estado it
 * returns and the Novo mark of each line are what Gravar later uses to choose between INSERT and
 * UPDATE. Rates travel to and from the screen as text, written by numero and read back by lido.
 */
#include "backoffice/catalogue/ConversaoMoeda.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"

namespace ConversaoMoeda {

namespace {

// The audit module of the currency rates.
constexpr int ModuloConversaoMoeda = 19;

// Three decimals are kept even when they are zero, so a factor of one shows as "1,000".
QString numero(Currency v)
{
    return v.format(QStringLiteral("###,###,##0.000"));
}

// Text that cannot be read as a number becomes zero, just like an empty one; no error reaches
// Gravar.
Currency lido(const QString &texto)
{
    bool ok = false;
    const Currency v = Currency::fromString(texto.trimmed(), &ok);
    return ok ? v : Currency();
}

} // namespace

// The open cash day wins over the clock: a day opened on the 10th and still open after midnight
// keeps the 10th as the reference. Today is used only when no valid open day is found.
QDate DataReferencia(int loja)
{
    QDate dia;
    if (Untfuncoes::DiaAberto(loja, dia) && dia.isValid())
        return dia;
    return QDate::currentDate();
}

// The result starts with ok false and keeps it when a query fails or the store has no active
// currency besides its own, so each early return means the date cannot be listed.
Consulta Consultar(int loja, const QDate &data)
{
    Consulta r;
    TMDCore &md = ModuloAtual();
    DataSetPtr ativas;
    // The store's own currency (CFG_MOEDAPADRAO) has no rate.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MOE_CODIGO, MOE_NOME FROM CADMOEDA WHERE LOJ_CODIGO = :LOJ AND MOE_ATIVO = 'S' "
                                    "AND MOE_CODIGO <> :PADRAO ORDER BY MOE_NOME"),
                     ativas, TMDDatabase::ibtAuxiliar,
                     {{"LOJ", loja}, {"PADRAO", MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_MOEDAPADRAO"))}})
        != TMDDatabase::rsOk)
        return r;
    if (ativas->IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há moeda cadastrada."));
        return r;
    }
    // This query does not test MOE_ATIVO, so a currency deactivated later still shows the rates
    // stored for the date.
    DataSetPtr gravadas;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT C.MOE_CODIGO, M.MOE_NOME, C.CON_VALOR, C.CON_FM FROM CONVERSAOMOEDA C INNER JOIN "
                                    "CADMOEDA M ON M.LOJ_CODIGO = C.LOJ_CODIGO AND M.MOE_CODIGO = C.MOE_CODIGO WHERE "
                                    "C.LOJ_CODIGO = :LOJ AND C.CON_DATA = :DATA ORDER BY C.MOE_CODIGO"),
                     gravadas, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", data}})
        != TMDDatabase::rsOk)
        return r;
    const QDate referencia = DataReferencia(loja);
    const bool passada = data < referencia;
    if (!gravadas->IsEmpty()) {
        QList<int> codigos;
        for (gravadas->First(); !gravadas->Eof(); gravadas->Next()) {
            Linha l;
            l.Codigo = int(gravadas->FieldByName(QStringLiteral("MOE_CODIGO")).asInteger());
            l.Nome = gravadas->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed();
            const SqlValue fm = gravadas->FieldByName(QStringLiteral("CON_FM"));
            // A null factor counts as 1: Scale is the raw value of one whole unit. A null rate
            // stays empty below instead of showing as zero.
            l.FM = numero(fm.isNull() ? Currency::fromRaw(Currency::Scale) : fm.asCurrency());
            const SqlValue valor = gravadas->FieldByName(QStringLiteral("CON_VALOR"));
            l.Valor = valor.isNull() ? QString() : numero(valor.asCurrency());
            codigos << l.Codigo;
            r.linhas << l;
        }
        // A currency activated since the rates were stored joins the list of that day.
        if (data <= referencia) {
            // With currencies 1 and 3 stored and 1, 2 and 3 active, only 2 is added. Its Novo mark
            // makes Gravar insert it while the others are updated. The additions are sorted by
            // code because ativas comes ordered by name, and they go after the stored lines.
            QVector<Linha> novas;
            for (ativas->First(); !ativas->Eof(); ativas->Next()) {
                const int c = int(ativas->FieldByName(QStringLiteral("MOE_CODIGO")).asInteger());
                if (!codigos.contains(c))
                    novas << Linha{c, ativas->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed(),
                                   numero(Currency::fromRaw(Currency::Scale)), QString(), true};
            }
            std::sort(novas.begin(), novas.end(), [](const Linha &a, const Linha &b) { return a.Codigo < b.Codigo; });
            r.linhas += novas;
        }
        r.ok = true;
        r.estado = Estado::Alteracao;
        // A day before the reference overrides the editing state: the lines are still listed, but
        // for browsing and with the factor locked.
        if (passada) {
            r.fatorSomenteLeitura = true;
            r.estado = Estado::Navegacao;
        }
        return r;
    }
    // No rate is stored yet, so each active currency starts with factor 1 and an empty rate. Novo
    // can stay false because the Inclusao state alone makes Gravar insert.
    for (ativas->First(); !ativas->Eof(); ativas->Next())
        r.linhas << Linha{int(ativas->FieldByName(QStringLiteral("MOE_CODIGO")).asInteger()),
                          ativas->FieldByName(QStringLiteral("MOE_NOME")).asString().trimmed(),
                          numero(Currency::fromRaw(Currency::Scale)), QString(), false};
    r.ok = true;
    r.estado = Estado::Inclusao;
    if (passada) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Não é possível incluir uma conversão de moeda para uma data passada."));
        r.estado = Estado::Navegacao;
    }
    return r;
}

// Expects the state and lines that Consultar gave for this same date. Navegacao is not refused
// here, so the caller must not save in that state. An empty list returns true.
bool Gravar(int loja, const QDate &data, Estado estado, const QVector<Linha> &linhas)
{
    TMDCore &md = ModuloAtual();
    bool ultimo = true;
    for (const Linha &l : linhas) {
        // In Alteracao a line marked Novo has no record yet, and an UPDATE would match nothing; it
        // must be inserted.
        const bool inserir = estado == Estado::Inclusao || l.Novo;
        const SqlParams p{{"LOJ", loja}, {"DATA", data}, {"MOE", l.Codigo}, {"VALOR", lido(l.Valor)}, {"FM", lido(l.FM)}};
        const quint8 r = MDDatabase(md).ExecutarSQL(
            inserir ? QStringLiteral("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, CON_DATA, MOE_CODIGO, CON_VALOR, CON_FM) VALUES "
                                     "(:LOJ, :DATA, :MOE, :VALOR, :FM)")
                    : QStringLiteral("UPDATE CONVERSAOMOEDA SET CON_VALOR = :VALOR, CON_FM = :FM WHERE LOJ_CODIGO = :LOJ AND "
                                     "CON_DATA = :DATA AND MOE_CODIGO = :MOE"),
            3, TMDDatabase::ibtPrincipal, p);
        ultimo = r == TMDDatabase::rsOk;
        // A failed statement is cancelled before the next line runs and leaves no audit row. The
        // audit action is 1 for an insert and 2 for an update.
        if (!ultimo)
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        else
            MDLogs(md).GravarLogBD(loja, ModuloConversaoMoeda, inserir ? 1 : 2, QString::number(l.Codigo));
    }
    return ultimo;
}

} // namespace ConversaoMoeda
