#include "Bruto.h"

#include <QFile>
#include <algorithm>
#include <tuple>

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace Firebird;

namespace {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

// The raw statements work on a day of their own, so they never meet the program's sales.
QDate diaBruto()
{
    return QDate::currentDate().addDays(1);
}

// A message laid out as the statement describes it, filled by position.
class Mensagem
{
public:
    Mensagem(ThrowStatusWrapper &st, IStatement *s, bool entrada)
        : m_st(st), m_meta(entrada ? s->getInputMetadata(&st) : s->getOutputMetadata(&st)),
          m_buf(m_meta->getMessageLength(&st), 0)
    {
    }
    ~Mensagem() { m_meta->release(); }
    Mensagem(const Mensagem &) = delete;
    Mensagem &operator=(const Mensagem &) = delete;

    IMessageMetadata *meta() const { return m_meta; }
    unsigned char *dados() { return m_buf.data(); }

    void inteiro(unsigned i, qint64 v)
    {
        unsigned char *p = campo(i);
        switch (m_meta->getType(&m_st, i) & ~1u) {
        case SQL_SHORT: { const qint16 x = qint16(v); std::memcpy(p, &x, 2); break; }
        case SQL_LONG: { const qint32 x = qint32(v); std::memcpy(p, &x, 4); break; }
        default: std::memcpy(p, &v, 8); break;
        }
    }
    qint64 inteiro(unsigned i)
    {
        const unsigned char *p = m_buf.data() + m_meta->getOffset(&m_st, i);
        switch (m_meta->getType(&m_st, i) & ~1u) {
        case SQL_SHORT: { qint16 x; std::memcpy(&x, p, 2); return x; }
        case SQL_LONG: { qint32 x; std::memcpy(&x, p, 4); return x; }
        default: { qint64 x; std::memcpy(&x, p, 8); return x; }
        }
    }
    void data(unsigned i, ISC_DATE d) { std::memcpy(campo(i), &d, sizeof d); }
    void texto(unsigned i, const QByteArray &t)
    {
        unsigned char *p = campo(i);
        const unsigned short n = static_cast<unsigned short>(std::min<qsizetype>(t.size(), m_meta->getLength(&m_st, i)));
        std::memcpy(p, &n, 2);
        std::memcpy(p + 2, t.constData(), n);
    }

private:
    unsigned char *campo(unsigned i)
    {
        const short naoNulo = 0;
        std::memcpy(m_buf.data() + m_meta->getNullOffset(&m_st, i), &naoNulo, 2);
        return m_buf.data() + m_meta->getOffset(&m_st, i);
    }
    ThrowStatusWrapper &m_st;
    IMessageMetadata *m_meta;
    std::vector<unsigned char> m_buf;
};

// A statement prepared once with its input and output messages.
struct Instrucao
{
    IStatement *s;
    Mensagem in;
    Mensagem out;
    Instrucao(ThrowStatusWrapper &st, IAttachment *att, ITransaction *tra, const char *sql)
        : s(att->prepare(&st, tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA)), in(st, s, true), out(st, s, false)
    {
    }
    ~Instrucao() { s->release(); }
    // Every row fetched (at most `maximo` when not negative); the last one stays in `out`.
    int ler(ThrowStatusWrapper &st, ITransaction *tra, int maximo = -1)
    {
        IResultSet *rs = s->openCursor(&st, tra, in.meta(), in.dados(), out.meta(), 0);
        int n = 0;
        while ((maximo < 0 || n < maximo) && rs->fetchNext(&st, out.dados()) == IStatus::RESULT_OK)
            ++n;
        rs->close(&st);
        return n;
    }
    void executar(ThrowStatusWrapper &st, ITransaction *tra)
    {
        s->execute(&st, tra, in.meta(), in.dados(), nullptr, nullptr);
    }
};

} // namespace

struct Bruto::Impl
{
    IStatus *status = master()->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment *att = nullptr;
    ITransaction *tra = nullptr; // only while the statements are prepared; every operation has its own
    std::unique_ptr<Instrucao> produto, niveis, barras, item, venda, balcao, pesquisa, fechar, pagamento, contador, todos,
        niveisTodos;
    // The audit database of the bulk changes.
    IAttachment *attLog = nullptr;
    std::unique_ptr<Instrucao> auditoria;
    // The cash reports' aggregates; each takes the store, terminal, date and opening in the order
    // its pattern names them (L, P, D, A).
    std::vector<std::pair<std::unique_ptr<Instrucao>, const char *>> relatorio;
    ISC_DATE dia = 0;
    // The table map's statement and its parameters' names by position.
    std::unique_ptr<Instrucao> mapa;
    QStringList nomesMapa;
    // Statements of consulta(), by their text, with their parameters' names by position.
    std::vector<std::tuple<QString, std::unique_ptr<Instrucao>, QStringList>> consultas;
    // The SINTEGRA reads; each takes the store and the period as its pattern names them (L, I, F).
    std::vector<std::pair<std::unique_ptr<Instrucao>, const char *>> sintegra;
    // The SPED Fiscal and fiscal-book reads, the same way.
    std::vector<std::pair<std::unique_ptr<Instrucao>, const char *>> sped;

    std::unique_ptr<Instrucao> preparar(const char *sql) { return std::make_unique<Instrucao>(st, att, tra, sql); }
    // One short transaction, as the program's operation has: started, used, committed.
    ITransaction *iniciar() { return att->startTransaction(&st, 0, nullptr); }

    // The statements (prepared on first use) run over the period, one line of 126 characters
    // written per row read; the rows read.
    int lerEscrever(std::vector<std::pair<std::unique_ptr<Instrucao>, const char *>> &instrucoes,
                    const std::pair<const char *, const char *> *consultas, size_t n, const QDate &inicio, const QDate &fim,
                    const QString &arquivo)
    {
        if (instrucoes.empty()) {
            tra = iniciar();
            for (size_t k = 0; k < n; ++k)
                instrucoes.emplace_back(preparar(consultas[k].first), consultas[k].second);
            tra->commit(&st);
            tra = nullptr;
        }
        auto data = [](const QDate &x) {
            return master()->getUtilInterface()->encodeDate(unsigned(x.year()), unsigned(x.month()), unsigned(x.day()));
        };
        ITransaction *t = iniciar();
        int linhas = 0;
        for (auto &[instrucao, padrao] : instrucoes) {
            for (unsigned i = 0; padrao[i]; ++i) {
                switch (padrao[i]) {
                case 'L': instrucao->in.inteiro(i, 1); break;
                case 'I': instrucao->in.data(i, data(inicio)); break;
                default: instrucao->in.data(i, data(fim)); break;
                }
            }
            linhas += instrucao->ler(st, t);
        }
        t->commit(&st);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        const QByteArray linha = QByteArray(126, '0') + "\r\n";
        QByteArray tudo;
        tudo.reserve(linha.size() * linhas);
        for (int i = 0; i < linhas; ++i)
            tudo += linha;
        f.write(tudo);
        return linhas;
    }
};

namespace {

IAttachment *anexar(ThrowStatusWrapper &st, const QString &arquivo)
{
    IProvider *prov = master()->getDispatcher();
    IXpbBuilder *dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *att = prov->attachDatabase(&st, arquivo.toUtf8().constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    prov->release();
    return att;
}

} // namespace

Bruto::Bruto(const QString &arquivo) : d(std::make_unique<Impl>())
{
    d->att = anexar(d->st, arquivo);
    d->tra = d->att->startTransaction(&d->st, 0, nullptr);
    d->produto = d->preparar(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMAGEM, P.PRO_ATIVO, P.PRO_ACOMPANHAMENTO, "
        "P.PRO_CODIGOPRINCIPAL, R.PRO_CODBARRA, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, R.DPI_CODIGO, "
        "R.PRO_PRIORIDADE, R.PRO_COMBINACAO, "
        "(SELECT FIRST 1 1 FROM CADPRODUTO S WHERE S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO "
        "AND S.PRO_ATIVO = 'S'), "
        "(SELECT T.TRP_CODIGO FROM RELTRPPRODUTO T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND T.PRO_CODIGO = P.PRO_CODIGO "
        "AND T.TPP_SEQUENCIA = 1) FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
        "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = ? AND P.PRO_CODIGO = ?");
    d->niveis = d->preparar("SELECT PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = ? "
                            "AND PRO_CODIGO = ? AND PNI_ATIVO = 'S' ORDER BY PNI_NIVEL");
    d->barras = d->preparar("SELECT PRO_CODIGO FROM RCADPRODUTO WHERE LOJ_CODIGO = ? AND PRO_CODBARRA = ?");
    d->item = d->preparar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, "
                          "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_CANCELADO) VALUES (1, ?, ?, ?, ?, 1, 1, 4.5, 'N')");
    d->venda = d->preparar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, "
                           "VEN_TIPOVENDA, VEN_SITUACAO, VEN_CF) VALUES (1, ?, ?, 3, 1, 1, 'A', 'N')");
    d->balcao = d->preparar("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE) "
                            "VALUES (1, ?, ?, ?)");
    // The rows a screen shows whose description begins with the text in any case, through the
    // store's index of the upper-cased description.
    d->pesquisa = d->preparar("SELECT FIRST 50 PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 "
                              "AND UPPER(PRO_DESCRICAO) STARTING WITH UPPER(CAST(? AS VARCHAR(100))) "
                              "ORDER BY UPPER(PRO_DESCRICAO)");
    d->todos = d->preparar("SELECT PRO_CODIGO, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 ORDER BY 2, 1");
    d->niveisTodos = d->preparar(
        "SELECT N.PRO_CODIGO, P.PRO_DESCRICAO, N.PNI_DESCRICAO, N.PNI_VALOR, R.PRO_CODBARRA, N.PNI_NIVEL FROM CADPRODUTONIVEL N "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO AND P.PRO_ATIVO = 'S' "
        "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = N.LOJ_CODIGO AND R.PRO_CODIGO = N.PRO_CODIGO "
        "WHERE N.LOJ_CODIGO = 1 AND N.PNI_ATIVO = 'S' ORDER BY P.PRO_DESCRICAO, P.PRO_CODIGO");
    d->contador = d->preparar("UPDATE CONTROLEDATA SET VEN_CONTROLE = COALESCE(VEN_CONTROLE, 0) + 1, "
                              "VBA_CONTROLE = COALESCE(VBA_CONTROLE, 0) + 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? "
                              "RETURNING VEN_CONTROLE, VBA_CONTROLE");
    d->fechar = d->preparar("UPDATE VENDA SET VEN_VLRBRUTO = 22.5, VEN_VLRTOTAL = 22.5, VEN_VLRDESCTO = 0, VEN_VLRPAGO = 22.5, "
                            "VEN_TROCO = 0, VEN_CF = 'S', VEN_SITUACAO = 'F', VEN_HORACF = CURRENT_TIME "
                            "WHERE LOJ_CODIGO = 1 AND CAI_DATA = ? AND VEN_CONTROLE = ?");
    d->pagamento = d->preparar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                               "VFI_VALOR) VALUES (1, ?, ?, ?, ?, 11.25)");
    prepararRelatorio();
    const QDate dia = diaBruto();
    d->dia = master()->getUtilInterface()->encodeDate(unsigned(dia.year()), unsigned(dia.month()), unsigned(dia.day()));
    // Prepared statements outlive the transaction they were prepared in: none stays open to hold
    // back the engine's garbage collection during the run.
    d->tra->commit(&d->st);
    d->tra = nullptr;
    // The raw day's counter row, as the program's first sale of a day makes it.
    ITransaction *t = d->iniciar();
    d->att->execute(&d->st, t, 0, "UPDATE OR INSERT INTO CONTROLEDATA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE) "
                    "VALUES (1, CURRENT_DATE + 1, 0, 0) MATCHING (LOJ_CODIGO, CAI_DATA)", 3, nullptr, nullptr, nullptr, nullptr);
    t->commit(&d->st);
}

void Bruto::abrirLog(const QString &arquivo)
{
    d->attLog = anexar(d->st, arquivo);
    ITransaction *t = d->attLog->startTransaction(&d->st, 0, nullptr);
    d->auditoria = std::make_unique<Instrucao>(
        d->st, d->attLog, t,
        "INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_HORA, LOG_USUARIO, LOG_IP, LOG_PDV, MOD_CODIGO, LAC_CODIGO, "
        "LOG_DESCRICAO) VALUES (1, CURRENT_DATE, CURRENT_TIME, 'CAIXA', '127.0.0.1', 3, 41, 2, ?)");
    t->commit(&d->st);
}

int Bruto::alterarComAuditoria(const char *alteracao, const char *linhas, const QString &auditoria)
{
    // The rows to change read (code and old value), one UPDATE, one audit row a product in the
    // audit database, both committed.
    ITransaction *t = d->iniciar();
    std::vector<std::pair<qint64, QString>> antigos;
    {
        Instrucao q(d->st, d->att, t, linhas);
        IResultSet *rs = q.s->openCursor(&d->st, t, q.in.meta(), q.in.dados(), q.out.meta(), 0);
        while (rs->fetchNext(&d->st, q.out.dados()) == IStatus::RESULT_OK)
            antigos.emplace_back(q.out.inteiro(0), QString::number(q.out.inteiro(1)));
        rs->close(&d->st);
    }
    d->att->execute(&d->st, t, 0, alteracao, 3, nullptr, nullptr, nullptr, nullptr);
    ITransaction *tl = d->attLog->startTransaction(&d->st, 0, nullptr);
    for (const auto &[produto, antes] : antigos) {
        d->auditoria->in.texto(0, auditoria.arg(produto).arg(antes).toUtf8());
        d->auditoria->executar(d->st, tl);
    }
    tl->commit(&d->st);
    t->commit(&d->st);
    return int(antigos.size());
}

namespace {

#define VENDAS_ABERTURA " V.LOJ_CODIGO = ? AND V.PDV_CODIGO = ? AND V.CAI_DATA = ? AND V.CAI_ABERTURA = ? "
#define BRUTO(cond) "(SELECT SUM(V.VEN_VLRBRUTO) FROM VENDA V WHERE V.LOJ_CODIGO = CX.LOJ_CODIGO AND V.PDV_CODIGO = CX.PDV_CODIGO " \
    "AND V.CAI_DATA = CX.CAI_DATA AND V.CAI_ABERTURA = CX.CAI_ABERTURA AND V.VEN_SITUACAO = 'F' AND " cond "), "
#define SEM_CONTA " AND COALESCE(V.VCL_CONTROLE,0) = 0"
#define MODO(tabela, alias, tipo) " FROM " tabela " " alias " INNER JOIN VENDA V ON V.LOJ_CODIGO = " alias ".LOJ_CODIGO " \
    "AND V.CAI_DATA = " alias ".CAI_DATA AND V.VEN_CONTROLE = " alias ".VEN_CONTROLE WHERE" VENDAS_ABERTURA \
    "AND V.VEN_SITUACAO = 'F' AND V.VEN_TIPOVENDA = " tipo SEM_CONTA
#define NFE " LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
#define ITENS " FROM VENDAITEM VI INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA " \
    "AND V.VEN_CONTROLE = VI.VEN_CONTROLE INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO" \
    NFE "WHERE" VENDAS_ABERTURA "AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V' "

const std::pair<const char *, const char *> kRelatorio[] = {
    {"SELECT CX.CAI_VLRINICIAL, " BRUTO("V.VEN_TIPOVENDA = 1" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 2" SEM_CONTA)
     BRUTO("V.VEN_TIPOVENDA = 3" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 4" SEM_CONTA) BRUTO("COALESCE(V.VCL_CONTROLE,0) > 0")
     BRUTO("V.VEN_TIPOVENDA = 5" SEM_CONTA) BRUTO("V.VEN_TIPOVENDA = 6" SEM_CONTA)
     "(SELECT SUM(SG.SAN_VLRTOTAL) FROM SANGRIA SG WHERE SG.LOJ_CODIGO = CX.LOJ_CODIGO AND SG.PDV_CODIGO = CX.PDV_CODIGO "
     "AND SG.CAI_DATA = CX.CAI_DATA AND SG.CAI_ABERTURA = CX.CAI_ABERTURA AND SG.SAN_CANCELADA = 'N'), "
     "(SELECT SUM(SP.SUP_VALOR) FROM SUPRIMENTO SP WHERE SP.LOJ_CODIGO = CX.LOJ_CODIGO AND SP.PDV_CODIGO = CX.PDV_CODIGO "
     "AND SP.CAI_DATA = CX.CAI_DATA AND SP.CAI_ABERTURA = CX.CAI_ABERTURA AND SP.SUP_CANCELADO = 'N') "
     "FROM CAIXA CX WHERE CX.LOJ_CODIGO = ? AND CX.PDV_CODIGO = ? AND CX.CAI_DATA = ? AND CX.CAI_ABERTURA = ?",
     "LPDA"},
    {"SELECT COUNT(V.VEN_CONTROLE), SUM(V.VEN_VLRDESCTO + COALESCE(V.VEN_VLRDESCTOITEM,0)), SUM(V.VEN_TROCO), "
     "SUM(V.VEN_GORJETA), SUM(V.VEN_DIFERENCA), SUM(V.VEN_VLRCVALE) FROM VENDA V" NFE "WHERE" VENDAS_ABERTURA
     "AND V.VEN_SITUACAO = 'F' AND COALESCE(vn.VNE_TIPONF, 'V') = 'V'",
     "LPDA"},
    {"SELECT SUM(VP.VCP_VALOR), SUM(VP.VCP_TROCO), SUM(VP.VCP_VLRCVALE) FROM VENDACLIENTEPAGTO VP WHERE VP.LOJ_CODIGO = ? "
     "AND VP.PDV_CODIGO = ? AND VP.CAI_DATA = ? AND VP.CAI_ABERTURA = ? AND VP.VCP_CANCELADO = 'N'",
     "LPDA"},
    {"SELECT SUM(VM.VME_VLRTXSERV), SUM(VM.VME_TOTCOUVERT), SUM(VM.VME_QTDECLI)" MODO("VENDAMESA", "VM", "3"), "LPDA"},
    {"SELECT COUNT(VD.VDE_NUMPEDIDO), SUM(VD.VDE_VLRTXENTR)" MODO("VENDADELIVERY", "VD", "2"), "LPDA"},
    {"SELECT SUM(VC.VCA_VLRPORTARIA), SUM(VC.VCA_TOTMESA), SUM(COALESCE(VC.VCA_VLRTXSERV, 0))" MODO("VENDACARTAO", "VC", "4"),
     "LPDA"},
    {"SELECT F.FIN_CODIGO, "
     "(SELECT COALESCE(SUM(VF.VFI_VALOR), 0) FROM VENDAFINAL VF INNER JOIN VENDA V ON V.LOJ_CODIGO = VF.LOJ_CODIGO "
     "AND V.CAI_DATA = VF.CAI_DATA AND V.VEN_CONTROLE = VF.VEN_CONTROLE WHERE VF.LOJ_CODIGO = F.LOJ_CODIGO "
     "AND VF.FIN_CODIGO = F.FIN_CODIGO AND V.PDV_CODIGO = ? AND V.CAI_DATA = ? AND V.CAI_ABERTURA = ? AND V.VEN_SITUACAO = 'F') "
     "- (SELECT COALESCE(SUM(SF.SAF_VALOR), 0) FROM SANGRIAFINAL SF INNER JOIN SANGRIA S ON S.LOJ_CODIGO = SF.LOJ_CODIGO "
     "AND S.CAI_DATA = SF.CAI_DATA AND S.SAN_CONTROLE = SF.SAN_CONTROLE WHERE SF.LOJ_CODIGO = F.LOJ_CODIGO "
     "AND SF.FIN_CODIGO = F.FIN_CODIGO AND S.PDV_CODIGO = ? AND S.CAI_DATA = ? AND S.CAI_ABERTURA = ? AND S.SAN_CANCELADA = 'N') "
     "FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = ? ORDER BY F.FIN_CODIGO",
     "PDAPDAL"},
    {"SELECT P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL, SUM(VI.VIT_QTDE), "
     "SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL ORDER BY P.GRP_CODIGO, VI.PRO_CODIGO, VI.PNI_NIVEL",
     "LPDA"},
    {"SELECT VI.VIT_TIPOVENDASITE, SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY VI.VIT_TIPOVENDASITE",
     "LPDA"},
    {"SELECT EXTRACT(HOUR FROM VI.VIT_HORA), SUM((VI.VIT_QTDE * VI.VIT_VLRUNIT) - COALESCE(VI.VIT_VLRDESCTOAUTO,0))" ITENS
     "GROUP BY 1",
     "LPDA"},
    {"SELECT C.FIN_CODIGO, C.CTG_VLRSISTEMA, C.CTG_VLRMANUAL FROM CONTAGEM C WHERE C.LOJ_CODIGO = ? AND C.PDV_CODIGO = ? "
     "AND C.CAI_DATA = ? AND C.CAI_ABERTURA = ? ORDER BY C.FIN_CODIGO",
     "LPDA"},
};

} // namespace

void Bruto::prepararRelatorio()
{
    for (const auto &[sql, padrao] : kRelatorio)
        d->relatorio.emplace_back(d->preparar(sql), padrao);
}

int Bruto::relatorioCaixa(const QDate &dia, int pdv, int abertura)
{
    const ISC_DATE data =
        master()->getUtilInterface()->encodeDate(unsigned(dia.year()), unsigned(dia.month()), unsigned(dia.day()));
    ITransaction *t = d->iniciar();
    int linhas = 0;
    for (auto &[instrucao, padrao] : d->relatorio) {
        for (unsigned i = 0; padrao[i]; ++i) {
            switch (padrao[i]) {
            case 'L': instrucao->in.inteiro(i, 1); break;
            case 'P': instrucao->in.inteiro(i, pdv); break;
            case 'D': instrucao->in.data(i, data); break;
            default: instrucao->in.inteiro(i, abertura); break;
            }
        }
        linhas += instrucao->ler(d->st, t);
    }
    t->commit(&d->st);
    return linhas;
}

int Bruto::sintegra(const QDate &inicio, const QDate &fim, const QString &arquivo)
{
    static const std::pair<const char *, const char *> kSintegra[] = {
        {"SELECT A.ARM_CONTROLE, A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_ECF, A.ARM_COOINI, A.ARM_COOFIM, A.ARM_CRZ, A.ARM_CRO, "
         "A.ARM_VENDABRUTA, A.ARM_GTFIM FROM ARQMAGM A WHERE A.LOJ_CODIGO = ? AND A.ARM_DATA BETWEEN ? AND ? "
         "ORDER BY A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ",
         "LIF"},
        {"SELECT T.ARM_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T JOIN ARQMAGM A ON A.LOJ_CODIGO = T.LOJ_CODIGO "
         "AND A.ARM_CONTROLE = T.ARM_CONTROLE WHERE T.LOJ_CODIGO = ? AND A.ARM_DATA BETWEEN ? AND ?",
         "LIF"},
        {"SELECT V.CAI_DATA, V.VEN_NUMSERIE, V.VEN_COO, I.VIT_NUMLANCTOF, I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, "
         "I.VIT_VLRDESCTOAUTO, I.VIT_VLRDESCTO, I.VIT_CANCELADO, I.VIT_ALIQUOTA FROM VENDA V JOIN VENDAITEM I "
         "ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
         "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
         "WHERE V.LOJ_CODIGO = ? AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN ? AND ? AND V.VEN_CF = 'S' "
         "AND V.VEN_SITUACAO IN ('C', 'F') AND S.CAI_ABERTO = 'N'",
         "LIF"},
        {"SELECT V.CAI_DATA, V.VEN_CONTROLE, M.VMA_NUMERO FROM VENDA V JOIN VENDAMANUAL M ON M.LOJ_CODIGO = V.LOJ_CODIGO "
         "AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = ? AND V.CAI_DATA BETWEEN ? AND ?",
         "LIF"},
        // the NF-e and their lines, the month's initial count
        {"SELECT N.VEN_CONTROLE, N.VNE_TIPONF, N.VNE_NUMERO, N.CLI_CODIGO FROM VENDANFE N JOIN VENDA V ON V.LOJ_CODIGO = N.LOJ_CODIGO "
         "AND V.CAI_DATA = N.CAI_DATA AND V.VEN_CONTROLE = N.VEN_CONTROLE WHERE V.LOJ_CODIGO = ? AND V.CAI_DATA BETWEEN ? AND ? "
         "AND V.VEN_TIPOVENDA = 6",
         "LIF"},
        {"SELECT NI.VEN_CONTROLE, NI.VIT_NUMLANCTO, NI.VIN_BCICMS, I.VIT_QTDE FROM VENDAITEMNFE NI JOIN VENDAITEM I ON I.LOJ_CODIGO = NI.LOJ_CODIGO "
         "AND I.CAI_DATA = NI.CAI_DATA AND I.VEN_CONTROLE = NI.VEN_CONTROLE AND I.VIT_NUMLANCTO = NI.VIT_NUMLANCTO "
         "WHERE NI.LOJ_CODIGO = ? AND NI.CAI_DATA BETWEEN ? AND ?",
         "LIF"},
        {"SELECT C.ITE_CODIGO, C.CTI_QTDE, C.CTI_VALOR FROM ESTCONTAGEMINICIAL C WHERE C.LOJ_CODIGO = ? AND C.CTI_REFERENCIA BETWEEN ? AND ?",
         "LIF"},
    };
    return d->lerEscrever(d->sintegra, kSintegra, std::size(kSintegra), inicio, fim, arquivo);
}

int Bruto::sped(const QDate &inicio, const QDate &fim, const QString &arquivo)
{
    // the fiscal-coupon items with their products, the printers, the reductions and their
    // totalisers of the closed days, the NF-e and the paper invoices
    static const std::pair<const char *, const char *> kSped[] = {
        {"SELECT V.CAI_DATA, V.VEN_CONTROLE, V.VEN_NUMSERIE, V.VEN_CRZ, V.VEN_COO, V.VEN_SITUACAO, V.VEN_VLRTOTAL, I.VIT_NUMLANCTO, "
         "I.PRO_CODIGO, I.VIT_QTDE, I.VIT_VLRUNIT, I.VIT_VLRDESCTO, I.VIT_VLRDESCTOAUTO, I.VIT_ALIQUOTA, I.VIT_CANCELADO, P.PRO_UNIDADE, "
         "R.PRO_CST, R.PRO_CFOP FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
         "AND I.VEN_CONTROLE = V.VEN_CONTROLE JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.CAI_DATA = V.CAI_DATA "
         "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
         "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
         "WHERE V.LOJ_CODIGO = ? AND COALESCE(V.VEN_DATAECF, V.CAI_DATA) BETWEEN ? AND ? AND V.VEN_CF = 'S' "
         "AND V.VEN_SITUACAO IN ('C', 'F') AND S.CAI_ABERTO = 'N'",
         "LIF"},
        {"SELECT E.ECF_NUMSERIE, E.ECF_ECF FROM CADECF E WHERE E.LOJ_CODIGO = ?", "L"},
        {"SELECT A.ARM_NUMSERIE, A.ARM_CRZ, A.ARM_DATA, A.ARM_CRO, A.ARM_CONTROLE, A.ARM_COOFIM, A.ARM_GTFIM, A.ARM_VENDABRUTA "
         "FROM ARQMAGM A WHERE A.LOJ_CODIGO = ? AND A.ARM_DATA BETWEEN ? AND ? ORDER BY 1, 2",
         "LIF"},
        {"SELECT T.ARM_CONTROLE, T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T JOIN ARQMAGM A ON A.LOJ_CODIGO = T.LOJ_CODIGO "
         "AND A.ARM_CONTROLE = T.ARM_CONTROLE WHERE T.LOJ_CODIGO = ? AND A.ARM_DATA BETWEEN ? AND ?",
         "LIF"},
        {"SELECT V.CAI_DATA, V.VEN_CONTROLE, N.VNE_NUMERO FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO "
         "AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = ? AND V.CAI_DATA BETWEEN ? AND ?",
         "LIF"},
        {"SELECT V.CAI_DATA, V.VEN_CONTROLE, M.VMA_NUMERO FROM VENDA V JOIN VENDAMANUAL M ON M.LOJ_CODIGO = V.LOJ_CODIGO "
         "AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = ? AND V.CAI_DATA BETWEEN ? AND ?",
         "LIF"},
    };
    return d->lerEscrever(d->sped, kSped, std::size(kSped), inicio, fim, arquivo);
}

Bruto::~Bruto()
{
    d->consultas.clear();
    d->sintegra.clear();
    d->sped.clear();
    d->relatorio.clear();
    d->produto.reset();
    d->niveis.reset();
    d->barras.reset();
    d->item.reset();
    d->venda.reset();
    d->balcao.reset();
    d->pesquisa.reset();
    d->fechar.reset();
    d->pagamento.reset();
    d->contador.reset();
    d->todos.reset();
    d->niveisTodos.reset();
    d->auditoria.reset();
    if (d->tra)
        d->tra->rollback(&d->st);
    if (d->att)
        d->att->detach(&d->st);
    if (d->attLog)
        d->attLog->detach(&d->st);
    d->status->dispose();
}

void Bruto::item(ITransaction *t, int venda, int item, int produto)
{
    d->produto->in.inteiro(0, 1);
    d->produto->in.inteiro(1, produto);
    if (d->produto->ler(d->st, t) != 1)
        throw std::runtime_error("raw: product not found");
    d->niveis->in.inteiro(0, 1);
    d->niveis->in.inteiro(1, produto);
    d->niveis->ler(d->st, t);
    d->item->in.data(0, d->dia);
    d->item->in.inteiro(1, venda);
    d->item->in.inteiro(2, item);
    d->item->in.inteiro(3, produto);
    d->item->executar(d->st, t);
}

void Bruto::lancarItem(int venda, int item, int produto)
{
    ITransaction *t = d->iniciar();
    this->item(t, venda, item, produto);
    t->commit(&d->st);
}

void Bruto::lancarItemBarras(int venda, int item, const QString &barras)
{
    ITransaction *t = d->iniciar();
    d->barras->in.inteiro(0, 1);
    d->barras->in.texto(1, barras.toUtf8());
    if (d->barras->ler(d->st, t) != 1)
        throw std::runtime_error("raw: bar code not found");
    this->item(t, venda, item, int(d->barras->out.inteiro(0)));
    t->commit(&d->st);
}

int Bruto::numerar()
{
    ITransaction *t = d->iniciar();
    d->contador->in.data(0, d->dia);
    d->contador->s->execute(&d->st, t, d->contador->in.meta(), d->contador->in.dados(), d->contador->out.meta(),
                            d->contador->out.dados());
    t->commit(&d->st);
    return int(d->contador->out.inteiro(0));
}

int Bruto::abrirVenda(int produto)
{
    // The sale's number in a short transaction of its own, then the sale, its counter row and the
    // first item in one.
    const int venda = numerar();
    ITransaction *t = d->iniciar();
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, t);
    d->balcao->in.data(0, d->dia);
    d->balcao->in.inteiro(1, venda);
    d->balcao->in.inteiro(2, venda);
    d->balcao->executar(d->st, t);
    item(t, venda, 1, produto);
    t->commit(&d->st);
    return venda;
}

void Bruto::gravarVenda(int produtoBase, int itens)
{
    const int venda = numerar();
    ITransaction *t = d->iniciar();
    d->venda->in.data(0, d->dia);
    d->venda->in.inteiro(1, venda);
    d->venda->executar(d->st, t);
    d->item->in.data(0, d->dia);
    d->item->in.inteiro(1, venda);
    for (int n = 1; n <= itens; ++n) {
        d->item->in.inteiro(2, n);
        d->item->in.inteiro(3, produtoBase + n);
        d->item->executar(d->st, t);
    }
    t->commit(&d->st);
}

void Bruto::fecharVenda2Pagamentos(int venda)
{
    ITransaction *t = d->iniciar();
    d->fechar->in.data(0, d->dia);
    d->fechar->in.inteiro(1, venda);
    d->fechar->executar(d->st, t);
    d->pagamento->in.data(0, d->dia);
    d->pagamento->in.inteiro(1, venda);
    for (int n = 1; n <= 2; ++n) {
        d->pagamento->in.inteiro(2, n);
        d->pagamento->in.inteiro(3, n);
        d->pagamento->executar(d->st, t);
    }
    t->commit(&d->st);
}

int Bruto::abrirPesquisa(bool niveis, int primeiras)
{
    ITransaction *t = d->iniciar();
    const int n = (niveis ? d->niveisTodos : d->todos)->ler(d->st, t, primeiras);
    t->commit(&d->st);
    return n;
}

int Bruto::mapaMesas(const QString &sql, const QDate &inicio, const QDate &fim, int tempo)
{
    auto data = [](const QDate &x) {
        return master()->getUtilInterface()->encodeDate(unsigned(x.year()), unsigned(x.month()), unsigned(x.day()));
    };
    if (!d->mapa) {
        // The client takes parameters by position: each name becomes a "?" in its place.
        static const QRegularExpression nome(QStringLiteral(":([A-Z0-9_]+)"));
        QString posicional;
        qsizetype desde = 0;
        for (auto it = nome.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            posicional += sql.mid(desde, m.capturedStart() - desde) + QLatin1Char('?');
            d->nomesMapa << m.captured(1);
            desde = m.capturedEnd();
        }
        posicional += sql.mid(desde);
        d->tra = d->iniciar();
        d->mapa = d->preparar(posicional.toUtf8().constData());
        d->tra->commit(&d->st);
        d->tra = nullptr;
    }
    for (unsigned i = 0; i < unsigned(d->nomesMapa.size()); ++i) {
        const QString &n = d->nomesMapa[i];
        if (n == QLatin1String("LOJ"))
            d->mapa->in.inteiro(i, 1);
        else if (n == QLatin1String("TEMPO"))
            d->mapa->in.inteiro(i, tempo);
        else
            d->mapa->in.data(i, data(n == QLatin1String("DATA1") ? inicio : fim));
    }
    ITransaction *t = d->iniciar();
    const int n = d->mapa->ler(d->st, t);
    t->commit(&d->st);
    return n;
}

int Bruto::consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros)
{
    auto it = std::find_if(d->consultas.begin(), d->consultas.end(), [&](const auto &c) { return std::get<0>(c) == sql; });
    if (it == d->consultas.end()) {
        static const QRegularExpression nome(QStringLiteral(":([A-Z0-9_]+)"));
        QString posicional;
        QStringList nomes;
        qsizetype desde = 0;
        for (auto m = nome.globalMatch(sql); m.hasNext();) {
            const QRegularExpressionMatch x = m.next();
            posicional += sql.mid(desde, x.capturedStart() - desde) + QLatin1Char('?');
            nomes << x.captured(1);
            desde = x.capturedEnd();
        }
        posicional += sql.mid(desde);
        d->tra = d->iniciar();
        std::unique_ptr<Instrucao> i = d->preparar(posicional.toUtf8().constData());
        d->tra->commit(&d->st);
        d->tra = nullptr;
        d->consultas.emplace_back(sql, std::move(i), nomes);
        it = std::prev(d->consultas.end());
    }
    Instrucao &ins = *std::get<1>(*it);
    const QStringList &nomes = std::get<2>(*it);
    for (unsigned i = 0; i < unsigned(nomes.size()); ++i) {
        const auto p = std::find_if(parametros.begin(), parametros.end(), [&](const auto &x) { return x.first == nomes[i]; });
        if (p == parametros.end())
            throw std::runtime_error("raw: parameter without a value");
        const QVariant &v = p->second;
        if (v.typeId() == QMetaType::QDate) {
            const QDate x = v.toDate();
            ins.in.data(i, master()->getUtilInterface()->encodeDate(unsigned(x.year()), unsigned(x.month()), unsigned(x.day())));
        } else if (v.typeId() == QMetaType::QString) {
            ins.in.texto(i, v.toString().toUtf8());
        } else {
            ins.in.inteiro(i, v.toLongLong());
        }
    }
    ITransaction *t = d->iniciar();
    const int n = ins.ler(d->st, t);
    t->commit(&d->st);
    return n;
}

int Bruto::atualizarProdutos(const QStringList &linhas)
{
    ITransaction *t = d->iniciar();
    Instrucao grupo(d->st, d->att, t, "UPDATE OR INSERT INTO CADGRUPOPRODUTO (LOJ_CODIGO, GRP_CODIGO, GRP_DESCRICAO, GRP_ATIVO) VALUES (1, ?, ?, 'S')");
    Instrucao produto(d->st, d->att, t,
                      "UPDATE OR INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                      "VALUES (1, ?, ?, ?, ?, 'S')");
    Instrucao loja(d->st, d->att, t, "UPDATE OR INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO) VALUES (1, ?)");
    Instrucao nivel(d->st, d->att, t,
                    "UPDATE OR INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
                    "VALUES (1, ?, ?, ?, ?, 'S')");
    QString secao;
    int n = 0;
    for (const QString &l : linhas) {
        if (l.startsWith(QLatin1Char('|'))) {
            secao = l;
            continue;
        }
        if (secao == QLatin1String("|GRVENDA|")) {
            grupo.in.inteiro(0, l.mid(0, 3).toInt());
            grupo.in.texto(1, l.mid(4, 30).trimmed().toUtf8());
            grupo.executar(d->st, t);
        } else if (secao == QLatin1String("|PRODUTO|")) {
            const int cod = l.mid(0, 5).toInt();
            produto.in.inteiro(0, cod);
            produto.in.texto(1, l.mid(6, 40).trimmed().toUtf8());
            produto.in.texto(2, l.mid(47, 2).toUtf8());
            produto.in.inteiro(3, l.mid(50, 3).toInt());
            produto.executar(d->st, t);
            loja.in.inteiro(0, cod);
            loja.executar(d->st, t);
            for (int s = 0; s < 2; ++s) {
                nivel.in.inteiro(0, cod);
                nivel.in.inteiro(1, s + 1);
                nivel.in.texto(2, l.mid(78 + 30 * s, 5).trimmed().toUtf8());
                nivel.in.inteiro(3, l.mid(97 + 30 * s, 10).toLongLong() * 100);
                nivel.executar(d->st, t);
            }
            ++n;
        }
    }
    t->commit(&d->st);
    return n;
}

int Bruto::pesquisar(const QString &inicio)
{
    ITransaction *t = d->iniciar();
    d->pesquisa->in.texto(0, inicio.toUtf8());
    const int n = d->pesquisa->ler(d->st, t);
    t->commit(&d->st);
    return n;
}

int Bruto::partida(const QString &arquivo)
{
    // What a start reads before the terminal is ready: the applied schema scripts and the store's
    // settings, in one short transaction.
    Impl d;
    d.att = anexar(d.st, arquivo);
    ITransaction *t = d.iniciar();
    int linhas = 0;
    for (const char *sql : {"SELECT SCRIPT FROM MENDRO_VERSAO",
                            "SELECT CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1"}) {
        Instrucao q(d.st, d.att, t, sql);
        linhas += q.ler(d.st, t);
    }
    t->commit(&d.st);
    d.att->detach(&d.st);
    d.att = nullptr;
    d.status->dispose();
    return linhas;
}
