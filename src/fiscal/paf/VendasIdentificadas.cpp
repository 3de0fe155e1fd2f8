/*
 * Turns one period's identified sales into a signed text file of fixed-width lines. Confirmar
 * checks the dialog's input and turns month and year into first and last day, GeraArquivo runs the
 * steps, Linhas queries and formats, and NomeArquivo builds the path. Store number, developer data
 * and output folder come from the shared MDIdentity, which must be filled beforehand. One
 * generation moment, taken in GeraArquivo, feeds both the file name and the Z4 lines, so the two
 * agree.
 */
#include "fiscal/paf/VendasIdentificadas.h"

#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/GanchoRecurso.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"

#include <QDir>
#include <QStringEncoder>

#include <algorithm>

namespace VendasIdentificadas {

namespace {

// Digits only, formatted as a number: "1234.50" loses its point and goes on as 123450, so an
// amount must arrive with exactly two decimals to be read as cents.
QString n(const QString &t, int w)
{
    return Untfuncoes::FormataNumeroStr(Untfuncoes::ApenasNumerosStr(t), w);
}

QString t(const QString &s, int w)
{
    return Untfuncoes::AcertaTexto(s, QLatin1Char('E'), w);
}

// Punctuation goes but the field stays text: "123.456-7" becomes 1234567 before t fits it to the
// width. A value without digits leaves an empty text for t to fit.
QString td(const QString &s, int w)
{
    return t(Untfuncoes::ApenasNumerosStr(s), w);
}

QString ta(const QString &s, int w)
{
    return t(Untfuncoes::TiraAcentoAnsi(s), w);
}

// Needs a valid date: Qt gives an empty text for an invalid one, and the fields after it would no
// longer start at their columns.
QString d8(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

} // namespace

// Pasta is joined as it stands, so it must be empty or end in a separator. For March 2024
// generated on 5 April 2024 at 14:07:09 the name is VendasCPFCNPJ_3202405042024_140709.txt.
QString NomeArquivo(const QString &Pasta, const QDate &Inicio, const QDateTime &Momento)
{
    return Pasta + QStringLiteral("VendasCPFCNPJ_") + QString::number(Inicio.month()) + QString::number(Inicio.year())
         + Momento.toString(QStringLiteral("ddMMyyyy_HHmmss")) + QStringLiteral(".txt");
}

// The order of the lines is the file's layout: three headers, the totals, the count. After a
// failed second query L already holds Z1 to Z3, so the caller must go by the return value and not
// by L.
bool Linhas(const QDate &Inicio, const QDate &Fim, const QString &Documento, const QDateTime &Momento, QStringList &L,
            int &Documentos)
{
    L.clear();
    Documentos = 0;
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL FROM CADLOJA WHERE LOJ_CODIGO = :L"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", loja}})
        != TMDDatabase::rsOk)
        return false;
    // Reads whatever ds holds at the time of the call, so it serves only until the second query
    // refills ds. A store without a row gives empty fields, not a failure.
    const auto campo = [&](const char *c) { return ds->Eof() ? QString() : ds->FieldByName(QLatin1String(c)).asString(); };
    L << QStringLiteral("Z1") + Untfuncoes::DocumentoArquivo(campo("LOJ_CNPJ"), 14) + td(campo("LOJ_IE"), 14) + td(campo("LOJ_IM"), 14)
             + ta(campo("LOJ_RAZAOSOCIAL"), 50);
    const tDadosPAF_ECF &paf = MDIdentity->dDadosPAF_ECF;
    L << QStringLiteral("Z2") + Untfuncoes::DocumentoArquivo(paf.PAF_CNPJ, 14) + td(paf.PAF_IE, 14) + td(paf.PAF_IM, 14) + ta(paf.PAF_RAZAOSOCIAL, 50);
    L << QStringLiteral("Z3") + ta(paf.PAF_LAUDO, 10) + ta(paf.PAF_NOMEPAF, 50) + t(paf.PAF_VERSAOPAF, 10);

    // The optional filter and its parameter are added together; the document travels as a bound
    // value and never enters the SQL text.
    SqlParams p{{"L", loja}, {"I", Inicio}, {"F", Fim}};
    QString filtro;
    if (!Documento.isEmpty()) {
        filtro = QStringLiteral(" AND D.DOC_DOCUMENTO = :D");
        p.push_back({"D", Documento});
    }
    // The printer's date wins over the cash date, and a null VEN_CF counts as 'S'. The inner join
    // drops sales without a buyer document. Grouping is by document and not by DOC_CODIGO, so two
    // codes with the same document, selling 10.00 and 5.50, give one line of 15.50.
    if (MDDatabase->Consultar(QStringLiteral("SELECT D.DOC_DOCUMENTO, SUM(V.VEN_VLRTOTAL) AS TOTAL, "
                                             "MIN(COALESCE(V.VEN_DATAECF, V.CAI_DATA)) AS PRIMEIRA, "
                                             "MAX(COALESCE(V.VEN_DATAECF, V.CAI_DATA)) AS ULTIMA FROM VENDA V "
                                             "JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = V.LOJ_CODIGO AND D.DOC_CODIGO = V.DOC_CODIGO "
                                             "WHERE V.LOJ_CODIGO = :L AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VEN_CF, 'S') = 'S' "
                                             "AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN :I AND :F")
                                  + filtro + QStringLiteral(" GROUP BY D.DOC_DOCUMENTO ORDER BY D.DOC_DOCUMENTO"),
                              ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Rounded once, on the sum, so the cents of single sales are not rounded one by one.
        const Currency total = ds->FieldByName(QStringLiteral("TOTAL")).asCurrency().roundTo(2, Currency::Rounding::HalfUp);
        L << QStringLiteral("Z4") + Untfuncoes::DocumentoArquivo(ds->FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString(), 14) + n(total.abs().toString(2), 14)
                 + d8(ds->FieldByName(QStringLiteral("PRIMEIRA")).asDate()) + d8(ds->FieldByName(QStringLiteral("ULTIMA")).asDate())
                 + d8(Momento.date()) + Momento.toString(QStringLiteral("HHmmss"));
        ++Documentos;
    }
    // Counts the Z4 lines alone; the headers and this line stay out of it.
    L << QStringLiteral("Z9") + Untfuncoes::DocumentoArquivo(paf.PAF_CNPJ, 14) + td(paf.PAF_IE, 14) + Untfuncoes::FormataNumero(Documentos, 6);
    return true;
}

bool GeraArquivo(const QDate &Inicio, const QDate &Fim, const QString &Documento)
{
    QString nome = QStringLiteral("VendasCPFCNPJ");
    if (!chamarOuAvisar(Untpafecf::GanchosPAF::instancia().pedirNomeArquivo, {true, QStringLiteral("A escolha do nome do arquivo")},
                        QStringLiteral("Vendas do Periodo"), QStringLiteral("Nome do arquivo"), nome)
             .value_or(false)
        || nome.trimmed().isEmpty())
        return false;
    const QString espera = QStringLiteral("Aguarde, processando...");
    Untfuncoes::Mensagem(kAtencao, espera, false, false);
    // Taken once, before the query, and passed on, so a slow run cannot give the lines and the
    // file name different times.
    const QDateTime momento = QDateTime::currentDateTime();
    QStringList linhas;
    int documentos = 0;
    const bool lidas = Linhas(Inicio, Fim, Documento, momento, linhas, documentos);
    if (!lidas || documentos == 0) {
        Untfuncoes::Mensagem(kAtencao, espera, false, false, false);
        Untfuncoes::Mensagem(kAtencao, lidas ? QStringLiteral("Não existem dados de vendas para o período informado.")
                                             : QStringLiteral("Falha ao consultar as vendas do período."));
        // An empty period returns true, since its message was already shown; only a failed query
        // makes Confirmar add its error message.
        return lidas;
    }
    // Gives NomeArquivo the closing separator it relies on, accepting either slash. An empty path
    // stays empty, so the file name is then relative to the working directory.
    QString pasta = MDIdentity->sPathArqsPAF;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    const QString arquivo = NomeArquivo(pasta, Inicio, momento);
    // Latin-1 takes one byte per character, so column positions hold in bytes as well as in
    // characters.
    QStringEncoder ansi(QStringEncoder::Latin1);
    QString erro;
    // The signature works on the file by its path, so it comes after the write and is skipped when
    // that fails. The last line gets its line end too.
    const bool gravado = gravarArquivoAtomico(arquivo, ansi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), erro)
                      && Untpafecf::AssinaturaDigital(arquivo);
    Untfuncoes::Mensagem(kAtencao, espera, false, false, false);
    if (!gravado)
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo gerado com sucesso em \r") + QDir::toNativeSeparators(arquivo));
    return true;
}

// Checks run in the order document, month, year and stop at the first refusal. Nenhum says only
// that no field needs correcting: it is also returned when the operator declines or the generation
// fails.
Foco Confirmar(const QString &Documento, int Mes, const QString &Ano, int Tipo)
{
    // Stays empty when the mask holds nothing but blanks and punctuation, which Linhas takes as
    // every buyer.
    QString documento;
    // a document typed: a digit or a letter (the alphanumeric CNPJ) among the mask's blanks
    if (std::any_of(Documento.begin(), Documento.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
        if (!Untfuncoes::ValidarCnpjCpf(Documento)) {
            Untfuncoes::Mensagem(kAtencao, (Tipo == 1 ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(" inválido. "));
            return Foco::Documento;
        }
        // Kept as typed; Linhas compares it for equality with DOC_DOCUMENTO.
        documento = Documento;
    }
    if (Mes < 0 || Mes > 11) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o mês."));
        return Foco::Mes;
    }
    // Blank or non-numeric text converts to 0 and falls to the same test as a two-digit year: 24
    // is refused, 1901 passes.
    const int ano = Ano.trimmed().toInt();
    if (ano <= 1900) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ano inválido. Informe o ano com 4 dígitos."));
        return Foco::Ano;
    }
    // Mes counts from 0 and QDate from 1. Mes 1 of 2024 starts on 1 February; a month later less
    // one day is 29 February, so month lengths and leap years need no table.
    const QDate inicio(ano, Mes + 1, 1);
    const QDate fim = Untfuncoes::IncrementaMes(inicio, 1).addDays(-1);
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a geração do arquivo?")))
        return Foco::Nenhum;
    if (!GeraArquivo(inicio, fim, documento))
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro na geração do arquivo. Verifique o caminho informado."));
    return Foco::Nenhum;
}

} // namespace VendasIdentificadas
