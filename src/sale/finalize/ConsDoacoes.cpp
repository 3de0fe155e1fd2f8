/*
 * Lists donations for the open cash days and cancels one at a time, in free functions that share
 * no state of their own. Consultar builds the rows, and the text it puts in CANC is what
 * PodeCancelar tests later. A cancellation runs PodeCancelar first, then a choice from
 * Justificativas, then Cancelar, which writes to VENDA. The sale type numbers 1 to 6 tie together
 * kTipos, the control columns picked in Consultar and the captions in Legendas.
 */
#include "sale/finalize/ConsDoacoes.h"

#include "cash/TMDCaixa.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace ConsDoacoes {

namespace {
using Avisos::aviso;

// Indexed by sale type minus one, so type 4 reads kTipos[3], "CARTÃO". The order must follow the
// case numbers used in Consultar and Legendas.
const char *const kTipos[] = {"BALCÃO", "DELIVERY", "MESA", "CARTÃO", "NF MANUAL", "NF-e"};
} // namespace

// Optional conditions are added to one fixed query as text plus a bound parameter. A failed query
// returns the same empty list as a period without sales, so the caller cannot tell them apart.
std::vector<LinhaDoacao> Consultar(int TipoVenda, int Cancelada)
{
    TMDCore &md = ModuloAtual();
    // Keep this call ahead of the two MDIdentity dates read below, which bound the query.
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    std::vector<LinhaDoacao> out;
    if (!MDIdentity(md).dMenorDataAberta.isValid())
        return out;
    // The left joins keep a sale that has no row in a given detail table; its columns there come
    // back null. Each detail table is matched on store, cash date and sale number together.
    QString sql = QStringLiteral(
        "SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_TIPOVENDA, V.VEN_VLRTOTAL, V.VEN_VLRDOACAO, V.VEN_DOACAOCANCELADA, "
        "V.VEN_COODOCDOACAO, J.JUS_DESCRICAO, B.VBA_CTRLALEAT, D.VDE_NUMPEDIDO, M.VME_CONTROLE, M.MES_CODIGO, "
        "C.VCA_CONTROLE, C.CAR_CODIGO, MA.VMA_NUMERO, MA.VMA_SERIE, N.VNE_NUMERO, N.VNE_SERIE FROM VENDA V "
        "LEFT JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDADELIVERY D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.CAI_DATA = V.CAI_DATA AND D.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMESA M ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDACARTAO C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDAMANUAL MA ON MA.LOJ_CODIGO = V.LOJ_CODIGO AND MA.CAI_DATA = V.CAI_DATA AND MA.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE "
        "LEFT JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = V.LOJ_CODIGO AND J.JUS_CODIGO = V.VEN_JUSTIFICATIVACANC "
        "WHERE V.CAI_DATA BETWEEN :INI AND :FIM");
    SqlParams p{{"INI", MDIdentity(md).dMenorDataAberta}, {"FIM", MDIdentity(md).dMaiorDataAberta}};
    // A value outside 1 to 6 adds no condition, so 0 and 9 both list every type.
    if (TipoVenda >= 1 && TipoVenda <= 6) {
        sql += QStringLiteral(" AND V.VEN_TIPOVENDA = :TIPO");
        p.push_back({QStringLiteral("TIPO"), TipoVenda});
    }
    if (Cancelada == 1 || Cancelada == 2) {
        // A null flag counts as not cancelled: with Cancelada 2 the bound value is "N", which
        // matches rows holding 'N' and rows holding null.
        sql += QStringLiteral(" AND COALESCE(V.VEN_DOACAOCANCELADA, 'N') = :CANC");
        p.push_back({QStringLiteral("CANC"), Cancelada == 1 ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // Must stay after the optional conditions, because they extend the WHERE clause.
    sql += QStringLiteral(" ORDER BY V.CAI_DATA, V.VEN_CONTROLE");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return out;
    auto campo = [&](const char *n) { return ds->FieldByName(QString::fromLatin1(n)).asString().trimmed(); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaDoacao l;
        l.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        l.VEN_TIPOVENDA = int(ds->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        // Keeps the index inside kTipos. A type such as 0 or 7 leaves TIPOVENDA empty and the row
        // is still listed.
        if (l.VEN_TIPOVENDA >= 1 && l.VEN_TIPOVENDA <= 6)
            l.TIPOVENDA = QString::fromUtf8(kTipos[l.VEN_TIPOVENDA - 1]);
        // Only the joined table of the sale's own type supplies the controls. A table sale, type
        // 3, shows VME_CONTROLE and the first ten characters of MES_CODIGO. A change here needs
        // the matching caption in Legendas.
        switch (l.VEN_TIPOVENDA) {
        case 1: l.CTRL1 = campo("VBA_CTRLALEAT"); break;
        case 2: l.CTRL1 = campo("VDE_NUMPEDIDO"); break;
        case 3: l.CTRL1 = campo("VME_CONTROLE"); l.CTRL2 = campo("MES_CODIGO").left(10); break;
        case 4: l.CTRL1 = campo("VCA_CONTROLE"); l.CTRL2 = campo("CAR_CODIGO").left(10); break;
        case 5: l.CTRL1 = campo("VMA_NUMERO"); l.CTRL2 = campo("VMA_SERIE"); break;
        case 6: l.CTRL1 = campo("VNE_NUMERO"); l.CTRL2 = campo("VNE_SERIE"); break;
        default: break;
        }
        l.VEN_VLRTOTAL = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        l.VEN_VLRDOACAO = ds->FieldByName(QStringLiteral("VEN_VLRDOACAO")).asCurrency();
        // Anything but "S", null included, becomes "Não". PodeCancelar compares this text with
        // "Sim", so the wording is part of the logic.
        l.CANC = campo("VEN_DOACAOCANCELADA") == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
        l.JUS_DESCRICAO = campo("JUS_DESCRICAO");
        l.VEN_COODOCDOACAO = campo("VEN_COODOCDOACAO");
        out.push_back(l);
    }
    return out;
}

std::pair<QString, QString> Legendas(int VEN_TIPOVENDA)
{
    switch (VEN_TIPOVENDA) {
    case 1: return {QStringLiteral("Ctrl..:"), QString()};
    case 2: return {QStringLiteral("Pedido..:"), QString()};
    case 3: return {QStringLiteral("Ctrl..:"), QStringLiteral("Mesa..:")};
    case 4: return {QStringLiteral("Ctrl..:"), QStringLiteral("Cartão..:")};
    case 5:
    case 6: return {QStringLiteral("Número..:"), QStringLiteral("Série..:")};
    // An unknown type gets two empty captions, matching the empty CTRL1 and CTRL2 that Consultar
    // leaves for it.
    default: return {};
    }
}

std::vector<Justificativa> Justificativas()
{
    std::vector<Justificativa> out;
    DataSetPtr ds;
    // A null JUS_ATIVO counts as active. A failed query gives an empty list, which leaves nothing
    // to choose for Cancelar.
    if (MDDatabase->Consultar(QStringLiteral("SELECT JUS_CODIGO, JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :LOJ "
                                     "AND JUS_TIPO = 'D' AND COALESCE(JUS_ATIVO, 'S') = 'S' ORDER BY JUS_DESCRICAO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back({int(ds->FieldByName(QStringLiteral("JUS_CODIGO")).asInteger()),
                       ds->FieldByName(QStringLiteral("JUS_DESCRICAO")).asString()});
    return out;
}

// Judges the row as it was listed and does not read the sale again, which is why the update in
// Cancelar tests the flag once more. The question comes last, so the operator is not asked about a
// donation that would be refused anyway.
bool PodeCancelar(const LinhaDoacao &linha)
{
    if (!TMDCaixa::instancia().CaixaAberto()) {
        aviso(QStringLiteral("O caixa não está aberto."));
        return false;
    }
    if (linha.CANC == QLatin1String("Sim")) {
        aviso(QStringLiteral("Doação já cancelada."));
        return false;
    }
    return Untfuncoes::Confirmar(QStringLiteral("Confirma o cancelamento da doação?"), false, 2);
}

bool Cancelar(const LinhaDoacao &linha, const Justificativa &justificativa)
{
    // A default Justificativa has an empty description, so passing one when nothing was chosen is
    // stopped here, before the transaction is opened.
    if (justificativa.JUS_DESCRICAO.trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma justificativa."));
        return false;
    }
    TMDCore &md = ModuloAtual();
    // The update sets the flag, the justification and the change in one statement, so they cannot
    // drift apart. With VEN_TROCO 2.00 and a donation of 0.50 the change becomes 2.50; nulls count
    // as zero. Running it again without the flag test would add the 0.50 twice and give 3.00.
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // The flag in the condition makes a second cancellation (another terminal meanwhile) change nothing.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_DOACAOCANCELADA = 'S', VEN_JUSTIFICATIVACANC = :JUS, "
                                      "VEN_TROCO = COALESCE(VEN_TROCO, 0) + COALESCE(VEN_VLRDOACAO, 0) "
                                      "WHERE LOJ_CODIGO = :LOJ AND VEN_CONTROLE = :VEN AND CAI_DATA = :DATA "
                                      "AND COALESCE(VEN_DOACAOCANCELADA, 'N') <> 'S'"),
                       0, tr.componente(),
                       {{"JUS", QString::number(justificativa.JUS_CODIGO)}, {"LOJ", MDIdentity(md).iLOJ_CODIGO},
                        {"VEN", linha.VEN_CONTROLE}, {"DATA", linha.CAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    // Reached only when the update reported rsOk; the failure path leaves the scope without
    // confirming.
    tr.confirmar();
    return true;
}

} // namespace ConsDoacoes
