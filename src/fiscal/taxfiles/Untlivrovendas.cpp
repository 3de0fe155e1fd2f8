// The Paraguayan sales book: the invoices of foreign sales of the closed days of the month, in
// whole guaraníes, with the 10 % VAT they contain.
#include "fiscal/taxfiles/Untlivrovendas.h"

#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/taxfiles/ArquivoTexto.h"

namespace Untsintegra {

// Splits at the first dash and keeps one character after it: 1234567-8 gives 1234567 and 8.
// Without a dash the second part is empty. The result has two entries in every case, which is why
// callers index it without checking the size.
QStringList DividirIdentificacao(const QString &Numero)
{
    const int traco = Numero.indexOf(QLatin1Char('-'));
    if (traco < 0)
        return {Numero, QString()};
    return {Numero.left(traco), Numero.mid(traco + 1, 1)};
}

namespace {

// A tab follows every field, the last included. Empty fields still get theirs, which keeps the
// columns in place.
QString linhaTabulada(const QStringList &Campos)
{
    QString s;
    for (const QString &c : Campos)
        s += c + QLatin1Char('\t');
    return s;
}

// The whole part of Bruto / Valor x Fator, exactly (0 without a conversion value).
qint64 totalConvertido(Currency Bruto, Currency Valor, Currency Fator)
{
    // Guards the division below. The resulting 0 makes the caller skip the invoice, as no base is
    // left.
    if (Valor <= Currency())
        return 0;
    // Raw values are integers scaled by Currency::Scale. Numerator and denominator each carry the
    // scale twice, so it cancels out. The 128-bit type is needed because the product of two raw
    // values can exceed 64 bits. The division truncates: 100.00 at 0.05 with factor 1 gives 2000,
    // and 10.00 at 0.03 gives 333.
    const __int128 n = static_cast<__int128>(Bruto.raw()) * Fator.raw();
    const __int128 d = static_cast<__int128>(Valor.raw()) * Currency::Scale;
    return static_cast<qint64>(n / d);
}

} // namespace

// Has three outcomes the caller must tell apart: false for a failed query, true with empty Linhas
// when no sale was found, and true with a header line followed by the invoices.
bool LinhasHechaukaLivroDeVendas(int Loja, const QDate &Inicio, const QDate &Fim, int Finalidade, QStringList &Linhas)
{
    using Untfuncoes::TruncaTexto;
    Linhas.clear();
    const SqlParams p{{"L", Loja}, {"I", Inicio}, {"F", Fim}};
    DataSetPtr loja, ds;
    // The second query runs only if the first succeeded. It keeps finished sales with a positive
    // gross whose day is closed in CAIXASITUACAO, and a null factor counts as 1.
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_IDENTPJEX, LOJ_RAZAOSOCIAL, LOJ_REPLEGIDENTPJEX, LOJ_REPLEGRAZAOSOCIAL "
                                             "FROM CADLOJA WHERE LOJ_CODIGO = :L"),
                              loja, TMDDatabase::ibtAuxiliar, {{"L", Loja}})
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(QStringLiteral("SELECT V.CAI_DATA, V.VEN_CPFCNPJ, V.VEN_NOMECLI, L.LOJ_NRESTABELECIMENTO, V.PDV_CODIGO, "
                                                "V.VEN_VLRBRUTO, X.VEX_PARNUMFATURA, COALESCE(X.CON_FM, 1) AS CON_FM, X.CON_VALOR "
                                                "FROM VENDA V JOIN VENDAEXTERIOR X ON X.LOJ_CODIGO = V.LOJ_CODIGO "
                                                "AND X.CAI_DATA = V.CAI_DATA AND X.VEN_CONTROLE = V.VEN_CONTROLE "
                                                "JOIN CADLOJA L ON L.LOJ_CODIGO = V.LOJ_CODIGO "
                                                "JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                                                "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                                                "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = CX.LOJ_CODIGO AND S.CAI_DATA = CX.CAI_DATA "
                                                "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F AND V.VEN_SITUACAO = 'F' "
                                                "AND V.VEN_VLRBRUTO > 0 AND S.CAI_ABERTO = 'N' "
                                                "ORDER BY L.LOJ_NRESTABELECIMENTO, V.CAI_DATA, V.PDV_CODIGO, X.VEX_PARNUMFATURA"),
                                 ds, TMDDatabase::ibtAuxiliar, p)
               != TMDDatabase::rsOk)
        return false;
    // Leaves before the header is built, so that an empty list can mean a period without sales.
    if (ds->Eof())
        return true;
    qint64 ivaPeriodo = 0;
    int faturas = 0;
    QStringList corpo;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 total = totalConvertido(ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency(),
                                             ds->FieldByName(QStringLiteral("CON_VALOR")).asCurrency(),
                                             ds->FieldByName(QStringLiteral("CON_FM")).asCurrency());
        // The price includes the 10 % tax, so the tax is one eleventh of it: 110000 holds 10000
        // over a base of 100000. The base comes from subtraction, so the two always add up to the
        // total even when the division truncates: 1000 gives 90 and 910.
        const qint64 iva = total / 11;
        const qint64 base = total - iva;
        // Drops invoices that convert to nothing. This has to come before the counters, otherwise
        // the header would count lines that are not in the body.
        if (base <= 0)
            continue;
        ++faturas;
        ivaPeriodo += iva;
        QString cliente = ds->FieldByName(QStringLiteral("VEN_CPFCNPJ")).asString().trimmed();
        // A sale without identification gets this fixed number, which then goes through the same
        // split as a real one and gives 44444401 and 7.
        if (cliente.isEmpty())
            cliente = QStringLiteral("44444401-7");
        const QStringList id = DividirIdentificacao(cliente);
        // Establishment, till and invoice number are zero filled to 3, 3 and 7 digits: 1, 2 and
        // 345 make 001-002-0000345.
        const QString fatura = Untfuncoes::StrZero(ds->FieldByName(QStringLiteral("LOJ_NRESTABELECIMENTO")).asString(), 3) + QLatin1Char('-')
                             + Untfuncoes::StrZero(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asString(), 3) + QLatin1Char('-')
                             + Untfuncoes::StrZero(ds->FieldByName(QStringLiteral("VEX_PARNUMFATURA")).asString(), 7);
        // The column order is the record's layout. The tax appears twice, once beside its base and
        // once as the closing amount, with three fixed zeros between.
        corpo << linhaTabulada({QStringLiteral("2"), TruncaTexto(id[0], 15), TruncaTexto(id[1], 1),
                                TruncaTexto(ds->FieldByName(QStringLiteral("VEN_NOMECLI")).asString().trimmed(), 80), QStringLiteral("1"),
                                TruncaTexto(fatura, 20),
                                TruncaTexto(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")), 10),
                                TruncaTexto(QString::number(base), 20), TruncaTexto(QString::number(iva), 20), QStringLiteral("0"),
                                QStringLiteral("0"), QStringLiteral("0"), TruncaTexto(QString::number(iva), 20)});
    }
    // Built after the loop because it ends with the invoice count and the period's tax, yet it
    // goes first in Linhas.
    QStringList cabecalho{QStringLiteral("1"), TruncaTexto(Inicio.toString(QStringLiteral("yyyyMM")), 6), QString::number(Finalidade),
                          QStringLiteral("921"), QStringLiteral("221")};
    // Six blank fields stand in for the store's and the representative's data, so the totals stay
    // in their columns.
    if (loja->Eof()) {
        cabecalho << QString() << QString() << QString() << QString() << QString() << QString();
    } else {
        const QStringList empresa = DividirIdentificacao(loja->FieldByName(QStringLiteral("LOJ_IDENTPJEX")).asString());
        const QStringList representante = DividirIdentificacao(loja->FieldByName(QStringLiteral("LOJ_REPLEGIDENTPJEX")).asString());
        cabecalho << TruncaTexto(empresa[0], 15) << TruncaTexto(empresa[1], 1)
                  << TruncaTexto(loja->FieldByName(QStringLiteral("LOJ_RAZAOSOCIAL")).asString().trimmed(), 80)
                  << TruncaTexto(representante[0], 15) << TruncaTexto(representante[1], 1)
                  << TruncaTexto(loja->FieldByName(QStringLiteral("LOJ_REPLEGRAZAOSOCIAL")).asString().trimmed(), 80);
    }
    cabecalho << TruncaTexto(QString::number(faturas), 5) << TruncaTexto(QString::number(ivaPeriodo), 20);
    Linhas << linhaTabulada(cabecalho) << corpo;
    return true;
}

// Keeps the wait box open while reading and writing, closes it, and then gives one message for
// whichever outcome occurred.
bool ExportarHechaukaLivroDeVendas(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo, int Finalidade)
{
    const QString espera = QStringLiteral("Aguarde, processando...");
    Untfuncoes::Mensagem(kAtencao, espera, false, false);
    QStringList linhas;
    const bool lidas = LinhasHechaukaLivroDeVendas(Loja, Inicio, Fim, Finalidade, linhas);
    QString erro;
    // Evaluated from left to right: a failed query or an empty period never reaches the writer, so
    // a file already there is left as it is.
    const bool gravado = lidas && !linhas.isEmpty() && GravarLinhasAnsi(Arquivo, linhas, erro);
    Untfuncoes::Mensagem(kAtencao, espera, false, false, false);
    // Must be tested before the empty list, because a failed query leaves the list empty too and
    // would be reported as a period without sales.
    if (!lidas) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha ao consultar os dados do período; o arquivo não foi gerado."));
        return false;
    }
    if (linhas.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há movimentação no período."));
        return false;
    }
    // By now the data was read and is not empty, so the failure came from the writer and erro
    // holds its reason.
    if (!gravado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo + QStringLiteral(":\r") + erro);
        return false;
    }
    // Recorded only for a file that was written, here with full dates, and before the success
    // message is shown.
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 151, 4,
                        Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + Fim.toString(QStringLiteral("dd/MM/yyyy"))
                            + QStringLiteral(" - ARQ: ") + Arquivo);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso."));
    return true;
}

} // namespace Untsintegra
