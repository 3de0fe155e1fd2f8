// The product file's registers besides the catalogue, applied inside the product update's one
// transaction. Every section maps to a fixed table and fixed columns of this file; every value
// is bound.
#include "sync/AtualizacaoTabelas_p.h"

#include "core/db/TMDDatabase.h"

#include <QDate>

namespace AtualizacaoTabelas::Interno {

namespace {

// How a field is read.
enum class Tipo : char {
    Chave,    // integer, required: a blank or a text that is no number refuses the file
    Inteiro,  // integer; blank gives null; a text that is no number refuses the file
    Positivo, // integer when above 0, else null (a text that is no number counts as 0)
    Texto,    // trimmed text
    Bruto,    // the characters as they are, blanks included
    Cor,      // an HTML colour (RRGGBB, "#" allowed) turned into the screens' $00BBGGRR
    Data,     // yyyymmdd; blank gives null; an impossible date refuses the file
    Qtde4,    // nine digits: five of units and four of decimals
    Decimal,  // decimal text, "," or "." (0 when it is no number)
};

// One fixed-width field of a record. Positions count from 1 and neighbouring fields normally leave
// one character between them: GRT_CODIGO takes 1 to 4 and GRT_ATIVO starts at 6. The index of a
// field in its section matters as much as its position, because registro binds field i as :K<i>.
struct Campo
{
    const char *coluna;
    int posicao;
    int tamanho;
    Tipo tipo;
};

// What registro does with a record. cabecalho reads the existing keys for Atualiza and ApagaInsere
// only, so a new mode that consults m_chaves has to be added there as well.
enum class Modo {
    Atualiza,        // key in the key list: update the other columns; else insert
    ApagaInsere,     // key in the key list: delete the row first; then insert
    Insere,          // tables emptied before the import: one row per record
    Descricoes,      // the store's row of the product gets the descriptions
    ItemPromocao,    // under store 1; the values kept when the store may change them
    Identificacao,   // the update programme's date
};

// Column and value that inserir appends after the fields. The value is bound as :X0, :X1 and so
// on, not written into the statement text.
struct Constante
{
    const char *coluna;
    const char *valor;
};

// The description that drives one section from reading to writing. The names of table and columns
// are concatenated into SQL, so they must come from this table and never from the file; only
// values are bound.
struct Secao
{
    const char *nome;
    const char *tabela;
    Modo modo;
    // The same number must stand in conferencias(): registro files the received keys under it and
    // reconciliar looks them up there. With numbers that differ, every active row of the table
    // would look unlisted.
    int codigo;                         // table code of the received keys (0: not reconciled)
    // The key fields must come first in campos, since chaveTexto, cabecalho and registro take the
    // fields 0 to chaves - 1, and an update sets the columns from index chaves on.
    int chaves;                         // the first fields that form the key
    std::vector<Campo> campos;
    std::vector<Constante> insercao;    // columns only an insertion writes
    const char *status;                 // the progress text of the header (null: unchanged)
    // One such record is enough to let reconciliar work on the guided-sale tables (codes 8, 9 and
    // 10).
    bool vendaOrientada;                // a record counts as guided-sale data
};

// Built once, on first use, and constant afterwards, so the pointers secao() hands out stay valid.
// Two sections depend on the order of their fields: CADGRUPOTOUCH, where lerCampos uses the
// indexes 10 and 25, and PROMOCAOPRODUTOITEM, whose two values must stay last (13 and 14), even
// though PPI_VALOR comes earlier in the line. Add or move fields there only together with that
// code.
const std::vector<Secao> &secoes()
{
    static const std::vector<Secao> s = {
        {"CADGRUPOTOUCH", "CADGRUPOTOUCH", Modo::Atualiza, 8, 1,
         {{"GRT_CODIGO", 1, 4, Tipo::Chave},
          {"GRT_ATIVO", 6, 1, Tipo::Bruto},
          {"GRT_MDESCRICAO", 8, 40, Tipo::Texto},
          {"GRT_PDESCRICAO", 49, 40, Tipo::Texto},
          {"GRT_VDBALCAO", 90, 1, Tipo::Bruto},
          {"GRT_VDDELIVERY", 92, 1, Tipo::Bruto},
          {"GRT_VDMESA", 94, 1, Tipo::Bruto},
          {"GRT_VDCARTAO", 96, 1, Tipo::Bruto},
          {"GRT_PDA", 98, 1, Tipo::Bruto},
          {"GRT_MPRIORIDADE", 100, 4, Tipo::Inteiro},
          {"GRT_MCORFUNDO", 105, 10, Tipo::Cor},
          {"GRT_MCORFONTECODIGO", 116, 10, Tipo::Cor},
          {"GRT_MCORFONTEDESCRICAO", 127, 10, Tipo::Cor},
          {"GRT_MIMAGEM", 138, 40, Tipo::Texto},
          {"GRT_COMPVDBALCAO", 179, 1, Tipo::Bruto},
          {"GRT_COMPVDDELIVERY", 181, 1, Tipo::Bruto},
          {"GRT_COMPVDMESA", 183, 1, Tipo::Bruto},
          {"GRT_COMPVDCARTAO", 185, 1, Tipo::Bruto},
          {"GRT_COMBVDBALCAO", 187, 1, Tipo::Bruto},
          {"GRT_COMBVDDELIVERY", 189, 1, Tipo::Bruto},
          {"GRT_COMBVDMESA", 191, 1, Tipo::Bruto},
          {"GRT_COMBVDCARTAO", 193, 1, Tipo::Bruto},
          {"GRT_PPRIORIDADE", 195, 4, Tipo::Inteiro},
          {"GRT_FUNCAOESPECIFICA", 200, 1, Tipo::Bruto},
          {"FES_CODIGO", 202, 4, Tipo::Positivo},
          {"GRT_MCORFUNDO2", 207, 10, Tipo::Cor}, // blank: the first background colour
          {"GRT_VDAUTOATEND", 218, 1, Tipo::Bruto},
          {"GRT_COMPVDAUTOATEND", 220, 1, Tipo::Bruto},
          {"GRT_COMBVDAUTOATEND", 222, 1, Tipo::Bruto},
          {"GRT_EXIBIRVALOR", 224, 1, Tipo::Bruto},
          {"GRT_EXIBIRDESCR", 226, 1, Tipo::Bruto}},
         {}, "Atualizando o cadastro de grupo de venda orientada", true},
        {"CADPRODUTOGRUPOTOUCH", "CADPRODUTOGRUPOTOUCH", Modo::ApagaInsere, 9, 2,
         {{"GRT_CODIGO", 1, 4, Tipo::Chave},
          {"PRO_CODIGO", 6, 9, Tipo::Chave},
          {"PRO_PRIORIDADE", 16, 4, Tipo::Inteiro},
          {"PGT_REPETIR", 21, 1, Tipo::Bruto},
          {"PGT_EXIBIRTELAVENDA", 23, 1, Tipo::Texto}},
         {}, "Atualizando a config. de produto por grupo de venda orientada", true},
        {"CONFIGVENDAORIENTADA", "CONFIGVENDAORIENTADA", Modo::ApagaInsere, 10, 2,
         {{"PRO_CODIGO", 1, 9, Tipo::Chave},
          {"CVO_SEQUENCIA", 11, 4, Tipo::Chave},
          {"GRT_CODIGO", 16, 4, Tipo::Positivo},
          {"PRO_CODIGO_VO", 21, 9, Tipo::Positivo},
          {"CVO_QTDE", 31, 9, Tipo::Qtde4},
          {"CVO_OBRIGATORIO", 41, 1, Tipo::Bruto},
          {"PRO_CODIGOREF", 43, 9, Tipo::Positivo}},
         {}, "Atualizando a configuração de venda orientada", true},
        {"CONFIGDESPRODUTOVENDAORIENTADA", "RCADPRODUTO", Modo::Descricoes, 0, 1,
         {{"PRO_CODIGO", 1, 9, Tipo::Chave},
          {"PRO_MDESCRICAO", 11, 40, Tipo::Texto},
          {"PRO_PDESCRICAO", 52, 40, Tipo::Texto},
          {"PRO_AADESCRICAO", 93, 132, Tipo::Texto}},
         {}, "Atualizando a config. de produto de venda orientada", true},
        {"CONFIGFINALIZADORTEF", "CONFIGFINALIZADORTEF", Modo::Atualiza, 13, 2,
         {{"FIN_CODIGO", 1, 3, Tipo::Chave}, {"CFT_TIPO", 5, 1, Tipo::Bruto}, {"CFT_DESCRICAO", 7, 40, Tipo::Texto}},
         {}, "Atualizando a configuração de finalizador TEF", false},
        {"FIDELIDADE", "CADPROGRAMAFIDELIDADE", Modo::Atualiza, 14, 1,
         {{"FID_CODIGO", 1, 5, Tipo::Chave}, {"FID_ATIVO", 7, 1, Tipo::Texto}, {"FID_NOME", 9, 25, Tipo::Texto}},
         {}, "Atualizando o cadastro de programa de fidelidade específico", false},
        {"FERIADO", "CADFERIADO", Modo::Atualiza, 15, 1,
         {{"FER_CODIGO", 1, 9, Tipo::Chave}, {"FER_DATA", 11, 8, Tipo::Data}, {"FER_ATIVO", 20, 1, Tipo::Bruto}, {"FER_NOME", 22, 40, Tipo::Texto}},
         {}, "Atualizando o cadastro de feriado", false},
        {"FUNCAOESPECIFICA", "CADFUNCAOESPECIFICA", Modo::Atualiza, 16, 1,
         {{"FES_CODIGO", 1, 4, Tipo::Chave}, {"FES_ATIVO", 6, 1, Tipo::Bruto}, {"FES_DESCRICAO", 8, 50, Tipo::Texto}},
         {}, "Atualizando o cadastro de função específica", false},
        {"CADENDERECODOWNLOAD", "CADENDERECODOWNLOAD", Modo::Insere, 0, 1,
         {{"EDO_CODIGO", 1, 5, Tipo::Chave}, {"EDO_ENDERECO", 7, 120, Tipo::Texto}},
         {{"EDO_ATIVO", "S"}}, "Atualizando o cadastro de endereços de imagens", false},
        {"CADTIPOARQUIVOIMAGEM", "CADTIPOARQUIVOIMAGEM", Modo::Insere, 0, 1,
         {{"TAI_CODIGO", 1, 5, Tipo::Chave}, {"TAI_NOME", 7, 20, Tipo::Texto}, {"EDO_CODIGO", 28, 10, Tipo::Inteiro},
          {"TAI_DESTINO", 39, 100, Tipo::Texto}},
         {{"TAI_ATIVO", "S"}}, "Atualizando o cadastro de tipos de imagens", false},
        {"DOWNLOADIMAGEM", "DOWNLOADIMAGEM", Modo::Insere, 0, 0,
         {{"TAB_CODIGO", 1, 5, Tipo::Inteiro}, {"TAI_CODIGO", 7, 5, Tipo::Inteiro}, {"DOW_VALORESPK", 13, 60, Tipo::Texto},
          {"DOW_NOMEARQUIVO", 74, 60, Tipo::Texto}, {"DOW_CONTROLEVERSAO", 135, 5, Tipo::Inteiro}},
         {{"DOW_ARQUIVOBAIXADO", "N"}, {"DOW_ARQUIVOMOVIDO", "N"}}, "Atualizando a tabela de download de imagens", false},
        {"TIPOVENDA", "CADTIPOVENDA", Modo::Insere, 0, 1,
         {{"TPV_CODIGO", 1, 5, Tipo::Chave}, {"TPV_NOME", 7, 40, Tipo::Texto}, {"TPV_CODIGOFC", 48, 5, Tipo::Inteiro},
          {"TPV_DESCRICAOPRODUCAO", 54, 20, Tipo::Texto}},
         {{"TPV_ATIVO", "S"}}, "Atualizando a tabela de tipo de venda", false},
        {"CALLRETORNOSTATUSPEDIDO", "CALLRETORNOSTATUSPEDIDO", Modo::Atualiza, 0, 2,
         {{"CAC_CODIGO", 1, 3, Tipo::Chave}, {"CRP_CODIGO", 5, 3, Tipo::Chave}, {"CRP_DESCRICAO", 9, 50, Tipo::Texto},
          {"CRP_OBSOBRIGATORIA", 60, 1, Tipo::Texto}},
         {}, "Atualizando a tabela retorno pedidos call-center", false},
        {"CALLMOTIVOSTATUSLOJA", "CALLMOTIVOSTATUSLOJA", Modo::Atualiza, 0, 2,
         {{"CAC_CODIGO", 1, 3, Tipo::Chave}, {"CML_CODIGO", 5, 5, Tipo::Chave}, {"CML_DESCRICAO", 11, 60, Tipo::Texto},
          {"CML_TIPOSTATUS", 72, 1, Tipo::Texto}},
         {}, "Atualizando a tabela de motivo status loja call-center", false},
        {"CADCOMPOSICAOOPERACAO", "CADCOMPOSICAOOPERACAO", Modo::Atualiza, 0, 1,
         {{"COP_CODIGO", 1, 3, Tipo::Chave},
          {"COP_TIPO", 5, 1, Tipo::Texto},
          {"COP_DESCRICAOTELA", 7, 20, Tipo::Texto},
          {"COP_DESCCUPOMPRODUCAO", 28, 20, Tipo::Texto},
          {"COP_TRABOPERACAO", 49, 1, Tipo::Texto},
          {"COP_CATEGORIZARINGREDIENTE", 51, 1, Tipo::Texto},
          {"COP_TRABCHECKBOX", 53, 1, Tipo::Texto},
          {"COP_PRIORIDADE", 55, 3, Tipo::Inteiro},
          {"COP_CONSIDERARVALOR", 59, 1, Tipo::Texto},
          {"COP_NUMLANCTOMAX", 61, 3, Tipo::Inteiro},
          {"COP_NUMLANCTOMIN", 65, 3, Tipo::Inteiro}},
         {{"COP_ATIVO", "S"}}, "Atualizando a tabela de cadastro de composição operação", false},
        {"CONFIGPRODUTOCOMPOSICAO", "CONFIGPRODUTOCOMPOSICAO", Modo::Atualiza, 0, 3,
         {{"PRO_CODIGO", 1, 9, Tipo::Chave},
          {"CPC_CODPRODUTO", 11, 9, Tipo::Chave},
          {"COP_CODIGO", 21, 3, Tipo::Chave},
          {"CPC_PRIORIDADE", 25, 5, Tipo::Inteiro},
          {"CPC_REPETIR", 31, 1, Tipo::Texto},
          {"CPC_QTDELANCTO", 33, 3, Tipo::Inteiro},
          {"CPC_NUMLANCTOMAX", 37, 3, Tipo::Inteiro}},
         {}, "Atualizando a tabela de configuração de produto composição", false},
        {"CADLEGENDA", "CADLEGENDA", Modo::Atualiza, 0, 1,
         {{"LEG_CODIGO", 1, 10, Tipo::Chave}, {"LEG_ATIVO", 12, 1, Tipo::Bruto}, {"LEG_LEGENDA", 14, 100, Tipo::Bruto}},
         {}, "Atualizando a tabela de legenda", false},
        {"PROMOCAOPRODUTOITEM", "PROMOCAOPRODUTOITEM", Modo::ItemPromocao, 0, 2,
         {{"PRP_CODIGO", 1, 10, Tipo::Chave},
          {"PPI_SEQ", 12, 10, Tipo::Chave},
          {"PRO_CODIGO", 23, 10, Tipo::Chave},
          {"PPI_DOM", 34, 1, Tipo::Bruto},
          {"PPI_SEG", 36, 1, Tipo::Bruto},
          {"PPI_TER", 38, 1, Tipo::Bruto},
          {"PPI_QUA", 40, 1, Tipo::Bruto},
          {"PPI_QUI", 42, 1, Tipo::Bruto},
          {"PPI_SEX", 44, 1, Tipo::Bruto},
          {"PPI_SAB", 46, 1, Tipo::Bruto},
          {"PPI_ALTVALORPDV", 59, 1, Tipo::Bruto},
          {"PPI_DTINICIO", 61, 8, Tipo::Data},
          {"PPI_DTFIM", 70, 8, Tipo::Data},
          {"PPI_VALOR", 48, 10, Tipo::Decimal},
          {"PPI_VALORMIX", 79, 10, Tipo::Decimal}},
         {}, "Atualizando a tabela de item de promoção", false},
        {"IDENTIFICACAO", "CONFIGGERAL", Modo::Identificacao, 0, 0, {}, {}, nullptr, false},
    };
    return s;
}

// Exact, case-sensitive search by section name, which is not always the table name: FERIADO writes
// CADFERIADO. An unknown name gives null, and the callers treat that as nothing to do.
const Secao *secao(const QString &nome)
{
    for (const Secao &s : secoes())
        if (nome == QLatin1String(s.nome))
            return &s;
    return nullptr;
}

// Never returns, so lerCampo can go on after the call as if the value were good. The message
// reads, for example, linha 12: GRT_CODIGO inválido ("abc").
[[noreturn]] void recusar(int numeroLinha, const char *coluna, const QString &valor)
{
    // Column and value go into one arg() call, which fills both places in a single pass; chained
    // calls could take a "%" followed by a digit in the file's text for a place marker.
    throw RegistroInvalido(QStringLiteral("linha %1: %2 inválido (\"%3\")").arg(numeroLinha).arg(QLatin1String(coluna), valor.trimmed()).toStdString());
}

// Swaps the order of the colour bytes: "#FF8000" loses the "#", then the pairs "00", "80" and "FF"
// are taken from the end, giving "$000080FF". A blank field yields just "$00", so a missing colour
// has to be recognised on the raw text, not on this result.
QString converteCor(const QString &campoCor)
{
    const QString c = QString(campoCor.trimmed()).remove(QLatin1Char('#'));
    return QStringLiteral("$00") + c.mid(4, 2) + c.mid(2, 2) + c.mid(0, 2);
}

// Turns one field into the value to be bound. An empty SqlValue stands for null. A refusal leaves
// by exception, so a caller never receives half a record.
SqlValue lerCampo(const Campo &c, const QString &linha, int numeroLinha)
{
    const QString bruto = campo(linha, c.posicao, c.tamanho);
    const QString t = bruto.trimmed();
    qint64 n = 0;
    switch (c.tipo) {
    case Tipo::Chave:
        // A blank is refused here too, unlike in Inteiro: a row without its key could be neither
        // found again nor reconciled.
        if (!inteiro(t, n))
            recusar(numeroLinha, c.coluna, bruto);
        return n;
    case Tipo::Inteiro:
        if (t.isEmpty())
            return {};
        if (!inteiro(t, n))
            recusar(numeroLinha, c.coluna, bruto);
        return n;
    case Tipo::Positivo:
        // Zero, a negative number and unreadable text all end as null, so a code that means no
        // reference is not stored as 0.
        n = inteiroOuZero(t);
        return n > 0 ? SqlValue(n) : SqlValue();
    case Tipo::Texto:
        return t;
    case Tipo::Bruto:
        // Not trimmed: a one-character flag left blank is stored as a blank and not as an empty
        // text.
        return bruto;
    case Tipo::Cor:
        return converteCor(bruto);
    case Tipo::Data: {
        if (t.isEmpty())
            return {};
        // The calendar is checked as well as the digits: "20230230" has the right shape but is no
        // date, so it is refused.
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            recusar(numeroLinha, c.coluna, bruto);
        return d;
    }
    // The decimal point is implied after the fifth digit: "000015000" becomes "00001.5000", that
    // is 1.5. The length is tested first because a field cut short by the end of the line would
    // put the point in the wrong place.
    case Tipo::Qtde4: {
        Currency v;
        if (bruto.size() != 9 || !decimal(bruto.left(5) + QLatin1Char('.') + bruto.mid(5, 4), v))
            recusar(numeroLinha, c.coluna, bruto);
        return v;
    }
    case Tipo::Decimal: {
        Currency v;
        // The comma becomes a point before parsing, so "12,50" is read as 12.50. A text that
        // cannot be read is set to zero explicitly, whatever the failed conversion left in v.
        if (!decimal(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), v))
            v = Currency();
        return v;
    }
    }
    // Every type above returns or throws; this only gives the function a value on the path the
    // compiler still sees.
    return {};
}

// The record's values in the order of its fields.
std::vector<SqlValue> lerCampos(const Secao &s, const QString &linha, int numeroLinha)
{
    std::vector<SqlValue> v;
    v.reserve(s.campos.size());
    for (const Campo &c : s.campos)
        v.push_back(lerCampo(c, linha, numeroLinha));
    // Tested on the raw line because converteCor turns a blank into "$00", which no longer looks
    // empty. The indexes are those of GRT_MCORFUNDO (10) and GRT_MCORFUNDO2 (25) in the section's
    // field list.
    if (s.nome == QLatin1String("CADGRUPOTOUCH") && campo(linha, 207, 10).trimmed().isEmpty())
        v[25] = v[10]; // the second background colour defaults to the first
    return v;
}

// The key as one text, for example "12|345" for group 12 and product 345. cabecalho and
// reconciliar build the same form from the database rows, so separator, order and conversion must
// stay equal in the three places. Being made from the values read, "0012" and "12" in the file
// give the same key.
QString chaveTexto(const Secao &s, const std::vector<SqlValue> &v)
{
    QStringList k;
    for (int i = 0; i < s.chaves; ++i)
        k << v[size_t(i)].asString();
    return k.join(QLatin1Char('|'));
}

// The update programme's date: positions 29-36 as ddmmyyyy; empty when no valid date.
QString dataIdentificacao(const QString &linha)
{
    // For example "05032024" becomes "2024/03/05". Here the day comes first, unlike the Data
    // fields, which start with the year.
    const QDate d = QDate::fromString(campo(linha, 29, 8), QStringLiteral("ddMMyyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The reconciled registers: what the file did not list is switched off or deleted.
struct Conferencia
{
    // Pairs this entry with the section of the same codigo.
    int codigo;
    const char *status;
    const char *tabela;
    // In the order of the section's key fields, since the joined texts are compared: GRT_CODIGO
    // before PRO_CODIGO in both lists.
    std::vector<const char *> chaves;
    const char *ativo; // null: the row is deleted
    // Set for tables that must be left alone when the file brought no guided-sale record at all;
    // otherwise such a file would switch off or delete the store's whole guided-sale setup.
    bool soVendaOrientada;
};

// Fixed list, walked in this order by reconciliar. Groups, loyalty programmes, holidays and
// specific functions keep their row and lose the active flag; the other three tables have no flag
// column here and lose the row.
const std::vector<Conferencia> &conferencias()
{
    static const std::vector<Conferencia> c = {
        {8, "Conferindo/desativando registro de grupo de produto de venda orientada", "CADGRUPOTOUCH", {"GRT_CODIGO"}, "GRT_ATIVO", true},
        {9, "Conferindo/desativando registro de produto por grupo de venda orientada", "CADPRODUTOGRUPOTOUCH", {"GRT_CODIGO", "PRO_CODIGO"}, nullptr, true},
        {10, "Conferindo/desativando registro de configuração de venda orientada", "CONFIGVENDAORIENTADA", {"PRO_CODIGO", "CVO_SEQUENCIA"}, nullptr, true},
        {13, "Conferindo/desativando registro de configuração de finalizador TEF", "CONFIGFINALIZADORTEF", {"FIN_CODIGO", "CFT_TIPO"}, nullptr, false},
        {14, "Conferindo/desativando registro de programa de fidelidade específico", "CADPROGRAMAFIDELIDADE", {"FID_CODIGO"}, "FID_ATIVO", false},
        {15, "Conferindo/desativando registro de feriado", "CADFERIADO", {"FER_CODIGO"}, "FER_ATIVO", false},
        {16, "Conferindo/desativando registro de função específica", "CADFUNCAOESPECIFICA", {"FES_CODIGO"}, "FES_ATIVO", false},
    };
    return c;
}

// Condition for one row of the store. With the keys GRT_CODIGO and PRO_CODIGO and primeiro 0 it
// gives LOJ_CODIGO = :L AND GRT_CODIGO = :K0 AND PRO_CODIGO = :K1. It suits only keys that are not
// null, because "=" never matches a null in SQL; reconciliar builds its own condition for that
// reason.
QString onde(const std::vector<const char *> &chaves, int primeiro)
{
    QStringList w{QStringLiteral("LOJ_CODIGO = :L")};
    for (size_t i = 0; i < chaves.size(); ++i)
        w << QStringLiteral("%1 = :K%2").arg(QLatin1String(chaves[i])).arg(primeiro + int(i));
    return w.join(QStringLiteral(" AND "));
}

} // namespace

OutrosRegistros::OutrosRegistros(TMDCore &md, int loja) : m_md(md), m_loja(loja) {}

bool OutrosRegistros::conhece(const QString &nome) { return secao(nome) != nullptr; }

QString OutrosRegistros::status(const QString &nome)
{
    const Secao *s = secao(nome);
    // Decoded as UTF-8 because the progress texts carry accents; the section, table and column
    // names are plain ASCII, so QLatin1String serves them.
    return s && s->status ? QString::fromUtf8(s->status) : QString();
}

// Reads the record exactly as registro will and drops the values; the only result is the
// RegistroInvalido thrown for a bad field. Nothing is written, so a file can be checked before the
// database is touched. An unknown section passes, and so does IDENTIFICACAO, which has no fields.
void OutrosRegistros::validar(const QString &nome, const QString &linha, int numeroLinha)
{
    if (const Secao *s = secao(nome))
        (void)lerCampos(*s, linha, numeroLinha);
}

// The statement with the values it names: a record's values are held once and each statement
// takes those it uses.
bool OutrosRegistros::exec(const QString &sql, const SqlParams &p)
{
    // Takes the whole name after the colon, so ":K10" is not mistaken for ":K1". Names are
    // compared in capitals on both sides.
    static const QRegularExpression marca(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QSet<QString> nomes;
    for (auto it = marca.globalMatch(sql); it.hasNext();)
        nomes.insert(it.next().captured(1).toUpper());
    SqlParams usados;
    // Values the statement does not name are left out: an UPDATE of promotion items that keeps the
    // prices, for example, names neither :K13 nor :K14.
    for (const auto &v : p)
        if (nomes.contains(v.first.toUpper()))
            usados.push_back(v);
    return MDDatabase(m_md).ExecutarSQL(sql, 0, m_tr, usados) == TMDDatabase::rsOk;
}

// Must run before the other methods that reach the database, since it stores the transaction they
// all use. The deletions go from the rows that refer to others to those referred to: images carry
// TAI_CODIGO, and image types carry EDO_CODIGO. The first failure stops the work and returns
// false.
bool OutrosRegistros::preparar(quint8 componente)
{
    m_tr = componente;
    // Only the store's rows are emptied: the file brings back this store's registers alone, so
    // emptying the tables whole would lose what the other stores of a shared database keep there.
    // A sale type other rows still name cannot be deleted: it stays, and the file's record
    // overwrites it.
    static const char *const antes[] = {
        "DELETE FROM DOWNLOADIMAGEM WHERE LOJ_CODIGO = :L",
        "DELETE FROM CADTIPOARQUIVOIMAGEM WHERE LOJ_CODIGO = :L",
        "DELETE FROM CADENDERECODOWNLOAD WHERE LOJ_CODIGO = :L",
        "DELETE FROM CADTIPOVENDA T WHERE T.LOJ_CODIGO = :L AND NOT EXISTS (SELECT 1 FROM CADPRODUTOINATIVOTPV I WHERE "
        "I.LOJ_CODIGO = T.LOJ_CODIGO AND I.TPV_CODIGO = T.TPV_CODIGO) AND NOT EXISTS (SELECT 1 FROM CONFIGTIPOVENDAPDV C "
        "WHERE C.LOJ_CODIGO = T.LOJ_CODIGO AND C.TPV_CODIGO = T.TPV_CODIGO)",
        "DELETE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :L",
        "UPDATE PROMOCAOPRODUTOITEM SET PPI_ATIVO = 'N' WHERE LOJ_CODIGO = :L AND PPI_ATIVO IS DISTINCT FROM 'N'",
    };
    for (const char *a : antes)
        if (!exec(QString::fromLatin1(a), {{"L", m_loja}}))
            return false;
    return true;
}

// To be called at a section's header, before its records: it loads the keys the store already has,
// and registro chooses between updating, deleting first and inserting by them. Sections of other
// modes return at once and leave m_chaves as it was.
bool OutrosRegistros::cabecalho(const QString &nome)
{
    const Secao *s = secao(nome);
    if (!s || s->chaves == 0 || (s->modo != Modo::Atualiza && s->modo != Modo::ApagaInsere))
        return true;
    QStringList cols;
    for (int i = 0; i < s->chaves; ++i)
        cols << QLatin1String(s->campos[size_t(i)].coluna);
    // One set serves all sections. Keys left from the previous one could match by chance, since
    // "1" may be a holiday as well as a loyalty programme.
    m_chaves.clear();
    return MDDatabase(m_md).ConsultarLinhas(QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = :L").arg(cols.join(QStringLiteral(", ")), QLatin1String(s->tabela)),
                                            m_tr, {{"L", m_loja}}, [](const std::vector<FieldDef> &) {},
                                            [this](const FbLinha &l) {
                                                QStringList k;
                                                for (int i = 0; i < l.campos(); ++i) {
                                                    if (l.valor(i).isNull())
                                                        return; // a row without the head office's code is none of the file's
                                                    k << l.valor(i).asString();
                                                }
                                                // A snapshot of the table at the header: registro
                                                // only reads it and does not add the keys it
                                                // inserts.
                                                m_chaves.insert(k.join(QLatin1Char('|')));
                                            })
        == TMDDatabase::rsOk;
}

// Applies one record. False means a statement failed; a bad field throws RegistroInvalido instead;
// an unknown section counts as done. The values are read once, bound as :K0, :K1 and so on by
// field index, and then the section's mode picks the statement.
bool OutrosRegistros::registro(const QString &nome, const QString &linha, int numeroLinha)
{
    const Secao *s = secao(nome);
    if (!s)
        return true;
    if (s->vendaOrientada)
        m_vendaOrientada = true;
    // Handled before the fields are read: this section lists none and writes no row here, it only
    // leaves its date in m_dataPrograma.
    if (s->modo == Modo::Identificacao) {
        const QString d = dataIdentificacao(linha);
        if (!d.isEmpty())
            m_dataPrograma = d; // a later valid record replaces an earlier one
        return true;
    }
    const std::vector<SqlValue> v = lerCampos(*s, linha, numeroLinha);
    const QString tabela = QLatin1String(s->tabela);
    const QString chave = chaveTexto(*s, v);
    // Remembered for reconciliar, whichever statement follows. A key missing from this set has its
    // active row switched off or deleted at the end.
    if (s->codigo != 0)
        m_recebidos[s->codigo].insert(chave);

    std::vector<const char *> chaves;
    for (int i = 0; i < s->chaves; ++i)
        chaves.push_back(s->campos[size_t(i)].coluna);
    // The store must stay the first parameter: inserir and the promotion items replace it through
    // index 0.
    SqlParams par{{"L", m_loja}};
    for (size_t i = 0; i < v.size(); ++i)
        par.emplace_back(QStringLiteral("K%1").arg(i), v[i]);

    // The insertion of every column (and the constants only an insertion writes).
    auto inserir = [&](const QString &verbo, const QString &sufixo, const SqlValue &loja) {
        QStringList cols{QStringLiteral("LOJ_CODIGO")}, marcas{QStringLiteral(":L")};
        // A copy, so that the store and the constants set for this insertion do not reach par,
        // which other statements use.
        SqlParams p = par;
        p[0].second = loja;
        for (size_t i = 0; i < s->campos.size(); ++i) {
            cols << QLatin1String(s->campos[i].coluna);
            marcas << QStringLiteral(":K%1").arg(i);
        }
        // A sale type, for example, gets TPV_ATIVO = :X0 bound to "S". When the verb is UPDATE OR
        // INSERT, a row that matches receives these columns too, so a sale type that was kept
        // becomes active again.
        for (size_t i = 0; i < s->insercao.size(); ++i) {
            cols << QLatin1String(s->insercao[i].coluna);
            marcas << QStringLiteral(":X%1").arg(i);
            p.emplace_back(QStringLiteral("X%1").arg(i), QLatin1String(s->insercao[i].valor));
        }
        return exec(verbo + QStringLiteral(" INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + marcas.join(QStringLiteral(", ")) + QLatin1Char(')') + sufixo,
                    p);
    };
    // Assignments for the fields from primeiro up to, but not including, ultimo. For FERIADO,
    // sets(1, 3) gives FER_DATA = :K1, FER_ATIVO = :K2. The marker number is the field's index in
    // the section, not its place in this list.
    auto sets = [&](int primeiro, int ultimo) {
        QStringList l;
        for (int i = primeiro; i < ultimo; ++i)
            l << QStringLiteral("%1 = :K%2").arg(QLatin1String(s->campos[size_t(i)].coluna)).arg(i);
        return l.join(QStringLiteral(", "));
    };

    switch (s->modo) {
    case Modo::Atualiza:
        if (tabela == QLatin1String("CADLEGENDA")) // whether it exists is asked of the database each time
            return inserir(QStringLiteral("UPDATE OR INSERT"), QStringLiteral(" MATCHING (LOJ_CODIGO, LEG_CODIGO)"), m_loja);
        // Only the columns after the key are set. The constants are not written here, so COP_ATIVO
        // of an existing operation keeps its value.
        if (m_chaves.contains(chave))
            return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets(s->chaves, int(s->campos.size())), onde(chaves, 0)), par);
        if (tabela == QLatin1String("CADFERIADO")) // a holiday of the same date the store kept without the code takes it
            return inserir(QStringLiteral("UPDATE OR INSERT"), QStringLiteral(" MATCHING (LOJ_CODIGO, FER_DATA)"), m_loja);
        return inserir(QStringLiteral("INSERT"), QString(), m_loja);
    case Modo::ApagaInsere:
        // Deleting first means that columns the file does not bring do not survive from the old
        // row. If the deletion fails the insertion is not tried.
        if (m_chaves.contains(chave) && !exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, onde(chaves, 0)), par))
            return false;
        return inserir(QStringLiteral("INSERT"), QString(), m_loja);
    case Modo::Insere:
        // Needs its own statement because DOW_CODIGO is not in the record: it is the running
        // count. Nothing in these methods sets m_imagens back, so numbering from 1 takes a new
        // object for each run.
        if (tabela == QLatin1String("DOWNLOADIMAGEM")) {
            // Images are numbered in file order from 1 at each run: the table was emptied.
            ++m_imagens;
            par.emplace_back(QStringLiteral("D"), m_imagens);
            QStringList cols{QStringLiteral("LOJ_CODIGO"), QStringLiteral("DOW_CODIGO")}, marcas{QStringLiteral(":L"), QStringLiteral(":D")};
            for (size_t i = 0; i < s->campos.size(); ++i) {
                cols << QLatin1String(s->campos[i].coluna);
                marcas << QStringLiteral(":K%1").arg(i);
            }
            return exec(QStringLiteral("UPDATE OR INSERT INTO DOWNLOADIMAGEM (%1, DOW_ARQUIVOBAIXADO, DOW_ARQUIVOMOVIDO) VALUES (%2, 'N', 'N') "
                                       "MATCHING (LOJ_CODIGO, DOW_CODIGO)")
                            .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        par);
        }
        // Emptied before the import; a row the deletion had to keep (a sale type in use) is overwritten.
        return inserir(QStringLiteral("UPDATE OR INSERT"), QStringLiteral(" MATCHING (LOJ_CODIGO, %1)").arg(QLatin1String(s->campos[0].coluna)), m_loja);
    case Modo::Descricoes:
        // An update alone: a product the store does not have is not created by its descriptions.
        return exec(QStringLiteral("UPDATE RCADPRODUTO SET %1 WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :K0").arg(sets(1, int(s->campos.size()))), par);
    case Modo::ItemPromocao: {
        // Always the head office's store 1. The count runs on this transaction, so an item the
        // file brought earlier is found too.
        par[0].second = 1;
        DataSetPtr ds;
        if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT COUNT(*) FROM PROMOCAOPRODUTOITEM WHERE LOJ_CODIGO = 1 AND PRP_CODIGO = :P AND PPI_SEQ = :S"),
                                       ds, m_tr, {{"P", v[0]}, {"S", v[1]}})
            != TMDDatabase::rsOk)
            return false;
        // The INSERT below spells out its columns and markers by hand, in the order of the
        // section's fields, with 'S' for PPI_ATIVO between :K12 and :K13. A field added to the
        // section has to be added there too.
        if (ds->Field(0).asInteger() == 0)
            return exec(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_DOM, PPI_SEG, PPI_TER, "
                                       "PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB, PPI_ALTVALORPDV, PPI_DTINICIO, PPI_DTFIM, PPI_ATIVO, PPI_VALOR, "
                                       "PPI_VALORMIX) VALUES (:L, :K0, :K1, :K2, :K3, :K4, :K5, :K6, :K7, :K8, :K9, :K10, :K11, :K12, 'S', :K13, :K14)"),
                        par);
        // The store may change the values itself when position 59 is not "N": they stay.
        const bool valores = campo(linha, 59, 1) == QLatin1String("N");
        // Fields 2 to 12 (product, weekdays, change flag and dates) are always rewritten and the
        // item becomes active again. Fields 13 and 14, the two values, join only when valores is
        // true.
        return exec(QStringLiteral("UPDATE PROMOCAOPRODUTOITEM SET %1, PPI_ATIVO = 'S'%2 WHERE LOJ_CODIGO = :L AND PRP_CODIGO = :K0 AND PPI_SEQ = :K1")
                        .arg(sets(2, 13), valores ? QStringLiteral(", ") + sets(13, 15) : QString()),
                    par);
    }
    case Modo::Identificacao:
        // Already answered near the top of the method; the case is here so that the switch names
        // every mode.
        break;
    }
    return true;
}

// To be called after the last record, when m_recebidos and m_vendaOrientada are complete; run
// earlier, it would switch off rows whose records are still to come.
bool OutrosRegistros::reconciliar(Andamento &andamento)
{
    m_maiorGrupoTouch = 0;
    for (const Conferencia &c : conferencias()) {
        // Progress advances before the test that may skip the table, so the number of steps is the
        // same for every file.
        andamento.passo();
        andamento.status(QString::fromUtf8(c.status));
        // The other four tables are always reconciled: when the file lists no holiday, for
        // instance, each active holiday of the store is switched off.
        if (c.soVendaOrientada && !m_vendaOrientada)
            continue;
        QStringList cols;
        for (const char *k : c.chaves)
            cols << QLatin1String(k);
        const QString tabela = QLatin1String(c.tabela);
        struct Linha
        {
            std::vector<SqlValue> chave;
            bool ativo;
        };
        // The rows are gathered first and changed afterwards, so no table is modified while it is
        // still being read.
        std::vector<Linha> linhas;
        // Where there is no flag column the literal 'S' takes its place, so each row counts as
        // active and can be deleted. The key order is not cosmetic: the highest group number below
        // relies on it.
        if (MDDatabase(m_md).ConsultarLinhas(QStringLiteral("SELECT %1, %2 FROM %3 WHERE LOJ_CODIGO = :L ORDER BY %1")
                                                 .arg(cols.join(QStringLiteral(", ")), c.ativo ? QLatin1String(c.ativo) : QStringLiteral("'S'"), tabela),
                                             m_tr, {{"L", m_loja}}, [](const std::vector<FieldDef> &) {},
                                             [&linhas, &c](const FbLinha &l) {
                                                 Linha x;
                                                 for (size_t i = 0; i < c.chaves.size(); ++i)
                                                     x.chave.push_back(l.valor(int(i)));
                                                 // The flag is the column right after the keys, hence
                                                 // the index equal to their number.
                                                 x.ativo = flagS(l.valor(int(c.chaves.size())));
                                                 linhas.push_back(std::move(x));
                                             })
            != TMDDatabase::rsOk)
            return false;
        const QSet<QString> &recebidos = m_recebidos[c.codigo];
        for (const Linha &l : linhas) {
            QStringList k;
            bool nulo = false;
            for (const SqlValue &v : l.chave) {
                nulo = nulo || v.isNull();
                k << v.asString();
            }
            // Left as they are: rows the file listed and rows already inactive. A key with a null
            // part is never looked up, because its text could equal that of a real key holding an
            // empty value.
            if ((!nulo && recebidos.contains(k.join(QLatin1Char('|')))) || !l.ativo) {
                // Rows come in ascending order, so the last one kept is the highest. With groups 3
                // (listed), 5 (inactive) and 9 (active, not listed) the result is 5, as 9 is
                // switched off below. It stays 0 when this table is skipped.
                if (c.codigo == 8)
                    m_maiorGrupoTouch = l.chave[0].asInteger();
                continue;
            }
            SqlParams p{{"L", m_loja}};
            QStringList w{QStringLiteral("LOJ_CODIGO = :L")};
            for (size_t i = 0; i < l.chave.size(); ++i) {
                // A key the store kept empty is matched as empty.
                w << (l.chave[i].isNull() ? QStringLiteral("%1 IS NULL").arg(QLatin1String(c.chaves[i]))
                                          : QStringLiteral("%1 = :K%2").arg(QLatin1String(c.chaves[i])).arg(i));
                // A null part has no marker in the condition, so it gets no value. The others keep
                // their own index: if the first part is null, the second is still :K1.
                if (!l.chave[i].isNull())
                    p.emplace_back(QStringLiteral("K%1").arg(i), l.chave[i]);
            }
            // The extra test on 'S' limits the update to a row that is still active. Both
            // statements change only rows of this store, through the :L at the head of the
            // condition.
            const QString sql = c.ativo ? QStringLiteral("UPDATE %1 SET %2 = 'N' WHERE %3 AND %2 = 'S'").arg(tabela, QLatin1String(c.ativo), w.join(QStringLiteral(" AND ")))
                                        : QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, w.join(QStringLiteral(" AND ")));
            if (!exec(sql, p))
                return false;
        }
    }
    return true;
}

} // namespace AtualizacaoTabelas::Interno
