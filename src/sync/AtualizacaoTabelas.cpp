/*
 * Applies the update files of an exchange folder to the store's database and checks the signature
 * of product files. File names are built from the store's franchise and store codes, so a run
 * looks for the names meant for this store. A file is read into lines, must open with a known
 * section and end in a newline, and its fixed-column records then become SQL statements inside one
 * transaction. The file is deleted after that transaction is confirmed, which makes its presence
 * in the folder the sign that work is still pending. Progress goes to an optional window, and
 * refusals go to both the log and the operator.
 */
#include "sync/AtualizacaoTabelas.h"
#include "sync/AtualizacaoTabelas_p.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

namespace AtualizacaoTabelas {

namespace Interno {

void log(TMDCore &md, const QString &texto) { MDLogs(md).GravarLogPDVTXT(QStringLiteral("ATUALIZACAOTABELAS"), texto); }

// Spaces around the number are accepted, but a blank field, stray characters or a value beyond 64
// bits give false. On failure valor is overwritten with 0, so a caller must test the result to
// tell a real zero from a bad field.
bool inteiro(const QString &campo, qint64 &valor)
{
    bool ok = false;
    valor = campo.trimmed().toLongLong(&ok);
    return ok;
}

// For fields where blank or unreadable may count as zero. Where a bad number has to refuse the
// file, inteiro is used instead, because this version hides the difference.
qint64 inteiroOuZero(const QString &campo)
{
    qint64 v = 0;
    return inteiro(campo, v) ? v : 0;
}

// Builds the amount from its digits as an integer, without passing through a floating-point type,
// so no rounding enters. valor is left untouched when the text is not accepted.
bool decimal(const QString &campo, Currency &valor)
{
    const QString t = campo.trimmed();
    // The point is the only separator accepted, with one to four digits after it. "18", "18.5" and
    // "-0.25" pass, while "18,5", "18.", ".5" and "+18" do not, so a decimal comma has to be
    // replaced before the call.
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,4})?$"));
    if (!forma.match(t).hasMatch())
        return false;
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QString corpo = negativo ? t.mid(1) : t;
    const qsizetype ponto = corpo.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? corpo : corpo.left(ponto);
    const QString fracao = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    // The fraction is padded on the right so that it counts ten-thousandths: "12.5" gives 12 *
    // Scale + 5000, and "12.05" gives 12 * Scale + 500. The pattern has already limited it to four
    // digits, so the padding never meets a longer one.
    const qint64 raw = inteira.toLongLong() * Currency::Scale + fracao.leftJustified(4, QLatin1Char('0')).toLongLong();
    // The sign was taken off first and is put back on the whole raw value. Left on the integer
    // part, it would be lost for "-0.5", whose integer part is zero.
    valor = Currency::fromRaw(negativo ? -raw : raw);
    return true;
}

// Turns a number sent without its decimal point into an amount: 1234 with divisor 100 becomes
// 12.34. Scale / divisor is an integer division done first, so divisor must be non-zero and divide
// Scale exactly.
Currency dividido(qint64 inteiro, int divisor)
{
    return Currency::fromRaw(inteiro * (Currency::Scale / divisor));
}

// Columns count from 1, as in the record layouts: campo(l, 8, 5) takes characters 8 to 12. On a
// line that ends early the result is shorter or empty, so the parsing helpers see a blank field
// and no index goes out of range.
QString campo(const QString &linha, int inicio, int tamanho) { return linha.mid(inicio - 1, tamanho); }

// A blank, malformed or impossible date becomes SQL NULL instead of an error. The caller has to
// test for null if the date matters.
SqlValue data(const QString &yyyymmdd)
{
    const QDate d = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? SqlValue(d) : SqlValue();
}

// Runs on the principal component, the one on which the file transactions below are opened. A
// transaction opened on another component would not cover these statements.
bool executar(TMDCore &md, const QString &sql, const SqlParams &p)
{
    return MDDatabase(md).ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk;
}

// The component is a parameter so that the setting can be written inside whichever transaction the
// caller has open. MATCHING on store and key means a repeated write replaces the value instead of
// adding a second row.
bool gravarConfig(TMDCore &md, quint8 componente, int loja, const QString &chave, const QString &valor)
{
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                     "VALUES (:L, :H, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                      0, componente, {{"L", loja}, {"H", chave}, {"V", valor}})
        == TMDDatabase::rsOk;
}

// Called once the new settings are confirmed, so that the running program sees them. A failure is
// only logged, because the update itself is already in the database by then.
void recarregarConfig(TMDCore &md)
{
    if (!MDSettings(md).CarregarConfigGeral())
        log(md, QStringLiteral("Configurações não puderam ser relidas após a atualização."));
}

QString agora() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// The callers here drop the result on purpose: when a file has already been applied, failing to
// delete it does not undo the update. The file then stays in the folder and is found again by the
// next run.
bool apagar(TMDCore &md, const QString &caminho)
{
    if (QFile::remove(caminho))
        return true;
    log(md, QStringLiteral("Arquivo aplicado não pôde ser apagado: ") + caminho);
    return false;
}

// Runs the progress through an optional window.
Andamento::Andamento(Progresso *p, const QString &titulo, const QString &cabecalho) : m_p(p)
{
    // A null Progresso is allowed and turns the window calls into nothing, so the update routines
    // need no test of their own.
    if (m_p)
        m_p->abrir(titulo, cabecalho);
}
// Closing in the destructor covers the early returns of the update routines as well, so a failed
// statement does not leave the window open.
Andamento::~Andamento()
{
    if (m_p)
        m_p->fechar();
}
void Andamento::status(const QString &t)
{
    if (m_p)
        m_p->status(t);
}
void Andamento::linha(int numero, int total)
{
    // A total of 1 would make the divisor below zero, so a single-line run shows no percentage.
    if (!m_p || total <= 1)
        return;
    // The divisor is total - 1, so callers that count records from 1 pass their count plus one:
    // with 4 records, total is 5 and record 2 shows 50. The promotion loop passes the plain line
    // count, so its last line of 4 works out to 133 and is held at 100.
    const int pct = qBound(0, int(std::lround(double(numero) / double(total - 1) * 100.0)), 100);
    // The window is told only when the whole percentage changes, so a file of many thousands of
    // lines causes about a hundred updates at most.
    if (pct != m_ultimo) {
        m_ultimo = pct;
        m_p->posicao(pct);
    }
}

// Counts steps against a total fixed beforehand, where linha is given its position. Both share
// m_ultimo, so the window is not told twice in a row about the same percentage. The step is
// counted even without a window.
void Andamento::passo()
{
    ++m_passos;
    if (!m_p || m_total <= 0)
        return;
    const int pct = qBound(0, int(std::lround(double(m_passos) / double(m_total) * 100.0)), 100);
    if (pct != m_ultimo) {
        m_ultimo = pct;
        m_p->posicao(pct);
    }
}

} // namespace Interno

using namespace Interno;

// ---- Frame ----

QString FormatarCodLojaFrq(const QString &codigo)
{
    // "7" becomes "007". The padding does not shorten, so "1234" stays as it is, and a code that
    // is not a number becomes "000".
    return QString::number(inteiroOuZero(codigo)).rightJustified(3, QLatin1Char('0'));
}

// Same rule as FormatarCodLojaFrq with nine digits: "12" becomes "000000012". The text is parsed
// first, so leading zeros or spaces in the stored code do not change the file name.
QString CodigoLoja9(const QString &codigo)
{
    return QString::number(inteiroOuZero(codigo)).rightJustified(9, QLatin1Char('0'));
}

QString NomeArquivoProduto(const QString &franquia) { return QStringLiteral("PRODUTO.") + FormatarCodLojaFrq(franquia); }
QString NomeArquivoAliquota(const QString &codLoja, const QString &franquia)
{
    return QStringLiteral("aliq") + CodigoLoja9(codLoja) + QLatin1Char('.') + FormatarCodLojaFrq(franquia);
}
QString NomeArquivoEstoque(const QString &codLoja, const QString &franquia)
{
    return QStringLiteral("est") + CodigoLoja9(codLoja) + QLatin1Char('.') + FormatarCodLojaFrq(franquia);
}
// A wildcard, since several promotion files may wait at once. Store 12 of franchise 7 gives
// prm000000012_*.007.
QString MascaraPromocao(const QString &codLoja, const QString &franquia)
{
    return QStringLiteral("prm") + CodigoLoja9(codLoja) + QStringLiteral("_*.") + FormatarCodLojaFrq(franquia);
}

// Tells three outcomes apart through its result: lido stays false when the file cannot be opened,
// completo is false when the last byte is not a newline, and linhas holds the text without line
// ends. An empty file counts as read but not complete.
Arquivo LerArquivo(const QString &caminho)
{
    Arquivo a;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return a;
    const QByteArray dados = f.readAll();
    a.lido = true;
    a.completo = dados.endsWith('\n');
    QList<QByteArray> partes = dados.split('\n');
    // A final newline leaves an empty piece after the split, which is not a line: "A\nB\n" splits
    // into "A", "B" and "". Without the newline the last piece is real text and is kept.
    if (a.completo)
        partes.removeLast();
    for (QByteArray l : partes) {
        if (l.endsWith('\r'))
            l.chop(1);
        // Latin-1 maps one byte to one character, which keeps the fixed columns read by campo at
        // their byte positions, accented names included.
        a.linhas << QString::fromLatin1(l);
    }
    return a;
}

// secao is written only when the line is a header, so a caller can pass the same variable for each
// line and it keeps the current section. The length test stops a lone "|" from counting as both
// the opening and the closing bar.
bool CabecalhoSecao(const QString &linha, QString &secao)
{
    if (linha.size() < 2 || !linha.startsWith(QLatin1Char('|')) || !linha.endsWith(QLatin1Char('|')))
        return false;
    secao = linha.mid(1, linha.size() - 2).toUpper();
    return true;
}

bool LinhaEmBranco(const QString &linha) { return linha.trimmed().isEmpty(); }

// A header with nothing after it is not enough: at least one more line must follow. The comparison
// ignores case and outer spaces, and the headers passed in must be in upper case.
bool PrimeiraLinhaValida(const QStringList &linhas, const QStringList &cabecalhos)
{
    return linhas.size() >= 2 && cabecalhos.contains(linhas.first().trimmed().toUpper());
}

// ---- Signature ----

QString TrocaAcentosParaMD5(const QString &texto)
{
    // Built once on first use and then shared by later calls. The replacement is one character for
    // one, so the text keeps its length, and DigestoConteudo relies on that when it reads just the
    // first character of the result.
    static const QHash<QChar, QChar> tabela = [] {
        QHash<QChar, QChar> t;
        const auto par = [&t](const QString &de, QChar para) {
            for (QChar c : de)
                t.insert(c, para);
        };
        par(QStringLiteral("áàâãä"), u'a');
        par(QStringLiteral("ÁÀÂÃÄ"), u'A');
        par(QStringLiteral("éèêë"), u'e');
        par(QStringLiteral("ÉÈÊË"), u'E');
        par(QStringLiteral("íìîï"), u'i');
        par(QStringLiteral("ÍÌÎÏ"), u'I');
        par(QStringLiteral("óòôõö"), u'o');
        par(QStringLiteral("ÓÒÔÕÖ"), u'O');
        par(QStringLiteral("úùûü"), u'u');
        par(QStringLiteral("ÚÙÛÜ"), u'U');
        par(QStringLiteral("ç"), u'c');
        par(QStringLiteral("Ç"), u'C');
        par(QStringLiteral("ñ"), u'n');
        par(QStringLiteral("Ñ"), u'N');
        // These signs turn into a space rather than disappearing. A space is among the characters
        // the digest keeps, so they still count in the signature.
        par(QStringLiteral("ºª°´`¨"), u' ');
        return t;
    }();
    QString r = texto;
    for (QChar &c : r)
        c = tabela.value(c, c);
    return r;
}

// Hashes the text exactly as given, in Latin-1, with no folding or filtering, and returns 32
// upper-case hexadecimal digits. DigestoConteudo is the one that folds and filters first.
QString GerarMD5Arquivo(const QString &texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Md5).toHex().toUpper()).trimmed();
}

QString DigestoConteudo(const QString &conteudo)
{
    // Each character folded as TrocaAcentosParaMD5 folds it, then kept only when a letter, a digit,
    // a space or a punctuation mark: worked out once for every character, so that a whole product
    // file (tens of megabytes) goes through one table and into the digest a slice at a time, with
    // no folded or filtered copy of the text.
    static const std::vector<char> mantidos = [] {
        static const QString pontuacao = QStringLiteral(".,;:-_/|()*+%$#@!?&=<>'\"");
        // One entry for each 16-bit character value, with 0 meaning that the character is dropped.
        // "É" maps to 'E', while carriage return, line feed and tab map to 0, so the kind of line
        // break does not affect the digest.
        std::vector<char> t(0x10000, 0);
        for (int u = 0; u < 0x10000; ++u) {
            const QString dobrado = TrocaAcentosParaMD5(QString(QChar(char16_t(u))));
            const QChar c = dobrado.at(0);
            const ushort d = c.unicode();
            if ((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z') || (d >= '0' && d <= '9') || d == ' ' || pontuacao.contains(c))
                t[size_t(u)] = char(d);
        }
        return t;
    }();
    QCryptographicHash md5(QCryptographicHash::Md5);
    char fatia[65536];
    size_t n = 0;
    for (const QChar c : conteudo) {
        const char m = mantidos[c.unicode()];
        if (!m)
            continue;
        fatia[n++] = m;
        // The slice is handed over as soon as it is full, before another character could be
        // written past its end.
        if (n == sizeof fatia) {
            md5.addData(QByteArrayView(fatia, qsizetype(n)));
            n = 0;
        }
    }
    // Hands over what remains in the slice. When the text filled it exactly, or nothing was kept,
    // zero bytes are added and the digest is unaffected.
    md5.addData(QByteArrayView(fatia, qsizetype(n)));
    return QString::fromLatin1(md5.result().toHex().toUpper()).trimmed();
}

QString DigestoDaChave(const QString &chave)
{
    // One character not read, a letter whose distance from 'A' gives the filler's length, the
    // filler, then the digest in four pieces of 8, each written backwards, in the order 2, 4, 1, 3.
    if (chave.size() < 2)
        return {};
    // With 'C' as the second character n is 2, so two filler characters are skipped and the digest
    // starts at index 4. A character below 'A' gives a negative length and no digest.
    const int n = chave.at(1).unicode() - 'A';
    if (n < 0)
        return {};
    const QString corpo = chave.mid(2 + n, 32);
    // A key too short to hold the 32 digits, or with a filler length running past its end, gives
    // an empty result, which the caller treats as a mismatch.
    if (corpo.size() < 32)
        return {};
    auto peca = [&corpo](int i) {
        QString p = corpo.mid((i - 1) * 8, 8);
        std::reverse(p.begin(), p.end());
        return p;
    };
    // The stored order is 2, 4, 1, 3, so original piece 1 sits third, piece 2 first, piece 3
    // fourth and piece 4 second. Each one is reversed back while it is picked up.
    return peca(3) + peca(1) + peca(4) + peca(2);
}

// Gives the codes as numbers, for comparison with those inside a product file. On false both
// outputs keep the caller's values, while a code that is blank or not a number comes back as 0.
bool ObterDadosLoja(TMDCore &md, int loja, int &franquia, int &codLoja)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :L"), ds,
                                 TMDDatabase::ibtPrincipal, {{"L", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    franquia = int(inteiroOuZero(ds->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString()));
    codLoja = int(inteiroOuZero(ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString()));
    return true;
}

// Gives the codes as trimmed text, ready for the file-name functions, which do their own padding.
// It reads on the auxiliary component, apart from the principal one used by the update
// transactions.
bool CodigosDaLoja(TMDCore &md, int loja, CodigosLoja &c)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :L"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"L", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    c.franquia = ds->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString().trimmed();
    c.loja = ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString().trimmed();
    return true;
}

// Products go first because the promotion options are checked against the product table, and the
// tax rates update product rows that must already exist. A missing product file is not a failure.
bool AtualizacoesInicioDia(TMDCore &md, int loja)
{
    CodigosLoja c;
    if (!CodigosDaLoja(md, loja, c)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os códigos da loja na matriz não puderam ser lidos."));
        return false;
    }
    const QDir pasta(MDIdentity(md).sCFG_PATHSINC);
    bool ok = true;
    if (QFile::exists(pasta.filePath(NomeArquivoProduto(c.franquia))))
        ok = SincAtuaProduto(md, loja, c.franquia, c.loja).aplicado;
    // Each of these finds its own file and says nothing when there is none; what one left behind
    // (a statement failed, or a promotion file waits for its options) is still in the folder.
    (void)SincAtuaPromocao(md, loja, c.franquia, c.loja);
    (void)SincAtuaAliquota(md, loja, c.franquia, c.loja);
    // The result is read from the folder rather than from the two calls, since they also answer
    // false when there was simply no file. A promotion or tax-rate file still present means that
    // something is pending.
    return ok && pasta.entryList({MascaraPromocao(c.loja, c.franquia)}, QDir::Files).isEmpty()
        && !QFile::exists(pasta.filePath(NomeArquivoAliquota(c.loja, c.franquia)));
}

namespace {

// The open cash day wins when there is one. Otherwise the server's date is used, unless the last
// cash day is later: if that day is two days ahead of the server, the result is three days ahead,
// so the date never falls behind the cash records.
QDate dataReferencia(TMDCore &md)
{
    const TMDIdentity &id = MDIdentity(md);
    if (id.dCAI_DATA.isValid())
        return id.dCAI_DATA;
    const QDate hoje = MDDatabase(md).DataHoraServidor().date();
    DataSetPtr ds;
    // MAX returns a row even for a store without cash records, with NULL in it, so the null test
    // is needed besides the empty test.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS ULTIMA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :L"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty() || ds->FieldByName(QStringLiteral("ULTIMA")).isNull())
        return hoje;
    const QDate ultima = ds->FieldByName(QStringLiteral("ULTIMA")).asDate();
    return hoje >= ultima ? hoje : ultima.addDays(1);
}

const QString kSemChave = QStringLiteral("Arquivo de atualização de tabelas inválido, pois não existe chave de segurança.");
const QString kAlterado = QStringLiteral("O arquivo de atualização de tabelas foi alterado manualmente.");
const QString kDiverge = QStringLiteral("Código do franqueador e loja do arquivo de atualização diverge das informações do sistema.");
// Added to one of the texts above to turn a notice into a question. It is used in the cases where
// the operator may decide to import anyway.
const QString kImportar = QStringLiteral("\n\nDeseja importá-lo mesmo assim?");

} // namespace

// The outcome depends on which marks the file carries. With neither key nor identification it is
// accepted up to a cut-off date and put to the operator after it; with identification but no key
// it is refused. A wrong digest is refused when there is an identification and put to the operator
// when there is none. Codes that differ from the store's are also put to the operator.
bool ValidarAssinaturaAtualizacaoProdutos(TMDCore &md, const QString &arquivo, QString &chave)
{
    chave.clear();
    const Arquivo a = LerArquivo(arquivo);
    if (!a.lido)
        return false;
    // The lines are joined again so that the key and the identification can be searched for, and
    // the signed part cut, in one text.
    const QString texto = a.linhas.join(QStringLiteral("\r\n"));
    const qsizetype posChave = texto.indexOf(QStringLiteral("|KEY:"));
    const qsizetype posIdent = texto.indexOf(QStringLiteral("|IDENTIFICACAO|"));
    const bool temChave = posChave >= 0, temIdent = posIdent >= 0;
    if (!temChave && !temIdent) {
        if (dataReferencia(md) <= QDate(2015, 7, 15))
            return true;
        return Untfuncoes::Confirmar(kSemChave + kImportar);
    }
    if (!temChave) {
        Untfuncoes::Mensagem(kAtencao, kSemChave);
        return false;
    }
    // Cuts the "|KEY:" mark, five characters long, after trimming whatever follows the key. The
    // last remaining character is the closing bar, which is left out of chave.
    QString textoChave = texto.mid(posChave).trimmed().mid(5);
    // Set before the digest is compared, so the caller receives the key even when the answer is
    // false.
    chave = textoChave.left(textoChave.size() - 1);
    const QString esperado = DigestoDaChave(textoChave);
    // The digest covers just the text before the key, since the key cannot be part of what it
    // signs.
    const QString atual = DigestoConteudo(texto.left(posChave));
    if (esperado.isEmpty() || esperado != atual) {
        log(md, QStringLiteral("Assinatura do arquivo de produtos não confere: ") + arquivo);
        if (!temIdent)
            return Untfuncoes::Confirmar(kAlterado + kImportar);
        Untfuncoes::Mensagem(kAtencao, kAlterado);
        return false;
    }
    if (!temIdent)
        return true;
    // The line after the identification header (only it is read: the rest of the file is not split).
    const QString quebra = QStringLiteral("\r\n");
    const qsizetype inicio = texto.indexOf(quebra, posIdent);
    const qsizetype fim = inicio < 0 ? -1 : texto.indexOf(quebra, inicio + 2);
    // If the header is the last line, the identification is empty, both codes read as 0 and the
    // comparison below decides. If its line has no line break after it, the rest of the text is
    // taken.
    const QString identificacao = inicio < 0 ? QString() : texto.mid(inicio + 2, fim < 0 ? -1 : fim - inicio - 2);
    const int franqArq = int(inteiroOuZero(campo(identificacao, 9, 9)));
    const int lojaArq = int(inteiroOuZero(campo(identificacao, 19, 9)));
    int franq = -1, loja = -1;
    // Failing to read the store's codes is handled like a difference: the operator is asked, and
    // the file is not silently accepted.
    if (!ObterDadosLoja(md, MDIdentity(md).iLOJ_CODIGO, franq, loja) || franq != franqArq || loja != lojaArq)
        return Untfuncoes::Confirmar(kDiverge + kImportar);
    return true;
}

// ---- Tax rates ----

void DesmembrarAliquota(const QString &codigo, QString &tipo, QString &aliquota)
{
    const QString c = codigo.trimmed();
    tipo.clear();
    aliquota = QStringLiteral("0");
    if (c.isEmpty())
        return;
    const QChar p = c.at(0).toUpper();
    if (p.isDigit()) {
        tipo = QStringLiteral("T");
        aliquota = QString(c).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (p == u'F' || p == u'I' || p == u'N') {
        tipo = QString(p);
    }
}

namespace {

// Reasons a file is refused before anything is applied, told to the operator.
void recusar(TMDCore &md, const QString &nome, const QString &motivo)
{
    log(md, nome + QStringLiteral(": ") + motivo);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O arquivo de atualização %1 não foi aplicado: %2").arg(nome, motivo));
}

const QString kCortado = QStringLiteral("o arquivo está incompleto (cortado). Ele será aplicado quando chegar inteiro.");

// How an update file of the exchange folder was read.
enum class Leitura
{
    Lido,       // whole, opening with one of its sections
    Descartado, // opens with no section of its kind: told and deleted
    Cortado,    // cut short: told and kept until it comes whole
};

// Reads the update file at `caminho` and checks its first line against the sections of its kind.
Leitura lerAtualizacao(TMDCore &md, const QString &caminho, const QStringList &secoes, const QString &tipoSecao, Arquivo &a)
{
    const QString nome = QFileInfo(caminho).fileName();
    a = LerArquivo(caminho);
    if (!PrimeiraLinhaValida(a.linhas, secoes)) {
        recusar(md, nome, QStringLiteral("não começa com %1; foi descartado.").arg(tipoSecao));
        (void)apagar(md, caminho);
        return Leitura::Descartado;
    }
    // Reached only when the opening section is right. A missing final newline then means the end
    // of the file has not come yet, so it is kept for a later run.
    if (!a.completo) {
        recusar(md, nome, kCortado);
        return Leitura::Cortado;
    }
    return Leitura::Lido;
}

// Reads the records of the one section of an update file, each by `ler` (false with the reason
// when the line cannot be read: the file is refused, nothing written). Empty when every record
// was read; otherwise what the update answers: true for a file discarded, false for one missing,
// cut short or refused.
std::optional<bool> lerRegistros(TMDCore &md, const QString &caminho, const QString &secao, const QString &tipoSecao,
                                 const std::function<bool(const QString &linha, QString &motivo)> &ler)
{
    // No file is the ordinary case, so nothing is logged or shown.
    if (!QFile::exists(caminho))
        return false;
    Arquivo a;
    switch (lerAtualizacao(md, caminho, {QLatin1Char('|') + secao + QLatin1Char('|')}, tipoSecao, a)) {
    case Leitura::Descartado:
        return true;
    case Leitura::Cortado:
        return false;
    case Leitura::Lido:
        break;
    }
    QString atual;
    for (int i = 0; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas.at(i);
        // The order of the tests matters: CabecalhoSecao updates atual when the line is a header,
        // and the last test then compares the section in force. Lines under other sections are
        // skipped without being read.
        if (LinhaEmBranco(l) || CabecalhoSecao(l, atual) || atual != secao)
            continue;
        QString motivo;
        if (!ler(l, motivo)) {
            // The number shown is the line's position in the file, counted from 1 with headers and
            // blank lines included, so the operator can find it in an editor.
            recusar(md, QFileInfo(caminho).fileName(), QStringLiteral("linha %1: ").arg(i + 1) + motivo);
            return false;
        }
    }
    return std::nullopt;
}

} // namespace

// All records are parsed into memory before the transaction opens, so one bad line refuses the
// file with nothing written. After that, a failed statement returns before confirmar and the file
// stays for another attempt.
bool SincAtuaAliquota(TMDCore &md, int loja, const QString &franquia, const QString &codLoja, Progresso *p)
{
    const QString nome = NomeArquivoAliquota(codLoja, franquia);
    const QString caminho = QDir(MDIdentity(md).sCFG_PATHSINC).filePath(nome);
    struct Registro
    {
        int produto;
        QString tipo, aliquota;
        Currency valor;
    };
    QList<Registro> registros;
    const std::optional<bool> fim =
        lerRegistros(md, caminho, QStringLiteral("ALIQUOTA"), QStringLiteral("a seção de alíquotas"), [&registros](const QString &l, QString &motivo) {
            qint64 produto = 0;
            Registro r;
            if (!inteiro(campo(l, 1, 6), produto)) {
                motivo = QStringLiteral("código de produto inválido.");
                return false;
            }
            r.produto = int(produto);
            // Column 7 lies between the two fields and is not read. The rate comes back with a
            // point, the form that decimal needs.
            DesmembrarAliquota(campo(l, 8, 5), r.tipo, r.aliquota);
            if (!decimal(r.aliquota, r.valor)) {
                motivo = QStringLiteral("alíquota inválida.");
                return false;
            }
            registros << r;
            return true;
        });
    if (fim)
        return *fim;
    Andamento andamento(p, QStringLiteral("Sincronismo - Atualização de Alíquota"), QStringLiteral("Atualização de Alíquota"));
    andamento.status(QStringLiteral("Atualizando o cadastro de alíquota"));
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // The setting is written in the same transaction as the rates, so one is not confirmed without
    // the other. A section with no records leaves it alone, yet the file is still consumed and
    // logged with a count of 0.
    if (!registros.isEmpty()) {
        andamento.status(QStringLiteral("Atualizando a configuração de alíquota"));
        if (!gravarConfig(md, tr.componente(), MDIdentity(md).iLOJ_CODIGO, QStringLiteral("CFG_SINCALIQUOTA"), QStringLiteral("S")))
            return false;
    }
    for (int i = 0; i < registros.size(); ++i) {
        const Registro &r = registros.at(i);
        andamento.linha(i + 1, int(registros.size()) + 1);
        // A code not found in the table simply matches no row and does not stop the file. The
        // count logged at the end is therefore of records read, not of products changed.
        if (!executar(md, QStringLiteral("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = :A, PRO_ST = :S WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"),
                      {{"A", r.valor}, {"S", r.tipo}, {"L", loja}, {"P", r.produto}}))
            return false;
    }
    // The file is deleted only after this point. Deleted earlier, it would be lost if a statement
    // failed; if the deletion itself fails, applying the file again sets the same values.
    tr.confirmar();
    (void)apagar(md, caminho);
    if (!registros.isEmpty())
        recarregarConfig(md);
    log(md, QStringLiteral("%1 aplicado: %2 alíquota(s).").arg(nome).arg(registros.size()));
    return true;
}

// ---- Stock ----

bool SincAtuaEstoque(TMDCore &md, int codLojaSite, int franquia, Progresso *p)
{
    const QString nome = NomeArquivoEstoque(QString::number(codLojaSite), QString::number(franquia));
    const QString caminho = QDir(MDIdentity(md).sCFG_PATHSINC).filePath(nome);
    struct Registro
    {
        int item;
        Currency qtde;
    };
    QList<Registro> registros;
    const std::optional<bool> fim = lerRegistros(md, caminho, QStringLiteral("ESTPOSICAO"), QStringLiteral("a seção de posição de estoque"),
                                                 [&registros](const QString &l, QString &motivo) {
                                                     qint64 item = 0;
                                                     Registro r{};
                                                     // The item is in columns 1 to 9 and the quantity in
                                                     // 11 to 20, with a decimal point. Unlike in the
                                                     // tax-rate file, a blank quantity refuses the file.
                                                     if (!inteiro(campo(l, 1, 9), item) || !decimal(campo(l, 11, 10), r.qtde)) {
                                                         motivo = QStringLiteral("item ou quantidade inválidos.");
                                                         return false;
                                                     }
                                                     r.item = int(item);
                                                     registros << r;
                                                     return true;
                                                 });
    if (fim)
        return *fim;
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    Andamento andamento(p, QStringLiteral("Sincronismo - Atualização de Estoque"), QStringLiteral("Atualização de Estoque"));
    andamento.status(QStringLiteral("Atualizando a posição de estoque"));
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // The items registered (in any store): others are skipped.
    QSet<int> itens;
    // The codes are loaded once into a set, so the loop needs no query for each record. If they
    // cannot be read the update stops, as an empty set would skip every item and still delete the
    // file.
    if (MDDatabase(md).ConsultarLinhas(QStringLiteral("SELECT DISTINCT ITE_CODIGO FROM CADITEMESTOQUE"), tr.componente(), {},
                                       [](const std::vector<FieldDef> &) {},
                                       [&itens](const FbLinha &r) { itens.insert(int(r.valor(0).asInteger())); })
        != TMDDatabase::rsOk)
        return false;
    int aplicados = 0;
    for (int i = 0; i < registros.size(); ++i) {
        const Registro &r = registros.at(i);
        andamento.linha(i + 1, int(registros.size()) + 1);
        if (!itens.contains(r.item))
            continue;
        // The position is replaced, not added to, so applying the same file twice leaves the same
        // quantity.
        if (!executar(md, QStringLiteral("UPDATE OR INSERT INTO ESTPOSICAODIAANT (LOJ_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (:L, :I, :Q) "
                                         "MATCHING (LOJ_CODIGO, ITE_CODIGO)"),
                      {{"L", loja}, {"I", r.item}, {"Q", r.qtde}}))
            return false;
        ++aplicados;
    }
    tr.confirmar();
    (void)apagar(md, caminho);
    log(md, QStringLiteral("%1 aplicado: %2 item(ns).").arg(nome).arg(aplicados));
    return true;
}

// ---- Promotions ----

namespace {

// Shared by all files of one run, so the lists shown after a later file also contain the codes
// found in earlier ones.
struct EstadoPromocao
{
    QStringList naoCadastrados, inativos;
};

// A product named by several options is listed once, in the order in which it was first met.
void juntar(QStringList &lista, const QString &codigo)
{
    if (!lista.contains(codigo))
        lista << codigo;
}

// One promotion file in its transaction. 1 applied, 0 failed (rolled back, kept), -1 refused.
// The run's two product lists for the operator, when not empty (they grow over the run's files).
void mostrarListasPromocao(const EstadoPromocao &e)
{
    if (!e.naoCadastrados.isEmpty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Existem produtos no Sincronismo de Promoção, que não estão cadastrados. Verifique! Código(s): ")
                                           + e.naoCadastrados.join(QStringLiteral(" | ")));
    if (!e.inativos.isEmpty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Existem produtos no Sincronismo de Promoção, que estão Inativos. Verifique! Código(s): ")
                                           + e.inativos.join(QStringLiteral(" | ")));
}

// Goes through the file once, with secao deciding how each line is read. A section header loads
// the keys already in the database, which then choose between UPDATE and INSERT for its lines. Any
// return of 0 comes before confirmar, so the file is applied whole or not at all. manter tells
// whether an applied file must stay in the folder.
int aplicarPromocao(TMDCore &md, int loja, const QString &caminho, EstadoPromocao &e, Andamento &andamento, bool &manter)
{
    const QString nome = QFileInfo(caminho).fileName();
    Arquivo a;
    switch (lerAtualizacao(md, caminho, {QStringLiteral("|PROMOCAO|"), QStringLiteral("|OPCAO|"), QStringLiteral("|CUPOMPROMOCIONAL|")},
                           QStringLiteral("uma seção de promoção"), a)) {
    case Leitura::Descartado:
        // Different from 0 on purpose: the file is already deleted and there is nothing to retry,
        // so the caller goes on without counting a failure.
        return -1;
    case Leitura::Cortado:
        return 0;
    case Leitura::Lido:
        break;
    }
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    TMDDatabase &db = MDDatabase(md);
    // Empties the set before filling it, since chaves holds promotion keys in one section and
    // option keys in the next.
    auto conjunto = [&](const QString &sql, QSet<int> &s) {
        s.clear();
        return db.ConsultarLinhas(sql, tr.componente(), {{"L", loja}}, [](const std::vector<FieldDef> &) {},
                                  [&s](const FbLinha &r) { s.insert(int(r.valor(0).asInteger())); })
            == TMDDatabase::rsOk;
    };
    QSet<int> chaves;
    QHash<int, bool> produtos; // code -> active
    QSet<int> opcoes;
    QList<int> comCupom;
    manter = false;
    QString secao;
    for (int i = 0; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas.at(i);
        andamento.linha(i + 1, int(a.linhas.size()));
        if (LinhaEmBranco(l))
            continue;
        if (CabecalhoSecao(l, secao)) {
            bool ok = true;
            if (secao == QLatin1String("PROMOCAO")) {
                andamento.status(QStringLiteral("Atualizando o cadastro de promoção"));
                ok = conjunto(QStringLiteral("SELECT PRM_CONTROLE FROM CADPROMOCAO WHERE LOJ_CODIGO = :L"), chaves);
            } else if (secao == QLatin1String("OPCAO")) {
                andamento.status(QStringLiteral("Atualizando o cadastro de opção de promoção"));
                ok = conjunto(QStringLiteral("SELECT POP_CONTROLE FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = :L"), chaves);
                produtos.clear();
                ok = ok
                  && db.ConsultarLinhas(QStringLiteral("SELECT PRO_CODIGO, PRO_ATIVO FROM CADPRODUTO WHERE LOJ_CODIGO = :L"), tr.componente(),
                                        {{"L", loja}}, [](const std::vector<FieldDef> &) {},
                                        [&produtos](const FbLinha &r) {
                                            produtos.insert(int(r.valor(0).asInteger()), r.valor(1).asString().trimmed() == QLatin1String("S"));
                                        })
                         == TMDDatabase::rsOk;
            } else if (secao == QLatin1String("CUPOMPROMOCIONAL")) {
                andamento.status(QStringLiteral("Atualizando o cadastro de cupom promocional"));
                // Read when the coupon section starts and not at the beginning, so that options
                // written by an earlier section of this same file are found.
                ok = conjunto(QStringLiteral("SELECT POP_CONTROLE FROM CADPROMOCAOOPCAO WHERE LOJ_CODIGO = :L"), opcoes);
            }
            if (!ok)
                return 0;
            continue;
        }
        auto numero = [&](int ini, int tam, qint64 &v) {
            if (inteiro(campo(l, ini, tam), v))
                return true;
            recusar(md, nome, QStringLiteral("linha %1: número inválido.").arg(i + 1));
            return false;
        };
        // For references to other records: blank, unreadable, zero or negative all become NULL, so
        // no row points to code 0.
        auto positivoOuNulo = [&](int ini, int tam) {
            const qint64 v = inteiroOuZero(campo(l, ini, tam));
            return v >= 1 ? SqlValue(v) : SqlValue();
        };
        if (secao == QLatin1String("PROMOCAO")) {
            qint64 prm = 0;
            if (!numero(1, 6, prm))
                return 0;
            SqlValue ini = data(campo(l, 117, 8)), fim = data(campo(l, 125, 8));
            // The operator is told, but the promotion is still written, with NULL in place of the
            // bad date.
            if (ini.isNull() || fim.isNull())
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data Inválida."));
            SqlParams par{{"L", loja}, {"C", prm}, {"A", campo(l, 16, 1)}, {"N", campo(l, 17, 100).trimmed()}, {"I", ini}, {"F", fim}};
            static const char *dias[] = {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};
            // Columns 133 to 140 hold one flag each: D1 is column 133 and goes to PRM_DOM, D7 is
            // column 139 and goes to PRM_SAB, and D8 is column 140 and goes to PRM_FERIADO.
            for (int d = 0; d < 8; ++d)
                par.emplace_back(QString::fromLatin1(dias[d]), campo(l, 133 + d, 1));
            const QString sql = chaves.contains(int(prm))
                                  ? QStringLiteral("UPDATE CADPROMOCAO SET PRM_ATIVO = :A, PRM_NOME = :N, PRM_DTINI = :I, PRM_DTVAL = :F, "
                                                   "PRM_DOM = :D1, PRM_SEG = :D2, PRM_TER = :D3, PRM_QUA = :D4, PRM_QUI = :D5, PRM_SEX = :D6, "
                                                   "PRM_SAB = :D7, PRM_FERIADO = :D8 WHERE LOJ_CODIGO = :L AND PRM_CONTROLE = :C")
                                  : QStringLiteral("INSERT INTO CADPROMOCAO (LOJ_CODIGO, PRM_CONTROLE, PRM_ATIVO, PRM_NOME, PRM_DTINI, PRM_DTVAL, "
                                                   "PRM_DOM, PRM_SEG, PRM_TER, PRM_QUA, PRM_QUI, PRM_SEX, PRM_SAB, PRM_FERIADO) "
                                                   "VALUES (:L, :C, :A, :N, :I, :F, :D1, :D2, :D3, :D4, :D5, :D6, :D7, :D8)");
            if (!executar(md, sql, par))
                return 0;
        } else if (secao == QLatin1String("OPCAO")) {
            qint64 pop = 0, pro = 0;
            if (!numero(1, 9, pop))
                return 0;
            const QString campoPro = campo(l, 125, 9).trimmed();
            // A blank product is allowed and leaves pro at 0, meaning an option without a product.
            // Text that is not a number refuses the file.
            if (!campoPro.isEmpty() && !numero(125, 9, pro))
                return 0;
            const bool cadastrado = produtos.contains(int(pro));
            if (!cadastrado && pro != 0)
                juntar(e.naoCadastrados, QString::number(pro));
            else if (cadastrado && !produtos.value(int(pro)))
                juntar(e.inativos, QString::number(pro));
            // The code goes to one of two columns. If 55 is registered, PRO_CODIGO gets 55 and the
            // other is NULL; if it is not, POP_CODPRODUTONCAD keeps 55 until
            // AtualizarProdutosOpcoes can move it; with no product both are NULL. An inactive
            // product counts as registered.
            const SqlValue proCodigo = cadastrado && pro >= 1 ? SqlValue(pro) : SqlValue();
            const SqlValue naoCad = !cadastrado && pro != 0 ? SqlValue(pro) : SqlValue();
            const SqlParams par{{"L", loja}, {"C", pop}, {"PRM", positivoOuNulo(10, 6)}, {"D", campo(l, 25, 100).trimmed()},
                                {"P", proCodigo}, {"NC", naoCad}};
            const QString sql = chaves.contains(int(pop))
                                  ? QStringLiteral("UPDATE CADPROMOCAOOPCAO SET POP_DESCRICAO = :D, PRM_CONTROLE = :PRM, PRO_CODIGO = :P, "
                                                   "POP_CODPRODUTONCAD = :NC WHERE LOJ_CODIGO = :L AND POP_CONTROLE = :C")
                                  : QStringLiteral("INSERT INTO CADPROMOCAOOPCAO (LOJ_CODIGO, POP_CONTROLE, PRM_CONTROLE, POP_DESCRICAO, PRO_CODIGO, "
                                                   "POP_CODPRODUTONCAD) VALUES (:L, :C, :PRM, :D, :P, :NC)");
            if (!executar(md, sql, par))
                return 0;
        } else if (secao == QLatin1String("CUPOMPROMOCIONAL")) {
            qint64 cup = 0;
            if (!numero(1, 9, cup))
                return 0;
            const SqlValue prm = positivoOuNulo(10, 6), pop = positivoOuNulo(16, 9);
            DataSetPtr ds;
            if (db.Consultar(QStringLiteral("SELECT 1 FROM CADPROMOCAOCUPOM WHERE LOJ_CODIGO = :L AND CUP_CONTROLE = :C"), ds, tr.componente(),
                             {{"L", loja}, {"C", cup}})
                != TMDDatabase::rsOk)
                return 0;
            const SqlParams par{{"L", loja}, {"C", cup}, {"PRM", prm}, {"POP", pop}, {"COD", campo(l, 25, 20).trimmed()},
                                {"CAN", campo(l, 45, 1)}, {"CON", campo(l, 46, 1)}};
            if (!ds->IsEmpty()) {
                // The UPDATE does not touch CUP_CONSUMIDO, so a coupon already used here is not
                // reset by a file that comes again. Its parameter must stay last in par, because
                // the last one is cut off for this statement.
                if (!executar(md, QStringLiteral("UPDATE CADPROMOCAOCUPOM SET CUP_CODIGO = :COD, PRM_CONTROLE = :PRM, POP_CONTROLE = :POP, "
                                                 "CUP_CANCELADO = :CAN WHERE LOJ_CODIGO = :L AND CUP_CONTROLE = :C"),
                              SqlParams(par.begin(), par.end() - 1)))
                    return 0;
            } else if (!pop.isNull() && opcoes.contains(int(pop.asInteger()))) {
                if (!executar(md, QStringLiteral("INSERT INTO CADPROMOCAOCUPOM (LOJ_CODIGO, CUP_CONTROLE, PRM_CONTROLE, POP_CONTROLE, CUP_CODIGO, "
                                                 "CUP_CANCELADO, CUP_CONSUMIDO) VALUES (:L, :C, :PRM, :POP, :COD, :CAN, :CON)"),
                              par))
                    return 0;
                // Only promotions that gained a new coupon are gathered, each once, for the
                // statement after the loop. A coupon that was merely updated does not count.
                if (!prm.isNull() && !comCupom.contains(int(prm.asInteger())))
                    comCupom << int(prm.asInteger());
            } else {
                manter = true; // its option has not arrived yet: the file is applied again later
            }
        }
    }
    mostrarListasPromocao(e);
    // Runs in batches to limit the parameters of one statement. With 1500 promotions the first
    // takes :P0 to :P1498 and the second just :P1499; j indexes the whole list, so names and
    // values stay paired. With an empty list the loop does not run, which avoids an empty IN ().
    for (int i = 0; i < comCupom.size(); i += 1499) {
        QStringList marcas;
        SqlParams par{{"L", loja}};
        for (int j = i; j < qMin<int>(i + 1499, int(comCupom.size())); ++j) {
            marcas << QStringLiteral(":P%1").arg(j);
            par.emplace_back(QStringLiteral("P%1").arg(j), comCupom.at(j));
        }
        if (!executar(md, QStringLiteral("UPDATE CADPROMOCAO SET PRM_DTULTIMPORTACAO = NULL WHERE LOJ_CODIGO = :L AND PRM_CONTROLE IN (")
                              + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      par))
            return 0;
    }
    tr.confirmar();
    // A kept file has been confirmed all the same. On the next run its existing rows go through
    // the UPDATE branches, and the waiting coupons are inserted once their options exist.
    if (!manter)
        (void)apagar(md, caminho);
    log(md, nome + (manter ? QStringLiteral(" aplicado (mantido: cupons aguardam suas opções).") : QStringLiteral(" aplicado.")));
    return 1;
}

} // namespace

// Files are applied in name order, each in its own transaction. If the second of three fails, the
// first stays applied, the third is not tried and the update time is not recorded. False is also
// the answer when there is no file at all.
bool SincAtuaPromocao(TMDCore &md, int loja, const QString &franquia, const QString &codLoja, Progresso *p)
{
    const QDir pasta(MDIdentity(md).sCFG_PATHSINC);
    const QStringList arquivos = pasta.entryList({MascaraPromocao(codLoja, franquia)}, QDir::Files, QDir::Name);
    if (arquivos.isEmpty())
        return false;
    Andamento andamento(p, QStringLiteral("Sincronismo - Atualização de Promoção"), QStringLiteral("Atualização de Promoção"));
    EstadoPromocao e;
    bool ok = true;
    for (int i = 0; i < arquivos.size(); ++i) {
        bool manter = false;
        if (aplicarPromocao(md, loja, pasta.filePath(arquivos.at(i)), e, andamento, manter) == 0) {
            ok = false;
            // Stopping here keeps later files from being applied over one that is still missing.
            if (i + 1 < arquivos.size())
                return false;
            // The last file failed: the products gathered are still shown and the run ends as a
            // complete one (the update time recorded), but the result stays false: that file was
            // rolled back and waits in the folder, and true would say the promotions are in.
            mostrarListasPromocao(e);
        }
    }
    {
        // The block ends this transaction before the settings are read again below. Failing to
        // record the time does not change the result, since the promotions were confirmed on their
        // own.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        if (gravarConfig(md, tr.componente(), MDIdentity(md).iLOJ_CODIGO, QStringLiteral("CFG_DATAHORAULTIATUAPROM"), agora()))
            tr.confirmar();
    }
    recarregarConfig(md);
    return ok;
}

// Completes what the option section left open: once a product has been registered, its code moves
// from the waiting column to PRO_CODIGO and the waiting column is cleared in the same statement.
// Options whose product is still unknown are not touched, so it can be run again at no cost.
bool AtualizarProdutosOpcoes(TMDCore &md, int loja)
{
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPROMOCAOOPCAO O SET O.PRO_CODIGO = O.POP_CODPRODUTONCAD, O.POP_CODPRODUTONCAD = NULL "
                                                     "WHERE O.LOJ_CODIGO = :L AND O.POP_CODPRODUTONCAD IS NOT NULL AND EXISTS "
                                                     "(SELECT 1 FROM CADPRODUTO P WHERE P.LOJ_CODIGO = O.LOJ_CODIGO AND P.PRO_CODIGO = O.POP_CODPRODUTONCAD)"),
                                      0, TMDDatabase::ibtPrincipal, {{"L", loja}})
        == TMDDatabase::rsOk;
}

} // namespace AtualizacaoTabelas
