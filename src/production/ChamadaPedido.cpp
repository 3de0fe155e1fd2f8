/*
 * Sends a finished order's call to a pager transmitter and appends its number to a panel's queue.
 * For the pager, the protocol is read from the database, its template is filled into one line, and
 * that line is written to the port, in three separate steps the caller joins. For the panel, both
 * public functions share one routine and differ only in whether the insert has its own transaction
 * or belongs to the caller's. Queue positions are settled by the table's key, not by a lock, so a
 * refused insert is tried again with a newly read position.
 */
#include "production/ChamadaPedido.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"

#include <QFile>

namespace ChamadaPedido {

bool ConsultarProtocoloPager(TMDCore &m, int loja, int PPR_CODIGO, ProtocoloPager &p)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PPR_CMDALERTA1, PPR_INTENSIDADE1, PPR_CMDALERTA2, PPR_INTENSIDADE2, PPR_CMDALERTA3, "
                                               "PPR_INTENSIDADE3, PPR_LINHACOMANDO FROM CADPAGERPROTOCOLO WHERE LOJ_CODIGO = :LOJ AND "
                                               "PPR_CODIGO = :PPR AND PPR_ATIVO = 'S'"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PPR", PPR_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    for (int i = 0; i < 3; ++i) {
        // Column suffixes run from 1 to 3 while the arrays run from 0 to 2: PPR_CMDALERTA2 goes to
        // comando[1].
        const QString n = QString::number(i + 1);
        const QString cmd = ds->FieldByName(QStringLiteral("PPR_CMDALERTA") + n).asString().trimmed();
        bool valido = true;
        // Each part is tested first because ComandoImpressao throws std::invalid_argument on a
        // part that is not a whole number. "27,69" passes; "27,x" makes this one command empty and
        // leaves the other two alerts usable.
        for (const QString &parte : cmd.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            parte.trimmed().toInt(&ok);
            valido = valido && ok;
        }
        // A command that is not a list of codes sends nothing rather than garbage.
        p.comando[i] = valido ? Untfuncoes::ComandoImpressao(cmd).toLatin1() : QByteArray();
        p.intensidade[i] = ds->FieldByName(QStringLiteral("PPR_INTENSIDADE") + n).asString().trimmed();
    }
    p.linhaComando = ds->FieldByName(QStringLiteral("PPR_LINHACOMANDO")).asString();
    return true;
}

// With the template "A<P>,<C><I>", pager 12, command "B" and intensity "3", the result is "A12,B3"
// followed by CR LF. The number is written without padding.
QByteArray LinhaComandoPager(const QString &modelo, int pager, const QByteArray &comando, const QString &intensidade)
{
    QByteArray linha = modelo.toLatin1();
    linha.replace("<P>", QByteArray::number(pager));
    linha.replace("<C>", comando);
    linha.replace("<I>", intensidade.toLatin1());
    return linha + "\r\n";
}

bool EnviarComandoPager(const QString &porta, const QByteArray &linha)
{
    if (porta.trimmed().isEmpty())
        return false;
    // An existing device only: a missing port is a failure, never a new file.
    QFile f(caminhoDispositivo(porta.trimmed()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return false;
    // A write that takes fewer bytes than the line holds counts as a failure, so a partly sent
    // call is not reported as made.
    const bool ok = f.write(linha) == linha.size() && f.flush();
    f.close();
    return ok;
}

namespace {

// Transacao: 3 each attempt in a transaction of its own, 0 in the caller's open one.
int chamarPainel(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, quint8 Transacao)
{
    TMDDatabase &db = MDDatabase(m);
    const int loja = MDIdentity(m).iLojaPadrao;
    DataSetPtr ds;
    // The LEFT JOINs keep sales that have no VENDABALCAO row; COALESCE turns their missing numbers
    // into 0 and the CASE falls through to the sale control. For a counter sale with OIM_CONTROLE
    // 0, VBA_CTRLALEAT 457 and VEN_CONTROLE 12, the number shown is 457.
    if (db.Consultar(QStringLiteral("SELECT CASE WHEN COALESCE(VB.OIM_CONTROLE, 0) > 0 THEN VB.OIM_CONTROLE WHEN COALESCE(VB.VBA_CTRLALEAT, 0) "
                                    "> 0 THEN VB.VBA_CTRLALEAT ELSE V.VEN_CONTROLE END AS SENHABALCAO, V.VEN_CONTROLE, "
                                    "V.VEN_TIPOVENDASITE, V.VEN_TIPOVENDA, V.VEN_INFADICIONAL, PDV.PNL_CODIGO FROM VENDA V "
                                    "LEFT JOIN VENDABALCAO VB ON VB.LOJ_CODIGO = V.LOJ_CODIGO AND VB.CAI_DATA = V.CAI_DATA AND "
                                    "VB.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CADPDV PDV ON PDV.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                    "PDV.PDV_CODIGO = V.PDV_CODIGO WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND "
                                    "V.VEN_CONTROLE = :VEN"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    // Text and legend are both upper-cased before the removal, so the legend is found whatever
    // case either was typed in; every occurrence goes.
    QString info = ds->FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().toUpper();
    const QString legenda = MDSettings(m).cdsConfiguracoes.FieldByName(QStringLiteral("CFG_BALINFLEGENDA")).asString().trimmed().toUpper();
    if (!legenda.isEmpty())
        info.remove(legenda);
    const SqlValue pnl = ds->FieldByName(QStringLiteral("PNL_CODIGO"));
    // PNL must stay the second entry, because the position query below reads it as p[1]. A
    // terminal without a panel uses 0, and the information is cut to its first 100 characters.
    SqlParams p{{"LOJ", loja},
                {"PNL", pnl.isNull() ? 0 : pnl.asInteger()},
                {"VEN", VEN_CONTROLE},
                {"DATA", CAI_DATA},
                {"SENHA", QString::number(ds->FieldByName(QStringLiteral("SENHABALCAO")).asInteger())},
                {"TV", ds->FieldByName(QStringLiteral("VEN_TIPOVENDA"))},
                {"TVS", ds->FieldByName(QStringLiteral("VEN_TIPOVENDASITE"))},
                {"INFO", info.left(100)}};
    // Another terminal may take the same position: the key refuses the second, which reads the
    // new greatest and tries again.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        DataSetPtr seq;
        // The position is read again on each attempt: a greatest of 41 gives 42, and a panel with
        // no rows starts at 1.
        if (db.Consultar(QStringLiteral("SELECT COALESCE(MAX(SEN_SEQ), 0) + 1 AS SEQ FROM SENHA WHERE LOJ_CODIGO = :LOJ AND PNL_CODIGO = :PNL"), seq,
                         TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PNL", p[1].second}})
            != TMDDatabase::rsOk)
            return 0;
        const int posicao = int(seq->FieldByName(QStringLiteral("SEQ")).asInteger());
        // SEQ is added to a copy, so the base parameters never collect the positions of earlier
        // attempts.
        SqlParams q = p;
        q.emplace_back(QStringLiteral("SEQ"), posicao);
        const quint8 r = db.ExecutarSQL(QStringLiteral("INSERT INTO SENHA (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ, VEN_CONTROLE, CAI_DATA, SEN_SENHA, "
                                                       "SEN_TIPOVENDA, SEN_TIPOVENDASITE, SEN_INFADICIONAL) VALUES (:LOJ, :PNL, :SEQ, :VEN, "
                                                       ":DATA, :SENHA, :TV, :TVS, :INFO)"),
                                        Transacao, TMDDatabase::ibtPrincipal, q);
        if (r == TMDDatabase::rsOk)
            return posicao;
        // Only a duplicate key leads to another attempt; any other failure ends at once with 0, as
        // does using up the 100 attempts.
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
    }
    return 0;
}

} // namespace

int ChamarPainelSenha(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // With 3, each insert stands in its own transaction, so a refused position leaves nothing open
    // before the next attempt.
    return chamarPainel(m, CAI_DATA, VEN_CONTROLE, 3);
}

int ChamarPainelSenhaNaTransacao(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // With 0, the new row lasts only if the caller commits. A result of 0 means no position was
    // written, and gravarConclusao treats it as a reason to roll everything back.
    return chamarPainel(m, CAI_DATA, VEN_CONTROLE, 0);
}

} // namespace ChamadaPedido
