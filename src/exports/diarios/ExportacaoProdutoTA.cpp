/*
 * Turns the products enabled for micro terminals into numbered records, each pointing to the one
 * before and the one after, and writes them under a header. GerarArqProdutos and Exportar both run
 * the internal gerar, which reads the products, checks them in a first pass and builds the records
 * in a second. The three-way outcome of gerar lets Exportar audit a refusal while GerarArqProdutos
 * reduces it to true or false. The progress object may be null, and once its window is opened each
 * way out has to close it.
 */
#include "exports/diarios/ExportacaoProdutoTA.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_number.h"
#include "core/log/TMDLogs.h"
#include "exports/diarios/ArquivoDiario.h"
#include "reports/Tabela.h"

#include <QDir>
#include <cmath>

namespace ExportacaoProdutoTA {

using namespace ArquivoDiario;
using Relatorios::Ler;

QString AnsiToAscii(const QString &Texto)
{
    // The two tables are paired by position, so a letter added to one needs its counterpart at the
    // same index in the other. One character replaces one character, so the length of the text
    // does not change.
    static const QString de = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString para = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString s = Texto;
    for (QChar &c : s)
        if (const qsizetype i = de.indexOf(c); i >= 0)
            c = para.at(i);
    return s;
}

std::optional<std::vector<Terminal>> Terminais(int Loja)
{
    const auto t = Ler({QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO, PDV_MTPORTA FROM CADPDV WHERE LOJ_CODIGO = :L "
                                       "AND PDV_MICROTERMINAL = 'S' ORDER BY PDV_CODIGO"),
                        {{"L", Loja}}});
    // Nullopt means the query failed; a store without micro terminals gives an empty vector
    // instead.
    if (!t)
        return std::nullopt;
    std::vector<Terminal> out;
    for (int i = 0; i < t->registros(); ++i)
        out.push_back({int(t->inteiro(i, QStringLiteral("PDV_CODIGO"))), t->texto(i, QStringLiteral("PDV_DESCRICAO")),
                       int(t->inteiro(i, QStringLiteral("PDV_MTPORTA")))});
    return out;
}

QString Arquivo()
{
    return Caminho(QStringLiteral("c:\\"), QStringLiteral("Produtos.plu"));
}

namespace {

// The outcome of a run: written, refused with a message (audited), or failed on the disk.
enum class Resultado { Gravado, Recusado, Falhou };

// Order matters here: folder, query and empty check come before the window opens, and the file is
// written after the records are complete. A refusal or failure up to that point leaves the product
// file as it was.
Resultado gerar(int Loja, int Pdv, Progresso *Andamento)
{
    QString erro;
    if (!CriarPasta(QDir(MDIdentity(ModuloAtual()).sPathDados).filePath(QStringLiteral("FECHATO")), erro)) {
        Avisos::aviso(erro);
        return Resultado::Falhou;
    }
    // A product comes back once per price level, and the order puts active levels first and then
    // the lowest level, so its first row is the one to export. The WHERE test on A.PDV_CODIGO
    // drops products without a tax row for this terminal, in spite of the LEFT JOIN. The check
    // below therefore finds tax rows whose code is null or blank.
    const auto t = Ler({QStringLiteral("SELECT P.LOJ_CODIGO, A.PDV_CODIGO, P.PRO_CODIGO, A.ALI_FISCAL, P.PRO_DESCRICAO, P.PRO_UNIDADE, "
                                       "P.GRP_CODIGO, N.PNI_VALOR, N.PNI_ATIVO, N.PNI_NIVEL FROM CADPRODUTO P "
                                       "LEFT JOIN CADALIQUOTA A ON A.LOJ_CODIGO = P.LOJ_CODIGO AND A.PRO_CODIGO = P.PRO_CODIGO "
                                       "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                       "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                       "WHERE P.PRO_ATIVO = 'S' AND P.LOJ_CODIGO = :L AND A.PDV_CODIGO = :P AND R.PRO_MICROTERMINAL = 'S' "
                                       "ORDER BY P.LOJ_CODIGO, A.PDV_CODIGO, P.PRO_DESCRICAO, P.PRO_CODIGO, N.PNI_ATIVO DESC, N.PNI_NIVEL"),
                        {{"L", Loja}, {"P", Pdv}}});
    if (!t)
        return Resultado::Falhou;
    if (t->vazia()) {
        Avisos::aviso(QStringLiteral("Produtos para Exportação Não Encontrado."));
        return Resultado::Recusado;
    }
    const int n = t->registros();
    // Converts a row index into a percentage: index 49 of 200 rows gives 50 / 200, or 25. The
    // double avoids an integer division, which would stay at 0 until the last row, and n cannot be
    // zero after the empty check.
    auto andar = [&](int i) {
        if (Andamento)
            Andamento->posicao(int(std::lround(double(i + 1) / n * 100)));
    };
    if (Andamento) {
        Andamento->abrir(QStringLiteral("Sincronismo - Exportação de Produtos"), QStringLiteral("Exportação de Produtos"));
        Andamento->status(QStringLiteral("Verificando integridade dos arquivos"));
    }
    // Closes the progress window before the message is shown, so that a refusal does not leave it
    // open.
    auto recusar = [&](const QString &texto) {
        if (Andamento)
            Andamento->fechar();
        Avisos::aviso(texto);
        return Resultado::Recusado;
    };
    // The rows are checked before a record is built, so one product without tax code or unit
    // refuses the whole file.
    for (int i = 0; i < n; ++i) {
        andar(i);
        if (t->texto(i, QStringLiteral("ALI_FISCAL")).trimmed().isEmpty())
            return recusar(QStringLiteral("EXITE PRODUTOS SEM ALIQUOTAS, VERIFIQUE!"));
        if (t->texto(i, QStringLiteral("PRO_UNIDADE")).trimmed().isEmpty())
            return recusar(QStringLiteral("EXITE PRODUTOS SEM UNIDADES, VERIFIQUE!"));
    }
    if (Andamento) {
        Andamento->status(QStringLiteral("Gerando Arquivo para Exportação"));
        Andamento->posicao(0);
    }
    QStringList registros;
    QString anterior;
    for (int i = 0; i < n; ++i) {
        andar(i);
        const QString codigo = t->texto(i, QStringLiteral("PRO_CODIGO"));
        // Comparing with the previous row is enough because the order keeps the rows of a product
        // together. The test on i makes the first row new whatever its code is.
        const bool novo = i == 0 || codigo != anterior;
        anterior = codigo;
        // Skips the further price levels of a product already handled, and leaves out a product
        // whose first row is not active.
        if (!novo || t->texto(i, QStringLiteral("PNI_ATIVO")) != QLatin1String("S"))
            continue;
        // Counted from the records already built, so skipped rows leave no gaps in the chain.
        const int numero = int(registros.size()) + 1;
        // The tenth field is the number of the next record and the eleventh that of the previous
        // one, the first record pointing to itself. Three records have next numbers 2, 3, 3 and
        // previous numbers 1, 1, 2, once the last one is corrected below. Descriptions are cut or
        // padded to 25 characters, while the code is padded to 13 but not cut.
        registros << QStringList{AnsiToAscii(t->texto(i, QStringLiteral("PRO_DESCRICAO"))).leftJustified(25, QLatin1Char(' '), true),
                                 QString::number(t->inteiro(i, QStringLiteral("PRO_CODIGO"))).leftJustified(13),
                                 QStringLiteral("2"),
                                 QStringLiteral("0"),
                                 Numero(t->dinheiro(i, QStringLiteral("PNI_VALOR")), 2, 8),
                                 QStringLiteral("-00000"),
                                 t->texto(i, QStringLiteral("PRO_UNIDADE")).toLower(),
                                 t->texto(i, QStringLiteral("ALI_FISCAL")).leftJustified(2, QLatin1Char(' '), true),
                                 Untfuncoes::StrZero(t->texto(i, QStringLiteral("GRP_CODIGO")), 3),
                                 Untfuncoes::FormataNumero(numero + 1, 5),
                                 Untfuncoes::FormataNumero(numero == 1 ? 1 : numero - 1, 5),
                                 QStringLiteral("99999999")}
                         .join(QLatin1Char(';'));
    }
    // The list is empty when no product has an active price level, and last() must not be called
    // on an empty list. The file then holds just the header, with a count of zero.
    if (!registros.isEmpty()) {
        // The last record points to itself as the next one.
        QStringList campos = registros.last().split(QLatin1Char(';'));
        // Index 9 is the next-record field of the list built above; moving a field there means
        // changing this index.
        campos[9] = Untfuncoes::FormataNumero(registros.size(), 5);
        registros.last() = campos.join(QLatin1Char(';'));
    }
    // The size is read before the header is inserted, so the count covers the product records
    // alone.
    registros.prepend(QStringLiteral("Header v1.43 PRODUTOS    ;") + Untfuncoes::FormataNumero(registros.size(), 5)
                      + QStringLiteral(";00001;00000;bjcpcxfcgfjgkgltmcmtpcptscttunvd") + QString(14, QLatin1Char(' ')));
    // The file is not attempted when the folder fails, and erro then holds the reason from
    // whichever step stopped.
    const bool gravado = CriarPasta(QStringLiteral("c:\\"), erro) && Gravar(Arquivo(), registros, erro);
    if (Andamento)
        Andamento->fechar();
    if (!gravado) {
        Avisos::aviso(QStringLiteral("Não foi possível gravar o arquivo ") + Arquivo() + QStringLiteral(":\r") + erro);
        return Resultado::Falhou;
    }
    return Resultado::Gravado;
}

} // namespace

bool GerarArqProdutos(int Loja, int Pdv, Progresso *Andamento)
{
    return gerar(Loja, Pdv, Andamento) == Resultado::Gravado;
}

void Exportar(int Loja, const QString &Pdv, Progresso *Andamento)
{
    bool ok = false;
    const int pdv = Pdv.trimmed().toInt(&ok);
    // An empty text also fails the conversion, so a missing choice and a non-numeric one get the
    // same message.
    if (!ok) {
        Avisos::aviso(QStringLiteral("Selecione um PDV."));
        return;
    }
    // A refusal goes on to the audit below; a failure, including a failed query, ends here without
    // a row.
    if (gerar(Loja, pdv, Andamento) == Resultado::Falhou)
        return;
    TMDCore &md = ModuloAtual();
    // The row is filed under the default store, while its text names the store that was exported.
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 124, 4, QStringLiteral("LOJ: %1 PDV: %2").arg(Loja).arg(pdv));
}

} // namespace ExportacaoProdutoTA
