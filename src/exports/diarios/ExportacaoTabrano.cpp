#include "exports/diarios/ExportacaoTabrano.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_validation.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "exports/diarios/ArquivoDiario.h"
#include "reports/Tabela.h"


#include <QDir>

namespace ExportacaoTabrano {

using namespace ArquivoDiario;
using Relatorios::Ler;
using Relatorios::Tabela;

namespace {

// Trims before filling with zeros, so that blanks around a number do not take up its width.
QString inteiroTabrano(const QString &texto, int largura)
{
    return Untfuncoes::StrZero(texto.trimmed(), largura);
}

// Joins without a separator at the end, so the last field closes the record.
QString registroTabrano(const QStringList &campos)
{
    return campos.join(QLatin1Char('#'));
}

// The items of a sale (its rows of the day's items): one I record each, the sale discount spread
// over them so that the shares add up to it.
void itens(const Tabela &v, int i, const Tabela &t, const std::vector<int> &linhasVenda, QStringList &linhas)
{
    // The discount is shared by the weight of the item's subtotal in the sale's gross value. The
    // discount and the gross value come from the sale row, the subtotals from the item rows.
    const Currency desconto = v.dinheiro(i, QStringLiteral("VEN_VLRDESCTO"));
    const Currency bruto = v.dinheiro(i, QStringLiteral("VEN_VLRBRUTO"));
    Currency rateado;
    for (size_t j = 0; j < linhasVenda.size(); ++j) {
        const int k = linhasVenda[j];
        const Currency qtde = t.dinheiro(k, QStringLiteral("VIT_QTDE"));
        const Currency unit = t.dinheiro(k, QStringLiteral("VIT_VLRUNIT"));
        const Currency subtotal = t.dinheiro(k, QStringLiteral("VIT_SUBTOTAL"));
        // The last item takes what is left, which absorbs the rounding of the others. For a
        // discount of 10,00 over three items of 10,00 each, if the first two get 3,33, the last
        // gets 10,00 - 6,66 = 3,34. A sale with one item gives it the whole discount.
        const Currency parte = j + 1 == linhasVenda.size() ? desconto - rateado : Rateio(desconto, subtotal, bruto);
        // Updated for each item, since the last share depends on this sum. Keeping it at two
        // decimals keeps the remainder in whole cents.
        rateado = (rateado + parte).roundTo(2, Currency::Rounding::HalfUp);
        const QString aliquota = t.texto(k, QStringLiteral("VIT_ALIQUOTA"));
        bool ok = false;
        // The rate is stored as text and may not be a number; ok then stays false and the item is
        // written with a tax of zero instead of stopping the export.
        const Currency taxa = Currency::fromString(aliquota.trimmed(), &ok);
        // Subtotal times rate over 100, rounded once at the end: 50,00 at a rate of 18 gives 9,00.
        const Currency imposto = ok ? Currency::productRounded({subtotal, taxa}, 100, 2, Currency::Rounding::HalfUp) : Currency();
        // The integration code takes precedence, and the product's own code serves when it is
        // blank.
        const QString integracao = t.texto(k, QStringLiteral("PRO_CODIGOINTEGRACAO"));
        // The position of a field is its meaning, so fixed fields are filled with zeros instead of
        // being left out. The description loses its "#" because one inside it would split the
        // field in two. For the rate the comma is removed and the digits kept, so "18,00" becomes
        // 1800. An item that is not cancelled ends in a blank, not in an empty field.
        linhas << registroTabrano({QStringLiteral("I"),
                                   integracao.trimmed().isEmpty() ? t.texto(k, QStringLiteral("PRO_CODIGO")) : integracao,
                                   t.texto(k, QStringLiteral("PRO_DESCRICAO")).trimmed().remove(QLatin1Char('#')),
                                   Numero(qtde, 3, 11),
                                   Numero(unit, 3, 9),
                                   Numero(subtotal, 2, 9),
                                   Numero(t.dinheiro(k, QStringLiteral("VALOR_DESCONTOITEM")), 2, 9),
                                   Numero(parte, 2, 9),
                                   Numero(subtotal, 2, 9),
                                   inteiroTabrano(t.texto(k, QStringLiteral("PRO_CST")), 3),
                                   inteiroTabrano(QString(aliquota).remove(QLatin1Char(',')), 4),
                                   Numero(imposto, 2, 9),
                                   QStringLiteral("000000000"),
                                   inteiroTabrano(t.texto(k, QStringLiteral("VIT_NUMLANCTOF")), 4),
                                   QStringLiteral("00000"),
                                   QStringLiteral("0000000000000000000"),
                                   t.texto(k, QStringLiteral("VIT_CANCITEM")) == QLatin1String("S") ? QStringLiteral("C") : QStringLiteral(" ")});
    }
}

// Writes one P record per payment row, with no grouping and in the order of the day's query. The
// change is not deducted here; it goes in the sale's C record.
void pagamentos(const Tabela &t, const std::vector<int> &linhasVenda, QStringList &linhas)
{
    for (const int k : linhasVenda) {
        bool ok = false;
        const qint64 chamada = t.texto(k, QStringLiteral("FIN_CALLCODIGO")).trimmed().toLongLong(&ok);
        // FIN_CALLCODIGO replaces the method's own code when it is a number above zero; blank,
        // zero or non-numeric text falls back to FIN_CODIGO. Going through a number also drops
        // leading zeros, so "007" reaches AcertaNum as "7".
        const QString codigo = ok && chamada > 0 ? QString::number(chamada) : t.texto(k, QStringLiteral("FIN_CODIGO"));
        linhas << registroTabrano({QStringLiteral("P"), AcertaNum(codigo, 2), t.texto(k, QStringLiteral("FIN_NOME")).trimmed(),
                                   Numero(t.dinheiro(k, QStringLiteral("VFI_VALOR")), 2, 9)});
    }
}

} // namespace

QString AcertaNum(const QString &Texto, int Largura)
{
    return Untfuncoes::SIAcertaNum(Texto, Largura);
}

// The CNPJ goes through the same DocumentoArquivo as in the L record, so the file name and its
// content show the document in the same form.
QString NomeArquivo(const QString &Cnpj, const QDate &Dia)
{
    return QStringLiteral("ExpMov_") + Untfuncoes::DocumentoArquivo(Cnpj) + QLatin1Char('_') + Dia.toString(QStringLiteral("yyyyMMdd"))
         + QStringLiteral(".txt");
}

// Momento comes from the caller instead of being read from the clock here, so the files of one
// run, and the H and T records of each, carry the same generation date and time.
std::optional<QStringList> LinhasDia(int Loja, const QDate &Dia, const QDateTime &Momento)
{
    const auto loja = Ler({QStringLiteral("SELECT L.LOJ_CNPJ, L.LOJ_RAZAOSOCIAL, L.LOJ_FANTASIA FROM CADLOJA L WHERE L.LOJ_CODIGO = :L"),
                           {{"L", Loja}}});
    if (!loja)
        return std::nullopt;
    const QString dia = Dia.toString(QStringLiteral("yyyyMMdd"));
    const QString geracao = Momento.date().toString(QStringLiteral("yyyyMMdd"));
    const QString hora_ = Momento.time().toString(QStringLiteral("hh:mm:ss"));
    QStringList linhas;
    // H opens the file with the same three values that T repeats at the end.
    linhas << registroTabrano({QStringLiteral("H"), dia, geracao, hora_});
    linhas << registroTabrano({QStringLiteral("L"), Untfuncoes::DocumentoArquivo(loja->texto(0, QStringLiteral("LOJ_CNPJ"))),
                        loja->texto(0, QStringLiteral("LOJ_RAZAOSOCIAL")), loja->texto(0, QStringLiteral("LOJ_FANTASIA"))});
    // The items and payments of the whole day, read once and taken sale by sale.
    const auto itensDia = Ler({QStringLiteral("SELECT VI.VEN_CONTROLE, VI.PRO_CODIGO, P.PRO_DESCRICAO, VI.VIT_QTDE, VI.VIT_VLRUNIT, "
                                              "VI.VIT_SUBTOTAL, R.PRO_CST, VI.VIT_ALIQUOTA, VI.VIT_NUMLANCTOF, VI.VIT_CANCITEM, "
                                              "P.PRO_CODIGOINTEGRACAO, COALESCE(VI.VIT_VLRDESCTOAUTO, 0) + COALESCE(VI.VIT_VLRDESCTO, 0) "
                                              "AS VALOR_DESCONTOITEM FROM VENDAITEM VI "
                                              "JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                                              "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = VI.LOJ_CODIGO AND R.PRO_CODIGO = VI.PRO_CODIGO "
                                              "WHERE VI.LOJ_CODIGO = :L AND VI.CAI_DATA = :D AND VI.VIT_QTDE > 0 AND VI.VIT_VLRUNIT > 0 "
                                              "AND VI.VIT_CF = 'S' ORDER BY VI.VEN_CONTROLE, VI.VIT_NUMLANCTO"),
                               {{"L", Loja}, {"D", Dia}}});
    // The payments of a sale are ordered by VFI_NUMFINA, and the grouping works on row numbers of
    // this result.
    const auto pagamentosDia = Ler({QStringLiteral("SELECT VF.VEN_CONTROLE, VF.FIN_CODIGO, FN.FIN_NOME, VF.VFI_VALOR, FN.FIN_CALLCODIGO "
                                                   "FROM VENDAFINAL VF JOIN CADFINALIZADOR FN ON FN.LOJ_CODIGO = VF.LOJ_CODIGO "
                                                   "AND FN.FIN_CODIGO = VF.FIN_CODIGO WHERE VF.LOJ_CODIGO = :L AND VF.CAI_DATA = :D "
                                                   "ORDER BY VF.VEN_CONTROLE, VF.VFI_NUMFINA"),
                                    {{"L", Loja}, {"D", Dia}}});
    // Checked before the grouping below, which dereferences both results.
    if (!itensDia || !pagamentosDia)
        return std::nullopt;
    // Items with no quantity or price, or without VIT_CF = 'S', were already left out by the
    // query. The last row number of a sale is therefore the last item written, as the discount
    // split requires.
    const auto itensVenda = PorVenda(*itensDia), pagamentosVenda = PorVenda(*pagamentosDia);
    // The LEFT JOIN keeps an opening whose operator has no employee row. VEN_ECF comes from one
    // sale of the opening, and COALESCE turns a missing sale or a null into 0, which the loop
    // below treats as not known.
    const auto aberturas = Ler({QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA, C.CAI_HRABERTURA, C.CAI_HRREDUCAO, "
                                               "F.FUN_NOME, COALESCE((SELECT FIRST 1 V.VEN_ECF FROM VENDA V WHERE V.LOJ_CODIGO = C.LOJ_CODIGO "
                                               "AND V.CAI_DATA = C.CAI_DATA AND V.PDV_CODIGO = C.PDV_CODIGO "
                                               "AND V.CAI_ABERTURA = C.CAI_ABERTURA), 0) AS VEN_ECF "
                                               "FROM CAIXA C LEFT JOIN CADFUNCIONARIO F ON F.LOJ_CODIGO = C.LOJ_CODIGO "
                                               "AND F.FUN_CODIGO = C.CAI_OPERADOR "
                                               "WHERE C.LOJ_CODIGO = :L AND C.CAI_DATA = :D ORDER BY C.CAI_HRABERTURA, C.PDV_CODIGO, C.CAI_ABERTURA"),
                                {{"L", Loja}, {"D", Dia}}});
    if (!aberturas)
        return std::nullopt;
    for (int a = 0; a < aberturas->registros(); ++a) {
        const SqlValue pdv = aberturas->valor(a, QStringLiteral("PDV_CODIGO"));
        const SqlValue abertura = aberturas->valor(a, QStringLiteral("CAI_ABERTURA"));
        qint64 ecf = aberturas->inteiro(a, QStringLiteral("VEN_ECF"));
        // An opening without sales still gets its N record, so the number is looked up in the
        // register of the terminal instead.
        if (ecf == 0) {
            const auto c = Ler({QStringLiteral("SELECT C.ECF_ECF FROM CADECF C WHERE C.LOJ_CODIGO = :L AND C.PDV_CODIGO = :P"),
                                {{"L", Loja}, {"P", pdv}}});
            if (!c)
                return std::nullopt;
            ecf = c->inteiro(0, QStringLiteral("ECF_ECF"));
        }
        const QString numeroEcf = inteiroTabrano(QString::number(ecf), 4);
        // Both times are paired with the cash day that was asked for. The number is the one
        // repeated in the C records of this opening.
        linhas << registroTabrano({QStringLiteral("N"), numeroEcf, dia, Hora(aberturas->valor(a, QStringLiteral("CAI_HRABERTURA"))), dia,
                            Hora(aberturas->valor(a, QStringLiteral("CAI_HRREDUCAO"))), aberturas->texto(a, QStringLiteral("FUN_NOME"))});
        // The same four values identify the opening in the sales query and in the cash movements
        // query, so both must use these parameter names.
        const SqlParams chave = {{"L", Loja}, {"D", Dia}, {"P", pdv}, {"A", abertura}};
        // Cancelled sales are read along with the finished ones and marked in the last field of
        // the C record; sales in another situation are left out.
        const auto vendas = Ler({QStringLiteral("SELECT CAI_DATA, VEN_CONTROLE, VEN_COO, VEN_DATAECF, VEN_HORACF, VEN_VLRTOTAL, VEN_VLRDESCTO, "
                                                "VEN_TROCO, VEN_CPFCNPJ, VEN_NOMECLI, VEN_SITUACAO, VEN_VLRBRUTO FROM VENDA "
                                                "WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND PDV_CODIGO = :P AND CAI_ABERTURA = :A "
                                                "AND VEN_SITUACAO IN ('C', 'F') ORDER BY CAI_DATA, VEN_COO, VEN_CONTROLE"),
                                 chave});
        if (!vendas)
            return std::nullopt;
        for (int i = 0; i < vendas->registros(); ++i) {
            const QString documento = vendas->texto(i, QStringLiteral("VEN_CPFCNPJ"));
            // The customer is written as "J" when the document has 14 characters without its mask,
            // the length of a CNPJ. Anything else gives "F", including an 11-digit CPF and a sale
            // with no document. The date is the sale's own VEN_DATAECF, not the cash day.
            linhas << registroTabrano({QStringLiteral("C"), numeroEcf, inteiroTabrano(vendas->texto(i, QStringLiteral("VEN_COO")), 6),
                                Data(vendas->valor(i, QStringLiteral("VEN_DATAECF")), QStringLiteral("yyyyMMdd")), Hora(vendas->valor(i, QStringLiteral("VEN_HORACF"))),
                                Numero(vendas->dinheiro(i, QStringLiteral("VEN_VLRTOTAL")), 2, 9),
                                Numero(vendas->dinheiro(i, QStringLiteral("VEN_VLRDESCTO")), 2, 9),
                                Numero(vendas->dinheiro(i, QStringLiteral("VEN_TROCO")), 2, 9),
                                Untfuncoes::DocumentoSemMascara(documento).size() == 14 ? QStringLiteral("J") : QStringLiteral("F"), Untfuncoes::DocumentoArquivo(documento),
                                vendas->texto(i, QStringLiteral("VEN_NOMECLI")), QStringLiteral("0000000"), QString(), QString(), QString(),
                                vendas->texto(i, QStringLiteral("VEN_SITUACAO")) == QLatin1String("C") ? QStringLiteral("C")
                                                                                                        : QStringLiteral(" ")});
            const qint64 controle = vendas->inteiro(i, QStringLiteral("VEN_CONTROLE"));
            // Must follow the C record directly and come before the payments, because the place in
            // the file is what ties these records to their sale.
            itens(*vendas, i, *itensDia, DaVenda(itensVenda, controle), linhas);
            pagamentos(*pagamentosDia, DaVenda(pagamentosVenda, controle), linhas);
        }
        // Withdrawals ('SA') and supplies ('SU') come back as one list. ORDER BY uses column
        // positions, so the list runs by document number and then by type, mixing the two kinds.
        const auto movimentos = Ler({QStringLiteral("SELECT SA.SAN_COO AS CNF_COO, 'SA' AS CNF_TIPO, SA.SAN_VLRTOTAL AS CNF_VALOR "
                                                    "FROM SANGRIA SA WHERE SA.LOJ_CODIGO = :L AND SA.CAI_DATA = :D AND SA.PDV_CODIGO = :P "
                                                    "AND SA.CAI_ABERTURA = :A "
                                                    "UNION SELECT SU.SUP_COO, 'SU', SU.SUP_VALOR FROM SUPRIMENTO SU WHERE SU.LOJ_CODIGO = :L "
                                                    "AND SU.CAI_DATA = :D AND SU.PDV_CODIGO = :P AND SU.CAI_ABERTURA = :A ORDER BY 1, 2"),
                                     chave});
        if (!movimentos)
            return std::nullopt;
        // The sequence number starts again at 1 for each opening, and the value has four decimals
        // here, against two in the sale amounts.
        for (int m = 0; m < movimentos->registros(); ++m)
            linhas << registroTabrano({QStringLiteral("S"), Untfuncoes::FormataNumero(m + 1, 2), movimentos->texto(m, QStringLiteral("CNF_TIPO")),
                                Numero(movimentos->dinheiro(m, QStringLiteral("CNF_VALOR")), 4, 19)});
    }
    // Reached when no query of the day was refused, so a T record marks a complete list. A day
    // without openings consists of H, L and T.
    linhas << registroTabrano({QStringLiteral("T"), dia, geracao, hora_});
    return linhas;
}

bool GerarArquivoTabrano(int Loja, const QDate &Inicial, const QDate &Final, const QString &Pasta, const QDateTime &Momento)
{
    // LOJ_CNPJ is the one store column requested because the naming lambda reads nothing else. A
    // failure inside LinhasDia reaches GerarPorDia as nullopt.
    return GerarPorDia(
        Loja, Inicial, Final, Pasta, QStringLiteral("LOJ_CNPJ"), [&](const QDate &dia) { return LinhasDia(Loja, dia, Momento); },
        [](const Tabela &loja, const QDate &dia) { return NomeArquivo(loja.texto(0, QStringLiteral("LOJ_CNPJ")), dia); });
}

Foco Confirmar(const QString &Inicial, const QString &Final, const QString &Pasta)
{
    QDate ini, fim;
    // Fills ini and fim as well as checking the input, so they are used after it returns
    // Foco::Nenhum. Another value goes back to the caller as it came.
    if (const Foco f = ConferirPeriodoArquivo(Inicial, Final, Pasta, ini, fim); f != Foco::Nenhum)
        return f;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma geração?")))
        return Foco::Nenhum;
    // The export runs for the default store, and its outcome is told to the user here; the
    // returned Foco::Nenhum is the same for success, failure and a "no" to the question.
    AvisarGeracao(GerarArquivoTabrano(MDIdentity(ModuloAtual()).iLojaPadrao, ini, fim, Pasta));
    return Foco::Nenhum;
}

} // namespace ExportacaoTabrano
