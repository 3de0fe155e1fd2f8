#include "sale/delivery/ImportacaoTrade.h"

#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace ImportacaoTrade {

namespace {

// The two alphabets of the line coding (same length, each character once).
const QString kPlano = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
const QString kCodificado = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNMmnbvcxzlkjhgfdsapoiuytrewq5820647391");
// The digest's four groups of eight hexadecimal digits, in the order the check line holds them.
constexpr int kOrdemGrupos[4] = {2, 0, 3, 1};
// A trade file of a whole city stays far below this.
constexpr qint64 kTamanhoMaximo = 32 * 1024 * 1024;

QString trocar(const QString &linha, const QString &de, const QString &para)
{
    QString r = linha;
    for (QChar &c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return r;
}

// The characters the digest keeps: letters, digits, blanks, line feeds and a few marks.
QString filtrar(const QString &texto)
{
    static const QString marcas = QStringLiteral(";.,-/:");
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('\n') || marcas.contains(c))
            r.append(c);
    return r.trimmed();
}

QString digest(const QStringList &linhas)
{
    const QString hex = QString::fromLatin1(
        QCryptographicHash::hash(filtrar(linhas.join(QLatin1Char('\n'))).toLatin1(), QCryptographicHash::Md5).toHex()).toUpper();
    QString r;
    for (int g : kOrdemGrupos)
        r += hex.mid(g * 8, 8);
    return r;
}

// The file's lines in the Windows code page, without their line ends; false when unreadable.
bool lerLinhas(const QString &arquivo, QStringList &linhas, QString &erro)
{
    QFile f(arquivo);
    if (!f.exists()) {
        erro = QStringLiteral("Arquivo não encontrado: %1").arg(arquivo);
        return false;
    }
    if (f.size() > kTamanhoMaximo) {
        erro = QStringLiteral("O arquivo %1 é grande demais para um arquivo de trade.").arg(arquivo);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    // Never more than the cap, even from a file that grew since its size was looked at.
    const QByteArray dados = f.read(kTamanhoMaximo + 1);
    if (dados.size() > kTamanhoMaximo) {
        erro = QStringLiteral("O arquivo %1 é grande demais para um arquivo de trade.").arg(arquivo);
        return false;
    }
    const QString texto = QString::fromLatin1(dados);
    linhas = texto.split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Blank lines at the end are no lines of the file.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    return true;
}

// A house number of the stretch: 0 when the field is no number.
int numeroCasa(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}$"));
    return re.match(texto).hasMatch() ? texto.toInt() : 0;
}

// A fee with a decimal comma or point, up to four decimals, never negative.
bool valorTaxa(const QString &texto, Currency &valor)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}([.,]\\d{1,4})?$"));
    if (!re.match(texto).hasMatch())
        return false;
    bool ok = false;
    QString t = texto;
    valor = Currency::fromString(t.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok;
}

// One data line decoded into `l`; an empty text when it is well formed, else why not. A line
// without a postal code or a street carries no stretch: `pular` tells it is left out.
QString lerCampos(const QString &plano, Linha &l, bool &pular)
{
    pular = false;
    QStringList c = plano.split(QLatin1Char(';'));
    // A line may end with the separator.
    while (c.size() > 9 && c.last().trimmed().isEmpty())
        c.removeLast();
    for (QString &s : c)
        s = s.trimmed();
    if (c.value(0).isEmpty() || c.value(1).isEmpty()) {
        pular = true;
        return {};
    }
    if (c.size() != 9)
        return QStringLiteral("esperados 9 campos separados por \";\", encontrados %1").arg(c.size());
    QString cep = c[0];
    cep.remove(QLatin1Char('-'));
    // A postal code of other than eight digits would be cut into another street's code (its first
    // five and last three characters), moving customers to a street they do not live in.
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    if (!oitoDigitos.match(cep).hasMatch())
        return QStringLiteral("CEP inválido (\"%1\")").arg(c[0]);
    l.LGR_CEP = cep.left(5) + QLatin1Char('-') + cep.right(3);
    l.LGR_LOGRADOURO = c[1].left(40);
    l.LGR_INFERIOR = numeroCasa(c[2]);
    l.LGR_SUPERIOR = numeroCasa(c[3]);
    l.REG_NOME = c[4].left(20);
    l.CID_NOME = c[5].left(30);
    l.CID_UF = c[6].left(2).toUpper();
    l.TPL_DESCRICAO = c[7].left(5);
    // A negative fee would pay the customer for the delivery.
    if (!valorTaxa(c[8], l.TXE_VALOR))
        return QStringLiteral("taxa de entrega inválida (\"%1\")").arg(c[8]);
    return {};
}

// The codes of one registration: those of the store read at the start, those given by the import,
// and the next free one (the store's counter of the code column kept above every code in use).
class Codigos
{
public:
    Codigos(int loja, const char *campo) : m_loja(loja), m_campo(QString::fromLatin1(campo)) {}
    void conhecer(const QString &chave, int codigo)
    {
        if (!m_porChave.contains(chave))
            m_porChave.insert(chave, codigo);
        m_maior = std::max(m_maior, codigo);
    }
    void conhecerCodigo(int codigo) { m_maior = std::max(m_maior, codigo); }
    // The code of the key; `novo` tells whether it was just given. -1 when no code could be drawn.
    int codigo(const QString &chave, bool &novo)
    {
        novo = false;
        const auto it = m_porChave.constFind(chave);
        if (it != m_porChave.constEnd())
            return it.value();
        int c = MDCounters->GerarControle(m_loja, m_campo);
        if (c >= 0 && c <= m_maior)
            c = MDCounters->GerarControle(m_loja, m_campo, m_maior + 1);
        if (c < 0)
            return -1;
        novo = true;
        m_maior = std::max(m_maior, c);
        m_porChave.insert(chave, c);
        return c;
    }

private:
    int m_loja;
    QString m_campo;
    QHash<QString, int> m_porChave;
    int m_maior = 0;
};

QString chaveLogradouro(const QString &cep, qint64 inferior, qint64 superior)
{
    return cep + QLatin1Char('|') + QString::number(inferior) + QLatin1Char('|') + QString::number(superior);
}

bool carregar(const QString &sql, int loja, const std::function<void(const DataSet &)> &linha)
{
    DataSetPtr ds;
    const SqlParams p = sql.contains(QLatin1String(":LOJ")) ? SqlParams{{"LOJ", loja}} : SqlParams{};
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        linha(*ds);
    return true;
}

} // namespace

QString DecriptTrade(const QString &linha)
{
    return trocar(linha, kCodificado, kPlano);
}

QString EncriptTrade(const QString &linha)
{
    return trocar(linha, kPlano, kCodificado);
}

QString LinhaVerificacao(const QStringList &linhas)
{
    return QStringLiteral("key:") + digest(linhas);
}

QByteArray MontarArquivo(const QStringList &linhas)
{
    QByteArray r;
    for (const QString &l : linhas)
        r += EncriptTrade(l).toLatin1() + "\r\n";
    r += EncriptTrade(LinhaVerificacao(linhas)).toLatin1() + "\r\n";
    return r;
}

bool ValidarArquivoMD5(const QString &arquivo)
{
    QStringList linhas;
    QString erro;
    if (!lerLinhas(arquivo, linhas, erro) || linhas.size() < 2)
        return false;
    QStringList planas;
    for (const QString &l : linhas)
        planas << DecriptTrade(l);
    const QString chave = planas.takeLast();
    if (!chave.startsWith(QLatin1String("key:")))
        return false;
    return chave.mid(4).toUpper().trimmed() == digest(planas);
}

bool LerArquivo(const QString &arquivo, std::vector<Linha> &linhas, QString &erro)
{
    linhas.clear();
    QStringList brutas;
    if (!lerLinhas(arquivo, brutas, erro))
        return false;
    if (brutas.size() < 2 || !DecriptTrade(brutas.last()).startsWith(QLatin1String("key:"))) {
        erro = QStringLiteral("A última linha do arquivo não é a linha de verificação (key:).");
        return false;
    }
    // The check line is checked before anything is read: a file cut short or changed on its way
    // would otherwise be imported, and every street it no longer lists turned inactive.
    if (!ValidarArquivoMD5(arquivo)) {
        erro = QStringLiteral("A linha de verificação não confere com o conteúdo do arquivo: o arquivo está incompleto ou foi alterado.");
        return false;
    }
    std::vector<Linha> lidas;
    // Line 1 is the header; the last one the check line.
    for (qsizetype i = 1; i + 1 < brutas.size(); ++i) {
        const int numero = int(i + 1);
        const QString plano = DecriptTrade(brutas.at(i));
        // An empty line inside the checked lines is refused rather than read as the file's end:
        // the lines after it would be left out, and every street they list turned inactive, while
        // the import reported success.
        if (plano.trimmed().isEmpty()) {
            erro = QStringLiteral("Linha %1: linha vazia no meio do arquivo.").arg(numero);
            return false;
        }
        if (plano.startsWith(QLatin1String("key:")))
            continue;
        Linha l;
        l.numero = numero;
        bool pular = false;
        const QString motivo = lerCampos(plano, l, pular);
        if (!motivo.isEmpty()) {
            erro = QStringLiteral("Linha %1: %2.").arg(numero).arg(motivo);
            return false;
        }
        if (!pular)
            lidas.push_back(l);
    }
    linhas = std::move(lidas);
    return true;
}

bool ImportarTrade(int loja, const std::vector<Linha> &linhas, Resultado &r, QString &erro, const Andamento &andamento)
{
    r = Resultado{};
    auto etapa = [&](const QString &t) {
        if (andamento.etapa)
            andamento.etapa(t);
    };
    auto falha = [&](const QString &o_que) {
        erro = QStringLiteral("Falha na gravação: %1.").arg(o_que);
        MDLogs->GravarLogTXT(QStringLiteral("Importação de trade de delivery: ") + erro);
        return false;
    };
    const quint8 c = TMDDatabase::ibtPrincipal;
    TransacaoEscopo tr(*MDDatabase, c);

    etapa(QStringLiteral("Etapa 02 - Gravando dados de importação"));
    Codigos taxas(loja, "TXE_CODIGO"), cidades(loja, "CID_CODIGO"), tipos(loja, "TPL_CODIGO"), regioes(loja, "REG_CODIGO"),
        logradouros(loja, "LGR_CODIGO");
    // A value-only fee of the store already registered with the same value is the fee of the file.
    if (!carregar(QStringLiteral("SELECT TXE_CODIGO, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL FROM CADTAXAENTREGA "
                                 "WHERE LOJ_CODIGO = :LOJ ORDER BY TXE_CODIGO"),
                  loja, [&](const DataSet &d) {
                      const int cod = int(d.FieldByName(QStringLiteral("TXE_CODIGO")).asInteger());
                      if (flagS(d.FieldByName(QStringLiteral("TXE_TRABVALOR"))) && !flagS(d.FieldByName(QStringLiteral("TXE_TRABPERCENTUAL"))))
                          taxas.conhecer(QString::number(d.FieldByName(QStringLiteral("TXE_VALOR")).asCurrency().raw()), cod);
                      else
                          taxas.conhecerCodigo(cod);
                  })
        || !carregar(QStringLiteral("SELECT CID_CODIGO, CID_NOME FROM CADCIDADE ORDER BY CID_CODIGO"), loja,
                     [&](const DataSet &d) {
                         cidades.conhecer(d.FieldByName(QStringLiteral("CID_NOME")).asString(),
                                          int(d.FieldByName(QStringLiteral("CID_CODIGO")).asInteger()));
                     })
        || !carregar(QStringLiteral("SELECT TPL_CODIGO, TPL_DESCRICAO FROM CADTIPOLOGRADOURO WHERE LOJ_CODIGO = :LOJ ORDER BY TPL_CODIGO"),
                     loja,
                     [&](const DataSet &d) {
                         tipos.conhecer(d.FieldByName(QStringLiteral("TPL_DESCRICAO")).asString(),
                                        int(d.FieldByName(QStringLiteral("TPL_CODIGO")).asInteger()));
                     })
        || !carregar(QStringLiteral("SELECT REG_CODIGO, REG_NOME FROM CADREGIAO WHERE LOJ_CODIGO = :LOJ ORDER BY REG_CODIGO"), loja,
                     [&](const DataSet &d) {
                         regioes.conhecer(d.FieldByName(QStringLiteral("REG_NOME")).asString(),
                                          int(d.FieldByName(QStringLiteral("REG_CODIGO")).asInteger()));
                     })
        || !carregar(QStringLiteral("SELECT LGR_CODIGO, LGR_CEP, LGR_INFERIOR, LGR_SUPERIOR FROM CADLOGRADOURO WHERE LOJ_CODIGO = :LOJ "
                                    "ORDER BY LGR_CODIGO"),
                     loja, [&](const DataSet &d) {
                         logradouros.conhecer(chaveLogradouro(d.FieldByName(QStringLiteral("LGR_CEP")).asString(),
                                                              d.FieldByName(QStringLiteral("LGR_INFERIOR")).asInteger(),
                                                              d.FieldByName(QStringLiteral("LGR_SUPERIOR")).asInteger()),
                                              int(d.FieldByName(QStringLiteral("LGR_CODIGO")).asInteger()));
                     }))
        return falha(QStringLiteral("leitura dos cadastros"));

    auto executar = [&](const QString &sql, const SqlParams &p) { return MDDatabase->ExecutarSQL(sql, 0, c, p) == TMDDatabase::rsOk; };

    // Fees: one row per value of the file.
    QHash<qint64, int> codigoTaxa;
    for (const Linha &l : linhas) {
        if (codigoTaxa.contains(l.TXE_VALOR.raw()))
            continue;
        bool novo = false;
        const int cod = taxas.codigo(QString::number(l.TXE_VALOR.raw()), novo);
        if (cod < 0)
            return falha(QStringLiteral("código da taxa de entrega"));
        if (!executar(QStringLiteral("UPDATE OR INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_VALOR, TXE_TRABVALOR, "
                                     "TXE_TRABPERCENTUAL, TXE_PERCENTUAL) VALUES (:LOJ, :COD, :VLR, 'S', 'N', 0) MATCHING (LOJ_CODIGO, TXE_CODIGO)"),
                      {{"LOJ", loja}, {"COD", cod}, {"VLR", l.TXE_VALOR}}))
            return falha(QStringLiteral("taxa de entrega da linha %1").arg(l.numero));
        codigoTaxa.insert(l.TXE_VALOR.raw(), cod);
        r.taxas += novo ? 1 : 0;
    }
    // Each region's fee: the lowest of its lines.
    QHash<QString, Currency> menorTaxa;
    for (const Linha &l : linhas) {
        auto it = menorTaxa.find(l.REG_NOME);
        if (it == menorTaxa.end())
            menorTaxa.insert(l.REG_NOME, l.TXE_VALOR);
        else if (l.TXE_VALOR < it.value())
            it.value() = l.TXE_VALOR;
    }
    if (!executar(QStringLiteral("UPDATE CADLOGRADOURO SET LGR_ATIVO = 'N' WHERE LOJ_CODIGO = :LOJ"), {{"LOJ", loja}}))
        return falha(QStringLiteral("desativação dos logradouros"));

    QSet<QString> cidadesGravadas, tiposGravados, regioesGravadas;
    int feito = 0;
    for (const Linha &l : linhas) {
        bool novo = false;
        const int cid = cidades.codigo(l.CID_NOME, novo);
        if (cid < 0)
            return falha(QStringLiteral("código da cidade"));
        r.cidades += novo ? 1 : 0;
        if (!cidadesGravadas.contains(l.CID_NOME)) {
            // A city already registered keeps its IBGE and country codes, which the tax files use.
            const QString sql = novo ? QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) "
                                                      "VALUES (:COD, :NOME, :UF, 0, '1058')")
                                     : QStringLiteral("UPDATE CADCIDADE SET CID_NOME = :NOME, CID_UF = :UF WHERE CID_CODIGO = :COD");
            if (!executar(sql, {{"COD", cid}, {"NOME", l.CID_NOME}, {"UF", l.CID_UF}}))
                return falha(QStringLiteral("cidade da linha %1").arg(l.numero));
            cidadesGravadas.insert(l.CID_NOME);
        }
        const int tpl = tipos.codigo(l.TPL_DESCRICAO, novo);
        if (tpl < 0)
            return falha(QStringLiteral("código do tipo de logradouro"));
        r.tipos += novo ? 1 : 0;
        if (!tiposGravados.contains(l.TPL_DESCRICAO)) {
            if (!executar(QStringLiteral("UPDATE OR INSERT INTO CADTIPOLOGRADOURO (LOJ_CODIGO, TPL_CODIGO, TPL_ATIVO, TPL_DESCRICAO) "
                                         "VALUES (:LOJ, :COD, 'S', :DESCR) MATCHING (LOJ_CODIGO, TPL_CODIGO)"),
                          {{"LOJ", loja}, {"COD", tpl}, {"DESCR", l.TPL_DESCRICAO}}))
                return falha(QStringLiteral("tipo de logradouro da linha %1").arg(l.numero));
            tiposGravados.insert(l.TPL_DESCRICAO);
        }
        const int reg = regioes.codigo(l.REG_NOME, novo);
        if (reg < 0)
            return falha(QStringLiteral("código da região"));
        r.regioes += novo ? 1 : 0;
        if (!regioesGravadas.contains(l.REG_NOME)) {
            // A region that cannot be written is told and the import goes on with the next steps
            // (its streets keep the region's code); it is not tried again for its other lines.
            if (!executar(QStringLiteral("UPDATE OR INSERT INTO CADREGIAO (LOJ_CODIGO, REG_CODIGO, REG_NOME, TXE_CODIGO) "
                                         "VALUES (:LOJ, :COD, :NOME, :TXE) MATCHING (LOJ_CODIGO, REG_CODIGO)"),
                          {{"LOJ", loja}, {"COD", reg}, {"NOME", l.REG_NOME}, {"TXE", codigoTaxa.value(menorTaxa.value(l.REG_NOME).raw())}})) {
                const QString texto = QStringLiteral("a região \"%1\" da linha %2 não foi gravada.").arg(l.REG_NOME).arg(l.numero);
                MDLogs->GravarLogTXT(QStringLiteral("Importação de trade de delivery: ") + texto);
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro Importação da Trade: ") + texto);
                ++r.regioesNaoGravadas;
            }
            regioesGravadas.insert(l.REG_NOME);
        }
        const int lgr = logradouros.codigo(chaveLogradouro(l.LGR_CEP, l.LGR_INFERIOR, l.LGR_SUPERIOR), novo);
        if (lgr < 0)
            return falha(QStringLiteral("código do logradouro"));
        r.logradouros += novo ? 1 : 0;
        if (!executar(QStringLiteral("UPDATE OR INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_ATIVO, TPL_CODIGO, LGR_LOGRADOURO, "
                                     "LGR_INFERIOR, LGR_SUPERIOR, LGR_CEP, REG_CODIGO) VALUES (:LOJ, :COD, 'S', :TPL, :NOME, :INF, :SUP, "
                                     ":CEP, :REG) MATCHING (LOJ_CODIGO, LGR_CODIGO)"),
                      {{"LOJ", loja}, {"COD", lgr}, {"TPL", tpl}, {"NOME", l.LGR_LOGRADOURO}, {"INF", l.LGR_INFERIOR},
                       {"SUP", l.LGR_SUPERIOR}, {"CEP", l.LGR_CEP}, {"REG", reg}}))
            return falha(QStringLiteral("logradouro da linha %1").arg(l.numero));
        if (andamento.progresso)
            andamento.progresso(++feito, int(linhas.size()));
    }

    etapa(QStringLiteral("Etapa 03 - Atualizando cadastro de clientes"));
    // The customers of a street the file no longer lists go to the listed street of the same postal
    // code whose range holds their number; the others keep theirs.
    static const QString novoLogradouro = QStringLiteral(
        "(SELECT FIRST 1 N.LGR_CODIGO FROM CADLOGRADOURO V JOIN CADLOGRADOURO N ON N.LOJ_CODIGO = V.LOJ_CODIGO "
        "AND N.LGR_CEP = V.LGR_CEP AND N.LGR_ATIVO = 'S' WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.LGR_CODIGO = C.LGR_CODIGO "
        "AND V.LGR_ATIVO = 'N' AND C.CLI_ENDNUM BETWEEN N.LGR_INFERIOR AND N.LGR_SUPERIOR ORDER BY N.LGR_CODIGO)");
    DataSetPtr mover;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADCLIENTE C WHERE C.LOJ_CODIGO = :LOJ AND ")
                                  + novoLogradouro + QStringLiteral(" IS NOT NULL"),
                              mover, c, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return falha(QStringLiteral("clientes"));
    r.clientes = int(mover->FieldByName(QStringLiteral("QTDE")).asInteger());
    if (r.clientes > 0
        && !executar(QStringLiteral("UPDATE CADCLIENTE C SET C.LGR_CODIGO = ") + novoLogradouro
                         + QStringLiteral(" WHERE C.LOJ_CODIGO = :LOJ AND ") + novoLogradouro + QStringLiteral(" IS NOT NULL"),
                     {{"LOJ", loja}}))
        return falha(QStringLiteral("atualização dos clientes"));
    tr.confirmar();
    MDLogs->GravarLogTXT(QStringLiteral("Importação de trade de delivery: %1 linha(s), %2 logradouro(s) novo(s), %3 cliente(s) atualizado(s).")
                             .arg(linhas.size())
                             .arg(r.logradouros)
                             .arg(r.clientes));
    return true;
}

} // namespace ImportacaoTrade
