// The registry reports: customers (and their export file), sale products and item observations.
#include "reports/Controle.h"
#include "reports/EscritaTexto.h"

#include "core/ArquivoAtomico.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDir>

namespace Controle {

// The type's site name goes through two passes, accents removed first and every colon then
// replaced by nothing, so the text can stand in a report made of plain letters. A trailing space
// in the name is kept.
QString NomeTipoVenda(int tipo)
{
    // The production name of the sale type ("BALCAO: "), without accents and without its colon.
    return Untfuncoes::BuscaTroca(Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(-1, tipo, 0)), QStringLiteral(":"), QString());
}

// A level made only of spaces counts as no level, and the product then comes back exactly as it
// was given. With a level, the product is trimmed first so that padding does not separate it from
// the slash: "PIZZA  " and "GRANDE" give "PIZZA/GRANDE". The level itself is not trimmed.
QString DescricaoNivel(const QString &produto, const QString &nivel)
{
    return nivel.trimmed().isEmpty() ? produto : produto.trimmed() + QLatin1Char('/') + nivel;
}

// ---- Customers -------------------------------------------------------------------------------

Relatorios::Consulta Clientes(const FiltroCliente &f)
{
    // This only builds the statement and its values; nothing is read here. The text and the
    // parameter list grow together, so a condition added to one needs its value in the other under
    // the same name.
    Relatorios::Consulta c;
    // Both choices are fixed SQL text, so placing them in the statement with arg() brings no typed
    // value into it. Either way the result column is called CLI_ENDERECO, and the export and the
    // text list read it without knowing which one was used.
    const QString endereco = f.enderecoComposto
                                 ? QStringLiteral("TL.TPL_DESCRICAO || ' ' || L.LGR_LOGRADOURO || ' ' || CAST(C.CLI_ENDNUM AS VARCHAR(6))")
                                 : QStringLiteral("C.CLI_ENDERECO");
    c.sql = QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, C.CLI_FONE, %1 AS CLI_ENDERECO, C.CLI_COMPL, C.CLI_BAIRRO, C.CLI_CEP, "
                           "I.CID_NOME AS CLI_CIDADE, I.CID_UF AS CLI_UF, C.CLI_REFERENCIA, C.CLI_EMAIL, C.CLI_DTNASC, C.CLI_DTCAD, "
                           "C.CLI_DTULTPED, C.CLI_OBSERVACAO, C.CLI_BRINDE, C.CLI_BLOQUEADO, T.TXE_VALOR "
                           "FROM CADCLIENTE C "
                           "LEFT JOIN CADTAXAENTREGA T ON T.LOJ_CODIGO = C.LOJ_CODIGO AND T.TXE_CODIGO = C.TXE_CODIGO "
                           "LEFT JOIN CADCIDADE I ON I.CID_CODIGO = C.CID_CODIGO ")
                .arg(endereco);
    // The aliases L and TL exist only through these joins, and the composed address names them.
    // Both places must therefore depend on the same flag, or the statement would refer to tables
    // it does not join.
    if (f.enderecoComposto)
        c.sql += QStringLiteral("LEFT JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = C.LOJ_CODIGO AND L.LGR_CODIGO = C.LGR_CODIGO "
                                "LEFT JOIN CADTIPOLOGRADOURO TL ON TL.LOJ_CODIGO = L.LOJ_CODIGO AND TL.TPL_CODIGO = L.TPL_CODIGO ");
    // The store condition is always present, which lets each optional condition below simply begin
    // with AND.
    c.sql += QStringLiteral("WHERE C.LOJ_CODIGO = :LOJ");
    c.parametros.push_back({QStringLiteral("LOJ"), f.loja});
    if (f.codigo > 0) {
        c.sql += QStringLiteral(" AND C.CLI_CODIGO = :CLI");
        c.parametros.push_back({QStringLiteral("CLI"), f.codigo});
    }
    // The two bounds are independent and inclusive. A customer with no last order date fails
    // either comparison, so setting one bound is enough to leave out those who never ordered.
    if (f.ultimoInicial.isValid()) {
        c.sql += QStringLiteral(" AND C.CLI_DTULTPED >= :ULTINI");
        c.parametros.push_back({QStringLiteral("ULTINI"), f.ultimoInicial});
    }
    if (f.ultimoFinal.isValid()) {
        c.sql += QStringLiteral(" AND C.CLI_DTULTPED <= :ULTFIM");
        c.parametros.push_back({QStringLiteral("ULTFIM"), f.ultimoFinal});
    }
    if (!f.bloqueado.isNull()) {
        c.sql += QStringLiteral(" AND C.CLI_BLOQUEADO = :BLOQ");
        c.parametros.push_back({QStringLiteral("BLOQ"), QString(f.bloqueado)});
    }
    if (!f.brinde.isNull()) {
        c.sql += QStringLiteral(" AND C.CLI_BRINDE = :BRINDE");
        c.parametros.push_back({QStringLiteral("BRINDE"), QString(f.brinde)});
    }
    // A single part at zero drops the whole window, since half a date cannot be compared.
    if (f.diaInicial > 0 && f.mesInicial > 0 && f.diaFinal > 0 && f.mesFinal > 0) {
        // The window runs from one day of the year to another (month x 100 + day); a window whose
        // end comes before its start in the calendar crosses the turn of the year.
        const int ini = f.mesInicial * 100 + f.diaInicial, fim = f.mesFinal * 100 + f.diaFinal;
        // Month x 100 + day makes the days of a year comparable as whole numbers. From 20/12 to
        // 10/1 the ends are 1220 and 110, so the OR form is used: 25/12 (1225) and 5/1 (105) pass,
        // 15/6 (615) does not. With BETWEEN that window would match nobody. Customers without a
        // birth date never match.
        const QString dia = QStringLiteral("(EXTRACT(MONTH FROM C.CLI_DTNASC) * 100 + EXTRACT(DAY FROM C.CLI_DTNASC))");
        c.sql += ini <= fim ? QStringLiteral(" AND %1 BETWEEN :ANIVINI AND :ANIVFIM").arg(dia)
                            : QStringLiteral(" AND (%1 >= :ANIVINI OR %1 <= :ANIVFIM)").arg(dia);
        // Both forms of the condition use each name once, so the same two values serve whichever
        // form was chosen.
        c.parametros.push_back({QStringLiteral("ANIVINI"), ini});
        c.parametros.push_back({QStringLiteral("ANIVFIM"), fim});
    }
    // A column name cannot be a bound value, so the order is picked from this fixed list. The
    // positions follow the numbering of FiltroCliente::ordem, and a number outside 0 to 5 falls
    // back to the customer code instead of reading past the array.
    static const char *const ordens[] = {"C.CLI_CODIGO", "C.CLI_NOME", "C.CLI_FONE", "C.CLI_ENDERECO", "C.CLI_DTCAD", "C.CLI_DTNASC"};
    c.sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(ordens[f.ordem >= 0 && f.ordem < 6 ? f.ordem : 0]);
    return c;
}

QString AjustarDiaMes(const QString &texto, int maximo)
{
    // Blank has to be tested before the conversion: toInt() would turn it into 0 and the clamp
    // into 1, filling in a part the user left empty.
    if (texto.trimmed().isEmpty())
        return {};
    // Text that is not a number converts to 0 and so becomes 1. With a maximum of 31, "45" gives
    // 31, "0" gives 1 and "07" gives "7". The maximum must be at least 1 for the clamp to be
    // valid.
    const int v = texto.trimmed().toInt();
    return QString::number(std::clamp(v, 1, maximo));
}

namespace {

// One column of the export file. The title line and the customer lines are both produced from the
// same entry, so their widths cannot drift apart.
struct CampoExportacao
{
    // Held as UTF-8 and decoded that way when the title line is written, because the titles carry
    // accents.
    const char *titulo;
    const char *campo;
    int largura;
    // 'D' sets the value against the right edge of the column and 'E' against the left, as
    // AcertaTexto takes it.
    QChar alinhamento;
    char formato; // 't' text, 'd' date, 'c' cents, 'i' integer
};

// The order and widths here are the file's layout: moving, resizing or inserting an entry shifts
// every field after it for a program that reads by position. The 18 widths add up to 377, and with
// one separator each a line has 395 characters before its line end.
const CampoExportacao kExportacao[] = {
    {"Código", "CLI_CODIGO", 6, QLatin1Char('D'), 'i'},      {"Nome", "CLI_NOME", 40, QLatin1Char('E'), 't'},
    {"Telefone", "CLI_FONE", 15, QLatin1Char('E'), 't'},      {"Nascimento", "CLI_DTNASC", 10, QLatin1Char('E'), 'd'},
    {"Endereço", "CLI_ENDERECO", 45, QLatin1Char('E'), 't'},  {"Complemento", "CLI_COMPL", 15, QLatin1Char('E'), 't'},
    {"Bairro", "CLI_BAIRRO", 30, QLatin1Char('E'), 't'},      {"CEP", "CLI_CEP", 9, QLatin1Char('E'), 't'},
    {"Cidade", "CLI_CIDADE", 30, QLatin1Char('E'), 't'},      {"UF", "CLI_UF", 2, QLatin1Char('E'), 't'},
    {"Referência", "CLI_REFERENCIA", 40, QLatin1Char('E'), 't'}, {"E-Mail", "CLI_EMAIL", 50, QLatin1Char('E'), 't'},
    {"Cadastro", "CLI_DTCAD", 10, QLatin1Char('E'), 'd'},     {"Últ.Pedido", "CLI_DTULTPED", 10, QLatin1Char('E'), 'd'},
    {"Tx.Entrega", "TXE_VALOR", 10, QLatin1Char('D'), 'c'},   {"Brinde", "CLI_BRINDE", 6, QLatin1Char('E'), 't'},
    {"Bloqueado", "CLI_BLOQUEADO", 9, QLatin1Char('E'), 't'}, {"Observação", "CLI_OBSERVACAO", 40, QLatin1Char('E'), 't'},
};

// A value never carries the field separator or a line break into the file: a reader that splits
// at "|" or at line ends finds the fields and the customers where they are.
QString limparValor(QString v)
{
    // Each character is replaced by exactly one other, so the length of the value does not change.
    // Tabs and the other control characters below 32 become spaces along with the line breaks.
    for (QChar &ch : v)
        if (ch == QLatin1Char('|'))
            ch = QLatin1Char('/');
        else if (ch.unicode() < 32)
            ch = QLatin1Char(' ');
    return v;
}

// Turns one cell into text by the column's format letter, still without padding;
// ExportacaoClientes fits it to the width. Only the text format needs limparValor, as the others
// produce nothing but digits and dates.
QString valorExportacao(const Relatorios::Tabela &t, int i, const CampoExportacao &c)
{
    const SqlValue v = t.valor(i, QString::fromLatin1(c.campo));
    switch (c.formato) {
    // A missing date gives empty text, which becomes a blank column and keeps the fields after it
    // in place.
    case 'd':
        return v.isNull() ? QString() : DataCurta(v.asDate());
    case 'c': {
        // The raw amount counts ten-thousandths, so dividing by 100 leaves whole cents. A fee of
        // 5.50 is 55000 raw, then 550, and is written as 0000000550 with no decimal point. A
        // customer without a delivery fee gets ten zeros.
        const qint64 centavos = v.isNull() ? 0 : Centavos(v.asCurrency()).raw() / 100;
        return QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'));
    }
    case 'i':
        return QString::number(v.asInteger());
    default:
        return limparValor(v.asString());
    }
}

} // namespace

QByteArray ExportacaoClientes(const Relatorios::Tabela &t, bool titulo)
{
    QString out;
    // Writes one line of the file, asking the function it is given for each column's text. Title
    // and customers share it, so the separator also follows the last field on both kinds of line.
    auto linha = [&](const std::function<QString(const CampoExportacao &)> &valor) {
        for (const CampoExportacao &c : kExportacao)
            out += Untfuncoes::AcertaTexto(valor(c), c.alinhamento, c.largura) + QLatin1Char('|');
        out += QStringLiteral("\r\n");
    };
    if (titulo)
        linha([](const CampoExportacao &c) {
            // The code's title stands on the left of its column.
            const QString s = QString::fromUtf8(c.titulo);
            return c.formato == 'i' ? E(s, c.largura) : s;
        });
    for (int i = 0; i < t.registros(); ++i)
        linha([&](const CampoExportacao &c) { return valorExportacao(t, i, c); });
    // The Windows code page of the store's spreadsheets: Latin-1 for the letters a registry holds.
    return out.toLatin1();
}

bool ExportarClientes(const QString &arquivo, const Relatorios::Tabela &t, bool titulo, QString &erro)
{
    // A relative name is resolved against the process's current directory, and an absolute path is
    // kept. The spaces around a typed name are removed first, otherwise they would become part of
    // the file name.
    const QString caminho = QDir::current().absoluteFilePath(arquivo.trimmed());
    return gravarArquivoAtomico(caminho, ExportacaoClientes(t, titulo), erro);
}

void TextoClientes(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t)
{
    // Escrita holds the line and page counters that the header function also receives, so the page
    // break test below counts the header's lines too.
    Escrita e{F};
    // Used for the first page and again after each break. The header is written at normal width
    // and the condensed sequence sent only afterwards, because the column titles and the rows are
    // wider than 80 characters.
    auto cabecalho = [&] {
        Untfuncoes::Cabecalho80Col(c.loja, QStringLiteral("Consulta de Cadastro de Cliente"), e.pagina, F, e.linha, c.momento);
        e.mesma(imp.AComprimido);
        e.nova(QStringLiteral("Codigo  Nome                               Endereco                          Complemento     Bairro              Fone"));
    };
    cabecalho();
    for (int i = 0; i < t.registros(); ++i) {
        e.nova(D(QString::number(t.inteiro(i, QStringLiteral("CLI_CODIGO"))), 6) + Br(2) + E(t.texto(i, QStringLiteral("CLI_NOME")), 33) + Br(2) +
               E(t.texto(i, QStringLiteral("CLI_ENDERECO")), 34) + E(t.texto(i, QStringLiteral("CLI_COMPL")), 16) +
               E(t.texto(i, QStringLiteral("CLI_BAIRRO")), 20) + E(t.texto(i, QStringLiteral("CLI_FONE")), 20));
        // Tested after each row, so a row is never split from its own text: once the counter
        // passes 62 the page ends and the next one starts with a fresh header.
        if (e.linha > 62) {
            e.quebrarPagina();
            cabecalho();
        }
    }
    // Condensed mode is switched off before the page is ejected, so that it does not carry over to
    // whatever the printer receives next.
    e.mesma(imp.DComprimido + Untfuncoes::EjectImpressora());
    e.guilhotina(imp);
}

// ---- Sale products ---------------------------------------------------------------------------

QString SituacaoTributaria(const QString &st, Currency aliquota)
{
    const QString s = st.trimmed().toUpper();
    if (s == QLatin1String("T"))
        return QLatin1Char('T') + aliquota.format(QStringLiteral("0.00"), QLatin1Char('.'));
    if (s.startsWith(QLatin1Char('F')) || s.startsWith(QLatin1Char('I')) || s.startsWith(QLatin1Char('N')))
        return s.left(1);
    return {};
}

QString TextoSituacaoProduto(int situacao)
{
    return situacao == 1 ? QStringLiteral("Produtos Ativos") : situacao == 2 ? QStringLiteral("Produtos Inativos") : QStringLiteral("Todos os produtos");
}

std::optional<Relatorios::Tabela> ListarProdutos(const FiltroProduto &f, Relatorios::Consulta *consulta)
{
    // The fiscal situation, worked out by the query so that a report template reading it gets it
    // too: "T" and the rate with two decimals, or the first letter of F, I or N (a rate of 18 gives
    // T18.00). The rate takes a decimal type wide enough for any rate.
    const QString situacao = QStringLiteral(
        "CASE WHEN UPPER(TRIM(R.PRO_ST)) = 'T' THEN 'T' || TRIM(CAST(CAST(COALESCE(R.PRO_ALIQUOTA, 0) AS DECIMAL(18,2)) AS VARCHAR(24))) "
        "WHEN UPPER(SUBSTRING(TRIM(R.PRO_ST) FROM 1 FOR 1)) IN ('F', 'I', 'N') THEN UPPER(SUBSTRING(TRIM(R.PRO_ST) FROM 1 FOR 1)) ELSE '' END");
    // The level is joined with LEFT JOIN, so a product with three levels gives three rows and one
    // with no level still gives one, its level columns null.
    Relatorios::Consulta c;
    // The worked-out situation is selected under two names, SITTRIBUTARIA and PRO_ST, so a reader
    // of either column gets the same text and not the stored one.
    c.sql = QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, R.PRO_CST, COALESCE(R.PRO_CODBARRA, '') AS PRO_CODBARRA, "
                           "R.PRO_BALANCA, D.DPI_DESCRICAO, N.PNI_DESCRICAO, R.PRO_IAT, R.PRO_IPPT, ")
            + situacao + QStringLiteral(" AS SITTRIBUTARIA, ") + situacao + QStringLiteral(" AS PRO_ST, N.PNI_VALOR, ") + QStringLiteral(
                           "N.PNI_VALOR AS PNI_VALORPO, P.GRP_CODIGO, G.GRP_DESCRICAO, R.PRO_ALIQUOTA AS ALI_FISCAL "
                           "FROM CADPRODUTO P "
                           "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                           "LEFT JOIN CADDEPTOIMPRESSAO D ON D.LOJ_CODIGO = R.LOJ_CODIGO AND D.DPI_CODIGO = R.DPI_CODIGO "
                           "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                           "LEFT JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
                           "WHERE P.LOJ_CODIGO = :LOJ");
    c.parametros.push_back({QStringLiteral("LOJ"), f.loja});
    // Values other than 1 and 2 add no condition, which lists active and inactive products
    // together.
    if (f.situacao == 1 || f.situacao == 2) {
        c.sql += QStringLiteral(" AND P.PRO_ATIVO = :ATIVO");
        c.parametros.push_back({QStringLiteral("ATIVO"), f.situacao == 1 ? QStringLiteral("S") : QStringLiteral("N")});
    }
    if (f.grupo > 0) {
        c.sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        c.parametros.push_back({QStringLiteral("GRP"), f.grupo});
    }
    // The level number closes each ordering, so that a product's prices follow in level order. Any
    // value other than 0 and 2 orders by description.
    c.sql += f.ordem == 0 ? QStringLiteral(" ORDER BY P.PRO_CODIGO, N.PNI_NIVEL")
             : f.ordem == 2 ? QStringLiteral(" ORDER BY D.DPI_DESCRICAO, P.PRO_DESCRICAO, N.PNI_NIVEL")
                            : QStringLiteral(" ORDER BY P.PRO_DESCRICAO, N.PNI_NIVEL");
    // Handed over before the query runs, so the caller has the statement even when reading it
    // fails and nullopt is returned.
    if (consulta)
        *consulta = c;
    std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
    if (!t)
        return t;
    // The functions below read other columns of the same row through this reference while the new
    // column is being added to the table.
    Relatorios::Tabela &r = *t;
    // The bar code wins when there is one; a blank or missing one gives way to the product's own
    // code, so the column is never empty.
    r.acrescentar(QStringLiteral("CODIGOPRODUTO"), [&](int i) {
        const QString barra = r.texto(i, QStringLiteral("PRO_CODBARRA")).trimmed();
        return SqlValue(barra.isEmpty() ? QString::number(r.inteiro(i, QStringLiteral("PRO_CODIGO"))) : barra);
    });
    r.acrescentar(QStringLiteral("PRODUTONIVEL"), [&](int i) {
        return SqlValue(DescricaoNivel(r.texto(i, QStringLiteral("PRO_DESCRICAO")), r.texto(i, QStringLiteral("PNI_DESCRICAO"))));
    });
    return t;
}

// TipoColuna chooses the layout: 3 is the 80-column list with page breaks, 1 and 2 are the 40- and
// 48-column rolls, and any other value writes nothing. The wide list puts product and level on one
// line; the narrow ones give the product a line and each of its levels another below it.
void TextoProdutos(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, int situacao, const Relatorios::Tabela &t)
{
    Escrita e{F};
    const QString titulo = QStringLiteral("Consulta de Produtos de Venda");
    auto preco = [&](int i, int n) { return D(M(t.dinheiro(i, QStringLiteral("PNI_VALOR")), "###,##0.00"), n); };
    if (imp.TipoColuna == 3) {
        // Kept in a variable because the same titles are written again at the top of each new
        // page.
        const QString colunas = QStringLiteral("        Codigo  Descricao                                       UN   S.Trib     Vlr Unt  IAT  IPPT");
        Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
        e.nova(TextoSituacaoProduto(situacao));
        e.regua(80);
        e.nova(QString(80, QLatin1Char('-')) + imp.AComprimido);
        e.nova(colunas);
        for (int i = 0; i < t.registros(); ++i) {
            e.nova(D(t.texto(i, QStringLiteral("CODIGOPRODUTO")), 14) + Br(2) + E(t.texto(i, QStringLiteral("PRODUTONIVEL")), 46) + Br(2) +
                   E(t.texto(i, QStringLiteral("PRO_UNIDADE")), 3) + Br(2) + E(t.texto(i, QStringLiteral("SITTRIBUTARIA")), 6) + preco(i, 12) +
                   Br(2) + E(t.texto(i, QStringLiteral("PRO_IAT")), 3) + Br(2) + E(t.texto(i, QStringLiteral("PRO_IPPT")), 4));
            if (e.linha > 62) {
                e.quebrarPagina();
                Untfuncoes::Cabecalho80Col(c.loja, titulo, e.pagina, F, e.linha, c.momento);
                e.nova(colunas);
            }
        }
        e.mesma(imp.DComprimido + Untfuncoes::EjectImpressora());
        e.guilhotina(imp);
        return;
    }
    if (imp.TipoColuna != 1 && imp.TipoColuna != 2)
        return;
    // From here on the two roll widths differ only in column widths and spacing, so each title and
    // row has a pair of forms that must be changed together.
    const bool c40 = imp.TipoColuna == 1;
    const int w = c40 ? 40 : 48;
    // Both narrow layouts open with the 40-column header; only the 40-column one leaves a line.
    Untfuncoes::Cabecalho40Col(c.loja, titulo, F, e.linha, c.momento);
    if (c40)
        e.nova(QString());
    e.nova(TextoSituacaoProduto(situacao));
    e.nova(QString(w, QLatin1Char('-')) + imp.AComprimido);
    e.nova(c40 ? QStringLiteral("        Codigo  Descricao                 IAT  IPPT") : QStringLiteral("        Codigo  Descricao                        IAT IPPT"));
    e.nova(c40 ? QStringLiteral("                      Nivel   S.Trib  PrVlr Unt  Un")
               : QStringLiteral("                          Nivel  S.Trib    PrVlr Unt   Un"));
    // Starting both at a single space makes the first row open its group and product, even when
    // the group's name is empty.
    QString grupo = QStringLiteral(" "), produto = QStringLiteral(" ");
    for (int i = 0; i < t.registros(); ++i) {
        const QString g = t.texto(i, QStringLiteral("GRP_DESCRICAO"));
        // The heading depends on the change from the previous row, and the rows come in the
        // query's order, which is not by group. Rows of groups A, B and A therefore print three
        // headings.
        if (g != grupo) {
            // The heading and its rule are written at normal width, since w dashes fill the paper
            // only outside condensed mode; the mode is turned on again at the end of the rule.
            e.mesma(imp.DComprimido);
            e.nova(QStringLiteral(" "));
            e.nova(E(g, 40));
            e.nova(QString(w, QLatin1Char('-')) + imp.AComprimido);
            grupo = g;
        }
        const QString p = QString::number(t.inteiro(i, QStringLiteral("PRO_CODIGO")));
        // The product line appears once for consecutive rows with the same code. A product with
        // three levels takes four lines: its own and one for each level.
        if (p != produto) {
            e.nova(c40 ? D(p, 14) + Br(2) + E(t.texto(i, QStringLiteral("PRO_DESCRICAO")), 25) + Br(1) + E(t.texto(i, QStringLiteral("PRO_IAT")), 3) +
                             Br(2) + E(t.texto(i, QStringLiteral("PRO_IPPT")), 4)
                       : D(p, 14) + Br(3) + E(t.texto(i, QStringLiteral("PRO_DESCRICAO")), 31) + Br(2) + E(t.texto(i, QStringLiteral("PRO_IAT")), 3) +
                             Br(2) + E(t.texto(i, QStringLiteral("PRO_IPPT")), 4));
            produto = p;
        }
        e.nova(c40 ? Br(22) + E(t.texto(i, QStringLiteral("PNI_DESCRICAO")), 6) + Br(2) + E(t.texto(i, QStringLiteral("SITTRIBUTARIA")), 6) +
                         Br(2) + preco(i, 9) + Br(2) + E(t.texto(i, QStringLiteral("PRO_UNIDADE")), 3)
                   : Br(26) + E(t.texto(i, QStringLiteral("PNI_DESCRICAO")), 5) + Br(2) + E(t.texto(i, QStringLiteral("SITTRIBUTARIA")), 6) +
                         Br(2) + preco(i, 11) + Br(3) + E(t.texto(i, QStringLiteral("PRO_UNIDADE")), 3));
    }
    // Normal width must be back before the closing rule, which is measured in normal characters.
    e.mesma(imp.DComprimido);
    e.regua(w);
    // Advances the paper by the number of lines set in the profile, so that the last printed lines
    // are past the blade when the cut comes.
    for (int i = 0; i < imp.AjusteBobina; ++i)
        e.nova(QStringLiteral(" "));
    e.guilhotina(imp);
}

// ---- Item observations -----------------------------------------------------------------------

Relatorios::Consulta Observacoes(int loja, bool porDescricao)
{
    // Only the column to sort by varies, and it is one of two fixed names; the store goes in as a
    // bound value.
    return {QStringLiteral("SELECT OBS_CODIGO, OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ ORDER BY ") +
                (porDescricao ? QStringLiteral("OBS_DESCRICAO") : QStringLiteral("OBS_CODIGO")),
            {{QStringLiteral("LOJ"), loja}}};
}

void TextoObservacoes(ArquivoImpressao &F, const tImpressora &imp, const Cabecalho &c, const Relatorios::Tabela &t)
{
    Escrita e{F};
    // Every TipoColuna other than 1 takes the 48-column form, so unlike TextoProdutos this list is
    // written for any profile.
    const int w = imp.TipoColuna == 1 ? 40 : 48;
    const QString titulo = QStringLiteral("Consulta de Cadastro de Observacoes");
    if (w == 40)
        Untfuncoes::Cabecalho40Col(c.loja, titulo, F, e.linha, c.momento);
    else
        Untfuncoes::Cabecalho48Col(c.loja, titulo, F, e.linha, c.momento);
    e.nova(QStringLiteral("Cod. Descricao"));
    e.regua(w);
    for (int i = 0; i < t.registros(); ++i)
        e.nova(D(QString::number(t.inteiro(i, QStringLiteral("OBS_CODIGO"))), 4) + Br(1) + E(t.texto(i, QStringLiteral("OBS_DESCRICAO")), w - 4));
    // The paper is advanced only when the profile has a cut command, as the blank lines serve the
    // cut alone.
    if (!Untfuncoes::Empty(imp.CMDGuilhotina)) {
        for (int i = 0; i < imp.AjusteBobina; ++i)
            e.nova(QString());
        e.nova(imp.CMDGuilhotina);
    }
}

} // namespace Controle
