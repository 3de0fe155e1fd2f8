#include "fiscal/taxfiles/ItensCupomFiscal.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Untsped {

namespace {

bool letraFIN(const QString &s)
{
    const QString t = s.trimmed().toUpper();
    return !t.isEmpty() && (t.at(0) == QLatin1Char('F') || t.at(0) == QLatin1Char('I') || t.at(0) == QLatin1Char('N'));
}

} // namespace

Currency Proporcao(Currency Valor, Currency Parte, Currency Todo)
{
    // Valor x Parte / Todo in cents, one rounding (halves away from zero)
    const __int128 num = __int128(Valor.raw()) * Parte.raw();
    const __int128 den = __int128(Todo.raw()) * 100;
    if (den == 0)
        return Currency();
    __int128 q = num / den, r = num % den;
    const bool negativo = (num < 0) != (den < 0);
    if (r < 0)
        r = -r;
    if (2 * r >= (den < 0 ? -den : den))
        q += negativo ? -1 : 1;
    return Currency::fromRaw(qint64(q) * 100);
}

void RatearAjuste(std::vector<ItemCupom *> &Itens, Currency TotalVenda)
{
    Currency bruto, liquido;
    ItemCupom *ultimo = nullptr;
    for (ItemCupom *it : Itens) {
        if (it->cancelado())
            continue;
        bruto += it->subtotal;
        liquido += it->subtotal - it->desconto;
        ultimo = it;
    }
    const Currency ajuste = TotalVenda - liquido;
    Currency repartido;
    for (ItemCupom *it : Itens) {
        if (it->cancelado())
            continue;
        Currency parte;
        if (it == ultimo)
            parte = ajuste - repartido;
        else if (!bruto.isZero())
            parte = Proporcao(ajuste, it->subtotal, bruto);
        repartido += parte;
        if (parte.isNegative())
            it->desconto += parte.abs();
        else
            it->acrescimo += parte;
        it->total = it->subtotal - it->desconto + it->acrescimo;
    }
}

bool LerItensCupom(int Loja, const QDate &Inicio, const QDate &Fim, std::vector<ItemCupom> &Itens)
{
    Itens.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    const QString comuns = QStringLiteral(
        "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
        "WHERE V.LOJ_CODIGO = :L AND V.VEN_CF = 'S' AND COALESCE(V.VEN_TIPOVENDA, 0) NOT IN (5, 6) "
        "AND V.VEN_SITUACAO IN ('C', 'F') AND S.CAI_ABERTO = 'N' AND I.VIT_QTDE > 0 AND I.VIT_VLRUNIT > 0 "
        "AND EXISTS (SELECT 1 FROM ARQMAGM Z WHERE Z.LOJ_CODIGO = V.LOJ_CODIGO AND Z.ARM_NUMSERIE = %1.VEN_NUMSERIE "
        "AND Z.ARM_CRZ = V.VEN_CRZ AND COALESCE(Z.ARM_ECFQUEBRADO, 'N') = 'N') ");
    const QString sql[2] = {
        QStringLiteral("SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_COO, V.VEN_SITUACAO, V.VEN_VLRTOTAL, "
                       "I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTO, "
                       "I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, I.VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, R.PRO_CFOP "
                       "FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
                       "AND I.VEN_CONTROLE = V.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("V"))
            + QStringLiteral("AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F AND COALESCE(I.VIT_CF, 'S') = 'S'"),
        // the copies of cancelled coupons: the serial and COO of the copy, the counter of the sale
        QStringLiteral("SELECT A.CAI_DATA, A.VEN_CONTROLE, A.VEN_NUMSERIE, V.VEN_CRZ, A.VEN_COO, 'C' AS VEN_SITUACAO, "
                       "A.VEN_VLRTOTAL, I.VIT_NUMLANCTO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
                       "I.VIT_VLRDESCTO, I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, 'S' AS VIT_CANCELADO, P.PRO_UNIDADE, R.PRO_CST, "
                       "R.PRO_CFOP FROM CANCVENDAAUX A JOIN CANCVENDAITEMAUX I ON I.LOJ_CODIGO = A.LOJ_CODIGO "
                       "AND I.CAI_DATA = A.CAI_DATA AND I.VEN_CONTROLE = A.VEN_CONTROLE AND I.CVA_TENTATIVA = A.CVA_TENTATIVA "
                       "JOIN VENDA V ON V.LOJ_CODIGO = A.LOJ_CODIGO AND V.CAI_DATA = A.CAI_DATA AND V.VEN_CONTROLE = A.VEN_CONTROLE ")
            + comuns.arg(QStringLiteral("A"))
            + QStringLiteral("AND COALESCE(A.VEN_DATAECF, A.CAI_DATA) BETWEEN :I AND :F"),
    };
    std::map<std::tuple<int, QDate, qint64>, Currency> totaisVenda;
    for (int copia = 0; copia < 2; ++copia) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(sql[copia], ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const auto s = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asString(); };
            const auto m = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asCurrency(); };
            const auto n = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)).asInteger(); };
            ItemCupom it;
            it.caixa = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
            it.controle = n("VEN_CONTROLE");
            it.serie = s("VEN_NUMSERIE").trimmed();
            it.crz = n("VEN_CRZ");
            it.coo = s("VEN_COO").trimmed();
            it.situacao = s("VEN_SITUACAO").trimmed().toUpper();
            it.lancto = n("VIT_NUMLANCTO");
            it.lanctoF = n("VIT_NUMLANCTOF");
            it.produto = n("PRO_CODIGO");
            it.unidade = s("PRO_UNIDADE").trimmed();
            it.cst = s("PRO_CST").trimmed().isEmpty() ? QStringLiteral("000") : s("PRO_CST").trimmed();
            it.cfop = s("PRO_CFOP").trimmed();
            it.qtde = m("VIT_QTDE");
            it.unit = m("VIT_VLRUNIT");
            it.subtotal = Currency::productRounded({it.qtde, it.unit}, 1, 4, Currency::Rounding::HalfUp);
            const QString aliq = s("VIT_ALIQUOTA").trimmed();
            if (s("VIT_CANCELADO").trimmed().toUpper() == QLatin1String("S")) {
                it.sitTributaria = QStringLiteral("CANC");
                it.aliquota = QStringLiteral("00,00");
            } else if (letraFIN(aliq)) {
                it.sitTributaria = aliq.toUpper();
                it.aliquota = QStringLiteral("00,00");
            } else {
                it.sitTributaria = QStringLiteral("T");
                it.aliquota = aliq;
                bool ok = false;
                const Currency taxa = Currency::fromString(QString(aliq).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
                if (ok)
                    it.icms = Currency::productRounded({taxa, it.subtotal}, 100, 4, Currency::Rounding::HalfUp);
            }
            if (!it.cancelado())
                it.desconto = m("VIT_VLRDESCTO") + m("VIT_VLRDESCTOAUTO");
            it.total = it.cancelado() ? it.subtotal : it.subtotal - it.desconto;
            it.copia = copia == 1;
            totaisVenda[{copia, it.caixa, it.controle}] = m("VEN_VLRTOTAL");
            Itens.push_back(it);
        }
    }
    // the spread, one coupon at a time
    std::map<std::tuple<int, QDate, qint64>, std::vector<ItemCupom *>> cupons;
    for (ItemCupom &it : Itens)
        cupons[{it.copia ? 1 : 0, it.caixa, it.controle}].push_back(&it);
    for (auto &[chave, itens] : cupons)
        RatearAjuste(itens, totaisVenda[chave]);
    std::stable_sort(Itens.begin(), Itens.end(), [](const ItemCupom &a, const ItemCupom &b) {
        return std::tie(a.serie, a.crz, a.coo, a.lancto, a.copia) < std::tie(b.serie, b.crz, b.coo, b.lancto, b.copia);
    });
    return true;
}

} // namespace Untsped
